/*
 * Loops a scale tween on a chosen node while the component is enabled, with target, timing and
 * easing read from the props.
 */
#include "board/view/breath.hpp"

#include <string>

#include "engine/anim/tweens.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"

namespace quorbel::qarn {

void Breath::load(const eng::Props& props) {
    const auto target = props.get<std::string>("animationObject", "");
    // An empty name means the component's own node; a name that matches nothing is reported as a
    // load failure.
    animationObject = target.empty() ? &node() : node().find(target);
    if (!animationObject) props.fail("animationObject", "names no child");
    duration = props.get("duration", duration);
    scale = props.get("scale", scale);
    pauseAnimate = props.get("pauseAnimate", pauseAnimate);
    repeatAnimate = props.get("repeatAnimate", repeatAnimate);
    // A name that matches no ease keeps the default.
    if (auto e = eng::easeByName(props.get<std::string>("easeScale", ""))) easeScale = *e;
}

void Breath::onEnable() {
    if (!animationObject) return;
    animationObject->setScale(1.0f);
    // Out and back counts two; the pause closes each round.
    auto seq = eng::tween::sequence();
    // With the defaults a round is 0.6 s out, 0.6 s back and 1.5 s of rest, 2.7 s in all.
    seq.append(eng::tween::scale(*animationObject, scale, duration * 0.5f)
                   .setEase(easeScale)
                   .setLoops(2 * repeatAnimate, eng::LoopType::Yoyo))
        .appendInterval(pauseAnimate)
        .setLoops(-1);
    changeOfSizeSequence_ = seq.link(*this);
}

void Breath::onDisable() {
    changeOfSizeSequence_.reset();
    // The tween can be cut in mid-swell, so the scale is put back by hand.
    if (animationObject) animationObject->setScale(1.0f);
}

}  // namespace quorbel::qarn
