#pragma once
// The story characters standing and walking on the map. The set is taken once when the map
// starts (characters switched off at that moment are never found); a cutscene hides a map
// character while it shows its own copy and brings it back after, and a tap on the map that no
// marker, icon or building took greets the first character whose tap area holds the point.

#include <glm/vec2.hpp>

#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/signals/signal.hpp"

namespace quorbel::qarn::mg {

class CharacterView;

class CharactersSystem {
public:
    /// Listens for the map's start and the cutscenes' requests from now on.
    void Init();
    /// Takes every active character under the map's root, in hierarchy order.
    void InitMap(eng::Node& mapRoot);

    std::vector<CharacterView*> Characters() const;
    CharacterView* GetCharacter(const std::string& textId) const;
    void ShowCharacter(const std::string& textId);
    void HideCharacter(const std::string& textId);
    /// Greets the first character the tap hits; false when it hits none.
    bool OnTap(glm::vec2 worldPosition);

private:
    std::vector<eng::Handle<CharacterView>> characters_;
    std::vector<eng::Connection> conns_;
};

}  // namespace quorbel::qarn::mg
