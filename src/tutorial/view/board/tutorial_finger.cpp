/*
 * Builds an endless press-and-lift tween on the hand and tip of a tap finger. onCreate binds the
 * children that onEnable animates, and onDisable drops the loop, so each enabling builds a new
 * one.
 */
#include "tutorial/view/board/tutorial_finger.hpp"

#include "engine/anim/sequence.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"

namespace quorbel::qarn::tutorial {

void TutorialFinger::load(const eng::Props& props) { taps = props.get("taps", taps); }

void TutorialFinger::onCreate() {
    tapImage_ = &eng::bindChild<eng::Image>(node(), "Tap");
    hand_ = &eng::bindNode(node(), "Hand");
    group_ = node().component<eng::CanvasGroup>();
}

void TutorialFinger::onEnable() {
    auto* hand = hand_.get();
    auto* tap = tapImage_.get();
    // With `taps` at 0 no loop is built, so nothing here competes with the tween that moves a drag
    // finger.
    if (taps <= 0 || !hand || !tap) return;
    // Press, flash the tip, lift; twice for a double tap; then a rest.
    hand->setPosition({0, 0});
    tap->setAlpha(0);
    auto s = eng::tween::sequence();
    // Each pass appends one whole tap, and the rest is appended once afterwards, so 2 gives two
    // taps back to back before the pause.
    for (int i = 0; i < taps; ++i) {
        s.append(eng::tween::move(*hand, {-6, 10}, 0.18f).setEase(eng::Ease::OutQuad))
            .join(eng::tween::scale(*hand, 0.9f, 0.18f))
            .append(eng::tween::fade(*tap, 0.9f, 0.06f))
            .join(eng::tween::scale(tap->node(), 1.25f, 0.3f).setEase(eng::Ease::OutQuad))
            .append(eng::tween::fade(*tap, 0, 0.24f))
            .join(eng::tween::move(*hand, {0, 0}, 0.18f).setEase(eng::Ease::InQuad))
            .join(eng::tween::scale(*hand, 1.0f, 0.18f))
            .appendCallback([t = eng::Handle<eng::Image>(tap)] {
                // Shrinks the faded tip so that the next flash grows again.
                if (t) t->node().setScale(0.6f);
            });
    }
    s.appendInterval(0.7f).setLoops(-1);
    loop_ = s.link(*this);
}

void TutorialFinger::onDisable() { loop_.reset(); }

}  // namespace quorbel::qarn::tutorial
