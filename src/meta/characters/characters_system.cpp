/*
 * Holds handles to the map's characters and passes show and hide requests and taps on to them.
 * Init connects the signals, the map's start fills the list through InitMap, and lookups then run
 * over that list. Handles whose character is gone are skipped, so destroying one needs no upkeep
 * here.
 */
#include "meta/characters/characters_system.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/node.hpp"
#include "meta/characters/character_view.hpp"
#include "meta/meta_signals.hpp"
#include "meta/story_map_port.hpp"

namespace quorbel::qarn::mg {

void CharactersSystem::Init() {
    using namespace signals;
    conns_.clear();
    conns_.push_back(InitMap::connect([this](mg::StoryMapPort* const& map) {
        if (map) InitMap(map->MapRoot());
    }));
    conns_.push_back(ShowCharacterOnMapSignal::connect([this](const std::string& id) { ShowCharacter(id); }));
    conns_.push_back(HideCharacterOnMapSignal::connect([this](const std::string& id) { HideCharacter(id); }));
}

void CharactersSystem::InitMap(eng::Node& mapRoot) {
    // A new map replaces the whole set.
    characters_.clear();
    std::vector<CharacterView*> found;
    mapRoot.componentsInChildren(found, false);
    for (auto* view : found) characters_.emplace_back(view);
    eng::logInfo("CharactersSystem: {} characters on the map", characters_.size());
}

std::vector<CharacterView*> CharactersSystem::Characters() const {
    std::vector<CharacterView*> out;
    for (const auto& c : characters_)
        if (auto* v = c.get()) out.push_back(v);
    return out;
}

CharacterView* CharactersSystem::GetCharacter(const std::string& textId) const {
    // If two characters share an id, the first in the list wins.
    for (const auto& c : characters_)
        if (auto* v = c.get(); v && v->CharacterTextId() == textId) return v;
    return nullptr;
}

void CharactersSystem::ShowCharacter(const std::string& textId) {
    if (auto* v = GetCharacter(textId)) v->Show();
}

void CharactersSystem::HideCharacter(const std::string& textId) {
    // Switched off but not destroyed, so ShowCharacter can still find it and bring it back.
    if (auto* v = GetCharacter(textId)) v->Hide(false);
}

bool CharactersSystem::OnTap(glm::vec2 worldPosition) {
    for (auto* v : Characters()) {
        // Hidden characters stay in the list, so they have to be passed over here.
        if (!v->isActiveAndEnabled() || !v->TryClick(worldPosition)) continue;
        v->ToStateHello();
        return true;
    }
    return false;
}

}  // namespace quorbel::qarn::mg
