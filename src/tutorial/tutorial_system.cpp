/*
 * Runs the tutorial from two records that must agree: a row per step in the save, holding its
 * available and completed flags, and the TutorialStep objects running in memory. setContent()
 * supplies the steps, configure() gives them rows and connects the signals, and the first map load
 * starts the steps the save holds as available. From there a step goes through activation,
 * completion and its followers, until no row but the finish step's is left open. The queries
 * further down let the board, shop and info block ask what the current steps forbid; some read the
 * rows and others the running steps, which can differ while a step starts or ends.
 */
#include "tutorial/tutorial_system.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "board/rules/chip_details.hpp"
#include "board/rules/merge_signals.hpp"
#include "board/rules/merge_system.hpp"
#include "board/view/merge_field_mb.hpp"
#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/game_mode_selector.hpp"
#include "core/game_play_statistics.hpp"
#include "core/signals/app_signals.hpp"
#include "core/ui/interaction.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/async/task.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/node.hpp"
#include "map/camera/map_camera_controller.hpp"
#include "meta/meta_signals.hpp"
#include "platform/device.hpp"
#include "platform/services.hpp"
#include "shop/shop_signals.hpp"
#include "state/db_manager.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"
#include "tutorial/tutorial_signals.hpp"
#include "tutorial/tutorial_step.hpp"
#include "tutorial/tutorial_step_trigger_dispatcher.hpp"

namespace quorbel::qarn::tutorial {

namespace {

// A key that is absent leaves the member at its default, so a partial settings file is accepted. A
// key that is present with the wrong type makes get() throw.
template <class T>
void read(const nlohmann::json& j, const char* key, T& out) {
    if (auto it = j.find(key); it != j.end()) out = it->get<T>();
}

bool contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Compares position and layer only, so a cell still matches after the chip on it has changed.
bool sameCell(const db::orm::FieldCellView& a, const db::orm::FieldCellView& b) {
    return a.colNumber == b.colNumber && a.rowNumber == b.rowNumber && a.layerID == b.layerID;
}

/// The game state while its save is open; the queue may still run a step while the game closes.
db::GameState* gs() { return db::DBManager::instance() ? AppInfo::gameState() : nullptr; }

// Before the configuration exists the network counts as reachable, so no step is written off as
// offline that early.
bool networkReachable() {
    auto* c = AppInfo::conf();
    if (!c) return true;
    return platform::services().device().reachable();
}

}  // namespace

TutorialSystemSettings TutorialSystemSettings::fromJson(const nlohmann::json& j) {
    TutorialSystemSettings s;
// The macro turns the member name into the JSON key, so renaming a member also changes the key
// that is read, and the old key is then silently ignored.
#define QARN_READ(field) read(j, #field, s.field)
    QARN_READ(activateFollowingStepsDelayMsec);
    QARN_READ(blockInputOnStepCompleteInSeconds);
    QARN_READ(step_00_startTutorial);
    QARN_READ(step_00_finishTutorial);
    QARN_READ(lastTutorialStep);
    QARN_READ(inventorySteps);
    QARN_READ(chestSteps);
    QARN_READ(step_27_1_merge_speedUpChest);
    QARN_READ(tutorialStepsToShowTaskPopup);
    QARN_READ(step_24_merge_unlockBubble);
    QARN_READ(step_23_merge_meetBubble);
    QARN_READ(step_19_meta_freeGiftShop);
    QARN_READ(step_18_0_meta_blockShop);
    QARN_READ(step_30_buyInventorySlot);
    QARN_READ(step_31_getChipFromInventory);
    QARN_READ(step_32_merge_needEnergy);
    QARN_READ(step_33_merge_generatorSpeedUp);
    QARN_READ(inventoryStepTargetChipHierarchy);
    QARN_READ(tutorialStepsBackToMergeHintConfigList);
    QARN_READ(_tutorialStepsToForceCompleteOnReload);
    QARN_READ(_mergeTutorialInfoWidget);
    QARN_READ(_mergeTutorialInfoWidgetKeepMerging);
    QARN_READ(tutorialStepsToBlockTapGenerator);
    QARN_READ(noInternetForceCompleteTutorialSteps);
    QARN_READ(tutorialStepToRestrictInfoBlock);
    QARN_READ(idolTutorialSteps);
#undef QARN_READ
    return s;
}

TutorialSystem::TutorialSystem() = default;

// The routines that use the system hold alive_ weakly and test it after a wait, before they touch
// the system again. One that outlives the system therefore ends by itself.
TutorialSystem::~TutorialSystem() {
    *alive_ = false;
    if (dispatcher_) dispatcher_->disable();
}

void TutorialSystem::setContent(std::shared_ptr<TutorialStepsConfig> steps, TutorialSystemSettings settings,
                                std::unique_ptr<TutorialStepTriggerDispatcher> dispatcher) {
    // configByID_ keeps the pointers taken from the previous step list until configure() clears
    // and refills it, so configure() has to follow a change of content.
    stepsConfig_ = std::move(steps);
    settings_ = std::move(settings);
    dispatcher_ = std::move(dispatcher);
    if (dispatcher_) dispatcher_->setSystem(this);
}

void TutorialSystem::enable() {
    // Connected listeners mean the work is done already. configure() calls this on every run, and
    // without the test each signal would be handled once more after each configure.
    if (!listeners_.empty()) return;
    isConfiguredOnStart_ = false;
    listeners_.push_back(signals::TriggerTutorialStepActivation::connect([this](const std::string& id) {
        if (TutorialIsDisabled()) return;
        auto* config = configByTextID(id);
        if (!config || !gs()) return;
        const auto row = gs()->getTutorialStep(id);
        // Only a step with both flags false may start from a trigger. An available row is already
        // running or waits for the map to load, and a completed one must not replay.
        if (row && !row->isAvailable && !row->isCompleted) ActivateTutorialStep(*config, false);
    }));
    listeners_.push_back(signals::MapLoadedSignal::connect([this] {
        // The stored steps start at the first map load after enabling or configuring. Later loads,
        // such as a return to the map, only let the dispatcher look at the shop and adverts again.
        if (!isConfiguredOnStart_) {
            isConfiguredOnStart_ = true;
            ActivateAvailableSteps();
        }
        if (dispatcher_) dispatcher_->CheckAndUnlockShopAndAdsIfNeeded();
    }));
    listeners_.push_back(signals::MeetChipToPlayerTutorialSignal::connect(
        [this](const std::string& id) { AddMarkedElementToList(id); }));
    listeners_.push_back(signals::DeactivateTutorialSignal::connect([this] { DeactivateTutorial(); }));
    // Shared by the three moments at which a task's target chips may already be collected: on
    // switching to the map, when a task is added and when one is completed.
    auto collect = [this] {
        if (dispatcher_) dispatcher_->CheckCollectedTargetChipsForTask();
    };
    listeners_.push_back(signals::SwitchToMetaSignal::connect(collect));
    listeners_.push_back(signals::InsertTaskSignal::connect([collect](const db::propSO::Task*, bool) { collect(); }));
    listeners_.push_back(signals::CompleteTaskSignal::connect([collect](const db::propSO::Task*) { collect(); }));
    listeners_.push_back(signals::SwitchToMergeSignal::connect([this] {
        if (dispatcher_) dispatcher_->OnSwitchToMerge();
    }));
}

// Emptying listeners_ is also what allows enable() to connect again. The listeners made in
// configure() do not come back with enable(); they need a new configure().
void TutorialSystem::disable() {
    listeners_.clear();
    configureListeners_.clear();
    if (dispatcher_) dispatcher_->disable();
}

void TutorialSystem::configure() {
    enable();
    activateAvailableStepsOnStartFinished_ = false;
    allTutorialStepAreFinished_ = false;
    ZoomAndCameraMoveBlockedByTutorial = false;
    activeTutorialSteps_.clear();
    stepByConfig_.clear();
    configByID_.clear();
    configureListeners_.clear();
    if (stepsConfig_) stepsConfig_->reset();
    if (startSwitchedOff && gs() && !gs()->getTutorialIsDisabled()) {
        const auto rows = gs()->getAllTutorialSteps();
        // none_of holds for an empty list too, so a new save without any rows is switched off. A
        // single available or completed row is enough to keep the tutorial running for that
        // player.
        if (std::none_of(rows.begin(), rows.end(), [](const auto& r) { return r.isAvailable || r.isCompleted; })) {
            // Switched off as the panel switches it off: nothing is left to unlock adverts later.
            gs()->setTutorialIsDisabled(true);
            gs()->setAdsIsUnlocked(true);
        }
    }
    // A save whose tutorial ended without its advert unlock ever being written (one brought
    // forward from an older version) has nothing left that would write it.
    if (gs() && gs()->getTutorialIsDisabled() && !gs()->getVariableStr(db::GameState::DBVar::IsAdsUnlocked))
        gs()->setAdsIsUnlocked(true);
    // This is a cached answer, taken after the switch-off above has written its flag. Later
    // changes to the stored flag are not seen here; a tutorial that ends during play is covered by
    // allTutorialStepAreFinished_ instead.
    tutorialIsDisabled_ =
        !gs() || !stepsConfig_ || stepsConfig_->TutorialSteps().empty() || gs()->getTutorialIsDisabled();
    // With the tutorial off nothing below is connected and no rows are added. The listeners from
    // enable() stay, which is why they test the state when they fire. Past this line the game
    // state and the step list are known to exist.
    if (tutorialIsDisabled_) return;
    isConfiguredOnStart_ = false;
    // The normal end of a step: its followers start, input pauses briefly, and the end of the
    // tutorial is tested last, once this step's row has been written as completed.
    configureListeners_.push_back(signals::CompleteTutorialStepConditionIsMet::connect([this](TutorialStep* step) {
        if (!step) return;
        auto keep = step->shared_from_this();
        CompleteTutorialStep(*step, true);
        BlockInput();
        if (CheckIfTutorialCompleted()) CompleteTutorial();
    }));
    // stepByConfig_ still finds steps that have ended, so the step must also be in the active
    // list. A condition reported twice then completes it once.
    configureListeners_.push_back(
        signals::TutorialStepCompleteConditionMetSignal::connect([this](const TutorialStepConfig* config) {
            auto* step = config ? GetTutorialStepByStepConfig(*config) : nullptr;
            if (!step) return;
            auto keep = step->shared_from_this();
            if (std::find(activeTutorialSteps_.begin(), activeTutorialSteps_.end(), keep) != activeTutorialSteps_.end())
                CompleteTutorialStep(*step, true);
        }));
    // A forced end does not start the followers, unlike the two handlers above; whoever forces the
    // step decides what comes next.
    configureListeners_.push_back(signals::ForceStepComplete::connect([this](TutorialStep* step) {
        if (!step) return;
        auto keep = step->shared_from_this();
        CompleteTutorialStep(*step, false);
        if (CheckIfTutorialCompleted()) CompleteTutorial();
    }));
    configureListeners_.push_back(
        signals::AskToSetTutorialStepCompleted::connect([this](const TutorialStepConfig* config) {
            if (!config || !gs()) return;
            gs()->updateTutorialStepCompletion(config->textID, true);
            // These events normally leave from DeactivateTutorialStep, which a step that never ran
            // does not pass through.
            if (config->sendAnalyticsEvent) {
                services::GamePlayStatistics::Tutorial(config->analyticsStep);
                services::GamePlayStatistics::TutorialDetailed(config->textID);
            }
            // A step written done without ever running (the out-of-energy step once the free
            // refill was taken from the counter) may be the last one left: nothing else would
            // end the tutorial then.
            if (!TutorialIsDisabled() && CheckIfTutorialCompleted()) CompleteTutorial();
        }));
    configureListeners_.push_back(signals::GameStateReinitializedSignal::connect([this] {
        eng::spawn([](std::weak_ptr<bool> alive, TutorialSystem* self) -> eng::Task<> {
            // The old save's steps leave the screen at once; the new ones start once a live
            // board has been redrawn from the new save.
            if (alive.expired() || !*alive.lock()) co_return;
            self->mergeReinitFinished_ = false;
            // Works on a copy, because DeactivateTutorialStep erases from activeTutorialSteps_
            // while the loop runs. The steps close newest first, and with reinit set their rows
            // are left alone, since the open save is already the new one.
            const auto running = self->activeTutorialSteps_;
            for (auto it = running.rbegin(); it != running.rend(); ++it) self->DeactivateTutorialStep(**it, true);
            // Without this ActivateTutorialStep would refuse every step that had run under the old
            // save.
            self->stepByConfig_.clear();
            auto boardRedrawing = [] {
                auto* board = MergeFieldMB::current();
                return board && board->isActiveAndEnabled();
            };
            // The wait ends on the refresh signal, or at once when no board is active, because
            // then no redraw is to be expected and the signal might not come.
            while (!alive.expired() && *alive.lock() && !self->mergeReinitFinished_ && boardRedrawing())
                co_await eng::nextFrame();
            if (alive.expired() || !*alive.lock()) co_return;
            self->mergeReinitFinished_ = false;
            // The new save may come from before some steps existed: they get their rows, as at configure.
            if (auto* state = gs())
                for (const auto& [id, config] : self->configByID_) state->insertTutorialStep(id, false, false);
            self->ActivateAvailableSteps();
        }(alive_, this));
    }));
    configureListeners_.push_back(signals::OnMergeRefreshed::connect([this](bool reinit) {
        if (reinit) mergeReinitFinished_ = true;
    }));
    configureListeners_.push_back(
        signals::MapCameraControllerSetSignal::connect([this](map::MapCameraController* controller) {
            mapCamera_ = controller;
            // The camera may be set after a step has already blocked movement, so the current
            // block is applied to it on arrival.
            if (controller) controller->setMoveEnabled(!ZoomAndCameraMoveBlockedByTutorial);
        }));
    configureListeners_.push_back(
        signals::RegisterTutorialInfoPanelParent::connect([this](const TutorialStepConfig* config, eng::Node* parent) {
            if (config) RegisterTutorialInfoWidgetParent(*config, parent);
        }));
    configureListeners_.push_back(signals::OnPreloaderFinished::connect([this] { preloaderFinished_ = true; }));
    configureListeners_.push_back(signals::TutorialInfoWidgetAnimationPlayingSignal::connect(
        [this](bool playing) { tutorialInfoAnimationIsPlaying_ = playing; }));
    for (auto* config : stepsConfig_->TutorialSteps()) {
        // When two configs share a text id the first one wins, and the second is never found
        // through configByID_.
        if (configByID_.count(config->textID)) continue;
        configByID_[config->textID] = config;
        gs()->insertTutorialStep(config->textID, false, false);
    }
    markedIds_.clear();
    // The rules go on last, when the lookups and rows they need for starting or completing a step
    // are in place.
    if (dispatcher_) dispatcher_->SetupSignals();
}

// ---- activation ------------------------------------------------------------------------------

bool TutorialSystem::ActivateTutorialStep(TutorialStepConfig& config, bool wasReloaded) {
    // Returns true when the step was started, even if it ended during its own activation, and
    // false when it was refused, written off as offline or completed straight after a reload.
    if (TutorialIsDisabled() || !gs()) return false;
    if (!networkReachable() && inList(settings_.noInternetForceCompleteTutorialSteps, config)) {
        signals::AskToSetTutorialStepCompleted::dispatch(&config);
        // The stored row must not stay available, or it would replay and suppress the hints.
        gs()->updateTutorialStepAvailability(config.textID, false);
        // The direct followers are written off together with the step, whether or not they are in
        // the offline list themselves. For a step with followers B and C, the rows of all three
        // end as completed and not available.
        for (auto* follower : config.openTutorialStepsOnComplete) {
            signals::AskToSetTutorialStepCompleted::dispatch(follower);
            gs()->updateTutorialStepAvailability(follower->textID, false);
        }
        return false;
    }
    // An ended step stays in this map, so a config runs at most once until configure() or a
    // reloaded save clears it. It also stops a second start from a signal sent while the step is
    // starting.
    if (stepByConfig_.count(&config)) return false;
    auto step = std::make_shared<TutorialStep>(config, *this);
    // The row and the map entry are written before start(), so code that runs from inside it
    // already finds the step as available and can look it up by its config.
    gs()->updateTutorialStepAvailability(config.textID, true);
    stepByConfig_[&config] = step;
    step->start();
    if (wasReloaded && inList(settings_._tutorialStepsToForceCompleteOnReload, config)) {
        // A step that cannot be shown again after a restart ends here, and its followers start.
        CompleteTutorialStep(*step, true);
        if (CheckIfTutorialCompleted()) CompleteTutorial();
        return false;
    }
    step->ActivateTutorialStep();
    signals::TutorialStepActivatedSignal::dispatch();
    signals::StepActivatedTutorialSignal::dispatch(&config);
    // The step may have been completed by its own activation or by a listener of the two signals.
    // Its removal from the active list has then already happened, and adding it now would leave a
    // finished step blocking the board.
    if (step->hasEnded()) return true;
    activeTutorialSteps_.push_back(step);

    // The first and the finishing step wait for nothing and complete at once, by the same signal
    // as the others. This comes after the step has joined the active list, so that its completion
    // takes it out again.
    if (config.textID == settings_.step_00_startTutorial || config.textID == settings_.step_00_finishTutorial) {
        signals::CompleteTutorialStepConditionIsMet::dispatch(step.get());
    }
    if (config.textID == settings_.step_19_meta_freeGiftShop)
        signals::ShowShopSignal::dispatch(db::propSO::ShopBlock::BlockType::OTHER);
    if (inList(settings_.tutorialStepsToShowTaskPopup, config)) {
        // A step stored as running comes back at start-up, before the bottom panel that opens
        // the popup is there, and while the loading screen still stands: the start-up's board
        // build would close a popup opened then, leaving the step's words alone over the map.
        // The popup waits for both, and for the step's words, which wait while a popup is up.
        auto wordsShown = std::make_shared<bool>(config.messageTextID.empty());
        // The connection is handed to the routine as an argument it does not use, which keeps the
        // listener alive exactly as long as the routine needs it. A step without a message starts
        // with wordsShown already true.
        auto onWords = std::make_shared<eng::Connection>(
            signals::TutorialInfoWindowShownSignal::connect([wordsShown] { *wordsShown = true; }));
        eng::spawn([](std::weak_ptr<bool> alive, std::weak_ptr<TutorialStep> running, const TutorialSystem* self,
                      std::shared_ptr<bool> wordsShown, std::shared_ptr<eng::Connection>) -> eng::Task<> {
            auto waiting = [&] {
                auto step = running.lock();
                return !alive.expired() && step && !step->hasEnded() &&
                       (!AppInfo::bottomPanelMB() || !self->preloaderFinished_ || !*wordsShown);
            };
            while (waiting()) co_await eng::nextFrame();
            auto step = running.lock();
            if (alive.expired() || !step || step->hasEnded()) co_return;
            // The popup opens for the first task in the list that can be completed now. If there
            // is none, the step goes on without a popup.
            for (const auto* task : AppInfo::getCurrentTasks(AppInfo::TaskType::Task))
                if (task && AppInfo::getIsAbleToCompleteTask(*task)) {
                    signals::ShowTaskPopupTutorialSignal::dispatch(task->name);
                    break;
                }
        }(alive_, step, this, wordsShown, onWords));
    }
    // Both steps take place in the storehouse, which is opened once the map is no longer the shown
    // mode. When the board is already up, the loop does not wait at all.
    if (config.textID == settings_.step_30_buyInventorySlot || config.textID == settings_.step_31_getChipFromInventory)
        eng::spawn([](std::weak_ptr<bool> alive) -> eng::Task<> {
            while (!alive.expired() && GameModeSelector::IsShowMeta()) co_await eng::nextFrame();
            if (!alive.expired()) signals::ShowStorehouseSignal::dispatch(true);
        }(alive_));
    return true;
}

void TutorialSystem::ActivateAvailableSteps() {
    if (TutorialIsDisabled()) return;
    // The list is a copy made up front, so rows that change while a step starts do not disturb the
    // loop. Passing true marks the steps as restored, which ends those that cannot be shown again.
    for (auto* config : GetActiveTutorialStepConfigs()) ActivateTutorialStep(*config, true);
    activateAvailableStepsOnStartFinished_ = true;
}

void TutorialSystem::ActivateFollowingSteps(TutorialStep& step) {
    const auto followers = step.config().openTutorialStepsOnComplete;
    for (auto* follower : followers)
        if (follower && configByID_.count(follower->textID)) ActivateTutorialStep(*follower, false);
}

// ---- completion ------------------------------------------------------------------------------

void TutorialSystem::CompleteTutorialStep(TutorialStep& step, bool activateFollowingSteps) {
    auto keep = step.shared_from_this();
    auto& config = step.config();
    // Deactivation comes before the followers, because it destroys highlights and may free the
    // camera; done later, it would wipe what a follower has just set up. The completed flag is
    // written after the followers start, so during their start this step is neither available nor
    // completed.
    DeactivateTutorialStep(step, false);
    if (activateFollowingSteps) ActivateFollowingSteps(step);
    if (gs()) gs()->updateTutorialStepCompletion(config.textID, true);
    signals::TutorialStepCompletedSignal::dispatch(&config);
}

void TutorialSystem::DeactivateTutorialStep(TutorialStep& step, bool reinit) {
    auto keep = step.shared_from_this();
    auto& config = step.config();
    if (!reinit && gs()) gs()->updateTutorialStepAvailability(config.textID, false);
    std::erase(activeTutorialSteps_, keep);
    signals::AskToDestroyHighlightsOnStepDeactivated::dispatch();
    step.DeactivateTutorialStep();
    // The camera is freed when no available step forbids movement, and an empty list counts as
    // none. With one remaining step whose canMove is false the block stays. On a reinit the list
    // is taken as empty, so the camera is freed for the new save.
    const auto available = reinit ? std::vector<TutorialStepConfig*>{} : GetActiveTutorialStepConfigs();
    if (std::all_of(available.begin(), available.end(), [](const TutorialStepConfig* c) { return c->canMove; }))
        step.SetupBlockCameraMove(false);
    if (config.textID == settings_.lastTutorialStep && !reinit)
        signals::TriggerTutorialStepActivation::dispatch(settings_.step_00_finishTutorial);
    // A step with followers leaves the overlay up, so it does not vanish between two linked steps.
    if (config.openTutorialStepsOnComplete.empty()) signals::AskToHideTutorialOverlaySignal::dispatch();
    signals::StepDeactivatedTutorialSignal::dispatch(&config);
    signals::TutorialStepDeactivatedTutorialSignal::dispatch(&config);
    // Analytics are tied to the end of a step, forced or not. Closing the old save's steps on a
    // reinit is not progress and sends nothing.
    if (config.sendAnalyticsEvent && !reinit) {
        services::GamePlayStatistics::Tutorial(config.analyticsStep);
        services::GamePlayStatistics::TutorialDetailed(config.textID);
    }
}

void TutorialSystem::BlockInput() {
    // The pause holds the input by itself, so its end never lifts a lock an event's flight
    // still needs, and a landing flight never cuts the pause short.
    eng::spawn([](double seconds) -> eng::Task<> {
        Interaction::InputHold hold;
        co_await eng::delay(seconds);
    }(settings_.blockInputOnStepCompleteInSeconds));
}

bool TutorialSystem::CheckIfTutorialCompleted() const {
    if (!gs()) return false;
    // Counts stored rows instead of running steps, so steps written as done without running are
    // included. The finish step is left out because it starts only as a consequence of the last
    // step ending.
    for (const auto& row : gs()->getAllTutorialSteps())
        if (row.textID != settings_.step_00_finishTutorial && !row.isCompleted) return false;
    return true;
}

void TutorialSystem::CompleteTutorial() {
    // The memory flag makes TutorialIsDisabled() true at once, while the stored flag keeps the
    // tutorial off at the next configure().
    allTutorialStepAreFinished_ = true;
    if (gs()) gs()->setTutorialIsDisabled(true);
    eng::logInfo("[*TUTORIAL] finished");
}

void TutorialSystem::DeactivateTutorial() {
    if (TutorialIsDisabled()) return;
    const auto running = activeTutorialSteps_;
    // Calls the step's own deactivation and not the system's, so closing the tutorial starts no
    // followers and triggers no finish step. The copy keeps the loop valid if the active list
    // changes meanwhile.
    for (auto it = running.rbegin(); it != running.rend(); ++it) (*it)->DeactivateTutorialStep();
    ForceSetAllStepsCompleted();
    if (auto* camera = mapCameraController()) camera->setMoveEnabled(true);
    ZoomAndCameraMoveBlockedByTutorial = false;
    activeTutorialSteps_.clear();
    // The overlay, the masks and the message go with their steps, without step-end signals.
    signals::AskToHideTutorialOverlaySignal::dispatch();
    signals::AskToDestroyHighlightsOnStepDeactivated::dispatch();
    signals::ShowCartButtonTutorialSignal::dispatch();
    CompleteTutorial();
    if (gs()) gs()->setAdsIsUnlocked(true);
}

void TutorialSystem::ForceSetAllStepsCompleted() {
    if (!gs() || !stepsConfig_) return;
    for (auto* config : stepsConfig_->TutorialSteps()) {
        // A step that never got a row is given one first, so the update below leaves the whole
        // list completed.
        gs()->insertTutorialStep(config->textID, false, false);
        gs()->updateTutorialStepAvailabilityAndCompletion(config->textID, false, true);
    }
}

// ---- lookups ---------------------------------------------------------------------------------

std::vector<TutorialStepConfig*> TutorialSystem::GetActiveTutorialStepConfigs() const {
    std::vector<TutorialStepConfig*> out;
    if (!gs()) return out;
    // The result follows the order of the stored rows, not the order in which steps started.
    // Callers that take the front or the back depend on this. Rows without a known config are
    // skipped.
    for (const auto& row : gs()->getAllTutorialSteps()) {
        if (!row.isAvailable) continue;
        if (auto it = configByID_.find(row.textID); it != configByID_.end()) out.push_back(it->second);
    }
    return out;
}

bool TutorialSystem::IsActiveTutorialStep(const TutorialStep& step) const {
    // Active here means that the stored row is available; the step need not be in
    // activeTutorialSteps_.
    const auto available = GetActiveTutorialStepConfigs();
    return std::find(available.begin(), available.end(), &step.config()) != available.end();
}

TutorialStep* TutorialSystem::GetTutorialStepByStepConfig(const TutorialStepConfig& config) const {
    // Also returns steps that have already ended, so a caller that needs a running one must check
    // that separately.
    auto it = stepByConfig_.find(&config);
    return it == stepByConfig_.end() ? nullptr : it->second.get();
}

TutorialStepConfig* TutorialSystem::configByTextID(const std::string& textID) const {
    auto it = configByID_.find(textID);
    if (it != configByID_.end()) return it->second;
    // configByID_ is empty while the tutorial is off, so the lookup falls back on the step list
    // itself.
    return stepsConfig_ ? stepsConfig_->find(textID) : nullptr;
}

bool TutorialSystem::inList(const std::vector<std::string>& names, const TutorialStepConfig& config) const {
    return contains(names, config.textID);
}

// ---- registration ----------------------------------------------------------------------------

void TutorialSystem::AddMarkedUIElementToList(MarkedElement& element, std::weak_ptr<void> lifetime) {
    // Dead entries go first, because a new element may be created at the address of a destroyed
    // one and would otherwise be taken as already known.
    std::erase_if(markedUIElements_, [](const Registered& r) { return r.lifetime.expired(); });
    const bool known = std::any_of(markedUIElements_.begin(), markedUIElements_.end(),
                                   [&](const Registered& r) { return r.element == &element; });
    if (!known) markedUIElements_.push_back({&element, std::move(lifetime)});
    AddMarkedElementToList(element.markedUIElementTextId());
    signals::TutorialMarkedElementWasAdded::dispatch();
}

void TutorialSystem::RemoveMarkedUIElement(MarkedElement& element) {
    std::erase_if(markedUIElements_, [&](const Registered& r) { return r.element == &element; });
}

std::vector<MarkedElement*> TutorialSystem::MarkedUITutorialElements() const {
    std::vector<MarkedElement*> out;
    for (const auto& r : markedUIElements_)
        if (!r.lifetime.expired()) out.push_back(r.element);
    return out;
}

void TutorialSystem::AddMarkedElementToList(const std::string& id) {
    // Ids are remembered once and stay after their element is removed; the list is emptied only by
    // configure().
    if (!contains(markedIds_, id)) markedIds_.push_back(id);
}

void TutorialSystem::RegisterMergeTutorialAnimationsController(BoardFingerHints* controller,
                                                               std::weak_ptr<void> lifetime) {
    fingerHints_ = controller;
    fingerHintsLifetime_ = std::move(lifetime);
}

BoardFingerHints* TutorialSystem::mergeTutorialAnimationsController() const {
    // The raw pointer is never cleared. The lifetime handed over at registration decides whether
    // it may still be used.
    return fingerHintsLifetime_.expired() ? nullptr : fingerHints_;
}

void TutorialSystem::RegisterTutorialInfoWidgetParent(const TutorialStepConfig& config, eng::Node* parent) {
    auto it = infoParents_.find(&config);
    // The first parent registered for a step is kept while its node handle is set; a later one
    // replaces it only when that handle is empty.
    if (it != infoParents_.end() && it->second) return;
    infoParents_[&config] = parent;
}

eng::Node* TutorialSystem::GetTutorialInfoMessageParent(const TutorialStepConfig& config) const {
    auto it = infoParents_.find(&config);
    return it == infoParents_.end() ? nullptr : it->second.get();
}

const std::string& TutorialSystem::GetTutorialInfoWidgetByConfig(const TutorialStepConfig& config) const {
    // The match ignores case, so an id containing "KeepMerging" or "keepMerging" gets the
    // keep-merging widget and any other id the default one. The unsigned char parameter matters
    // because tolower is undefined for negative values.
    std::string lower = config.textID;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (!config.textID.empty() && lower.find("keepmerging") != std::string::npos)
        return settings_._mergeTutorialInfoWidgetKeepMerging;
    return settings_._mergeTutorialInfoWidget;
}

std::pair<InfoMessage*, bool> TutorialSystem::GetTutorialInfoPanel(const TutorialStepConfig& config) {
    auto* parent = GetTutorialInfoMessageParent(config);
    if (!parent || !infoWidgetFactory_) return {nullptr, false};
    // The flag covers all running steps, not just the one asked about: one map step with a message
    // is enough to set it.
    const bool isMeta = std::any_of(activeTutorialSteps_.begin(), activeTutorialSteps_.end(), [](const auto& s) {
        return s->config().isMeta() && !s->config().messageTextID.empty();
    });
    return {infoWidgetFactory_(GetTutorialInfoWidgetByConfig(config), *parent), isMeta};
}

map::MapCameraController* TutorialSystem::mapCameraController() const { return mapCamera_.get(); }

// ---- queries ---------------------------------------------------------------------------------

bool TutorialSystem::TutorialIsDisabled() const { return tutorialIsDisabled_ || allTutorialStepAreFinished_; }

std::vector<db::orm::FieldCellView> TutorialSystem::hintedCells() const {
    auto* hints = mergeTutorialAnimationsController();
    return hints ? hints->hintedCells() : std::vector<db::orm::FieldCellView>{};
}

bool TutorialSystem::GetIsInteractionBlockedByTutorial(const db::orm::FieldCellView* cell, bool isTap) const {
    if (!cell || cell->isEmpty() || activeTutorialSteps_.empty()) return false;
    const auto& type = cell->propTypeTextID;
    const auto available = GetActiveTutorialStepConfigs();
    // While the bubble step is the first available one, a chip outside a bubble is blocked
    // outright, also when the merge rules are not there to tell. A chip in a bubble still has to
    // pass the checks below.
    if (!available.empty() && available.front()->textID == settings_.step_23_merge_meetBubble) {
        auto* rules = AppInfo::conf() ? AppInfo::conf()->mergeSystem : nullptr;
        const bool inBubble = rules && rules->getChipDetails(*cell).isLockedByBubble;
        if (!inBubble) return true;
    }
    const auto& first = activeTutorialSteps_.front()->config();
    const bool firstBlocksTap = inList(settings_.tutorialStepsToBlockTapGenerator, first);
    const auto hinted = hintedCells();
    if (hinted.empty()) {
        // Without a finger hint any one running step can block the chip. With
        // interactivesDefaultOn false its list names the types that stay usable; with true the
        // blocked list names those that do not.
        for (auto it = activeTutorialSteps_.rbegin(); it != activeTutorialSteps_.rend(); ++it) {
            const auto& c = (*it)->config();
            if (isTap && inList(settings_.tutorialStepsToBlockTapGenerator, c)) return true;
            if (!c.interactivesDefaultOn && !contains(c.interactiveElementsStringIDList, type)) return true;
            if (c.interactivesDefaultOn && contains(c.blockedInteractiveElementsStringIDs, type)) return true;
        }
    } else {
        const bool allSoft = std::all_of(activeTutorialSteps_.begin(), activeTutorialSteps_.end(), [&](const auto& s) {
            return s->config().isSoftHint && contains(s->interactiveElementsList(), type);
        });
        // When all running steps are soft hints that list this type, the chip may be used anywhere
        // on the board, and only a tap can still be refused.
        if (allSoft) return isTap && firstBlocksTap;
        // Otherwise just the first hinted cell responds. With hints on column 2, row 3 and then
        // column 2, row 4, a chip on row 4 is blocked, and the one on row 3 goes on to the first
        // step's own limits below.
        if (!sameCell(*cell, hinted.front())) return true;
    }
    if (isTap && firstBlocksTap) return true;
    return contains(first.blockedInteractiveElementsStringIDs, type);
}

bool TutorialSystem::GetChipInfoTapAllowedByTutorial(const db::orm::FieldCellView& cell) const {
    // With no step running every chip may be tapped; otherwise at least one running step must name
    // this chip type for the info block.
    if (activeTutorialSteps_.empty()) return true;
    return std::any_of(activeTutorialSteps_.begin(), activeTutorialSteps_.end(),
                       [&](const auto& s) { return s->config().selectedChipInInfoBlockTextID == cell.propTypeTextID; });
}

bool TutorialSystem::GetIsMergeAllowedByTutorial(const db::orm::FieldCellView& target) const {
    const auto available = GetActiveTutorialStepConfigs();
    if (available.empty()) return true;
    if (std::all_of(available.begin(), available.end(), [](const TutorialStepConfig* c) { return c->isSoftHint; }))
        return true;
    const auto hinted = hintedCells();
    if (hinted.empty()) return true;
    // hinted[0] is the chip to drag and hinted[1] the cell to drop it on. A single hint shows
    // something other than a merge, so merging is refused; with two, only a drop on the second
    // cell is let through.
    if (hinted.size() == 1) return false;
    return sameCell(target, hinted[1]);
}

bool TutorialSystem::GetIsMergeHintBlockedByTutorial() const {
    return std::any_of(activeTutorialSteps_.begin(), activeTutorialSteps_.end(),
                       [](const auto& s) { return s->config().restrictHintsOnMerge; });
}

bool TutorialSystem::GetIsInfoBlockBlockedByTutorial(const std::string* chipType, bool isLockedByBubble) const {
    if (TutorialIsDisabled()) return false;
    const auto available = GetActiveTutorialStepConfigs();
    if (available.empty()) return false;
    // The last available row decides whether the info block is restricted at all. The
    // unlock-bubble step may then stand anywhere in the list and changes the test from the chip's
    // type to whether it is in a bubble.
    const auto* last = available.back();
    if (!inList(settings_.tutorialStepToRestrictInfoBlock, *last)) return false;
    if (!chipType) return false;
    if (std::any_of(available.begin(), available.end(),
                    [&](const TutorialStepConfig* c) { return c->textID == settings_.step_24_merge_unlockBubble; }))
        return !isLockedByBubble;
    return last->selectedChipInInfoBlockTextID != *chipType;
}

bool TutorialSystem::GetIsMarkedElementInteractionBlocked(const std::string& id) const {
    return std::any_of(activeTutorialSteps_.begin(), activeTutorialSteps_.end(),
                       [&](const auto& s) { return contains(s->blockedTutorialItemsIDList(), id); });
}

bool TutorialSystem::GetIsMarkedElementHighlightEnabled(const std::string& id) const {
    return std::any_of(activeTutorialSteps_.begin(), activeTutorialSteps_.end(),
                       [&](const auto& s) { return contains(s->config().accentElementStringIDs, id); });
}

bool TutorialSystem::GetIsShopScrollBockedByTutorial() const {
    if (TutorialIsDisabled() || !gs()) return false;
    const auto row = gs()->getTutorialStep(settings_.step_19_meta_freeGiftShop);
    // Scrolling is held only while the free gift step is stored as running; before it starts and
    // after it completes the shop scrolls freely.
    return row && row->isAvailable && !row->isCompleted;
}

bool TutorialSystem::stepDone(const std::string& textID) const {
    // A tutorial that is off, a closed save or a missing row all count as done, so callers do not
    // hold a feature back for a step that will not run.
    if (TutorialIsDisabled() || !gs()) return true;
    const auto row = gs()->getTutorialStep(textID);
    return !row || row->isCompleted;
}

bool TutorialSystem::GetIsShopStepCompleted() const { return stepDone(settings_.step_18_0_meta_blockShop); }
bool TutorialSystem::GetIsSpeedUpGeneratorStepCompleted() const {
    return stepDone(settings_.step_33_merge_generatorSpeedUp);
}
bool TutorialSystem::GetIsSpeedUpChestTutorialStepCompleted() const {
    return stepDone(settings_.step_27_1_merge_speedUpChest);
}
bool TutorialSystem::GetIsUnlockBubbleTutorialStepCompleted() const {
    return stepDone(settings_.step_24_merge_unlockBubble);
}
bool TutorialSystem::GetNoEnergyTutorialStepIsCompleted() const { return stepDone(settings_.step_32_merge_needEnergy); }

bool TutorialSystem::GetNoCapacityTutorialStepIsCompleted() const {
    if (TutorialIsDisabled() || !gs()) return true;
    const auto row = gs()->getTutorialStep(settings_.step_33_merge_generatorSpeedUp);
    // Differs from stepDone in one case: a missing row counts as not completed here, while
    // GetIsSpeedUpGeneratorStepCompleted, asking about the same step, returns true for it.
    return row && row->isCompleted;
}

bool TutorialSystem::anyRunningIn(const std::vector<std::string>& names) const {
    if (tutorialIsDisabled_) return false;
    // Looks at the running steps, so one that is stored as available but has not been started yet
    // does not count.
    return std::any_of(activeTutorialSteps_.begin(), activeTutorialSteps_.end(),
                       [&](const auto& s) { return contains(names, s->config().textID); });
}

bool TutorialSystem::GetInventoryTutorialIsActive() const { return anyRunningIn(settings_.inventorySteps); }
bool TutorialSystem::GetChestTutorialIsActive() const { return anyRunningIn(settings_.chestSteps); }
bool TutorialSystem::GetIdolTutorialIsActive() const { return anyRunningIn(settings_.idolTutorialSteps); }

}  // namespace quorbel::qarn::tutorial
