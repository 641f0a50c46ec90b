#pragma once
// One pooled floating hint: a picture with its word (or a bare text) that rises, grows and
// fades, then deactivates and goes back to its pool. A caller may rely on this: a view that
// deactivates for any reason (its end, a popup, its canvas going) is reset to transparent and
// flat, and its end callback runs exactly once.

#include <glm/vec2.hpp>

#include <functional>
#include <string>

#include "core/sound_system.hpp"
#include "core/ui/text_hints/text_hint_message_system.hpp"
#include "engine/anim/tween_handle.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::tutorial {

class TextHintMessage : public eng::Component {
public:
    /// Shows a picture (by sprite name, with its word) at a local point of the pool.
    void Init(glm::vec2 at, const std::string& pictureName, const TextHintMessageAnimConfig& config, bool needToBeHide,
              SoundSystem::TaskTextHintSoundType sfx = SoundSystem::TaskTextHintSoundType::NONE,
              std::function<void()> callback = {});
    /// Shows a bare text at a local point of the pool, with the standard animation.
    void InitText(glm::vec2 at, const std::string& text, const TextHintMessageAnimConfig& config, bool needToBeHide);

    bool needToBeHide() const { return _needToBeHide; }
    /// The picture shown now (empty for a text hint), for checks.
    const std::string& pictureName() const { return picture_; }

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    void prepare(glm::vec2 at, const TextHintMessageAnimConfig& config, bool needToBeHide,
                 std::function<void()> callback);
    void playStandard();
    void playMap(SoundSystem::TaskTextHintSoundType sfx);
    void onHideSignal(bool needToBeHide);
    void finish();

    eng::Handle<eng::Image> _image;
    eng::Handle<eng::Label> _title;
    eng::Handle<eng::CanvasGroup> _canvasGroup;
    eng::Handle<eng::Node> _particlesEffectGO;
    TextHintMessageAnimConfig _config;
    eng::TweenHandle _mySequence;
    bool _needToBeHide = false;
    std::function<void()> _callBackAction;
    std::string picture_;
};

}  // namespace quorbel::qarn::tutorial
