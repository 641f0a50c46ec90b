/*
 * Runs a chip's life as a chain in which each step starts the next. Spawn puts a template node on
 * the flying layer, and Init starts the rise and the pop-up together. The end of the pop-up calls
 * EndShow, which opens the chip to taps and starts a delay; the delay or a tap then calls Fly.
 * EndShow and Fly test showing_ and flown_ first, so each does its work once, whichever of tween,
 * tap or onDisable comes first. The landed callback is moved from holder to holder, not copied, so
 * only one of them can run it.
 */
#include "map/buildings/building_resource_view.hpp"

#include "core/app_info.hpp"
#include "core/assets/sprite_manager.hpp"
#include "core/hud/bottom_panel_mb.hpp"
#include "core/hud/flying_element.hpp"
#include "core/ui/toolkit.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace quorbel::qarn::map {
namespace {

/// The interface layer flights cross, found through the bottom panel's canvas.
eng::Node* flyingLayer() {
    auto* panel = AppInfo::bottomPanelMB();
    auto* canvas = panel ? panel->node().componentInParent<eng::Canvas>() : nullptr;
    return canvas ? canvas->rootCanvas().node().findTail("FlyingCanvas") : nullptr;
}

}  // namespace

BuildingResourceView* BuildingResourceView::Spawn(const std::string& propTextId, glm::vec2 at, glm::vec2 offset,
                                                  std::function<void()> landed) {
    auto* layer = flyingLayer();
    auto* camera = AppInfo::cameraMeta();
    auto* canvas = layer ? layer->componentInParent<eng::Canvas>() : nullptr;
    if (!layer || !camera || !canvas || !eng::templates().has(TEMPLATE)) return nullptr;
    auto& node = eng::templates().instantiate(TEMPLATE, *layer);
    auto* view = node.component<BuildingResourceView>();
    // A template without this component cannot rise or fly, so its node is destroyed rather than
    // left on the layer.
    if (!view) {
        node.destroy();
        return nullptr;
    }
    // The map and the interface have separate world spaces, so the point goes through the screen:
    // map world to screen, then screen to canvas world.
    ui::placeNewOnInterface(node, canvas->rootCanvas().screenToWorld(camera->worldToScreen(at)));
    view->landed_ = std::move(landed);
    view->Init(propTextId, offset);
    return view;
}

void BuildingResourceView::load(const eng::Props& props) {
    riseSeconds = props.get<float>("riseSeconds", riseSeconds);
    showSeconds = props.get<float>("showSeconds", showSeconds);
    flyDelay = props.get<float>("flyDelay", flyDelay);
    flyDuration = props.get<float>("flyDuration", flyDuration);
    _iconImage = &eng::bindChild<eng::Image>(node(), "Icon");
}

void BuildingResourceView::Init(const std::string& propTextId, glm::vec2 offset) {
    propTextId_ = propTextId;
    _iconImage->setSprite(app::SpriteManager::getTileSprite(propTextId));
    showing_ = true;
    node().setScale(0.4f);
    // The callback holds a handle, not this, and tests it, because the view may be gone when the
    // tween ends.
    eng::Handle<BuildingResourceView> self(this);
    rise_ = eng::tween::move(node(), node().position() + offset, riseSeconds).setEase(eng::Ease::OutQuad).link(*this);
    // The pop-up is the view's show clip: its end makes the chip clickable.
    show_ = eng::tween::scale(node(), 1.0f, showSeconds).setEase(eng::Ease::OutBack).link(*this).onComplete([self] {
        if (auto* v = self.get()) v->EndShow();
    });
}

void BuildingResourceView::EndShow() {
    if (!showing_) return;
    showing_ = false;
    // The two durations are loaded separately, so with riseSeconds 0.5 and showSeconds 0.3 the
    // rise would still be running here; it is ended before the chip starts to wait.
    rise_.complete();
    isClickable = true;
    eng::Handle<BuildingResourceView> self(this);
    delay_ = eng::tween::delayedCall(flyDelay, [self] {
                 if (auto* v = self.get()) v->Fly();
             }).link(*this);
}

bool BuildingResourceView::onPointerDown(const eng::PointerData&) {
    if (!isClickable) return false;
    delay_.kill();
    Fly();
    return true;
}

void BuildingResourceView::Fly() {
    if (flown_) return;
    flown_ = true;
    isClickable = false;
    // Without a panel, a play button or its canvas the target stays at zero, and the flight still
    // starts and takes the callback with it.
    glm::vec3 target{0, 0, 0};
    if (auto* panel = AppInfo::bottomPanelMB(); panel && panel->PlayButton()) {
        auto& button = panel->PlayButton()->node();
        if (auto* canvas = button.componentInParent<eng::Canvas>())
            target = {canvas->rootCanvas().worldToScreen(button.worldPosition()), 0};
    }
    // The chip the player watched rise is the one that flies: the flight carries this view along
    // and takes it away when it lands.
    ui::FlyingElementData flight(node(), target);
    flight.Duration = flyDuration;
    flight.CallbackAction = std::move(landed_);
    signals::FlyPropSignal::dispatch(flight);
}

void BuildingResourceView::onDisable() {
    // Taken off the screen mid-way: the pop-up completes, and the chip, already in the pocket,
    // lands at once.
    if (showing_) {
        showing_ = false;
        show_.kill();
        rise_.kill();
    }
    delay_.kill();
    if (!flown_) {
        // Set before the callback and the destroy, so a Fly or a second onDisable that either one
        // causes finds nothing left to do.
        flown_ = true;
        if (auto landed = std::move(landed_)) landed();
        node().destroy();
    }
}

}  // namespace quorbel::qarn::map
