#pragma once
// The dialogue popup: portraits on both sides, the speaker's name plate and a bubble whose text types in
// character by character without moving the layout. The dialogue's cutscene paces it: each speech
// is a part of the cutscene that says which elements are up and whether it waits for a tap; a part
// that does not wait moves on by itself. Without a cutscene every speech waits for a tap. A tap
// completes the text, the next one moves on; after the last speech, or on skip, the elements go,
// then the popup. Its ending (finished signal, action end, cutscene removal, HUD back unless the
// cutscene keeps the map bare) runs exactly once, at the latest when the popup is disabled, and
// nothing from the cutscene moves it after. A hide asked of it from outside ends the dialogue the
// same way; a tap beside it is a tap on it, never a close.

#include <array>
#include <optional>
#include <string>

#include "core/popups/base_popup.hpp"
#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"
#include "meta/dialogs/dialog.hpp"
#include "meta/dialogs/dialog_cutscene.hpp"
#include "meta/meta_action_lease.hpp"

namespace quorbel::qarn::mg {

class SpeechIconView;

class DialogPopup : public qarn::ui::BasePopup<DialogPopup> {
public:
    static constexpr std::string_view className = "DialogPopup";

    void load(const eng::Props& props) override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate(float dt) override;
    /// Ends the dialogue as a finished one, then the popup goes.
    void Hide() override;

    void Init(const Dialog& dialog, MetaActionLease lease);
    void ShowSpeech(std::size_t index);
    /// A tap: completes the text, or moves to the next speech, when the speech's part waits.
    void OnClickNext();
    /// The skip button: the dialogue ends from any speech.
    void OnClickSkip();
    /// Ends the dialogue: reported, its elements hidden, then the popup; its action ended.
    void Complete(bool isSkipped);
    std::size_t speechIndex() const { return index_; }
    bool completed() const { return ended_; }
    bool IsAnimatingText() const;
    /// Up exactly while the element's animator stands in its show state.
    bool elementShown(DialogElements element) const;
    const SpeechIconView* portrait(bool right) const { return right ? speechIconRight : speechIconLeft; }

    /// Seconds of the HUD's fade out and back in.
    static constexpr float HIDE_HUD_SECONDS = 0.5f;
    /// Seconds per character of the typed text.
    static constexpr float CHAR_TIME = 0.05f;

protected:
    void SetButtonCallbacks() override;
    void OnShowAnimationFinished() override {}

private:
    static eng::Task<> fadeHudAgain(eng::Handle<DialogPopup> self);
    eng::Task<> applyControls(ControlsInfo controls);
    eng::Task<> closeRoutine();
    void onControls(const ControlsInfo& controls);
    void onEndPart(bool hasToPause);
    void invert(DialogElements element);
    /// True when it started showing (it was not up).
    bool showElement(DialogElements element);
    /// True when it started hiding (it was up).
    bool hideElement(DialogElements element);
    void setPortraits(const Speech& speech, bool full);
    void showLetters();
    void completeLetters();
    void ShowNextButton();
    bool currentWaitsForTap() const;
    void endOnce();
    /// Seconds of an element's clip as its animator holds it; 0 when it has none.
    float clipLength(AnimationClips clip) const;
    eng::Animator* animatorOf(DialogElements element) const;

    Dialog dialog_;
    MetaActionLease lease_;
    std::size_t index_ = 0;
    std::optional<ControlsInfo> controls_;
    bool hasCutsceneParts_ = false;
    /// The dialogue's cutscene on the map, if it has one; it says whether the HUD comes back.
    eng::Handle<DialogCutscene> cutsceneView;
    std::u32string full_;
    float revealed_ = 0;
    bool typing_ = false;
    bool closing_ = false;
    bool ended_ = true;
    bool finishedSent_ = false;
    std::array<eng::Handle<eng::Node>, 4> elements_;
    eng::Animator* coversAnimator = nullptr;
    eng::Animator* speechBubbleAnimator = nullptr;
    eng::Animator* speechIconsAnimator = nullptr;
    eng::Animator* skipButtonAnimator = nullptr;
    std::array<float, 8> clipLengthDictionary{};
    SpeechIconView* speechIconLeft = nullptr;
    SpeechIconView* speechIconRight = nullptr;
    eng::Label* text_ = nullptr;
    eng::Node* nextArrow_ = nullptr;
    eng::Button* next_ = nullptr;
    eng::Button* skip_ = nullptr;
    eng::Connection click_, skipClick_;
};

}  // namespace quorbel::qarn::mg
