#include "board/view/pocket_circle_effect.hpp"

#include "core/app_info.hpp"
#include "core/inject_service.hpp"
#include "core/tutorial_gates.hpp"
#include "core/ui/interaction.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "state/game_state.hpp"

namespace quorbel::qarn {

void PocketCircleEffect::load(const eng::Props& props) {
    finger_ = &eng::bindNode(node(), props.get<std::string>("finger", "Finger"));
    rest_ = finger_->position();
    startDelay = props.get("startDelay", startDelay);
    pauseDelay = props.get("pauseDelay", pauseDelay);
    fingerSeconds = props.get("fingerSeconds", fingerSeconds);
}

bool PocketCircleEffect::FingerAllowed() {
    auto* gs = AppInfo::gameState();
    if (!gs || gs->getAllChipsInPocket().empty()) return false;
    if (Interaction::IsPopupShown() || eng::popups().waitingInQueue() > 0) return false;
    // The tutorial's own fingers take precedence: one on the board, or one on a lit element.
    auto* tutorial = AppInfo::conf() ? app::InjectService::Get<TutorialGates>() : nullptr;
    return !tutorial || !tutorial->GetIsTutorialFingerShown();
}

void PocketCircleEffect::onEnable() {
    hideFinger();
    auto self = eng::Handle<PocketCircleEffect>(this);
    // The first wait once, then show, tap, hide and pause for as long as the pocket shows.
    auto loop = eng::tween::sequence();
    loop.appendCallback(eng::whileAlive(self, &PocketCircleEffect::showFinger))
        .appendInterval(fingerSeconds)
        .appendCallback(eng::whileAlive(self, &PocketCircleEffect::hideFinger))
        .appendInterval(pauseDelay)
        .setLoops(-1);
    // The start delay is the loop's own: an endless loop nested in another sequence plays once.
    loop.setDelay(startDelay);
    sequence_ = loop.link(*this);
}

void PocketCircleEffect::onDisable() {
    sequence_.reset();
    hideFinger();
}

void PocketCircleEffect::showFinger() {
    if (!FingerAllowed()) return;  // this round is skipped; the next one asks again
    finger_->setActive(true);
    finger_->setScale(1.0f);
    finger_->setPosition(rest_);
    const auto rest = rest_;
    auto tap = eng::tween::sequence();
    tap.append(eng::tween::move(*finger_, rest + glm::vec2(-14, 14), fingerSeconds * 0.3f).setEase(eng::Ease::OutSine))
        .append(eng::tween::move(*finger_, rest, fingerSeconds * 0.2f).setEase(eng::Ease::InQuad))
        .join(eng::tween::punchScale(*finger_, {-0.15f, -0.15f}, fingerSeconds * 0.3f, 2, 0.5f));
    tap_ = tap.link(*this);
}

void PocketCircleEffect::hideFinger() {
    tap_.reset();
    if (finger_) finger_->setActive(false);
}

}  // namespace quorbel::qarn
