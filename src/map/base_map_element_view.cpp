#include "map/base_map_element_view.hpp"

#include <utility>

#include "core/app_info.hpp"
#include "core/sound_system.hpp"
#include "engine/anim/animation_library.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/node.hpp"

namespace quorbel::qarn::map {

BaseMapElementView::Callback BaseMapElementView::take(Callback& slot) {
    Callback out = std::move(slot);
    slot = nullptr;
    return out;
}

void BaseMapElementView::Init(const MapElementConfig& config, const db::BaseBuilding*) {
    config_ = config;
    node().setName(std::string(className()) + "_" + config.TextId);
}

eng::Animator* BaseMapElementView::animator() const { return node().component<eng::Animator>(); }

void BaseMapElementView::UseDefaultAnimator() { UseAnimator(ANIMATOR); }

void BaseMapElementView::UseAnimator(const char* controller) {
    if (animator()) return;
    node().addComponent<eng::Animator>().setController(eng::animations().controller(controller));
}

void BaseMapElementView::RestoreScale() {
    if (!ClipsScaleNode()) return;
    if (!restScaleKnown_) restScale_ = node().scale(), restScaleKnown_ = true;
    node().setScale(restScale_);
}

bool BaseMapElementView::Play(const std::string& trigger, const char* what, bool advanceAtOnce) {
    auto* a = animator();
    if (!a->hasParameter(trigger)) {
        eng::logError("BaseMapElementView.{}: Not play animation. No trigger = {}", what, trigger);
        return false;
    }
    a->setEnabled(true);
    a->resetTriggers();
    a->setTrigger(trigger);
    // The clip starts now, not at the next frame: its first pose and its sound come at once.
    a->advance(advanceAtOnce ? 3 * eng::clock().deltaTime() : 0.0f);
    // A trigger the state it is in already ignores would fire again once that state is left.
    a->resetTrigger(trigger);
    return true;
}

void BaseMapElementView::Show(const std::string& trigger, const std::string& sound, Callback callbackComplete) {
    isShow_ = true;
    showDone_ = std::move(callbackComplete);
    sfx_ = sound;
    if (!node().activeSelf()) node().setActive(true);
    // Whatever an earlier hide left of the view comes back before it shows again.
    RestoreScale();
    if (!trigger.empty() && animator() && node().activeInHierarchy() && Play(trigger, "Show", true)) {
        StartShowAnimation(trigger);
        return;
    }
    EndShowWithoutAnimation();
}

void BaseMapElementView::Hide(const std::string& trigger, const std::string& sound, Callback callbackComplete) {
    isShow_ = false;
    hideDone_ = std::move(callbackComplete);
    sfx_ = sound;
    if (!restScaleKnown_ && ClipsScaleNode()) restScale_ = node().scale(), restScaleKnown_ = true;
    // A clip never plays on an inactive object (a chunk out of view, the board shown): the hide
    // ends at once there.
    if (!trigger.empty() && animator() && node().activeInHierarchy() && Play(trigger, "Hide", false)) {
        StartHideAnimation(trigger);
        return;
    }
    EndHideWithoutAnimation();
}

void BaseMapElementView::onAnimationEvent(std::string_view name) {
    if (name == "EndAnimationShow")
        EndAnimationShow();
    else if (name == "EndAnimationHide")
        EndAnimationHide();
    else if (name == "PlaySound")
        PlaySound();
}

void BaseMapElementView::onDisable() {
    // A clip never ends on an inactive object: whatever waits on it completes now, and the view
    // stands at its own size when it comes back.
    if (restScaleKnown_) node().setScale(restScale_);
    if (auto done = take(showDone_)) done();
    if (auto done = take(hideDone_)) {
        if (destroyAfterHide) node().destroy();
        done();
    }
}

void BaseMapElementView::EndShowWithoutAnimation() {
    if (auto done = take(showDone_)) done();
}

void BaseMapElementView::EndHideWithoutAnimation() {
    auto done = take(hideDone_);
    if (destroyAfterHide)
        node().destroy();
    else if (node().activeSelf())
        node().setActive(false);
    if (done) done();
}

void BaseMapElementView::PlaySound() {
    const std::string sound = std::exchange(sfx_, {});
    eng::logInfo("{} PlaySound sound {}", node().name(), sound);
    if (sound.empty()) return;
    if (auto* s = AppInfo::soundSystem()) s->playSfx(sound);
}

}  // namespace quorbel::qarn::map
