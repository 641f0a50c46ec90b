/*
 * Turns game events into tutorial progress: signal handlers trigger steps by name, complete them,
 * or first rewrite their configs to point at the chip, order or idol concerned. Configs are edited
 * before the trigger because a step reads its accents and condition from them when it runs. Events
 * that must wait for a view, a popup or the stored steps go on in coroutines, which hold a weak
 * reference to alive_ and stop once disable or the destructor invalidates it. SetupSignals
 * installs the handlers, and the public checks at the end cover progress that is already stored.
 */
#include "tutorial/tutorial_step_trigger_dispatcher.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "board/rules/chip_details.hpp"
#include "board/rules/merge_signals.hpp"
#include "board/rules/merge_system.hpp"
#include "board/view/board_view_signals.hpp"
#include "board/view/merge_field_mb.hpp"
#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/game_mode_selector.hpp"
#include "core/tutorial_step_config.hpp"
#include "core/ui/interaction.hpp"
#include "engine/async/scheduler.hpp"
#include "meta/meta_actions_system.hpp"
#include "meta/meta_signals.hpp"
#include "shop/blocks/shop_popup.hpp"
#include "shop/shop_system.hpp"
#include "state/config/config_store.hpp"
#include "state/config/records.hpp"
#include "state/db_manager.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"
#include "tutorial/tutorial_signals.hpp"
#include "tutorial/tutorial_step.hpp"
#include "tutorial/tutorial_system.hpp"

namespace quorbel::qarn::tutorial {

namespace {

/// The game state while its save is open; the queue may still run a step while the game closes.
db::GameState* gs() { return db::DBManager::instance() ? AppInfo::gameState() : nullptr; }

// A null config is never found, so a name that step cannot resolve simply counts as not active.
bool contains(const std::vector<TutorialStepConfig*>& list, const TutorialStepConfig* c) {
    return c && std::find(list.begin(), list.end(), c) != list.end();
}

void append(std::vector<std::string>& list, const std::string& id) {
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

// False both when the flag is gone and when it was cleared. The routines test this before touching
// their raw dispatcher pointer, which is valid only while the flag holds.
bool alive(const std::weak_ptr<bool>& flag) {
    auto f = flag.lock();
    return f && *f;
}

// Does nothing without a current board or when the lookup found no cell, so callers can pass an
// empty result straight on.
void showChipInfo(const std::optional<db::orm::FieldCellView>& cell) {
    auto* board = MergeFieldMB::current();
    if (!board || !cell) return;
    board->startRoutine(board->selectAndShowChipInfo(*cell, true, true));
}

}  // namespace

// A missing key keeps the field's default value, while a value that is not a string makes the JSON
// library throw.
TriggerDispatcherSettings TriggerDispatcherSettings::fromJson(const nlohmann::json& j) {
    TriggerDispatcherSettings s;
    auto read = [&](const char* key, std::string& out) {
        if (auto it = j.find(key); it != j.end()) out = it->get<std::string>();
    };
// The member name is also the JSON key, so renaming a field changes the key that is read from the
// configuration.
#define QARN_READ(field) read(#field, s.field)
    QARN_READ(step_00_startTutorial);
    QARN_READ(dialog_0);
    QARN_READ(step_15_merge_meetPocketWidget);
    QARN_READ(topChipInPocket);
    QARN_READ(step_18_0_meta_blockShop);
    QARN_READ(task_1_009);
    QARN_READ(_dialog_05);
    QARN_READ(step_18_meta_meetShop);
    QARN_READ(step_19_meta_freeGiftShop);
    QARN_READ(step_20_meta_closeShop);
    QARN_READ(step_21_merge_meetFruitBacket);
    QARN_READ(fruitbasket_04);
    QARN_READ(step_22_merge_chipInfo);
    QARN_READ(step_23_merge_meetBubble);
    QARN_READ(step_24_merge_unlockBubble);
    QARN_READ(step_25_0_merge_preGetChestInPocket);
    QARN_READ(step_25_merge_getChestInPocket);
    QARN_READ(step_26_merge_getChestOnField);
    QARN_READ(step_27_merge_unlockChest);
    QARN_READ(step_27_1_merge_speedUpChest);
    QARN_READ(chest_01);
    QARN_READ(step_28_0_merge_preDragChipToInventory);
    QARN_READ(task_2_007);
    QARN_READ(step_32_merge_needEnergy);
    QARN_READ(step_33_merge_generatorSpeedUp);
    QARN_READ(step_34_merge_meetSundial);
    QARN_READ(step_35_merge_meetMirror);
    QARN_READ(totemHierarchy);
    QARN_READ(step_36_merge_meetTotem);
    QARN_READ(step_37_merge_timeOrder_01);
    QARN_READ(step_38_merge_timeOrder_02);
    QARN_READ(firstIdolString);
    QARN_READ(step_39_0_merge_completeTimeOrder);
    QARN_READ(step_39_meta_meetIdol);
    QARN_READ(step_40_meta_meetIdolExchangePopup);
    QARN_READ(step_41_meta_idolInfo);
    QARN_READ(dialog_fabricator);
#undef QARN_READ
    return s;
}

TutorialStepTriggerDispatcher::TutorialStepTriggerDispatcher(TriggerDispatcherSettings settings)
    : settings_(std::move(settings)) {}

// Clears the flag so that a waiting routine ends at its next check instead of using the destroyed
// dispatcher.
TutorialStepTriggerDispatcher::~TutorialStepTriggerDispatcher() { *alive_ = false; }

// Null when no system is set or the name is empty, so a step left out of the settings is skipped
// by callers that test the result.
TutorialStepConfig* TutorialStepTriggerDispatcher::step(const std::string& name) const {
    return system_ && !name.empty() ? system_->configByTextID(name) : nullptr;
}

// A dispatcher without a system counts as switched off, which also guards the direct uses of
// system_ that follow this check.
bool TutorialStepTriggerDispatcher::off() const { return !system_ || system_->TutorialIsDisabled(); }

void TutorialStepTriggerDispatcher::trigger(const std::string& name) {
    if (!name.empty()) signals::TriggerTutorialStepActivation::dispatch(name);
}

// Routines started earlier hold the old flag and stop at their next check. The fresh flag lets
// routines started after a new SetupSignals run again.
void TutorialStepTriggerDispatcher::disable() {
    listeners_.clear();
    *alive_ = false;
    alive_ = std::make_shared<bool>(true);
}

// Starts by dropping the earlier handlers, so a second call does not make each event count twice.
// The handlers capture this and must not outlive the dispatcher.
void TutorialStepTriggerDispatcher::SetupSignals() {
    disable();
    auto& s = settings_;
    auto add = [this](eng::Connection c) { listeners_.push_back(std::move(c)); };
    add(signals::DialogStartedTutorialSignal::connect([this](const std::string& id) {
        if (!off() && id == settings_.dialog_0) trigger(settings_.step_00_startTutorial);
    }));
    // The end of this dialog completes the step that blocks the shop before the step that
    // introduces it is triggered, and then unlocks ads if the save is open.
    add(signals::DialogFinishedSignal::connect([this](const std::string& id) {
        if (off() || id != settings_._dialog_05) return;
        signals::TutorialStepCompleteConditionMetSignal::dispatch(step(settings_.step_18_0_meta_blockShop));
        trigger(settings_.step_18_meta_meetShop);
        if (gs()) gs()->setAdsIsUnlocked(true);
    }));
    add(signals::MeetUnlockedChipToPlayerTutorialSignal::connect(
        [this](const std::string& chip) { onMeetUnlockedChip(chip); }));
    add(signals::DropChipLockedByBubbleTutorialSignal::connect([this](const std::string& chip) {
        if (off()) return;
        if (auto* c = step(settings_.step_23_merge_meetBubble)) {
            // A running step keeps what it shows; a later bubble only retargets a step not yet started.
            if (!system_->GetTutorialStepByStepConfig(*c)) {
                // The accent is replaced, so it names the latest bubble's chip, while the
                // interactive list grows by that chip unless it is already there. The colon makes
                // the running step show it through the merge hints.
                c->accentElementStringIDs = {"tapFingerBubble:" + chip};
                append(c->interactiveElementsStringIDList, chip);
            }
        }
        trigger(settings_.step_23_merge_meetBubble);
        // CheckForceShowChipInfo reads this chip when the unlock step is activated, to find the
        // matching bubble on the field.
        if (auto* c = step(settings_.step_24_merge_unlockBubble); c && !system_->GetTutorialStepByStepConfig(*c))
            c->selectedChipInInfoBlockTextID = chip;
    }));
    // The tapped chip's type decides: the fruit basket completes its introduction, and the chest
    // completes the step of fetching it and becomes the chip shown by the unlock step.
    add(signals::TapChipFCVTutorialSignal::connect([this](const db::orm::FieldCellView& cell) {
        if (off()) return;
        if (cell.propTypeTextID == settings_.fruitbasket_04)
            signals::TutorialStepCompleteConditionMetSignal::dispatch(step(settings_.step_21_merge_meetFruitBacket));
        if (cell.propTypeTextID == settings_.chest_01) {
            signals::TutorialStepCompleteConditionMetSignal::dispatch(step(settings_.step_26_merge_getChestOnField));
            if (auto* c = step(settings_.step_27_merge_unlockChest))
                c->selectedChipInInfoBlockTextID = cell.propTypeTextID;
        }
    }));
    add(signals::TaskCompleteTutorialSignal::connect([this](const std::string& task) {
        if (task == settings_.task_2_007) trigger(settings_.step_28_0_merge_preDragChipToInventory);
    }));
    // Two reactions to a finished step: the chip info is shown if the step is one that needs it,
    // and the end of the shop introduction starts the scroll to the daily deals.
    add(signals::TutorialStepCompletedSignal::connect([this](const TutorialStepConfig* config) {
        CheckForceShowChipInfo(config);
        if (config && config->textID == settings_.step_18_meta_meetShop) eng::spawn(shopScrollRoutine(alive_));
    }));
    add(signals::AskToPutInPocketNewChipWithTextIDSignal::connect(
        [this](const std::string& chip, bool) { pocketChestRoutineStart(chip); }));
    // The energy hint is skipped and marked completed when the speed-up step is active or the free
    // energy purchase count is not 0. With a count of 0 and no active speed-up step, it is
    // triggered.
    add(signals::KickGeneratorNoEnergy::connect([this] {
        if (off()) return;
        const auto available = system_->GetActiveTutorialStepConfigs();
        if (contains(available, step(settings_.step_33_merge_generatorSpeedUp)) ||
            (gs() && gs()->getFreeEnergyPurchaseAmount() != 0)) {
            signals::AskToSetTutorialStepCompleted::dispatch(step(settings_.step_32_merge_needEnergy));
        } else {
            trigger(settings_.step_32_merge_needEnergy);
        }
    }));
    // Mirrors the energy case: while the energy step is active, the speed-up step is marked
    // completed instead of being shown. Nothing happens once the system reports the no-capacity
    // step as completed.
    add(signals::KickGeneratorSpeedUp::connect([this](const std::string& generator) {
        if (off() || system_->GetNoCapacityTutorialStepIsCompleted()) return;
        const auto available = system_->GetActiveTutorialStepConfigs();
        if (contains(available, step(settings_.step_32_merge_needEnergy))) {
            signals::AskToSetTutorialStepCompleted::dispatch(step(settings_.step_33_merge_generatorSpeedUp));
            return;
        }
        auto* c = step(settings_.step_33_merge_generatorSpeedUp);
        // A step that is already running keeps its generator, though the info block below still
        // opens for the one just used.
        if (c && !system_->GetTutorialStepByStepConfig(*c)) c->selectedChipInInfoBlockTextID = generator;
        trigger(settings_.step_33_merge_generatorSpeedUp);
        showChipInfo(GetFCVByForInfoBlock(generator, false));
    }));
    // The timer value itself is not used; its end makes the bubble steps pointless, so both go to
    // timerRoutine to be completed together.
    add(signals::BubbleTimerCompleteSignal::connect([this](const db::orm::QarnTimer&) {
        eng::spawn(
            timerRoutine(alive_, this, {settings_.step_23_merge_meetBubble, settings_.step_24_merge_unlockBubble}));
    }));
    add(signals::RebootGeneratorTimerCompleteSignal::connect([this](const db::orm::QarnTimer&) {
        eng::spawn(timerRoutine(alive_, this, {settings_.step_33_merge_generatorSpeedUp}));
    }));
    add(signals::ChestTimerCompleteSignal::connect([this](const db::orm::QarnTimer&) {
        // Forcing the unlock also forces its speed-up step, which otherwise has no timer left to skip.
        eng::spawn(timerRoutine(alive_, this,
                                {settings_.step_26_merge_getChestOnField, settings_.step_27_merge_unlockChest,
                                 settings_.step_27_1_merge_speedUpChest}));
    }));
    // Activation prepares what the step points at: the two pocket steps put their chip on top of
    // the pocket, and the idol step starts a routine that waits for the map before its dialog.
    add(signals::StepActivatedTutorialSignal::connect([this](const TutorialStepConfig* config) {
        if (!config) return;
        CheckForceShowChipInfo(config);
        if (config->textID == settings_.step_15_merge_meetPocketWidget && gs())
            gs()->setTopChipInPocket(settings_.topChipInPocket);
        if (config->textID == settings_.step_25_merge_getChestInPocket && gs())
            gs()->setTopChipInPocket(settings_.chest_01);
        if (config->textID == settings_.step_39_meta_meetIdol)
            eng::spawn(stepActivatedRoutine(alive_, this, config->textID));
    }));
    add(signals::TimeOrderShowTutorialSignal::connect([this](const std::string& order) {
        for (const auto& name : {settings_.step_37_merge_timeOrder_01, settings_.step_38_merge_timeOrder_02}) {
            // step returns null without a system, so system_ is used here only when it is set.
            auto* c = step(name);
            if (!c || system_->GetTutorialStepByStepConfig(*c)) continue;
            // Both time order steps get the same order and button, so the second is ready when its
            // turn comes. Steps already running keep their targets.
            c->accentElementStringIDs = {order, ToMergeButtonID};
            c->interactiveElementsStringIDList = {order, ToMergeButtonID};
        }
        trigger(settings_.step_37_merge_timeOrder_01);
    }));
    add(signals::IdolPopupCloseTutorialSignal::connect(
        [this] { signals::TutorialStepCompleteConditionMetSignal::dispatch(step(settings_.step_41_meta_idolInfo)); }));
    // Besides triggering the completion step, this prepares the idol steps that come later, unless
    // the tutorial is off.
    add(signals::TimeOrderCompletedSignal::connect([this](const db::propSO::Task*) {
        trigger(settings_.step_39_0_merge_completeTimeOrder);
        if (!off()) SetIdolTutorialSteps();
    }));
    (void)s;
}

// Starts the introduction that fits a newly met chip. The cases are tried in order, so a chip in
// the totem hierarchy counts as a totem even if it is also marked as a mirror or sundial.
void TutorialStepTriggerDispatcher::onMeetUnlockedChip(const std::string& chipType) {
    if (off() || !AppInfo::conf()) return;
    const auto* chip = AppInfo::getChipConfig(chipType);
    if (!chip) return;
    // A step already built keeps the chip it points at; only the first of each kind starts one.
    auto retarget = [&](const std::string& name, bool selectFirst) {
        auto* c = step(name);
        if (!c || system_->GetTutorialStepByStepConfig(*c)) return;
        // For a chip "abc" the accent becomes "tapFinger:abc" and the condition "tapChip:abc",
        // which TutorialSignalParseHelper splits into the key tapChip and the argument abc. All of
        // it has to be in place before the trigger, as the step reads it on starting.
        c->accentElementStringIDs = {"tapFinger:" + chipType};
        // Cleared first so that a chip from an earlier, never started attempt does not stay
        // blocked.
        c->blockedInteractiveElementsStringIDs.clear();
        c->blockedInteractiveElementsStringIDs.push_back(chipType);
        c->stepDeactivationConditionString = "tapChip:" + chipType;
        // With selectFirst the chip is known before the trigger, so handlers of the activation can
        // already read it.
        if (selectFirst) c->selectedChipInInfoBlockTextID = chipType;
        trigger(name);
        c->selectedChipInInfoBlockTextID = chipType;
    };
    const auto* totems =
        AppInfo::conf()->content ? AppInfo::conf()->content->hierarchies.find(settings_.totemHierarchy) : nullptr;
    const bool isTotem = totems && std::any_of(totems->chips.begin(), totems->chips.end(),
                                               [&](const db::Chip* c) { return c && c->name == chipType; });
    if (isTotem) {
        retarget(settings_.step_36_merge_meetTotem, true);
    } else if (chip->isMirror) {
        retarget(settings_.step_35_merge_meetMirror, true);
    } else if (chip->isSundial) {
        retarget(settings_.step_34_merge_meetSundial, true);
    } else if (chipType == settings_.fruitbasket_04) {
        // The basket step keeps its authored accents and condition; only the chip for the info
        // block is set. The tap handler in SetupSignals completes it.
        if (auto* c = step(settings_.step_21_merge_meetFruitBacket)) c->selectedChipInInfoBlockTextID = chipType;
        trigger(settings_.step_21_merge_meetFruitBacket);
    }
}

eng::Task<> TutorialStepTriggerDispatcher::timerRoutine(std::weak_ptr<bool> flag, TutorialStepTriggerDispatcher* self,
                                                        std::vector<std::string> names) {
    // A timer that ran out while the game was closed reports before the stored steps are back.
    while (alive(flag) && self->system_ && !self->system_->activateAvailableStepsOnStartFinished())
        co_await eng::nextFrame();
    if (!alive(flag) || self->off()) co_return;
    // One snapshot serves all names, so completing the first step does not change how the next is
    // judged.
    const auto available = self->system_->GetActiveTutorialStepConfigs();
    const bool any = std::any_of(names.begin(), names.end(),
                                 [&](const std::string& n) { return contains(available, self->step(n)); });
    // Nothing is completed unless at least one step of the group is active. If the bubble step is
    // active and the unlock step is not, the first is forced to end and the second is marked
    // completed so it does not appear later.
    if (!any) co_return;
    for (const auto& name : names)
        if (auto* c = self->step(name)) self->ForceStepCompleteIfNeeded(available, c);
}

// An active step is ended through its running object, if there is one that has not ended. An
// inactive step is marked completed by signal, unless its stored row already says so.
void TutorialStepTriggerDispatcher::ForceStepCompleteIfNeeded(const std::vector<TutorialStepConfig*>& activeSteps,
                                                              TutorialStepConfig* stepConfig) {
    if (off() || !stepConfig) return;
    if (contains(activeSteps, stepConfig)) {
        if (auto* s = system_->GetTutorialStepByStepConfig(*stepConfig); s && !s->hasEnded())
            signals::ForceStepComplete::dispatch(s);
        return;
    }
    if (auto row = gs() ? gs()->getTutorialStep(stepConfig->textID) : std::nullopt; row && row->isCompleted) return;
    signals::AskToSetTutorialStepCompleted::dispatch(stepConfig);
}

// Returns the first cell on the chips layer with this type. With isBubble set, chips not locked by
// a bubble are passed over; an empty result means there is nothing to show.
std::optional<db::orm::FieldCellView> TutorialStepTriggerDispatcher::GetFCVByForInfoBlock(const std::string& textID,
                                                                                          bool isBubble) const {
    auto* conf = AppInfo::conf();
    if (!gs() || !conf || !conf->mergeSystem) return std::nullopt;
    for (const auto& cell : gs()->getFieldCells(conf->mergeSystem->chipsLayer())) {
        if (cell.isEmpty() || cell.propTypeTextID != textID) continue;
        if (isBubble && !conf->mergeSystem->getChipDetails(cell).isLockedByBubble) continue;
        return cell;
    }
    return std::nullopt;
}

// Opens the info block for three steps and ignores all others, so it can be called for any
// activated or completed step.
void TutorialStepTriggerDispatcher::CheckForceShowChipInfo(const TutorialStepConfig* config) {
    if (off() || !config) return;
    // The bubble step points at the bubble-locked chip; the others at a free one.
    const bool bubble = config->textID == settings_.step_24_merge_unlockBubble;
    if (bubble || config->textID == settings_.step_22_merge_chipInfo ||
        config->textID == settings_.step_27_merge_unlockChest)
        showChipInfo(GetFCVByForInfoBlock(config->selectedChipInInfoBlockTextID, bubble));
}

// Applies only to the chest chip and only while the stored row of the preparing step exists and is
// not completed, so later chests start nothing.
void TutorialStepTriggerDispatcher::pocketChestRoutineStart(const std::string& chipType) {
    if (off() || !gs()) return;
    const auto row = gs()->getTutorialStep(settings_.step_25_0_merge_preGetChestInPocket);
    if (!row || chipType != settings_.chest_01 || row->isCompleted) return;
    trigger(settings_.step_25_0_merge_preGetChestInPocket);
    if (auto* c = step(settings_.step_26_merge_getChestOnField)) c->selectedChipInInfoBlockTextID = chipType;
    eng::spawn(pocketChestRoutine(alive_, this));
}

eng::Task<> TutorialStepTriggerDispatcher::pocketChestRoutine(std::weak_ptr<bool> flag,
                                                              TutorialStepTriggerDispatcher* self) {
    // Checked again each frame: no popup or message, the merge view shown and a free cell on the
    // chips layer. The state is also tested each time because the save can close during the wait.
    auto ready = [] {
        return !Interaction::IsPopupOrMessageVisible() && GameModeSelector::IsShowMerge() && AppInfo::conf() && gs() &&
               AppInfo::conf()->mergeSystem && !gs()->getFreeCells(AppInfo::conf()->mergeSystem->chipsLayer()).empty();
    };
    while (alive(flag) && !ready()) co_await eng::nextFrame();
    if (!alive(flag)) co_return;
    signals::TutorialStepCompleteConditionMetSignal::dispatch(
        self->step(self->settings_.step_25_0_merge_preGetChestInPocket));
}

// Waits for a prepared shop and a visible popup, then a frame and a short pause before scrolling.
// The popup is tested again afterwards because the player may have closed it meanwhile.
eng::Task<> TutorialStepTriggerDispatcher::shopScrollRoutine(std::weak_ptr<bool> flag) {
    auto* conf = AppInfo::conf();
    while (alive(flag) && !(conf && conf->shopSystem && conf->shopSystem->shopIsPrepared && shop::ShopPopup::visible()))
        co_await eng::nextFrame();
    if (!alive(flag)) co_return;
    eng::Handle<shop::ShopPopup> popup = shop::ShopPopup::visible();
    co_await eng::nextFrame();
    co_await eng::delay(0.002);
    if (alive(flag) && popup) popup->scrollTo(db::propSO::ShopBlock::BlockType::DAILYDEALS);
}

// Waits until the merge view is gone and no popup or message is open, so the dialog does not start
// over them. The name is taken by value because the coroutine outlives the signal's argument.
eng::Task<> TutorialStepTriggerDispatcher::stepActivatedRoutine(std::weak_ptr<bool> flag,
                                                                TutorialStepTriggerDispatcher* self,
                                                                std::string textID) {
    while (alive(flag) && (GameModeSelector::IsShowMerge() || Interaction::IsPopupOrMessageVisible()))
        co_await eng::nextFrame();
    if (!alive(flag) || textID != self->settings_.step_39_meta_meetIdol) co_return;
    self->ShowIdolDialogCutscene();
}

// The order matters: map icons are hidden, the dialog is shown, and the icons come back after it.
void TutorialStepTriggerDispatcher::ShowIdolDialogCutscene() {
    mg::MetaActionsSystem::AddedMetaAction(mg::MetaActionType::VISIBLE_MAP_ICONS, false);
    mg::MetaActionsSystem::AddedMetaAction(mg::MetaActionType::SHOW_DIALOG, settings_.dialog_fabricator);
    mg::MetaActionsSystem::AddedMetaAction(mg::MetaActionType::VISIBLE_MAP_ICONS, true);
}

// With idol "abc" the accents become "idolIcon_abc" and "idolPopup", and the condition
// "interactUI:abc". The first step is left alone if already running, while the two later steps get
// the idol in either case.
void TutorialStepTriggerDispatcher::SetIdolTutorialSteps() {
    const auto& idol = settings_.firstIdolString;
    if (auto* c = step(settings_.step_39_meta_meetIdol); c && !system_->GetTutorialStepByStepConfig(*c)) {
        c->selectedChipInInfoBlockTextID = "IdolBuildingView_" + idol;
        c->accentElementStringIDs = {"idolIcon_" + idol, "idolPopup"};
        c->interactiveElementsStringIDList = {idol};
        c->stepDeactivationConditionString = "interactUI:" + idol;
    }
    for (const auto& name : {settings_.step_40_meta_meetIdolExchangePopup, settings_.step_41_meta_idolInfo})
        if (auto* c = step(name)) c->selectedChipInInfoBlockTextID = idol;
}

// Acts when the task is completed but the shop-blocking step is still running and active. It then
// completes all four shop steps, so that the player is not held in a stage already passed, and
// unlocks ads.
void TutorialStepTriggerDispatcher::CheckAndUnlockShopAndAdsIfNeeded() {
    if (!system_ || !gs() || !AppInfo::IsTaskCompleted(settings_.task_1_009)) return;
    auto* blockShop = step(settings_.step_18_0_meta_blockShop);
    if (!blockShop || !system_->GetTutorialStepByStepConfig(*blockShop)) return;
    const auto available = system_->GetActiveTutorialStepConfigs();
    if (!contains(available, blockShop)) return;
    for (const auto& name : {settings_.step_18_0_meta_blockShop, settings_.step_18_meta_meetShop,
                             settings_.step_19_meta_freeGiftShop, settings_.step_20_meta_closeShop})
        ForceStepCompleteIfNeeded(available, step(name));
    gs()->setAdsIsUnlocked(true);
}

// Restores the pocket for steps the save holds as available. The pocket introduction takes
// precedence and returns early, because the chest step would put another chip on top.
void TutorialStepTriggerDispatcher::OnSwitchToMerge() {
    if (off() || !gs()) return;
    auto available = [](const std::optional<db::orm::TutorialStep>& row) { return row && row->isAvailable; };
    if (available(gs()->getTutorialStep(settings_.step_15_merge_meetPocketWidget))) {
        gs()->setTopChipInPocket(settings_.topChipInPocket);
        return;
    }
    // Picks up the wait for the merge view and a free cell, as a routine from an earlier session
    // does not survive in the save.
    if (available(gs()->getTutorialStep(settings_.step_25_0_merge_preGetChestInPocket)))
        eng::spawn(pocketChestRoutine(alive_, this));
    if (available(gs()->getTutorialStep(settings_.step_25_merge_getChestInPocket)))
        gs()->setTopChipInPocket(settings_.chest_01);
}

// Sends the signal behind the "collectTarget" condition for each current order that can be
// completed or already is, but only while an active step is on the configured hint list.
void TutorialStepTriggerDispatcher::CheckCollectedTargetChipsForTask() {
    if (off()) return;
    const auto available = system_->GetActiveTutorialStepConfigs();
    const auto& list = system_->settings().tutorialStepsBackToMergeHintConfigList;
    const bool wanted = std::any_of(available.begin(), available.end(), [&](const TutorialStepConfig* c) {
        return std::find(list.begin(), list.end(), c->textID) != list.end();
    });
    if (!wanted) return;
    for (const auto* order : AppInfo::getCurrentTasks(AppInfo::TaskType::Order))
        if (order && (AppInfo::getIsAbleToCompleteTask(*order) || AppInfo::IsTaskCompleted(order->name)))
            signals::CollectedTargetChipsForTaskSignal::dispatch(order->name);
}

}  // namespace quorbel::qarn::tutorial
