#pragma once
// One portrait of the dialogue popup: the character standing on that side in the speech's mood,
// with a name plate that shows only while that side speaks. The portrait's animator pops it in
// when a speech sets it up ("dialogStartedTrigger") and steps it forward or back with "isActive";
// without an animator the listener is simply dimmed. An empty side keeps its picture off.

#include <string>

#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "meta/dialogs/dialog.hpp"

namespace quorbel::qarn::mg {

class SpeechIconView : public eng::Component {
public:
    static constexpr const char* STARTED_TRIGGER = "dialogStartedTrigger";
    static constexpr const char* ACTIVE_BOOL = "isActive";
    /// Alpha of a listening portrait when no animator dims it.
    static constexpr float LISTENER_ALPHA = 0.45f;

    /// Template property: "label", the name plate's path under this node (default "NameLabel").
    void load(const eng::Props& props) override;

    void Init(const SpeechIconData& data);
    void SetLabel(const std::string& characterTextId);
    void SetIsActiveSpeeker(bool isActive);
    /// The picture off and nothing animating, as before the first speech.
    void Reset();
    void Hide();
    void EndAnimatedEvent() { IsAnimated = false; }
    /// The name plate shows exactly while this side speaks.
    void ShowLabelEvent();

    bool IsAnimated = false;
    bool isActive = false;
    const SpeechIconData& data() const { return _data; }
    std::string labelText() const;
    bool labelShown() const;

private:
    eng::Image* _iconImage = nullptr;
    eng::Label* _nameLabel = nullptr;
    eng::Node* _labelGO = nullptr;
    eng::Animator* _animator = nullptr;
    SpeechIconData _data;
    std::string _currentImage;
};

}  // namespace quorbel::qarn::mg
