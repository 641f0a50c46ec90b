/*
 * Lets the player pick between two save summaries and reports the pick as a signal. Show puts up
 * the popup and passes the summaries to Init, which fills one card from each and gives each button
 * its action. A click only dispatches SelectedAccount; the popup stays until the sync-completed
 * signal comes back, and hides on success. One file-level handle remembers the popup last shown,
 * for current and for replacing an earlier offer.
 */
#include "services/save_sync_popup.hpp"

#include <fmt/format.h>

#include "core/popups/throbber_popup.hpp"
#include "core/sound_system.hpp"
#include "core/util/util.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "services/backend_signals.hpp"

namespace quorbel::qarn::services {

namespace {

// Set only by Show, and tested for null before use.
eng::Handle<SaveSyncPopup> shownPopup;

/// The day, month and year, a line break, then the hour, minute and second, each part two digits
/// (the year four) and parted by colons ("05:03:2024", "14:07:09"), in the device's local time.
std::string timeText(eng::Clock::WallTime t) {
    // Shifting the time by the offset first lets the plain calendar arithmetic below yield local
    // values.
    const auto local = t + std::chrono::seconds(eng::clock().utcOffsetSeconds());
    // Floor gives the start of the local day; what is left after it is the time of day, cut to
    // whole seconds.
    const auto days = std::chrono::floor<std::chrono::days>(local);
    const std::chrono::year_month_day ymd{days};
    const std::chrono::hh_mm_ss hms{std::chrono::floor<std::chrono::seconds>(local - days)};
    return fmt::format("{:02}:{:02}:{:04}\n{:02}:{:02}:{:02}", unsigned(ymd.day()), unsigned(ymd.month()),
                       int(ymd.year()), hms.hours().count(), hms.minutes().count(), hms.seconds().count());
}

}  // namespace

void SaveSyncWidget::load(const eng::Props&) {
    expLevelLabel_ = &eng::bindChild<eng::Label>(node(), "ExpLevel");
    tasksLabel_ = &eng::bindChild<eng::Label>(node(), "Tasks");
    coinsLabel_ = &eng::bindChild<eng::Label>(node(), "Coins");
    gemsLabel_ = &eng::bindChild<eng::Label>(node(), "Gems");
    timeLabel_ = &eng::bindChild<eng::Label>(node(), "Time");
    button_ = &eng::bindChild<eng::Button>(node(), "Button");
}

void SaveSyncWidget::Init(const db::GameStateProgressMeta& meta) {
    // The chapter being played is one past those completed: 0 completed shows as 1.
    expLevelLabel_->setText(std::to_string(meta.completedChaptersCount + 1));
    tasksLabel_->setText(
        fmt::format("{0} {1}", util::localizeOrSrc("label_SynchronizationCompletedTasks"), meta.completedTasksCount));
    coinsLabel_->setText(std::to_string(meta.coins));
    gemsLabel_->setText(std::to_string(meta.gems));
    timeLabel_->setText(timeText(meta.lastSync));
}

void SaveSyncWidget::AddListener(std::function<void()> action) {
    buttonAction_ = std::move(action);
    // The handler looks up buttonAction_ at the moment of the click, so the action stored last is
    // the one that runs.
    if (auto* b = button_.get()) click_ = b->onClick.connect([this] { ButtonClickHandler(); });
}

void SaveSyncWidget::ButtonClickHandler() {
    SoundSystem::PlaySound("common_Click_Sound");
    // The action may hide the popup and end this card's listeners: run a copy.
    if (auto action = buttonAction_) action();
}

// Nothing reconnects the button when the card is enabled again; AddListener has to be called anew,
// which the popup's Init does on each Show.
void SaveSyncWidget::onDisable() { click_.reset(); }

void SaveSyncPopup::Show(const db::GameStateProgressMeta& local, const db::GameStateProgressMeta& remote) {
    if (!eng::popups().has(className)) {
        eng::logError("there is no SaveSyncPopup to offer the cloud save");
        return;
    }
    // A second offer replaces the first, whichever popup came between them.
    if (auto* old = shownPopup.get()) old->InstantHide();
    auto* self = BasePopup::Show(true, false, TargetCanvases::Default);
    if (!self) return;
    shownPopup = self;
    self->Init({local, remote});
}

eng::Handle<SaveSyncPopup> SaveSyncPopup::current() { return shownPopup; }

void SaveSyncPopup::load(const eng::Props& props) {
    // The base class reads its own props first; the bindings below are this popup's additions.
    PopupClosing::load(props);
    currentSaveWidget_ = &eng::bindChild<SaveSyncWidget>(node(), "Container/CurrentSave");
    remoteSaveWidget_ = &eng::bindChild<SaveSyncWidget>(node(), "Container/RemoteSave");
    title_ = &eng::bindChild<eng::Label>(node(), "Container/Title");
}

void SaveSyncPopup::Init(const std::vector<db::GameStateProgressMeta>& saves) {
    // The order matters and cannot be checked here: the local save first, the cloud save second.
    // Any other number of summaries throws before a label is touched.
    if (saves.size() != 2) throw std::invalid_argument("the save choice needs two summaries");
    title_->setText(util::localizeOrSrc("label_SynchronizationTitle"));
    // These captions are the same for every save, so they are set by path here, while the widgets
    // write the values that differ.
    for (const auto& [card, header] : {std::pair{"Container/CurrentSave", "label_SynchronizationCurrent"},
                                       std::pair{"Container/RemoteSave", "label_SynchronizationRemote"}}) {
        auto& base = *node().find(card);
        eng::bindChild<eng::Label>(base, "Header").setText(util::localizeOrSrc(header));
        eng::bindChild<eng::Label>(base, "ChapterCaption").setText(util::localizeOrSrc("label_SynchronizationChapter"));
        eng::bindChild<eng::Label>(base, "Button/Label").setText(util::localizeOrSrc("label_SynchronizationChoose"));
    }
    currentSaveWidget_->Init(saves[0]);
    remoteSaveWidget_->Init(saves[1]);
    // The signal's argument says whether the cloud save was chosen: false for the local card, true
    // for the remote one.
    currentSaveWidget_->AddListener([] { signals::backend::SelectedAccount::dispatch(false); });
    remoteSaveWidget_->AddListener([] { signals::backend::SelectedAccount::dispatch(true); });
}

void SaveSyncPopup::onEnable() {
    PopupClosing::onEnable();
    listen<signals::backend::OnSyncGSDBCompletedSignal>(&SaveSyncPopup::onSyncCompleted);
}

void SaveSyncPopup::onSyncCompleted(bool success) {
    // The throbber goes away on either outcome; after a failure it would otherwise cover the cards
    // the player has to choose from again.
    ui::ThrobberPopup::HidePopup();
    if (!success) return;
    Hide();
}

}  // namespace quorbel::qarn::services
