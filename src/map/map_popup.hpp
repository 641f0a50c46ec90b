#pragma once
// The common frame of the popups the map's buildings open: showing one over whatever popup is on
// screen, its header (the building's name, level and picture) and its close button. A popup opened
// through `openPopup` is the current one; `close` does nothing to a popup already hidden.

#include <string>
#include <string_view>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/node.hpp"
#include "engine/signals/signal.hpp"

namespace quorbel::qarn::map {

class MapPopup : public eng::Component {
protected:
    /// Hides the popup on screen, lets `fill` prepare the named popup's component T and shows it;
    /// nullptr when the popup has no template.
    template <class T, class Fill>
    static T* openPopup(std::string_view name, bool instant, Fill&& fill) {
        auto* node = takeStage(name, instant);
        if (!node) return nullptr;
        auto* self = node->template component<T>();
        if (self) fill(*self);
        present(*node, instant);
        return self;
    }

    /// Binds "Title", "Level" and "BuildingImage" below `container` (each may be absent) and its
    /// "CloseButton".
    void bindHeader(std::string_view container);
    /// The building's localised name, its "Level N" and its picture.
    void showHeader(const std::string& textId);
    void close(bool instant = false);

    /// Wires the close button; a derived popup calls these from its own handlers.
    void onEnable() override;
    void onDisable() override;

    eng::Handle<eng::Label> headerTitle_;

private:
    static eng::Node* takeStage(std::string_view name, bool instant);
    static void present(eng::Node& popup, bool instant);

    eng::Handle<eng::Label> headerLevel_;
    eng::Handle<eng::Image> headerImage_;
    eng::Handle<eng::Button> closeButton_;
    eng::Connection closeClick_;
};

}  // namespace quorbel::qarn::map
