#pragma once
// Assets named by text id, loaded asynchronously through the asset catalogue. Results arrive on
// the main thread; a key the catalogue does not know gives nothing, never an error, and loaded
// pictures stay cached for the run. Sprites come back as content names for images and sprite
// renderers; templates as the template's name, for the caller to instantiate.

#include <optional>
#include <string>

#include "engine/async/task.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/template_library.hpp"

namespace quorbel::qarn::app {

class ResourcesManager {
public:
    /// The sprite of that key, loaded, or nothing.
    static eng::Task<std::optional<std::string>> GetSpriteAsync(std::string textID);
    /// The template of that key if its root carries a T, else nothing.
    template <class T>
    static eng::Task<std::optional<std::string>> GetTemplateAsync(std::string textID) {
        auto name = co_await LoadTemplateAsync(std::move(textID));
        if (!name) co_return std::nullopt;
        auto built = eng::templates().build(*name);
        if (!built->component<T>()) co_return std::nullopt;
        co_return name;
    }
    /// The template of that key, or nothing.
    static eng::Task<std::optional<std::string>> LoadTemplateAsync(std::string textID);
};

}  // namespace quorbel::qarn::app
