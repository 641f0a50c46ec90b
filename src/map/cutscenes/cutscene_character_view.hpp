#pragma once
// A cutscene's own copy of an islander. While it acts, the map's islander of the same name
// steps out of sight, and comes back when the copy is switched off.

#include <string>

#include "engine/scene/component.hpp"

namespace quorbel::qarn::map {

class CutsceneCharacterView : public eng::Component {
public:
    /// The islander's character id; without one, the CharacterView on the same object names it.
    std::string characterTextId;

    void load(const eng::Props& props) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    std::string character() const;
};

}  // namespace quorbel::qarn::map
