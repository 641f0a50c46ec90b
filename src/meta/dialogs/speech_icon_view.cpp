/*
 * Fills a portrait from a speech and keeps its name plate in step with who is speaking. Init
 * stores the speech data, and the picture, animator and plate all follow from it. ShowLabelEvent
 * derives the plate's state from isActive and _data, so whatever changes either must call it
 * afterwards.
 */
#include "meta/dialogs/speech_icon_view.hpp"

#include "core/assets/sprite_manager.hpp"
#include "engine/anim/animator.hpp"
#include "engine/locale/localisation.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"

namespace quorbel::qarn::mg {

void SpeechIconView::load(const eng::Props& props) {
    _iconImage = node().component<eng::Image>();
    _animator = node().component<eng::Animator>();
    const auto label = props.get<std::string>("label", "NameLabel");
    _labelGO = &eng::bindNode(node(), label);
    _nameLabel = _labelGO->component<eng::Label>();
    // The label may sit on the bound node itself or on one of its children.
    if (!_nameLabel) _nameLabel = _labelGO->componentInChildren<eng::Label>();
}

void SpeechIconView::Init(const SpeechIconData& data) {
    _data = data;
    IsAnimated = true;
    SetLabel(data.CharacterTextId);
    const bool someone = !data.CharacterTextId.empty();
    if (someone) {
        // Character "anna" with icon "happy" asks for the sprite "anna_happy".
        _currentImage = app::SpriteManager::GetCharacterSprite(data.CharacterTextId + "_" + data.IconTextId);
        if (_iconImage) _iconImage->setSprite(_currentImage);
    }
    node().setActive(someone);
    // An empty side skips this and keeps its old isActive; ShowLabelEvent still hides the plate
    // because the character id is empty.
    if (someone) SetIsActiveSpeeker(data.IsActive);
    if (someone && _animator) _animator->setTrigger(STARTED_TRIGGER);
    ShowLabelEvent();
}

void SpeechIconView::SetLabel(const std::string& characterTextId) {
    if (!_nameLabel) return;
    // Without a translation for "character_anna" the plate reads "anna".
    _nameLabel->setText(characterTextId.empty()
                            ? std::string()
                            : eng::localisation().find("character_" + characterTextId).value_or(characterTextId));
}

void SpeechIconView::SetIsActiveSpeeker(bool active) {
    isActive = active;
    IsAnimated = true;
    // Dimming by alpha also serves an animator that lacks the parameter.
    if (_animator && _animator->hasParameter(ACTIVE_BOOL))
        _animator->setBool(ACTIVE_BOOL, active);
    else if (_iconImage)
        _iconImage->setAlpha(active ? 1.f : LISTENER_ALPHA);
    ShowLabelEvent();
}

void SpeechIconView::Reset() {
    IsAnimated = false;
    isActive = false;
    _data = {};
    node().setActive(false);
    ShowLabelEvent();
}

// Unlike Reset, this keeps the speech data and the speaking flag.
void SpeechIconView::Hide() { node().setActive(false); }

void SpeechIconView::ShowLabelEvent() {
    if (_labelGO) _labelGO->setActive(isActive && !_data.CharacterTextId.empty());
}

std::string SpeechIconView::labelText() const { return _nameLabel ? _nameLabel->text() : std::string(); }

bool SpeechIconView::labelShown() const { return _labelGO && _labelGO->activeInHierarchy(); }

}  // namespace quorbel::qarn::mg
