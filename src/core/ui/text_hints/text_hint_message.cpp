/*
 * Plays one floating hint from placement to switch-off. Init and InitText both pass through
 * prepare, which resets and activates the view; they then fill in the picture or text and start
 * one of two tween sequences. The end of a sequence and the hide signal do no more than deactivate
 * the node; onDisable then clears the state and runs the callback. The sequence handle, the config
 * and the callback are shared by these steps, so prepare has to come before either play method.
 */
#include "core/ui/text_hints/text_hint_message.hpp"

#include "core/app_info.hpp"
#include "core/popups/popup_signals.hpp"
#include "engine/anim/sequence.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/locale/localisation.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"

namespace quorbel::qarn::tutorial {

void TextHintMessage::onCreate() {
    _image = &eng::bindChild<eng::Image>(node(), "Picture");
    _title = &eng::bindChild<eng::Label>(node(), "Title");
    // Both animations fade through the canvas group and do not start without one, so a template
    // lacking it gets one here.
    _canvasGroup = node().component<eng::CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = &node().addComponent<eng::CanvasGroup>();
    _particlesEffectGO = node().find("Sparkle");
}

void TextHintMessage::onEnable() { listen<signals::HideTextHintMessageSignal>(&TextHintMessage::onHideSignal); }

// The callback is moved out of its member before it is called, so a second disabling finds nothing
// to run, and a callback that sets up a new hint does not have its own successor wiped.
void TextHintMessage::onDisable() {
    _needToBeHide = false;
    _mySequence.reset();
    if (auto* g = _canvasGroup.get()) g->alpha = 0;
    node().setScale({1, 0});
    if (auto* fx = _particlesEffectGO.get()) fx->setActive(false);
    // Whoever waits for this hint (the story task's action) must hear its end, even cut short.
    if (auto callback = std::exchange(_callBackAction, {})) callback();
}

void TextHintMessage::onHideSignal(bool needToBeHide) {
    // Only hints whose own flag equals the signal's are ended: false reaches board and story task
    // hints, true reaches interface and overlay ones.
    if (_needToBeHide == needToBeHide) node().setActive(false);
}

void TextHintMessage::prepare(glm::vec2 at, const TextHintMessageAnimConfig& config, bool needToBeHide,
                              std::function<void()> callback) {
    if (node().activeSelf()) node().setActive(false);  // a reused view ends its previous hint first
    // Stored only after the deactivation above; set any earlier, the new callback would be run and
    // dropped by onDisable as the end of the old hint.
    _config = config;
    _callBackAction = std::move(callback);
    // The pool's rectangle is centred on its origin, so an anchored position is a local point.
    eng::rectOf(node()).setAnchoredPosition(at);
    // playStandard and playMap read their starting height from this position, so it must be set
    // before they run.
    node().setPosition(at);
    // Both parts start switched off, so a reused view cannot show its previous picture or word;
    // Init and InitText turn on what they need.
    if (auto* t = _title.get()) t->node().setActive(false);
    if (auto* i = _image.get()) i->node().setActive(false);
    if (auto* g = _canvasGroup.get()) g->alpha = 0;
    node().setScale({1, 0});
    node().setActive(true);
    _needToBeHide = needToBeHide;  // after activation: enabling clears nothing, disabling does
}

void TextHintMessage::Init(glm::vec2 at, const std::string& pictureName, const TextHintMessageAnimConfig& config,
                           bool needToBeHide, SoundSystem::TaskTextHintSoundType sfx, std::function<void()> callback) {
    prepare(at, config, needToBeHide, std::move(callback));
    picture_ = pictureName;
    // With an empty name neither picture nor word is switched on, but the animation still runs and
    // so leads to the callback.
    if (auto* i = _image.get(); i && !pictureName.empty()) {
        i->node().setActive(true);
        i->setSprite(pictureName);
        i->setNativeSize();
        // The word is written over the picture in the player's language.
        const auto slash = pictureName.find_last_of('/');
        // Only the part after the last slash makes the key: "sprites/textHints/Good" gives
        // "textHint_Good". A name without a slash is used whole.
        const auto key = TextHintMessageSystem::wordKey(pictureName.substr(slash == std::string::npos ? 0 : slash + 1));
        // Without a word under that key the title stays off and the picture is shown alone.
        if (auto* t = _title.get())
            if (auto word = eng::localisation().find(key)) {
                t->node().setActive(true);
                t->setText(*word);
            }
    }
    if (config.playEffect)
        if (auto* fx = _particlesEffectGO.get()) fx->setActive(true);
    // MERGE and UI both fall to the standard animation.
    if (config.animationType == TextHintAnimationType::OVERLAY || config.animationType == TextHintAnimationType::META)
        playMap(sfx);
    else
        playStandard();
}

// The config's animationType and playEffect are not looked at here, and there is neither sound nor
// callback.
void TextHintMessage::InitText(glm::vec2 at, const std::string& text, const TextHintMessageAnimConfig& config,
                               bool needToBeHide) {
    prepare(at, config, needToBeHide, {});
    picture_.clear();
    if (auto* t = _title.get()) {
        t->node().setActive(true);
        t->setText(text);
    }
    playStandard();
}

// Two sequences follow each other, the second started by the end of the first. With the default
// config and a start at y 100, the hint rises to 190 in 0.6 s, then on to 280 in 0.5 s while it
// fades out.
void TextHintMessage::playStandard() {
    auto* group = _canvasGroup.get();
    if (!group) return;
    // A copy, because the completion below runs later and needs the values this hint started with.
    const auto c = _config;
    const float y0 = node().position().y;
    auto rise = eng::tween::sequence();
    rise.insert(0, eng::tween::fade(*group, 1, c.fadeDuration))
        .insert(0, eng::tween::moveY(node(), y0 + c.moveEndPosOffset, c.moveInDuration).setEase(c.ease))
        .insert(0, eng::tween::scale(node(), glm::vec2(1, 1), c.scaleDuration));
    // The handle is tested before any member is touched, since the view may be gone when the rise
    // ends.
    rise.onComplete([this, h = eng::Handle<TextHintMessage>(this), c, y0] {
        if (!h || !_canvasGroup) return;
        auto out = eng::tween::sequence();
        out.insert(0, eng::tween::fade(*_canvasGroup, 0, c.fadeDuration))
            .insert(0, eng::tween::moveY(node(), y0 + 2 * c.moveEndPosOffset, c.moveOutDuration));
        out.onComplete([h] {
            if (h) h->finish();
        });
        // Takes the place of the finished rise, so onDisable's reset reaches whichever half is
        // playing.
        _mySequence = out.link(*this);
    });
    _mySequence = rise.link(*this);
}

// One sequence: for 0.1 s the still transparent view drops below its place and shrinks, then it
// rises back while growing, waits, and leaves upwards. With a moveInDuration of 0.6 it reaches
// scale 0.7 at 0.58 s and full size at 0.7 s, and begins to fade at 1.6 s.
void TextHintMessage::playMap(SoundSystem::TaskTextHintSoundType sfx) {
    auto* group = _canvasGroup.get();
    if (!group) return;
    const auto c = _config;
    const float m = c.moveInDuration;
    const float y0 = node().position().y;
    auto s = eng::tween::sequence();
    s.insert(0, eng::tween::moveY(node(), y0 - c.moveEndPosOffset, 0.1f))
        .insert(0, eng::tween::scale(node(), 0.1f, 0.1f))
        .insert(0.1f, eng::tween::fade(*group, 1, c.fadeDuration))
        .insert(0.1f, eng::tween::moveY(node(), y0, m).setEase(c.ease))
        .insert(0.1f, eng::tween::scale(node(), 0.7f, m * 0.8f))
        .insertCallback(0.1f + m * 0.8f,
                        [sfx] {
                            // Timed to the moment the first growth ends, not to the start of the
                            // hint.
                            if (auto* sound = AppInfo::soundSystem()) sound->PlayTaskTextHintSfx(sfx);
                        })
        .insert(m * 0.8f + 0.1f, eng::tween::scale(node(), 1.0f, m * 0.2f))
        .insert(m + 1.0f, eng::tween::fade(*group, 0, c.fadeDuration))
        .insert(m + 1.0f, eng::tween::moveY(node(), y0 + c.moveEndPosOffset, c.moveOutDuration));
    s.onComplete([h = eng::Handle<TextHintMessage>(this)] {
        if (h) h->finish();
    });
    _mySequence = s.link(*this);
}

// From here on GetPooledObject sees the view as idle and may hand it out again.
void TextHintMessage::finish() { node().setActive(false); }

}  // namespace quorbel::qarn::tutorial
