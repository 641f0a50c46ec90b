#include "meta/dialogs/dialog_popup.hpp"

#include "core/sound_system.hpp"
#include "engine/locale/localisation.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/text/utf8.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "meta/meta_signals.hpp"

namespace quorbel::qarn::mg {
namespace {

constexpr float CHARACTERS_PER_SECOND = 45;

}  // namespace

void DialogPopup::load(const eng::Props&) {
    left_ = &eng::bindChild<eng::Image>(node(), "Container/LeftPortrait");
    right_ = &eng::bindChild<eng::Image>(node(), "Container/RightPortrait");
    name_ = &eng::bindChild<eng::Label>(node(), "Container/Bubble/Speaker");
    text_ = &eng::bindChild<eng::Label>(node(), "Container/Bubble/Text");
    next_ = &eng::bindChild<eng::Button>(node(), "Container/NextButton");
}

void DialogPopup::onEnable() {
    click_ = next_->onClick.connect([this] { Next(); });
}

void DialogPopup::onDisable() {
    click_ = {};
    // The dialogue's cutscene ends with it (it applies its map change on the way out).
    if (!dialog_.name.empty()) signals::TryRemoveCutsceneSignal::dispatch(dialog_.name);
    lease_.finish();
}

void DialogPopup::Init(const Dialog& dialog, MetaActionLease lease) {
    dialog_ = dialog;
    lease_ = std::move(lease);
    index_ = 0;
    signals::TryAddedCutsceneSignal::dispatch(dialog_.name);
    showSpeech();
}

void DialogPopup::showSpeech() {
    if (index_ >= dialog_.speeches.size()) return;
    const auto& s = dialog_.speeches[index_];
    auto& loc = eng::localisation();
    full_ = eng::decodeUtf8(loc.find(s.Text).value_or(s.Text));
    shown_ = 0;
    text_->setText("");
    name_->setText(s.character.empty() ? std::string() : loc.find("character_" + s.character).value_or(s.character));
    auto* speaker = s.right ? right_ : left_;
    auto* other = s.right ? left_ : right_;
    speaker->node().setActive(!s.character.empty());
    if (!s.character.empty()) {
        speaker->setSprite("sprites/characterIcon/" + s.character + "_" + s.mood);
        speaker->setAlpha(1);
    }
    other->setAlpha(0.45f);
    SoundSystem::PlaySound("common_CutScene_Dialogue_Sound");
}

void DialogPopup::onUpdate(float dt) {
    if (closing_ || full_.empty() || shown_ >= static_cast<float>(full_.size())) return;
    shown_ = std::min(static_cast<float>(full_.size()), shown_ + dt * CHARACTERS_PER_SECOND);
    text_->setText(eng::encodeUtf8(std::u32string_view(full_).substr(0, static_cast<std::size_t>(shown_))));
}

void DialogPopup::Next() {
    if (closing_) return;
    if (shown_ < static_cast<float>(full_.size())) {
        shown_ = static_cast<float>(full_.size());
        text_->setText(eng::encodeUtf8(full_));
        return;
    }
    if (++index_ < dialog_.speeches.size()) {
        showSpeech();
        return;
    }
    close();
}

void DialogPopup::close() {
    closing_ = true;
    SoundSystem::PlaySound("common_Close_Sound");
    if (auto* popup = node().component<eng::Popup>()) eng::popups().hide(*popup, false);
    signals::DialogFinishedSignal::dispatch(dialog_.name);
}

}  // namespace quorbel::qarn::mg
