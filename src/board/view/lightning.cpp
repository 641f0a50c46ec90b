/*
 * Plays a looping glow: a sprite fades in and out while a node pulses in scale, with an optional
 * particle vortex started in each loop. load reads the targets and timings from the props,
 * onEnable builds the sequence from them, and onDisable stops it and restores the resting state.
 */
#include "board/view/lightning.hpp"

#include <string>

#include "engine/anim/particle_system.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"

namespace quorbel::qarn {

void Lightning::load(const eng::Props& props) {
    const auto target = props.get<std::string>("animationObject", "");
    animationObject = target.empty() ? &node() : node().find(target);
    if (!animationObject) props.fail("animationObject", "names no child");
    MyRenderer = &eng::bindChild<eng::SpriteRenderer>(node(), props.get<std::string>("renderer", "Glow"));
    if (const auto vortex = props.get<std::string>("vortex", ""); !vortex.empty())
        VortexEffect = &eng::bindChild<eng::ParticleSystem>(node(), vortex);
    pauseAnimate = props.get("pauseAnimate", pauseAnimate);
    scale = props.get("scale", scale);
    durationScale = props.get("durationScale", durationScale);
    fade = props.get("fade", fade);
    durationFade = props.get("durationFade", durationFade);
    repeatScaleAnimate = props.get("repeatScaleAnimate", repeatScaleAnimate);
    // An unknown or absent name keeps the default ease.
    if (auto e = eng::easeByName(props.get<std::string>("easeScale", ""))) easeScale = *e;
    MyRenderer->setEnabled(false);
}

void Lightning::startVortex() {
    if (!VortexEffect) return;
    VortexEffect->play();
    // The callback fires later, when the component may already be gone, so it holds a handle
    // instead of a bare this.
    auto self = eng::Handle<Lightning>(this);
    vortexStop_ = eng::tween::delayedCall(durationScale + durationFade, [self] {
                      if (self && self->VortexEffect) self->VortexEffect->stop();
                  }).link(*this);
}

void Lightning::onEnable() {
    if (!MyRenderer || !animationObject) return;
    auto self = eng::Handle<Lightning>(this);
    // Faded out at once, then shown: the first loop fades it in from nothing.
    auto c = MyRenderer->color;
    c.a = 0;
    MyRenderer->color = c;
    MyRenderer->setEnabled(true);
    // Insert times count from the start of a loop. With durationScale 1 and durationFade 0.2, each
    // scale leg takes 0.5 and the closing fade runs from 2.8 to 3.0, followed by the pause.
    auto seq = eng::tween::sequence();
    seq.appendCallback(eng::whileAlive(self, &Lightning::startVortex))
        .append(eng::tween::fade(*MyRenderer, 1.0f, durationFade))
        .insert(0.0f, eng::tween::scale(*animationObject, scale, durationScale * 0.5f)
                          .setEase(easeScale)
                          .setLoops(repeatScaleAnimate, eng::LoopType::Yoyo))
        .insert(durationScale * 3.0f - durationFade, eng::tween::fade(*MyRenderer, fade, durationFade))
        .appendInterval(pauseAnimate)
        .setLoops(-1);
    fadeSequence_ = seq.link(*this);
}

void Lightning::onDisable() {
    if (VortexEffect) VortexEffect->stop(true);
    vortexStop_.reset();
    // The sequence is dropped before the scale is reset, since a pulse cut off midway would
    // otherwise leave the node enlarged or shrunk.
    fadeSequence_.reset();
    if (animationObject) animationObject->setScale(1.0f);
    if (MyRenderer) MyRenderer->setEnabled(false);
}

}  // namespace quorbel::qarn
