/*
 * Loops a pressing finger and a pulsing ring while the node is enabled, and destroys the node when
 * the step-end signal arrives. onCreate finds both parts by path, onEnable builds the tween from
 * the rest pose, and onDisable drops it.
 */
#include "tutorial/view/marks/tutorial_animation_pointer_component.hpp"

#include "engine/anim/sequence.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/image.hpp"
#include "tutorial/tutorial_signals.hpp"

namespace quorbel::qarn::tutorial {

void TutorialAnimationPointerComponent::load(const eng::Props& props) {
    fingerPath_ = props.get("finger", fingerPath_);
    ringPath_ = props.get("ring", ringPath_);
}

void TutorialAnimationPointerComponent::onCreate() {
    finger_ = node().find(fingerPath_);
    ring_ = node().find(ringPath_);
    // Connected at creation and kept through onDisable, so a pointer that is disabled at the time
    // is still removed.
    destroyOnStepEnd_ = signals::AskToDestroyHighlightsOnStepDeactivated::connect([this] { node().destroy(); });
}

void TutorialAnimationPointerComponent::onEnable() {
    auto* finger = finger_.get();
    if (!finger) return;
    // From the first frame: the finger rests, presses toward the element, and the ring pulses.
    finger->setPosition({0, 0});
    finger->setScale(1);
    auto s = eng::tween::sequence();
    s.append(eng::tween::move(*finger, {-14, 22}, 0.35f).setEase(eng::Ease::InOutSine))
        .join(eng::tween::scale(*finger, 0.9f, 0.35f));
    // The ring is optional: without it the finger moves alone, and a ring without an image still
    // grows but does not flash.
    if (auto* ring = ring_.get()) {
        ring->setScale(0.4f);
        if (auto* img = ring->component<eng::Image>()) img->setAlpha(0);
        if (auto* img = ring->component<eng::Image>()) {
            s.join(eng::tween::fade(*img, 0.9f, 0.1f));
            // The start time equals the length of the press above, so the ring begins to fade as
            // the press ends; change the two together.
            s.insert(0.35f, eng::tween::fade(*img, 0, 0.45f));
        }
        s.join(eng::tween::scale(*ring, 1.2f, 0.55f).setEase(eng::Ease::OutQuad));
    }
    s.append(eng::tween::move(*finger, {0, 0}, 0.35f).setEase(eng::Ease::InOutSine))
        .join(eng::tween::scale(*finger, 1.0f, 0.35f))
        .appendInterval(0.35f)
        .setLoops(-1);
    loop_ = s.link(*this);
}

void TutorialAnimationPointerComponent::onDisable() { loop_.reset(); }

void TutorialAnimationPointerComponent::onDestroy() { destroyOnStepEnd_.reset(); }

}  // namespace quorbel::qarn::tutorial
