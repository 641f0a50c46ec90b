#include "engine/popup/popup.hpp"

#include <algorithm>
#include <optional>

#include "engine/anim/animator.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/clock.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/component_registry.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/pointer_listener.hpp"
#include "engine/ui/scaling_picture.hpp"

namespace eng {

namespace {

constexpr float hiddenScale = 0.85f;

/// Takes the presses that land on a popup's overlay and hands their clicks to the popup.
class OverlayClicks : public Component, public PointerListener {
public:
    explicit OverlayClicks(Popup& popup) : popup_(&popup) {}
    bool onPointerDown(const PointerData&) override { return true; }
    bool onPointerClick(const PointerData&) override {
        if (auto* p = popup_.get(); p && p->overlay() == &node()) p->clickOverlay();
        return true;
    }

private:
    Handle<Popup> popup_;
};

/// The seconds left of the clip by which the animator on `popup` scales `container` in the state
/// it is in; none when no clip of it does. Such a popup grows and shrinks as its clip says.
std::optional<float> clipScaling(Node& popup, const Node* container) {
    const auto* animator = popup.component<Animator>();
    if (!container || !animator || !animator->isActiveAndEnabled() || !animator->controller()) return std::nullopt;
    const auto& layers = animator->controller()->layers();
    for (std::size_t l = 0; l < layers.size(); ++l) {
        const auto state = animator->controller()->findState(animator->currentState(l), l);
        if (!state) continue;
        const auto& current = layers[l].states[*state];
        const auto& clip = current.clip;
        if (!clip) continue;
        for (const auto& track : clip->tracks())
            if (track.property == AnimationClip::Property::Scale &&
                (track.path.empty() ? &popup : popup.find(track.path)) == container) {
                const float rate = animator->speed * current.speed;
                if (rate <= 0) return std::nullopt;  // a held clip would hold the popup for ever
                return (1 - std::min(animator->normalizedTime(l), 1.f)) * static_cast<float>(clip->length()) / rate;
            }
    }
    return std::nullopt;
}

}  // namespace

void registerPopupComponents() { ComponentRegistry::add<Popup>("Popup"); }

void Popup::load(const Props& props) {
    name_ = props.get<std::string>("name", node().name());
    canvas_ = props.get<std::string>("canvas", canvas_);
    overlayName_ = props.get<std::string>("overlay", overlayName_);
    containerName_ = props.get<std::string>("container", containerName_);
    hideOnOverlayClick_ = props.get<bool>("hideOnOverlayClick", hideOnOverlayClick_);
    showSeconds_ = props.get<float>("showSeconds", showSeconds_);
    hideSeconds_ = props.get<float>("hideSeconds", hideSeconds_);
    // The whole tree is built before any load runs, so the children can be found here.
    overlay_ = node().find(overlayName_);
    container_ = node().find(containerName_);
    if (Node* o = overlay_.get()) o->addComponent<OverlayClicks>(*this);
}

void Popup::onCreate() {
    if (!overlay_) overlay_ = node().find(overlayName_);
    if (!container_) container_ = node().find(containerName_);
}

void Popup::setOverlayAndContainer(Node* overlay, Node* container) {
    if (overlay && !overlay->component<OverlayClicks>()) overlay->addComponent<OverlayClicks>(*this);
    overlay_ = overlay;
    container_ = container;
}

void Popup::clickOverlay() {
    if (hideOnOverlayClick_ && visible()) popups().hide(*this, false);
}

void Popup::beginShow(bool instant) {
    if (state_ != State::Made) return;
    state_ = State::Showing;
    node().setActive(true);
    showStarted.dispatch();
    if (state_ != State::Showing) return;  // a listener hid it again
    if (instant || showSeconds_ <= 0)
        finishShow();
    else
        startRoutine(animate(true));
}

void Popup::finishShow() {
    if (Node* c = container()) {
        c->setScale(1.f);
        if (auto* picture = c->component<ScalingPicture>()) picture->setEnabled(false);
    }
    state_ = State::Shown;
    showFinished.dispatch();
}

void Popup::beginHide(bool instant) {
    if (state_ == State::Hidden) return;
    if (state_ == State::Hiding && !instant) return;
    const bool wasShown = state_ != State::Made;
    if (state_ != State::Hiding) {
        state_ = State::Hiding;
        popups().forget(*this);
        if (wasShown) hideStarted.dispatch();
    }
    if (state_ != State::Hiding) return;
    if (instant || !wasShown || hideSeconds_ <= 0 || !isActiveAndEnabled()) {
        stopRoutines();
        finishHide();
    } else {
        stopRoutines();
        startRoutine(animate(false));
    }
}

void Popup::finishHide() {
    state_ = State::Hidden;
    node().setActive(false);
    hideCompleted.dispatch();
    node().destroy();
}

Task<> Popup::animate(bool showing) {
    Node* target = container();
    // The container grows or shrinks drawn from one picture of it at its full size.
    Handle<ScalingPicture> held;
    if (target) {
        auto* picture = target->component<ScalingPicture>();
        if (!picture) picture = &target->addComponent<ScalingPicture>();
        picture->settledScale = glm::vec2(1);
        picture->appearing = showing;
        picture->setEnabled(true);
        held = picture;
    }
    // One owner for the container's scale: the popup's own clip when it has one that scales it
    // (the picture is held until that clip ends), else this.
    if (clipScaling(node(), target)) {
        while (clipScaling(node(), container()).value_or(0) > 0) co_await nextFrame();
    } else {
        const float seconds = showing ? showSeconds_ : hideSeconds_;
        float elapsed = 0;
        while (elapsed < seconds) {
            const float t = std::clamp(elapsed / seconds, 0.f, 1.f);
            const float s = showing ? hiddenScale + (1 - hiddenScale) * t : 1 - (1 - hiddenScale) * t;
            if (target) target->setScale(s);
            co_await nextFrame();
            // The growth starts once the picture is shown: its sprites may be held back a few frames.
            if (const auto* picture = held.get(); !picture || !picture->heldBackLastFrame())
                elapsed += clock().unscaledDeltaTime();
            target = container();
        }
    }
    if (auto* picture = held.get(); picture && showing) picture->setEnabled(false);
    if (showing)
        finishShow();
    else
        finishHide();
}

}  // namespace eng
