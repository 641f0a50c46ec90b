/*
 * Turns each FlyPropSignal into a view made from a template under the canvas's node, which then
 * runs its flight by itself. Start points from the map or from another canvas are first brought to
 * screen pixels, then both ends pass through the root canvas into the space the tweens move in.
 * Init relies on the icon that load has bound. The end of the sequence runs the callback and then
 * destroys the view.
 */
#include "core/hud/flying_element.hpp"

#include "core/app_info.hpp"
#include "core/assets/sprite_manager.hpp"
#include "core/sound_system.hpp"
#include "core/ui/toolkit.hpp"
#include "engine/anim/sequence.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"

namespace quorbel::qarn::ui {

void FlyingCanvas::load(const eng::Props& props) {
    _flyElementViewTemplate = props.get<std::string>("flyElementViewTemplate", _flyElementViewTemplate);
    if (!eng::templates().has(_flyElementViewTemplate)) props.fail("flyElementViewTemplate", "names no template");
}

void FlyingCanvas::onEnable() {
    listen<signals::FlyPropSignal>([this](const FlyingElementData& data) {
        auto& view = eng::templates().instantiate(_flyElementViewTemplate, node());
        if (auto* v = view.component<FlyingElementView>()) v->Init(data);
    });
}

void FlyingElementView::load(const eng::Props&) { _iconImage = &eng::bindChild<eng::Image>(node(), "Icon"); }

void FlyingElementView::Init(FlyingElementData data) {
    _data = std::move(data);
    auto* canvas = node().componentInParent<eng::Canvas>();
    auto* map = AppInfo::cameraMeta();
    // With no map camera the world position is taken as a screen position unchanged.
    auto screenOf = [map](glm::vec2 world) { return map ? map->worldToScreen(world) : world; };
    glm::vec2 startScreen;
    if (auto* carried = _data.Transform.get()) {
        _iconImage->node().setActive(false);
        // An object already on the interface starts where it stands there; a map object where
        // the map camera shows it.
        if (auto* on = carried->componentInParent<eng::Canvas>())
            startScreen = on->rootCanvas().worldToScreen(carried->worldPosition());
        else
            startScreen = screenOf(carried->worldPosition());
        // The start point has to be read before this, because the new parent and the zeroed
        // position replace the place where the object stood.
        carried->setParent(node(), false);
        carried->setPosition({0, 0});
        carried->setScale(1.f);
    } else {
        startScreen = screenOf({_data.StartPosition.x, _data.StartPosition.y});
        _iconImage->preserveAspect = true;
        _iconImage->setSprite(app::SpriteManager::getTileSprite(_data.PropTextId));
        // Starts invisible so that the fade at 0.05 can bring it in. The fades touch the icon
        // alone, so a carried object only scales and moves.
        _iconImage->setAlpha(0);
    }
    const eng::Canvas* root = canvas ? &canvas->rootCanvas() : nullptr;
    auto toWorld = [root](glm::vec2 screen) { return root ? root->screenToWorld(screen) : screen; };
    ui::placeNewOnInterface(node(), toWorld(startScreen));
    node().setDepth(_data.FinishPosition.z);

    auto& self = node();
    auto& icon = *_iconImage;
    // With the default duration of 2, the move spans 0.95 to 2.95 on the timeline and the last
    // shrink 2.9 to 3.2. That end is what totalSeconds gives, 2 + 1.2, so the two must change
    // together.
    const float d = _data.Duration;
    auto seq = eng::tween::sequence();
    seq.insert(0.f, eng::tween::scale(self, 0.f, 0.1f).onComplete([] { SoundSystem::PlaySound("IdolExchangeSound"); }));
    seq.insert(0.05f, eng::tween::fade(icon, 1.f, 0.3f));
    seq.insert(0.1f, eng::tween::scale(self, 1.55f, 0.3f));
    // The scale is already 1.55 here; this short step serves to time the second sound.
    seq.insert(0.4f,
               eng::tween::scale(self, 1.55f, 0.03f).onComplete([] { SoundSystem::PlaySound("IdolChipsFlySound"); }));
    seq.insert(0.95f, eng::tween::moveWorld(self, toWorld({_data.FinishPosition.x, _data.FinishPosition.y}), d));
    seq.insert(1.0f, eng::tween::scale(self, 2.f, d));
    seq.insert(d + 0.9f, eng::tween::scale(self, 0.1f, 0.3f));
    seq.insert(d + 0.95f, eng::tween::fade(icon, 0.f, 0.05f));
    seq.setEase(eng::Ease::InOutQuad);
    eng::Handle<FlyingElementView> me(this);
    seq.onComplete([me] {
        auto* view = me.get();
        if (!view) return;
        // Moved out of the view first, so the callback stays valid even if it destroys the view
        // while running. The handle is asked again afterwards for the same reason.
        auto callback = std::move(view->_data.CallbackAction);
        if (callback) callback();
        if (auto* alive = me.get()) alive->node().destroy();
    });
    sequence_ = seq;
}

}  // namespace quorbel::qarn::ui
