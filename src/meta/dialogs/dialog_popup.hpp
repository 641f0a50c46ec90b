#pragma once
// The dialogue popup: portraits on both sides, the speaker's name and a bubble whose text types in
// character by character without moving the layout. A tap completes the text, the next tap moves
// on; after the last speech, or on skip, the popup hides. The dialogue's cutscene plays over the
// map while it is open and the HUD fades away. Its ending (finished signal, action end, cutscene
// removal, HUD back) runs exactly once, at the latest when the popup is disabled.

#include <string>

#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"
#include "meta/dialogs/dialog.hpp"
#include "meta/meta_action_lease.hpp"

namespace eng {
class Button;
class Image;
class Label;
}  // namespace eng

namespace quorbel::qarn::mg {

class DialogPopup : public eng::Component {
public:
    void load(const eng::Props& props) override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate(float dt) override;

    void Init(const Dialog& dialog, MetaActionLease lease);
    /// Completes the text, or moves to the next speech, or closes after the last.
    void Next();
    /// The skip button: the dialogue ends from any speech.
    void Skip();
    /// Ends the dialogue: reported, hidden, its action ended, its cutscene removed.
    void Complete(bool isSkipped);
    std::size_t speechIndex() const { return index_; }
    bool completed() const { return ended_; }

    /// Seconds of the HUD's fade out and back in.
    static constexpr float HIDE_HUD_SECONDS = 0.5f;

private:
    static eng::Task<> fadeHudAgain(eng::Handle<DialogPopup> self);
    void showSpeech();
    void showLetters();
    void endOnce();

    Dialog dialog_;
    MetaActionLease lease_;
    std::size_t index_ = 0;
    std::u32string full_;
    float shown_ = 0;
    bool closing_ = false;
    bool ended_ = true;
    bool finishedSent_ = false;
    eng::Image* left_ = nullptr;
    eng::Image* right_ = nullptr;
    eng::Label* name_ = nullptr;
    eng::Label* text_ = nullptr;
    eng::Button* next_ = nullptr;
    eng::Button* skip_ = nullptr;
    eng::Connection click_, skipClick_;
};

}  // namespace quorbel::qarn::mg
