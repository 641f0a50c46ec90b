/*
 * Fades an overlay image between a day and a night colour when animation events with the
 * configured names arrive. onCreate finds the nodes and ties each event to ToDay or ToNight, which
 * hand over to ToColor for the fade. onUpdate then derives the lamp masks' opacity from the
 * overlay's present alpha, so the lamps follow a fade without a tween of their own.
 */
#include "map/cutscenes/lights_cutscene_controller.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/anim/tweens.hpp"
#include "engine/core/json_types.hpp"
#include "engine/render/group_alpha.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/image.hpp"

namespace quorbel::qarn::map {

void LightsCutsceneController::load(const eng::Props& props) {
    if (props.has("nightColor")) nighColorSetting = props.json().at("nightColor").get<eng::Color>();
    if (props.has("dayColor")) dayColorSetting = props.json().at("dayColor").get<eng::Color>();
    toDaySwitchDuration = props.get("toDayDuration", toDaySwitchDuration);
    toNighSwitchDuration = props.get("toNightDuration", toNighSwitchDuration);
    toDaySignal = props.get<std::string>("toDaySignal", toDaySignal);
    toNightSignal = props.get<std::string>("toNightSignal", toNightSignal);
    masksName_ = props.get<std::string>("masks", masksName_);
}

void LightsCutsceneController::onCreate() {
    if (auto* overlay = node().find("Overlay")) daytimeOverlayImage_ = overlay->component<eng::Image>();
    if (auto* image = daytimeOverlayImage_.get()) image->color = dayColorSetting;
    // The masks are looked up from the parent, beside this node, while the overlay lies below it.
    if (auto* parent = node().parent()) masksContainer_ = parent->find(masksName_);
    _onToDayEvent.add([this] { ToDay(); });
    _onToNightEvent.add([this] { ToNight(); });
}

void LightsCutsceneController::onDisable() {
    _colorTweener.kill();
    _onToDayEvent.clear();
    _onToNightEvent.clear();
}

void LightsCutsceneController::onAnimationEvent(std::string_view name) {
    // The two names are tested independently: if both are set alike, day runs first and night then
    // replaces its fade.
    if (name == toDaySignal) _onToDayEvent.dispatch();
    if (name == toNightSignal) _onToNightEvent.dispatch();
}

void LightsCutsceneController::ToDay() {
    // The masks are switched on for day as well, since they must stay drawn while onUpdate fades
    // them out.
    if (auto* masks = masksContainer_.get()) masks->setActive(true);
    ToColor(dayColorSetting, toDaySwitchDuration);
}

void LightsCutsceneController::ToNight() {
    if (auto* masks = masksContainer_.get()) masks->setActive(true);
    ToColor(nighColorSetting, toNighSwitchDuration);
}

void LightsCutsceneController::ToColor(eng::Color color, float duration) {
    auto* image = daytimeOverlayImage_.get();
    if (!image) return;
    // The old fade is stopped first, or two would write the same colour. The new one begins at the
    // current colour, so turning back halfway makes no jump.
    _colorTweener.kill();
    if (duration <= 0) {
        image->color = color;
        return;
    }
    // The tween holds a handle because the image may be destroyed before the fade ends.
    eng::Handle<eng::Image> target(image);
    _colorTweener = eng::tween::value(image->color, color, duration, [target](eng::Color c) {
                        if (auto* i = target.get()) i->color = c;
                    }).link(*this);
}

eng::Color LightsCutsceneController::overlayColor() const {
    return daytimeOverlayImage_ ? daytimeOverlayImage_->color : dayColorSetting;
}

void LightsCutsceneController::onUpdate(float) {
    // The lamps glow through the veil as strongly as the night is deep.
    auto* masks = masksContainer_.get();
    auto* group = masks ? masks->component<eng::GroupAlpha>() : nullptr;
    if (!group) return;
    // The floor avoids a division by zero when the night colour is fully transparent. With a night
    // alpha of 0.6 and an overlay at 0.3, the masks get 0.5; an overlay darker than night is held
    // at 1.
    const float night = std::max(nighColorSetting.a, 1e-3f);
    group->alpha = std::clamp(overlayColor().a / night, 0.0f, 1.0f);
}

}  // namespace quorbel::qarn::map
