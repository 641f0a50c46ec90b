#include "meta/dialogs/dialog_popup.hpp"

#include <utility>

#include "board/view/interaction.hpp"
#include "core/sound_system.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/log.hpp"
#include "engine/locale/localisation.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/text/utf8.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "map/map_signals.hpp"
#include "meta/meta_signals.hpp"
#include "services/game_play_statistics.hpp"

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
    skip_ = &eng::bindChild<eng::Button>(node(), "Container/SkipButton");
}

void DialogPopup::onEnable() {
    click_ = next_->onClick.connect([this] { Next(); });
    skipClick_ = skip_->onClick.connect([this] { Skip(); });
    Interaction::SetVisibleHUDElements(false, HIDE_HUD_SECONDS);
}

void DialogPopup::onDisable() {
    click_ = {};
    skipClick_ = {};
    // Removed by another popup or the scene: the dialogue still ends, once.
    endOnce();
}

void DialogPopup::Init(const Dialog& dialog, MetaActionLease lease) {
    dialog_ = dialog;
    lease_ = std::move(lease);
    index_ = 0;
    closing_ = false;
    ended_ = false;
    finishedSent_ = false;
    signals::TryAddedCutsceneSignal::dispatch(dialog_.name);
    showSpeech();
    services::GamePlayStatistics::DialogStart(dialog_.name);
    eng::logInfo("Dialog {} has started", dialog_.name);
    startRoutine(fadeHudAgain(this));
}

eng::Task<> DialogPopup::fadeHudAgain(eng::Handle<DialogPopup> self) {
    co_await eng::delay(1.0);
    // A dialogue closed within the second keeps the HUD it gave back.
    if (auto* p = self.get(); p && !p->ended_) Interaction::SetVisibleHUDElements(false, HIDE_HUD_SECONDS);
}

void DialogPopup::showSpeech() {
    if (index_ >= dialog_.speeches.size()) return;
    const auto& s = dialog_.speeches[index_];
    auto& loc = eng::localisation();
    full_ = eng::decodeUtf8(loc.find(s.Text).value_or(s.Text));
    shown_ = 0;
    showLetters();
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
    showLetters();
}

void DialogPopup::showLetters() {
    // The rest of the line is laid out unseen, so the words never jump to another line.
    const auto count = std::min(full_.size(), static_cast<std::size_t>(shown_));
    const std::u32string_view all(full_);
    std::string text = eng::encodeUtf8(all.substr(0, count));
    if (count < full_.size()) text += "<color=#00000000>" + eng::encodeUtf8(all.substr(count)) + "</color>";
    text_->setText(text);
}

void DialogPopup::Next() {
    if (closing_) return;
    if (shown_ < static_cast<float>(full_.size())) {
        shown_ = static_cast<float>(full_.size());
        showLetters();
        return;
    }
    if (++index_ < dialog_.speeches.size()) {
        showSpeech();
        return;
    }
    Complete(false);
}

void DialogPopup::Skip() {
    if (closing_) return;
    SoundSystem::PlaySound("common_Close_Sound");
    services::GamePlayStatistics::SkipDialog(dialog_.name);
    Complete(true);
}

void DialogPopup::Complete(bool isSkipped) {
    if (closing_ || ended_) return;
    closing_ = true;
    services::GamePlayStatistics::DialogEnd(dialog_.name, isSkipped);
    eng::logInfo("Dialog {} has ended. Skip == {}", dialog_.name, isSkipped);
    if (!isSkipped) SoundSystem::PlaySound("common_Close_Sound");
    finishedSent_ = true;
    signals::DialogFinishedSignal::dispatch(dialog_.name);
    if (auto* popup = node().component<eng::Popup>()) eng::popups().hide(*popup, false);
    endOnce();
}

void DialogPopup::endOnce() {
    if (ended_) return;
    ended_ = true;
    const auto id = dialog_.name;
    if (!std::exchange(finishedSent_, true)) signals::DialogFinishedSignal::dispatch(id);
    // The next action may start inside this call.
    lease_.finish();
    signals::TryRemoveCutsceneSignal::dispatch(id);
    Interaction::SetVisibleHUDElements(true, HIDE_HUD_SECONDS);
}

}  // namespace quorbel::qarn::mg
