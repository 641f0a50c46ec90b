/*
 * Builds a cutscene from its template when one signal asks for it and takes it away when another
 * does. shown_ pairs each prefixed name with a handle to its node; since nodes can die by other
 * means, empty handles are swept out on both adding and removing. Init must run once before the
 * signals have any effect.
 */
#include "map/cutscenes/cutscenes_system.hpp"

#include <algorithm>

#include "core/inject_service.hpp"
#include "core/ui/cutscene_helpers.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/scene/world.hpp"
#include "map/camera/map_camera_action.hpp"
#include "map/cutscenes/cutscene_steps.hpp"
#include "map/map.hpp"
#include "map/map_signals.hpp"
#include "meta/meta_signals.hpp"

namespace quorbel::qarn::map {

void CutscenesSystem::Init() {
    // A second Init would connect the handlers again and run each request twice. The lambdas hold
    // this, so the system must stay at its address once connected.
    if (!listeners_.empty()) return;
    listeners_.push_back(
        signals::TryAddedCutsceneSignal::connect([this](const std::string& id) { TryAddedCutsceneHandler(id); }));
    listeners_.push_back(
        signals::TryRemoveCutsceneSignal::connect([this](const std::string& id) { TryRemoveCutsceneHandler(id); }));
}

bool CutscenesSystem::ExistCutscene(const std::string& textId) const {
    return eng::templates().has(templateName(textId));
}

bool CutscenesSystem::IsCutsceneShow() const {
    // An entry can outlast its node, so the handles are tested rather than the list's size.
    return std::ranges::any_of(shown_, [](const auto& e) { return static_cast<bool>(e.second); });
}

// Takes the id without its prefix: "intro" looks for the entry "cutscene_intro", while its
// template is "cutscenes/cutscene_intro".
eng::Node* CutscenesSystem::shown(const std::string& textId) const {
    for (const auto& [name, n] : shown_)
        if (name == PREFIX + textId) return n.get();
    return nullptr;
}

void CutscenesSystem::TryAddedCutsceneHandler(const std::string& textId) {
    const std::string name = PREFIX + textId;
    auto* map = app::InjectService::Get<Map>();
    eng::logInfo("TryAddedCutsceneHandler: map = {}    textId = {}", map ? map->node().name() : std::string("none"),
                 name);
    // shown() stops at the first entry with a matching name, even a dead one. Clearing dead
    // entries before a new one is appended keeps a single entry per name.
    std::erase_if(shown_, [](const auto& e) { return !e.second; });
    if (eng::world().shuttingDown()) return;
    if (!ExistCutscene(textId)) {
        eng::logInfo("Added cutscene FAIL");
        return;
    }
    if (shown(textId)) {
        eng::logError("Fail show cutscene '{}'. Cutscene already showed", name);
        return;
    }
    // Over the map, so the map's camera draws it and its light falls on it.
    auto& parent = map ? map->node() : eng::world().root();
    auto& made = parent.addChild(eng::templates().build(templateName(textId)));
    shown_.emplace_back(name, eng::Handle<eng::Node>(&made));
    eng::logInfo("Added cutscene SUCCESS");
    // Sent after the entry is stored, so a listener that calls shown() finds the new node. A
    // template without a CutsceneView at its root is shown but not announced.
    if (auto* view = made.component<CutsceneView>()) signals::CutsceneShownSignal::dispatch(textId, *view);
}

void CutscenesSystem::TryRemoveCutsceneHandler(const std::string& textId) {
    auto* n = shown(textId);
    // The entry goes before the node does, so during a delayed destruction the cutscene no longer
    // counts as shown and the same id can be added anew.
    std::erase_if(shown_, [&](const auto& e) { return !e.second || e.second.get() == n; });
    if (!n) return;
    // A cutscene with a destroy behaviour goes after its delay, so its fades can play out; a
    // hidden one (the map is not shown) could not count the delay and goes at once.
    if (auto* later = n->component<ui::DestroyBehaviour>(); later && n->activeInHierarchy())
        later->Destroy();
    else
        n->destroy();
    if (auto* camera = n->component<MapCameraAction>()) camera->Execute();
}

}  // namespace quorbel::qarn::map
