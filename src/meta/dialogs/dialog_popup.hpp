#pragma once
// The dialogue popup: portraits on both sides, the speaker's name and a bubble whose text types in
// character by character. A tap completes the text, the next tap moves on; after the last speech
// the popup hides. Its action lease ends on disable, so any way of closing ends the action once.

#include <string>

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
    std::size_t speechIndex() const { return index_; }

private:
    void showSpeech();
    void close();

    Dialog dialog_;
    MetaActionLease lease_;
    std::size_t index_ = 0;
    std::u32string full_;
    float shown_ = 0;
    bool closing_ = false;
    eng::Image* left_ = nullptr;
    eng::Image* right_ = nullptr;
    eng::Label* name_ = nullptr;
    eng::Label* text_ = nullptr;
    eng::Button* next_ = nullptr;
    eng::Connection click_;
};

}  // namespace quorbel::qarn::mg
