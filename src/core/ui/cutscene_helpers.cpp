/*
 * Fades cutscene objects and destroys others after a delay, using routines that wait frame by
 * frame. FadeInOut collects the coloured components once at creation, runs one fade routine for
 * each of them on enable, and runs them the other way when a removal signal matches its node's
 * name. The two destroyers differ in who runs the wait: the component itself or the engine.
 */
#include "core/ui/cutscene_helpers.hpp"

#include <algorithm>

#include "core/signals/story_signals.hpp"
#include "engine/anim/color_access.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/clock.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/canvas_group.hpp"

namespace quorbel::qarn::ui {

void FadeInOut::load(const eng::Props& props) { _speed = props.get<float>("speed", _speed); }

void FadeInOut::onCreate() {
    _canvas = node().component<eng::CanvasGroup>();
    std::vector<eng::Component*> all;
    node().componentsInChildren(all, true);
    // The object's own canvas group fades on its own, only on the way out.
    for (auto* c : all)
        if (c != this && c != _canvas.get() && eng::colorAccessOf(*c)) _materials.emplace_back(c);
}

void FadeInOut::onEnable() {
    listen<signals::TryRemoveCutsceneSignal>([this](const std::string& id) { onRemove(id); });
    for (std::size_t i = 0; i < _materials.size(); ++i) startRoutine(fade(i, true));
}

void FadeInOut::onRemove(const std::string& textId) {
    // Matches by substring, so a node named "Scene_intro" answers to the id "intro".
    if (node().name().find(textId) == std::string::npos) return;
    if (_canvas) startRoutine(fadeCanvasOut());
    for (std::size_t i = 0; i < _materials.size(); ++i) startRoutine(fade(i, false));
}

eng::Task<> FadeInOut::fade(std::size_t index, bool in) {
    // The handle is copied into the routine and resolved again after each wait, since the
    // component may be destroyed while the routine is suspended.
    auto handle = _materials[index];
    auto alphaOf = [&]() -> std::optional<eng::ColorAccess> {
        auto* c = handle.get();
        return c ? eng::colorAccessOf(*c) : std::nullopt;
    };
    if (auto access = alphaOf()) {
        auto color = access->get();
        // A fade in restarts from 0, but a fade out goes on from the present alpha: from 0.4 at
        // speed 2 it takes 0.2 seconds.
        color.a = in ? 0.f : color.a;
        access->set(color);
    }
    while (true) {
        auto access = alphaOf();
        if (!access) co_return;
        auto color = access->get();
        // Tested before waiting, so a colour already at its goal finishes without spending a
        // frame.
        if (in ? color.a >= 1.f : color.a <= 0.f) break;
        co_await eng::nextFrame();
        access = alphaOf();
        if (!access) co_return;
        color = access->get();
        const float step = eng::clock().deltaTime() * _speed;
        color.a = std::clamp(color.a + (in ? step : -step), 0.f, 1.f);
        access->set(color);
    }
    // Each component hides its own node when its own fade ends, without waiting for the others.
    if (!in)
        if (auto* c = handle.get(); c && c != this) c->node().setActive(false);
}

eng::Task<> FadeInOut::fadeCanvasOut() {
    // Ends when the group is gone or its alpha reaches 0; unlike fade(), it leaves the node
    // active.
    while (auto* group = _canvas.get()) {
        if (group->alpha <= 0.f) break;
        co_await eng::nextFrame();
        if (auto* g = _canvas.get()) g->alpha = std::max(0.f, g->alpha - eng::clock().deltaTime() * _speed);
    }
}

void DestroyBehaviour::load(const eng::Props& props) { _timer = props.get<float>("timer", _timer); }
void DestroyBehaviour::Destroy() { startRoutine(later()); }
eng::Task<> DestroyBehaviour::later() {
    co_await eng::delay(_timer);
    node().destroy();
}

void AutoDestroyObject::load(const eng::Props& props) { _delay = props.get<float>("delay", _delay); }
void AutoDestroyObject::onStart() {
    // Asked of the engine, not run by the component: an object hidden meanwhile still goes.
    eng::spawn([](eng::Handle<eng::Node> self, float seconds) -> eng::Task<> {
        // The handle and delay are parameters, not captures: the lambda object dies with the
        // statement that calls it, while parameters live on in the coroutine's frame.
        co_await eng::delay(seconds);
        if (auto* n = self.get()) n->destroy();
    }(eng::Handle<eng::Node>(&node()), _delay));
}

}  // namespace quorbel::qarn::ui
