/*
 * Hides an islander on the map while this node is enabled and shows it again on disable, by
 * signals that carry the id character() works out afresh each time.
 */
#include "map/cutscenes/cutscene_character_view.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "meta/characters/character_view.hpp"
#include "meta/meta_signals.hpp"

namespace quorbel::qarn::map {

void CutsceneCharacterView::load(const eng::Props& props) {
    characterTextId = props.get<std::string>("character", characterTextId);
}

// A configured id wins over the CharacterView beside it; with neither, the result is empty and
// both handlers send nothing.
std::string CutsceneCharacterView::character() const {
    if (!characterTextId.empty()) return characterTextId;
    if (const auto* view = node().component<mg::CharacterView>()) return view->CharacterTextId();
    return {};
}

void CutsceneCharacterView::onEnable() {
    const auto id = character();
    if (id.empty()) {
        eng::logError("CutsceneCharacterView '{}' names no character", node().name());
        return;
    }
    signals::HideCharacterOnMapSignal::dispatch(id);
}

void CutsceneCharacterView::onDisable() {
    if (const auto id = character(); !id.empty()) signals::ShowCharacterOnMapSignal::dispatch(id);
}

}  // namespace quorbel::qarn::map
