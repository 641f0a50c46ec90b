/*
 * Shows the selected board chip in a panel and turns button presses into sales, undos, unlocks,
 * speed-ups, chest openings and adverts. ShowInfo is the main entry: it wipes the display, stores
 * the details in chipDetails, switches on the fitting texts and buttons, and last decides whether
 * the button container is visible. Presses that act on a standing chip re-read its cell through
 * liveCell first. Timer and cell signals keep the display current between shows. The flags busy_
 * and undoOffered_ cover the time around a sale, and load has to bind the widgets before the other
 * methods touch them.
 */
#include "board/view/info_block.hpp"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "board/rules/merge_signals.hpp"
#include "board/rules/merge_system.hpp"
#include "board/view/ads_widget.hpp"
#include "board/view/board_view_signals.hpp"
#include "board/view/chip_hierarchy_popup.hpp"
#include "board/view/chip_on_field_presenter.hpp"
#include "board/view/merge_field_mb.hpp"
#include "board/view/merge_object_pooling.hpp"
#include "core/app/app.hpp"
#include "core/app_info.hpp"
#include "core/inject_service.hpp"
#include "core/rewarded_adverts.hpp"
#include "core/sound_system.hpp"
#include "core/ui/tutorial_marked_ui_element.hpp"
#include "core/util/util.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "state/config/records.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn {

namespace {
// May be null, so callers check the result before using it.
mergeSystem::MergeSystem* rulesOf() { return AppInfo::mergeSystem(); }
std::string loc(std::string_view key) { return util::localizeOrSrc(key); }
// The skip price is free until the tutorial has taught the speed-up (the chest's or the
// generator's own step).
std::int32_t speedUpBase(const mergeSystem::ChipDetails& d) {
    if (!d.generator) return 0;
    const bool taught = d.isChestWithTimer ? AppInfo::GetIsSpeedUpChestTutorialStepCompleted()
                                           : AppInfo::GetIsSpeedUpGeneratorTutorialStepCompleted();
    // A base of 0 makes speedUpPrice return 0 for timers above the short limit, which the panel
    // prints as the free label.
    return taught ? d.generator->skipRebootForCrystals() : 0;
}
// What a resource chip gives: its energy, coins, gems or event experience, the first it has.
std::int32_t resourceValue(const db::Resource& r) {
    // The order of this list decides the result: energy 0, coins 5 and gems 2 give 5. With all
    // four at 0 the function returns 0.
    for (const auto v : {r.valueEnergy, r.valueCoins, r.valueGems, r.valueExpSE})
        if (v != 0) return v;
    return 0;
}
// A button without the tutorial mark component counts as not hidden.
bool hiddenByTutorial(const eng::Button& button) {
    const auto* mark = button.node().component<tutorial::TutorialMarkedUIElement>();
    return mark && mark->isHidden;
}
std::string levelLine(const mergeSystem::ChipDetails& d) {
    return d.isLastInHierarchy ? loc("label_MaxLevelItem") : loc("label_NextLevelItem");
}
}  // namespace

// The paths must match the node names under this component. Later methods use these pointers
// without null checks, so the binding has to come before onEnable and any ShowInfo.
void InfoBlock::load(const eng::Props&) {
    name_ = &eng::bindChild<eng::Label>(node(), "Name");
    description_ = &eng::bindChild<eng::Label>(node(), "Description");
    mergeItemsLabel_ = &eng::bindChild<eng::Label>(node(), "MergeItemsLabel");
    buttons_ = &eng::bindNode(node(), "Buttons");
    sell_ = &eng::bindChild<eng::Button>(node(), "Buttons/SellButton");
    sellPrice_ = &eng::bindChild<eng::Label>(node(), "Buttons/SellButton/Price");
    remove_ = &eng::bindChild<eng::Button>(node(), "Buttons/RemoveButton");
    undo_ = &eng::bindChild<eng::Button>(node(), "Buttons/UndoButton");
    speedUp_ = &eng::bindChild<eng::Button>(node(), "Buttons/SpeedUpButton");
    speedUpPriceLabel_ = &eng::bindChild<eng::Label>(node(), "Buttons/SpeedUpButton/Price");
    speedUpCaption_ = &eng::bindChild<eng::Label>(node(), "Buttons/SpeedUpButton/Caption");
    unlock_ = &eng::bindChild<eng::Button>(node(), "Buttons/UnlockButton");
    unlockPriceLabel_ = &eng::bindChild<eng::Label>(node(), "Buttons/UnlockButton/Price");
    startChest_ = &eng::bindChild<eng::Button>(node(), "Buttons/StartChestButton");
    startChestTime_ = &eng::bindChild<eng::Label>(node(), "Buttons/StartChestButton/Text");
    // The info and advert buttons sit outside the Buttons node, so refreshContainer hiding that
    // node does not affect them.
    info_ = &eng::bindChild<eng::Button>(node(), "InfoButton");
    ads_ = &eng::bindChild<eng::Button>(node(), "AdsButton");
    boostAds_ = &eng::bindChild<eng::Button>(node(), "BoostAdsButton");
}

void InfoBlock::onEnable() {
    clicks_.push_back(sell_->onClick.connect([this] { Sell(); }));
    clicks_.push_back(remove_->onClick.connect([this] { Remove(); }));
    clicks_.push_back(undo_->onClick.connect([this] { Undo(); }));
    clicks_.push_back(speedUp_->onClick.connect([this] { SpeedUp(); }));
    clicks_.push_back(unlock_->onClick.connect([this] { Unlock(); }));
    clicks_.push_back(startChest_->onClick.connect([this] { StartChest(); }));
    clicks_.push_back(info_->onClick.connect([this] { ShowChipInfoPopup(); }));
    // Advert buttons that carry their own widget play the advert themselves.
    if (!ads_->node().component<shop::AdsWidget>()) clicks_.push_back(ads_->onClick.connect([this] { WatchAdvert(); }));
    if (!boostAds_->node().component<shop::BoostAdsWidget>())
        clicks_.push_back(boostAds_->onClick.connect([this] { WatchAdvert(); }));
    listen<signals::FieldCellWasChangedSignal>(&InfoBlock::onCellsChanged);
    listen<signals::OnActiveTimerConsumeSignal>(
        [this](const db::orm::QarnTimer& timer, float remaining, std::int32_t duration) {
            // Ticks arrive for other props too; only the shown chip's own timer may change the
            // price, and Unfocus stops these updates by clearing inFocus.
            if (!chipDetails || !inFocus || timer.propID != chipDetails->fcv.propID || !chipDetails->generator) return;
            // The stored price moves together with the label, so SpeedUp sends the amount last
            // shown rather than the one from when the panel opened.
            speedUpPrice_ = speedUpPrice(static_cast<std::int32_t>(remaining), duration, speedUpBase(*chipDetails));
            speedUpPriceLabel_->setText(speedUpPrice_ == 0 ? loc("label_Free") : std::to_string(speedUpPrice_));
            if (chipDetails->isChestWithTimer)
                speedUpCaption_->setText(util::ConvenientTimeDisplay(static_cast<int>(remaining)));
            // Half a reboot gone: the advert for chips may be offered now.
            if (!ads_->node().activeSelf() && !boostAds_->node().activeSelf() && !undoOffered_)
                showAdverts(*chipDetails);
        });
    listen<signals::RestoreAdsTimeCompleteSignal>([this](const db::orm::QarnTimer&) {
        // A full redraw is what brings the advert button back, since ShowInfo asks showAdverts
        // again. The live cell check avoids redrawing a chip that has gone, for instance one just
        // sold.
        if (inFocus && chipDetails && liveCell()) ShowInfo(*chipDetails, true);
    });
    listen<signals::BubbleTimerCompleteSignal>([this](const db::orm::QarnTimer& timer) {
        if (chipDetails && chipDetails->isLockedByBubble && timer.propID == chipDetails->fcv.propID)
            SetMergeItemsLabel(true);
    });
}

// onEnable appends a new set of connections each time, so the list is emptied here to keep sets
// from piling up over repeated switching on and off.
void InfoBlock::onDisable() { clicks_.clear(); }

// Timers of up to 30 seconds cost 1 whatever the base is, and a zero or negative duration costs 0.
// Otherwise the remaining share is scaled and rounded up: with base 20 and a duration of 600, 450
// seconds left give 0.75 * 20 = 15, and 100 seconds left give 3.33, so 4. Negative remaining time
// counts as 0. The cast to float matters, because integer division would drop the share to 0.
std::int32_t InfoBlock::speedUpPrice(std::int32_t remainingSecs, std::int32_t durationSecs, std::int32_t base) {
    if (durationSecs <= 0) return 0;
    if (durationSecs <= GENERATOR_TIMER_DURATION_MINIMUM_LIMIT) return 1;
    const float share = static_cast<float>(std::max(remainingSecs, 0)) / static_cast<float>(durationSecs);
    return std::max(0, static_cast<std::int32_t>(std::ceil(share * static_cast<float>(base))));
}

std::optional<db::orm::FieldCellView> InfoBlock::liveCell() const {
    auto* rules = rulesOf();
    if (!rules || !chipDetails) return std::nullopt;
    auto now = rules->getFieldCellView(rules->chipsLayer(), chipDetails->fcv.tilePos());
    // Both the prop's ID and its type must still match. A different prop on the same tile yields
    // nothing, so a press cannot act on a chip the panel does not show.
    if (!now || now->propID != chipDetails->fcv.propID || now->propTypeTextID != chipDetails->fcv.propTypeTextID)
        return std::nullopt;
    // The layer is written in here so that the signals and calls receiving this cell know which
    // layer it belongs to.
    now->layerTextID = rules->chipsLayer();
    return now;
}

void InfoBlock::onCellsChanged(const std::vector<db::orm::FieldCellView>& cells) {
    // After a sale the cell is expected to change, and reacting to that would wipe the undo
    // button. While the sale itself is still running in sellRoutine, busy_ does the same job
    // inside SetMergeItemsLabel.
    if (!chipDetails || undoOffered_) return;
    for (const auto& c : cells)
        if (c.colNumber == chipDetails->fcv.colNumber && c.rowNumber == chipDetails->fcv.rowNumber &&
            c.layerTextID == chipDetails->fcv.layerTextID && c.propID != chipDetails->fcv.propID) {
            // The shown chip left its cell (merged, stored, collected): nothing is selected now.
            if (auto* board = MergeFieldMB::current())
                board->DeselectCursorAndShowMergeItemsLabel();
            else
                SetMergeItemsLabel(true);
            return;
        }
}

// Resets only what is on screen; chipDetails, the prices and undoOffered_ keep their values.
// Callers run it first and then switch on what they need, because anything activated earlier would
// be hidden again.
void InfoBlock::ClearInfo() {
    name_->setText("");
    description_->setText("");
    for (auto* b : {sell_, remove_, undo_, speedUp_, unlock_, startChest_}) b->node().setActive(false);
    info_->node().setActive(false);
    ads_->node().setActive(false);
    boostAds_->node().setActive(false);
    buttons_->setActive(false);
    mergeItemsLabel_->node().setActive(false);
}

bool InfoBlock::blockedByTutorial(const mergeSystem::ChipDetails* details) {
    if (details)
        return AppInfo::GetIsInfoBlockBlockedByTutorial(details->fcv.propTypeTextID, details->isLockedByBubble);
    // Asked for no chip: a step that keeps the panel on its own chip keeps it from being cleared too.
    return AppInfo::GetIsInfoBlockBlockedByTutorial(std::string(), false);
}

void InfoBlock::SetMergeItemsLabel(bool isActive) {
    // While a sale or undo routine is running, the panel must stay as it is for the routine to
    // finish its display. Past this point any pending undo offer is dropped.
    if (busy_ || blockedByTutorial(nullptr)) return;
    ClearInfo();
    undoOffered_ = false;
    mergeItemsLabel_->node().setActive(isActive);
    if (isActive) mergeItemsLabel_->setText(loc("label_MergeItems"));
}

void InfoBlock::ShowInfo(const mergeSystem::ChipDetails& details, bool updateGeneratorTimer) {
    // A step that points at one chip keeps the panel on that chip.
    if (blockedByTutorial(&details)) return;
    ClearInfo();
    // This check also protects describe, which reads d.chip without testing it. An empty cell or
    // absent chip data leaves the panel blank.
    if (details.fcv.isEmpty() || !details.chip) return;
    eng::logInfo("info panel: {}", details.fcv.propTypeTextID);
    // Stored before the buttons are rendered, because renderSell takes its price from chipDetails
    // and not from a parameter.
    chipDetails = details;
    inFocus = true;
    undoOffered_ = false;
    name_->setText(fmt::format(NAME_LINE_FORMAT, util::getItemNameByTextId(details.fcv.propTypeTextID),
                               loc(LEVEL_LABEL), details.chipLevel));
    info_->node().setActive(true);
    // renderUndo turns this off, so a new show has to turn it on again.
    info_->interactable = true;
    // Selling and removing wait until the tutorial has shown the shop.
    if (AppInfo::GetIsShopTutorialStepCompleted()) {
        // Selling wins when a chip could be both sold and removed; the two buttons are never
        // offered together.
        if (details.isSellAble)
            renderSell();
        else if (details.isRemovable)
            renderRemove();
    }
    describe(details);
    if (updateGeneratorTimer) showChipTimersNow(details);
    showAdverts(details);
    // Has to come last: describe may still activate the unlock, chest or speed-up button, and the
    // container's visibility is worked out from its active children.
    refreshContainer();
}

// The panel reads the chip's time left now; its ring on the board shows the same at once
// instead of catching up at the next tick.
void InfoBlock::showChipTimersNow(const mergeSystem::ChipDetails& d) {
    auto* rules = rulesOf();
    auto* pool = MergeObjectPooling::I();
    if (d.isLocked || !rules || !pool) return;
    auto* presenter = pool->GetReceivedObject(d.fcv.tilePos());
    if (!presenter) return;
    const auto propID = d.fcv.propID;
    // The opening timer is drawn only until the chest is inited. The reboot timer is looked up
    // separately below, since a chip can be both a chest and a generator.
    if (d.isChestWithTimer && !d.isChestWithTimerInited) {
        const auto chest = rules->GetTimersByPropIDAndConsumerName(propID, rules->chestTimeConsumer.name());
        if (!chest.empty()) presenter->UpdateChestTimerVisualisation(chest.front());
    }
    if (d.isGenerator) {
        const auto reboot = rules->GetTimersByPropIDAndConsumerName(propID, rules->rebootGeneratorTimeConsumer.name());
        if (!reboot.empty()) presenter->UpdateGeneratorTimerVisualisation(reboot.front());
    }
}

void InfoBlock::showAdverts(const mergeSystem::ChipDetails& details) {
    auto* rules = rulesOf();
    auto* ads = app::InjectService::Get<RewardedAdverts>();
    if (!rules || !ads || !ads->isReady() || !rules->ShouldAdsButtonBeVisible(details)) return;
    // Boosting needs a generator view with capacity left: adsBoostable with capacity 3 selects the
    // boost button, while capacity 0 falls back to the plain advert button.
    const bool boost = details.adsBoostable && details.generatorView && details.generatorView->capacity > 0;
    auto* widget = boost ? static_cast<shop::ChipAdsWidgetBase*>(boostAds_->node().component<shop::BoostAdsWidget>())
                         : ads_->node().component<shop::AdsWidget>();
    // With a widget on the button, its Show takes charge of the display, and it needs the details
    // from Init first. Without one, the button's node is simply activated and WatchAdvert handles
    // the click.
    if (widget) {
        widget->Init(details);
        widget->Show();
        return;
    }
    (boost ? boostAds_ : ads_)->node().setActive(true);
}

void InfoBlock::WatchAdvert() {
    auto cell = liveCell();
    auto* ads = app::InjectService::Get<RewardedAdverts>();
    if (!cell || !chipDetails || !ads || ads->isBusy()) return;
    SoundSystem::PlaySound("common_Click_Sound");
    const auto& d = *chipDetails;
    // The bubble is tested first, so a chip with both lock flags is treated as a bubble.
    // Everything that is neither bubble nor star uses the generator placement.
    const auto placement = d.isLockedByBubble     ? shop::AdsPlacement::ads_bubble
                           : d.isLockedFallenStar ? shop::AdsPlacement::ads_fallen_star
                                                  : shop::AdsPlacement::ads_generator;
    // Both buttons go away before the advert starts, so the same offer cannot be pressed a second
    // time while it plays.
    ads_->node().setActive(false);
    boostAds_->node().setActive(false);
    // The details are passed by value: the routine outlives this call, and chipDetails may
    // describe another chip by the time the advert ends.
    eng::spawn(watchRoutine(d, placement));
}

// The reward follows the advert whatever the panel does meanwhile; the rules read the chip again.
eng::Task<> InfoBlock::watchRoutine(mergeSystem::ChipDetails details, shop::AdsPlacement placement) {
    auto* ads = app::InjectService::Get<RewardedAdverts>();
    if (!ads) co_return;
    const bool shown = co_await ads->showADAsync(placement);
    // The handler is called even when the advert was not shown; the flag tells it which case it
    // has.
    if (auto* rules = rulesOf()) co_await rules->ChipAdsHandler(std::move(details), shown, placement);
}

void InfoBlock::describe(const mergeSystem::ChipDetails& d) {
    auto* rules = rulesOf();
    if (d.isLocked) {
        description_->setText(d.isLockedByBubble     ? loc("label_CoveredInBubble")
                              : d.isLockedFallenStar ? loc("label_StarfallInfoblock")
                                                     : loc("label_NextLevelItem"));
        if (d.isUnlockable) {
            // Until the unlock tutorial step is done the price is 0 and the label says free. After
            // that, with a bubble price of 5 and an unlock price of 8, a bubbled chip costs 5 and
            // any other 8.
            unlockPrice_ = !AppInfo::GetIsUnlockBubbleTutorialStepCompleted() ? 0
                           : d.isLockedByBubble                               ? d.chip->unlockBubblePrice
                                                                              : d.chip->unlockPrice;
            unlockPriceLabel_->setText(unlockPrice_ == 0 ? loc("label_Free") : std::to_string(unlockPrice_));
            unlock_->node().setActive(true);
            unlock_->interactable = d.isLockedByBubble || d.isLockedFallenStar;  // sand opens only by merges
            if (d.isLockedByBubble) TapChipInBubble::dispatch("true");
        }
        // A locked chip gets neither the chest nor the speed-up button, so the rest is skipped.
        return;
    }
    std::string text;
    // The order of the branches matters: a generator that is also a resource is described as a
    // generator, and the plain level line is used only when nothing more specific fits.
    if (d.isGenerator && d.generator) {
        text = d.isSpeedUpAble
                   ? loc("label_GeneratorIsEmpty")
                   : loc(!d.generator->autoCreationChip ? "label_TapToCollectItems" : "label_AutoGenerator");
        text += " " + levelLine(d);
    } else if (const auto* resource = rules ? rules->getResource(d.fcv.propTypeTextID) : nullptr) {
        // A fallen star's worth is a surprise; other resources say what they give.
        text = d.fcv.propTypeTextID.starts_with("fallenstar")
                   ? loc("label_TapToCollect") + ". " + levelLine(d)
                   : fmt::format("{} {}. {}", loc("label_TapToCollect"), resourceValue(*resource), levelLine(d));
    } else if (d.chip->isMirror) {
        text = loc("label_TrickMirrorHint") + " " + loc("label_MaxLevelItem");
    } else if (d.chip->isSundial) {
        text = loc("label_SundialInfoHint") + " " + loc("label_MaxLevelItem");
    } else if (d.chip->SE_Text_ID == MAGIC_LIGHTS_TEXT_ID) {
        text = loc("label_MagicLightsMergeInfoblock") + ". " + levelLine(d);
    } else {
        text = levelLine(d);
        if (d.chip->chipFollowerTimer > 0) text += " " + loc("label_DowngradeTimer");
    }
    // For a timed chest the text built above is replaced. An inited chest invites tapping, one
    // without a timer offers the start button, and one with a running timer shows the countdown
    // and the speed-up.
    if (d.isChestWithTimer && rules) {
        const auto timers = rules->GetTimersByPropIDAndConsumerName(d.fcv.propID, rules->chestTimeConsumer.name());
        if (d.isChestWithTimerInited) {
            text = loc("label_TapToCollectItems") + " " + levelLine(d);
        } else if (timers.empty()) {
            text = loc("label_ButtonOpenChest") + " " + levelLine(d);
            startChest_->node().setActive(true);
            startChest_->interactable = true;
            // The button says how long the opening takes.
            if (d.generator) startChestTime_->setText(util::ConvenientTimeDisplay(d.generator->initialRebootTime));
        } else {
            text = loc("label_ChestOpening");
            showSpeedUp(d);
        }
    } else if (d.isSpeedUpAble && !d.isLocked) {
        showSpeedUp(d);
    }
    description_->setText(text);
}

void InfoBlock::showSpeedUp(const mergeSystem::ChipDetails& d) {
    auto* rules = rulesOf();
    if (!rules || !d.generator) return;
    // The price comes from this chip's own timer on every show; no timer, nothing to buy.
    auto timers = rules->GetTimersByPropIDAndConsumerName(d.fcv.propID, rules->rebootGeneratorTimeConsumer.name());
    // The reboot timer takes precedence; the chest timer is used only when there is none.
    if (timers.empty()) timers = rules->GetTimersByPropIDAndConsumerName(d.fcv.propID, rules->chestTimeConsumer.name());
    if (timers.empty()) return;
    speedUpPrice_ = speedUpPrice(timers.front().getRemainingSecs(), timers.front().durationSecs, speedUpBase(d));
    speedUpPriceLabel_->setText(speedUpPrice_ == 0 ? loc("label_Free") : std::to_string(speedUpPrice_));
    // A chest says how long it still takes; a generator offers the speed-up by name.
    speedUpCaption_->setText(d.isChestWithTimer ? util::ConvenientTimeDisplay(timers.front().getRemainingSecs())
                                                : loc(SPEED_UP_LOC_ID));
    speedUp_->node().setActive(true);
    // SpeedUp switches this off after a paid press, so each show has to re-enable it.
    speedUp_->interactable = true;
}

void InfoBlock::renderSell() {
    undo_->node().setActive(false);
    remove_->node().setActive(false);
    info_->interactable = true;
    sell_->node().setActive(!hiddenByTutorial(*sell_));
    sellPrice_->setText(fmt::format("+{}", chipDetails && chipDetails->chip ? chipDetails->chip->sellPrice : 0));
}

void InfoBlock::renderRemove() {
    undo_->node().setActive(false);
    info_->interactable = true;
    // A tutorial mark that hides the sell button hides this one as well, so either mark is enough.
    remove_->node().setActive(!hiddenByTutorial(*sell_) && !hiddenByTutorial(*remove_));
    sell_->node().setActive(false);
}

// Leaves undo as the only button among the actions. The info button stays visible but inert, which
// ShowChipInfoPopup respects by testing interactable.
void InfoBlock::renderUndo() {
    undo_->node().setActive(true);
    info_->interactable = false;
    remove_->node().setActive(false);
    sell_->node().setActive(false);
    speedUp_->node().setActive(false);
    unlock_->node().setActive(false);
    startChest_->node().setActive(false);
}

// A child counts only if it is active and the tutorial does not block it by name. With no such
// child the whole container is hidden.
void InfoBlock::refreshContainer() {
    bool any = false;
    for (const auto& child : buttons_->children())
        any = any || (child->activeSelf() && !AppInfo::getIsMarkedElementInteractionBlocked(child->name()));
    buttons_->setActive(any);
}

void InfoBlock::Sell() {
    if (busy_) return;
    // Looked up before the sound plays, so a press on a chip that has already gone stays silent
    // and changes nothing.
    auto cell = liveCell();
    if (!cell) return;
    SoundSystem::PlaySound("common_Click_Sound");
    sellOrRemove(*cell, false);
}

void InfoBlock::Remove() {
    if (busy_) return;
    auto cell = liveCell();
    if (!cell) return;
    SoundSystem::PlaySound("common_Click_Sound");
    sellOrRemove(*cell, true);
}

// With an App the sale is handed over and the undo is offered at once. Without one, sellRoutine
// runs the sale and offers the undo only after it has succeeded.
void InfoBlock::sellOrRemove(const db::orm::FieldCellView& cell, bool removed) {
    auto* app = App::I();
    if (!app) {
        // A board without the game scene around it (a test's) books the sale itself.
        busy_ = true;
        // Fixed before the routine starts, because chipDetails can change while it waits. A chip
        // with sellPrice 12 brings 12 when sold and 0 when removed.
        const std::int32_t price = removed || !chipDetails || !chipDetails->chip ? 0 : chipDetails->chip->sellPrice;
        eng::spawn(sellRoutine(this, cell, removed, price));
        return;
    }
    app->sellChipOnField(cell, removed);
    undoOffered_ = true;
    // The panel booked no coins itself on this path, so it must keep no refund either.
    soldCoins_ = 0;
    description_->setText(loc(removed ? "label_RemoveInformation" : "label_UndoInformation") + " " +
                          loc("label_TapToUndo"));
    renderUndo();
    refreshContainer();
}

// The sale and its undo run as free routines: once the board has changed, the coins follow it
// even if the panel is switched off meanwhile; only the panel's own display waits for it.
eng::Task<> InfoBlock::sellRoutine(eng::Handle<InfoBlock> self, db::orm::FieldCellView cell, bool removed,
                                   std::int32_t price) {
    auto* rules = rulesOf();
    if (!rules) co_return;
    eng::logInfo("SHOULD SELL {}({}) from ({}, {}) for {}", cell.propTypeTextID, cell.propID, cell.colNumber,
                 cell.rowNumber, price);
    const bool sold = co_await rules->sellChipOnField(cell);
    // Released before the result is examined, so a refused sale does not leave the buttons
    // blocked. The handle is tested because the panel may be gone after the wait.
    if (self) self->busy_ = false;
    if (!sold) co_return;
    if (price != 0) {
        db::PlayerProfileDiff diff;
        diff.coins = price;
        signals::RequestPlayerProfileChangeSignal::dispatch(diff, true);
    }
    if (!self) co_return;
    // Kept for Undo, which takes back exactly this amount.
    self->soldCoins_ = price;
    self->undoOffered_ = true;
    self->description_->setText(loc(removed ? "label_RemoveInformation" : "label_UndoInformation") + " " +
                                loc("label_TapToUndo"));
    self->renderUndo();
    self->refreshContainer();
}

void InfoBlock::Undo() {
    if (busy_ || !undoOffered_) return;
    SoundSystem::PlaySound("common_Click_Sound");
    if (auto* app = App::I()) {
        // Withdrawn before the call, so a second press finds no offer.
        undoOffered_ = false;
        app->undoSellOnField();  // it shows the chip brought back through UndoSellVisualiseSignal
        return;
    }
    auto* rules = rulesOf();
    if (!rules || !rules->hasUndoSell()) {
        undoOffered_ = false;
        return;
    }
    busy_ = true;
    undoOffered_ = false;
    // The exchange hands the amount to the routine and zeroes the field in one step, so the same
    // coins cannot be taken back twice.
    eng::spawn(undoRoutine(this, std::exchange(soldCoins_, 0)));
}

eng::Task<> InfoBlock::undoRoutine(eng::Handle<InfoBlock> self, std::int32_t refund) {
    auto* rules = rulesOf();
    if (!rules) co_return;
    auto cell = co_await rules->undoSellOnField();
    if (self) self->busy_ = false;
    // If no chip came back, the player keeps the coins from the sale.
    if (!cell) co_return;
    if (refund != 0) {
        db::PlayerProfileDiff diff;
        // The sale's booking reversed: a chip sold for 12 gives a change of -12.
        diff.coins = -refund;
        signals::RequestPlayerProfileChangeSignal::dispatch(diff, true);
    }
    if (self) self->soldCoins_ = 0;
    // The cell is read again so that the signal carries its current state. If it cannot be read,
    // an empty view is sent instead.
    auto back = rules->getFieldCellView(rules->chipsLayer(), cell->tilePos());
    if (back) back->layerTextID = rules->chipsLayer();
    signals::UndoSellVisualiseSignal::dispatch(back.value_or(db::orm::FieldCellView{}));
}

void InfoBlock::SpeedUp() {
    auto cell = liveCell();
    if (!cell || !speedUp_->interactable) return;
    auto* gs = rulesOf() ? rulesOf()->gameState : nullptr;
    // Only the sound and the disabling depend on having enough gems; the signal goes out either
    // way. With a price of 15 and 10 gems, the button stays usable and the listeners still receive
    // the request.
    if (gs && gs->gems() >= speedUpPrice_) {
        SoundSystem::PlaySound("common_SpeedUp_Sound");
        speedUp_->interactable = false;  // one purchase per show
    }
    signals::SpeedUpSignal::dispatch(*cell, speedUpPrice_);
}

void InfoBlock::Unlock() {
    auto cell = liveCell();
    if (!cell || !unlock_->interactable || !chipDetails) return;
    SoundSystem::PlaySound("common_Click_Sound");
    // Switched off before the signal goes out, so a quick second press cannot request another
    // unlock. The next describe of a locked chip sets it again.
    unlock_->interactable = false;
    if (chipDetails->isLockedByBubble)
        signals::BubbleUnlockSignal::dispatch(*cell, unlockPrice_);
    else if (chipDetails->isLockedFallenStar)
        signals::FallenStarUnlockSignal::dispatch(*cell, unlockPrice_);
}

void InfoBlock::ShowChipInfoPopup() {
    if (!chipDetails || !info_->interactable) return;
    SoundSystem::PlaySound("common_Click_Sound");
    if (auto* popup = ChipHierarchyPopup::Show()) popup->Init(chipDetails->fcv.propTypeTextID);
}

void InfoBlock::StartChest() {
    auto cell = liveCell();
    if (!cell || !chipDetails) return;
    signals::StartChestWithTimerSignal::dispatch(*cell);
    auto* rules = rulesOf();
    // The details are fetched after the signal, so the panel reflects what its handlers have done
    // by then, such as a started timer replacing the start button with the countdown.
    if (rules) ShowInfo(rules->getChipDetails(*cell), true);
}

}  // namespace quorbel::qarn
