/*
 * Feeds the shop's recycling list and keeps it in step with the shop system.
 * GetAvailableShopBlocks filters the system's blocks and sets the special offer aside for a slot
 * above the list; LoadData stores the rest in data_, which the list's size, kind and bind
 * callbacks index into. Refresh signals then redraw one cell, mark a cell out of view as stale, or
 * reload the whole list through RefreshView. Cells are looked up by block type in
 * shopBlockViewDict_, whose handles may be dead or lead to a hidden cell, so cellOf checks them.
 * load must run before onEnable, which uses the list it finds.
 */
#include "shop/blocks/shop_scroller_controller.hpp"

#include <fmt/format.h>

#include <optional>

#include "core/app_info.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/recycling_list.hpp"
#include "shop/blocks/shop_cell_view.hpp"
#include "shop/blocks/shop_popup.hpp"
#include "shop/shop_signals.hpp"
#include "shop/shop_system.hpp"
#include "shop/shop_tutorial_signals.hpp"
#include "state/config/records.hpp"
#include "state/game_state.hpp"

namespace quorbel::qarn::shop {

namespace {

/// The measures of each cell template, shared by every shop popup of the game.
struct CellSizes {
    // The three measures heightFor needs. They are plain numbers, so they outlive the cell they
    // were read from.
    struct Sizes {
        float row = 0, spacing = 0, empty = 0;
    };
    // Keyed by template name rather than block type, so kinds that share a template share one
    // measurement.
    std::map<std::string, Sizes> byTemplate;
};

}  // namespace

void ShopScrollerController::load(const eng::Props& props) {
    scroller_ = node().component<eng::RecyclingList>();
    offerBlockViewTemplate_ = props.get<std::string>("offerBlockViewTemplate", offerBlockViewTemplate_);
    if (props.has("templates")) {
        const auto t = props.child("templates");
        // Walks the enum by number from 0 up to and including PIGGYBANK. A kind numbered after it
        // would not be read here and would get the default template, so the bound must move if the
        // enum grows at its end.
        for (int i = 0; i <= static_cast<int>(BlockType::PIGGYBANK); ++i) {
            const auto kind = static_cast<BlockType>(i);
            const std::string name = db::propSO::ShopBlock::typeName(kind);
            if (t.has(name)) templates_[kind] = t.require<std::string>(name);
        }
    }
    // The slot and both headers are looked up under the list's parent, not under the list. A
    // layout may lack them: each handle is tested before use.
    if (auto* parent = node().parent()) {
        specialOfferSlot_ = parent->find("SpecialOffer");
        generalHeader_ = parent->find("TitleRibbon");
        magiclightsHeader_ = parent->find("MagicLightsHeader");
    }
    // The list's own setting is remembered, so that gateScrollByTutorial restores it instead of
    // turning scrolling on for a list that never had it.
    if (scroller_) scrollable_ = scroller_->vertical;
    _blockInputCanvasGroup = node().component<eng::CanvasGroup>();
    blockInputOnShowInSec_ = props.get("blockInputOnShowInSec", 0.f);
}

// Each call takes a new number from inputBlock_. After two quick calls, numbered 1 and 2, the
// first wait ends, finds 1 is not the latest and leaves input blocked until the second ends.
void ShopScrollerController::BlockInput() {
    if (!_blockInputCanvasGroup) return;
    _blockInputCanvasGroup->blocksRaycasts = false;
    // A free routine: the popup may call this before the list itself is enabled.
    eng::spawn(unblockInputLater(this, ++inputBlock_));
}

// Reads the canvas group itself rather than a flag, so the answer also follows the reset in
// onDisable. Without a canvas group it is false.
bool ShopScrollerController::inputBlocked() const {
    return _blockInputCanvasGroup && !_blockInputCanvasGroup->blocksRaycasts;
}

// Static and given a handle, because the controller may be destroyed during the delay; the handle
// is tested again after the wait.
eng::Task<> ShopScrollerController::unblockInputLater(eng::Handle<ShopScrollerController> self, std::uint64_t block) {
    co_await eng::delay(self ? self->blockInputOnShowInSec_ : 0.f);
    if (self && block == self->inputBlock_ && self->_blockInputCanvasGroup)
        self->_blockInputCanvasGroup->blocksRaycasts = true;
}

const std::string& ShopScrollerController::templateOf(BlockType kind) const {
    const auto it = templates_.find(kind);
    return it == templates_.end() ? offerBlockViewTemplate_ : it->second;
}

// Finds or makes the one measuring cell of the kind's template; a handle whose cell has died
// counts as missing. It returns null when the template has no ShopCellView, so callers must test
// the result.
ShopCellView* ShopScrollerController::sizingCell(BlockType kind) {
    const auto& name = templateOf(kind);
    if (auto it = sizingCells_.find(name); it != sizingCells_.end() && it->second) return it->second.get();
    if (!sizingParent_) {
        auto& holder = node().createChild("SizingCells");
        // Switched off before a cell is put in, so a measuring cell is never active in the
        // hierarchy.
        holder.setActive(false);
        sizingParent_ = &holder;
    }
    auto* cell = eng::templates().instantiate(name, *sizingParent_).component<ShopCellView>();
    if (!cell) {
        eng::logError("shop: the cell template {} has no block view", name);
        return nullptr;
    }
    sizingCells_[name] = cell;
    return cell;
}

void ShopScrollerController::onEnable() {
    eng::Handle<ShopScrollerController> self(this);
    if (scroller_) {
        // The list keeps these callbacks after onDisable, unlike the signal connections below,
        // which is why they hold a handle and not a bare this.
        scroller_->setShapes(
            {[self](int i) { return self ? self->GetCellViewSize(i) : 0.f; },
             [self](int i) {
                 // The block type's number doubles as the cell kind, and makeCell casts it back to
                 // choose the template. conf is read without a test because GetAvailableShopBlocks
                 // drops blocks that have none.
                 return self && i >= 0 && i < self->GetNumberOfCells()
                            ? static_cast<int>(self->data_[static_cast<std::size_t>(i)]->conf->blockType)
                            : 0;
             },
             [self](eng::Node& content, int kind) -> eng::Node& { return self->makeCell(content, kind); }});
        scroller_->setDataSource({[self] { return self ? self->GetNumberOfCells() : 0; },
                                  [self](eng::Node& content) -> eng::Node& {
                                      // This callback is given no kind, so it builds the cell of
                                      // OTHER: the default template, unless "templates" names one
                                      // for OTHER.
                                      return self->makeCell(content, static_cast<int>(BlockType::OTHER));
                                  },
                                  [self](eng::Node& cell, int i) {
                                      if (self) self->bindCell(cell, i);
                                  }});
    }
    // One handler serves all three signals. An empty kind names no block and leads to a full
    // rebuild.
    auto refreshed = [this](std::optional<BlockType> kind) { onBlockRefreshed(kind); };
    connections_.push_back(signals::AllShopOffersInBlockWereRefreshedSignal::connect(refreshed));
    connections_.push_back(signals::SomeShopOffersInBlockWereRefreshedSignal::connect(refreshed));
    connections_.push_back(signals::ShopBlockOffersUpdatedSignal::connect(refreshed));
    connections_.push_back(
        signals::ShopOfferStateUpdatedSignal::connect([this](BlockType kind, const std::string& offerTextId) {
            if (auto* cell = cellOf(kind))
                cell->RefreshOfferView(offerTextId);
            else
                markStale(kind);
        }));
    connections_.push_back(signals::SpecialOfferPurchaseCompletedSignal::connect([this](const ShopOfferPtr&) {
        // Entries are never removed from shopBlockViewDict_, so contains tells that the kind was
        // shown at some time, not that its cell is in view now.
        if (shopBlockViewDict_.contains(BlockType::SPECIALOFFER)) RefreshView(false, false, 10);
    }));
    // The sale ran out while the shop was open: the pinned block goes.
    connections_.push_back(
        signals::ShopBlockSpecialOfferTimerCompleteSignal::connect([this](const db::orm::QarnTimer&) {
            // Called for its effect, not its result: it clears specialOfferBlock_ and sets it
            // again only if the shop still lists the block. The slot refresh then acts on that.
            GetAvailableShopBlocks();
            refreshSpecialOfferSlot();
        }));
    connections_.push_back(signals::SpecialOfferCooldownUpdatedSignal::connect([this] {
        if (shopBlockViewDict_.contains(BlockType::SPECIALOFFER)) RefreshView(false, false, 10);
    }));
    // The piggy bank's cell shows what it holds: a purchase, or gems it gained, redraw it.
    connections_.push_back(signals::PiggyBankPurchaseCompletedSignal::connect([this](const ShopOfferPtr&) {
        if (shopBlockViewDict_.contains(BlockType::PIGGYBANK)) RefreshView(false, false, 10);
    }));
    connections_.push_back(signals::PiggyBankGemsCountChangedSignal::connect([this](std::int32_t) {
        if (auto* cell = cellOf(BlockType::PIGGYBANK); cell && cell->data())
            cell->SetupView(cell->data(), 0);
        else
            markStale(BlockType::PIGGYBANK);
    }));
    connections_.push_back(signals::OfferWasBoughtTutorialSignal::connect([this](const std::string&) {
        // The tutorial settles its step on the same signal: ask it a frame later.
        startRoutine([](eng::Handle<ShopScrollerController> me) -> eng::Task<> {
            co_await eng::nextFrame();
            if (me) me->gateScrollByTutorial();
        }(eng::Handle<ShopScrollerController>(this)));
    }));
    // The tutorial may hold the shop already when the list is enabled, before any signal arrives.
    gateScrollByTutorial();
}

void ShopScrollerController::onDisable() {
    // Disconnected before the updates below, so a shop signal sent while they run cannot rebuild a
    // list that is closing.
    connections_.clear();
    // The wait started by BlockInput may still be running; input is given back here so the list is
    // not left deaf.
    if (_blockInputCanvasGroup) _blockInputCanvasGroup->blocksRaycasts = true;
    // Offers the player has seen are no longer new: all of them in one commit.
    if (auto* system = currentShopSystem()) {
        // Stays empty when the system has no game state; the offers are then updated without an
        // enclosing action.
        std::optional<db::UnitOfWork::Holder> action;
        if (system->gameState) action = system->gameState->beginAction();
        // Covers every offer of the listed blocks, scrolled into view or not. The special offer is
        // not among them, as blockList_ never holds it.
        for (const auto& block : blockList_)
            for (const auto& offer : block->offers) system->UpdateShopOfferIsNew(*offer);
        if (action) action->done();
    }
}

// More than a getter: it replaces the cached block lists and specialOfferBlock_. It leaves data_
// alone, so until LoadData runs the cells still stand for the old blocks, a difference
// onBlockRefreshed relies on. While the shop is not ready it returns an empty list and clears only
// specialOfferBlock_.
std::vector<ShopBlockPtr> ShopScrollerController::GetAvailableShopBlocks() {
    std::vector<ShopBlockPtr> kept;
    specialOfferBlock_ = nullptr;
    auto* system = currentShopSystem();
    if (!system || !system->getShopIsReady()) return kept;
    for (const auto& block : system->getAvailableShopBlocks()) {
        // Past this line a block has a conf and at least one offer, which the rest of the class
        // takes for granted.
        if (!block || !block->conf || !block->conf->canBeVisible || block->offers.empty()) continue;
        if (block->conf->blockType == BlockType::SPECIALOFFER) {
            specialOfferBlock_ = block;
            shopBlockDataDict_[BlockType::SPECIALOFFER] = block;
        } else {
            kept.push_back(block);
        }
    }
    blockList_ = kept;
    blockDataList_ = kept;
    // Entries are overwritten but not erased, so a block that has left the shop can still be found
    // here.
    for (const auto& block : kept) shopBlockDataDict_[block->conf->blockType] = block;
    orderedBlockList_.clear();
    // Built in the same order as the returned list, since scrollToTarget uses a position in it as
    // a cell index.
    for (const auto& block : kept) orderedBlockList_.push_back(block->conf->blockType);
    return kept;
}

// Blocks passed in must be non-null and have a conf, as the size, kind and bind callbacks read
// both without a test.
void ShopScrollerController::LoadData(std::vector<ShopBlockPtr> list) {
    data_ = std::move(list);
    if (scroller_) scroller_->reload();
}

// Works out the height from the block's offer count and capacity, so no cell for the index has to
// exist yet. It gives 0 for an index out of range or a template that cannot be measured.
float ShopScrollerController::GetCellViewSize(int index) {
    if (index < 0 || index >= GetNumberOfCells()) return 0;
    const auto& block = data_[static_cast<std::size_t>(index)];
    // A template's sizes are measured once per game: every opening makes a fresh popup.
    auto& sizes = eng::Context::current().service<CellSizes>().byTemplate;
    const auto& name = templateOf(block->conf->blockType);
    auto it = sizes.find(name);
    // Only the first block of a template builds a measuring cell. A failed measurement is not
    // stored, so the next call tries again.
    if (it == sizes.end()) {
        auto* cell = sizingCell(block->conf->blockType);
        if (!cell) return 0;
        it = sizes
                 .emplace(name,
                          CellSizes::Sizes{cell->GetCellViewSize(), cell->GetCellSpacing(), cell->GetEmptyBlockSize()})
                 .first;
    }
    return ShopCellView::heightFor(static_cast<int>(block->offers.size()), block->conf->maxCapacity, it->second.row,
                                   it->second.spacing, it->second.empty);
}

// Also makes the pinned special offer, with the slot as parent, so that cell follows the same
// template choice as the list's.
eng::Node& ShopScrollerController::makeCell(eng::Node& content, int kind) {
    return eng::templates().instantiate(templateOf(static_cast<BlockType>(kind)), content);
}

void ShopScrollerController::bindCell(eng::Node& cell, int index) {
    if (index < 0 || index >= GetNumberOfCells()) return;
    auto* view = cell.component<ShopCellView>();
    if (!view) {
        eng::logError("shop: a cell without a block view at {}", index);
        return;
    }
    const auto& block = data_[static_cast<std::size_t>(index)];
    const auto kind = block->conf->blockType;
    // Recorded before the early return below, so that the lookup by kind also follows a cell that
    // is kept as it was.
    shopBlockViewDict_[kind] = view;
    // Each kind has its own cells, so a cell scrolled back into view mostly shows the block it
    // showed: kept as it was, it costs nothing and its cached picture stays good.
    if (view->showsUnchanged(block)) return;
    // Cells are named after their block, so a reused cell reads as its block in a tree dump.
    cell.setName(fmt::format("ShopBlock_{}", db::propSO::ShopBlock::typeName(kind)));
    view->SetData(block);
    view->SetupView(block, index);
}

void ShopScrollerController::markStale(BlockType kind) {
    if (const auto it = shopBlockViewDict_.find(kind); it != shopBlockViewDict_.end() && it->second)
        it->second->markStale();
}

// Gives a cell only if it is alive, still shows this kind and is active in the hierarchy. Callers
// read null as "nothing in view to redraw" and mark the kind stale or rebuild.
ShopCellView* ShopScrollerController::cellOf(BlockType kind) const {
    const auto it = shopBlockViewDict_.find(kind);
    if (it == shopBlockViewDict_.end() || !it->second) return nullptr;
    // A recycled cell may show another block by now.
    auto* cell = it->second.get();
    return cell->data() && cell->data()->conf && cell->data()->conf->blockType == kind &&
                   cell->node().activeInHierarchy()
               ? cell
               : nullptr;
}

void ShopScrollerController::RefreshView(bool refreshScrollPosition, bool, int amountOfBlocksBeforeRefresh) {
    if (!scroller_) return;
    auto* content = scroller_->content.get();
    // Read before LoadData, because the reload there may move the content.
    const glm::vec2 remembered = content ? content->position() : glm::vec2(0);
    // Needed for a shop that is not ready: GetAvailableShopBlocks then returns early without
    // touching this list, which would keep old blocks while data_ becomes empty.
    blockDataList_.clear();
    LoadData(GetAvailableShopBlocks());
    if (refreshScrollPosition) {
        startRoutine(scrollToTarget());
    } else if (content) {
        glm::vec2 at = remembered;
        if (GetNumberOfCells() > amountOfBlocksBeforeRefresh)
            if (auto* special = sizingCell(BlockType::SPECIALOFFER))
                at.y += special->GetCellViewSize() + scroller_->spacing;
        content->setPosition(at);
        // The reload in LoadData ran before the position was put back, so the cells are laid out
        // again for the restored one.
        scroller_->reload();
    }
    refreshSpecialOfferSlot();
    // Chosen at every rebuild, as the magic-lights event may start or end while the shop is open; a
    // template without the event's header keeps the general one.
    const bool magicLights =
        magiclightsHeader_ && currentShopSystem() && currentShopSystem()->GetMagicLightsEventIsActive();
    if (generalHeader_) generalHeader_->setActive(!magicLights);
    if (magiclightsHeader_) magiclightsHeader_->setActive(magicLights);
}

// Null while the slot is hidden, even though the cell is kept for the next sale.
ShopCellView* ShopScrollerController::specialOfferView() const {
    return specialOfferView_ && specialOfferView_->node().activeInHierarchy() ? specialOfferView_.get() : nullptr;
}

// Acts on specialOfferBlock_, so GetAvailableShopBlocks must have run just before. The cell is
// made the first time an offer appears and reused from then on.
void ShopScrollerController::refreshSpecialOfferSlot() {
    if (!specialOfferSlot_) return;
    auto* list = node().component<eng::RectTransform>();
    // Taken once, before the first shift. Later calls subtract from this untouched edge, so
    // repeated refreshes do not push the list further down.
    if (list && !listOffsetMax_) listOffsetMax_ = list->offsetMax();
    const bool shown = specialOfferBlock_ != nullptr;
    if (shown && !specialOfferView_) {
        auto& cell = makeCell(*specialOfferSlot_, static_cast<int>(BlockType::SPECIALOFFER));
        cell.setName("ShopBlock_SPECIALOFFER");
        specialOfferView_ = cell.component<ShopCellView>();
        if (!specialOfferView_) eng::logError("shop: the special offer's template has no block view");
    }
    specialOfferSlot_->setActive(shown && specialOfferView_);
    float height = 0;
    if (shown && specialOfferView_) {
        specialOfferView_->SetData(specialOfferBlock_);
        specialOfferView_->SetupView(specialOfferBlock_, 0);
        // Entered like a list cell, so that cellOf finds the pinned block too when one of its
        // offers changes.
        shopBlockViewDict_[BlockType::SPECIALOFFER] = specialOfferView_;
        height = specialOfferView_->GetCellViewSize();
        if (auto* slot = specialOfferSlot_->component<eng::RectTransform>()) slot->setSize(1, height);
        if (scroller_) height += scroller_->spacing;
    }
    // The list starts under the pinned block.
    if (list && listOffsetMax_) list->setOffsets(list->offsetMin(), *listOffsetMax_ - glm::vec2(0, height));
}

void ShopScrollerController::RefreshScrollPosition() { startRoutine(scrollToTarget()); }

// Only stores the target; the list moves at the next RefreshScrollPosition or RefreshView with
// refreshScrollPosition set. The first argument is ignored.
void ShopScrollerController::SetTargetShowBlock(bool, BlockType blockType) { targetBlockToShow_ = blockType; }

eng::Task<> ShopScrollerController::scrollToTarget() {
    if (!scroller_) co_return;
    int index = -1;
    if (targetBlockToShow_)
        for (std::size_t i = 0; i < orderedBlockList_.size(); ++i)
            if (orderedBlockList_[i] == *targetBlockToShow_) index = static_cast<int>(i);
    // The test for 0 or more matters when the list is empty: index is then -1, which equals
    // GetNumberOfCells() - 1.
    if (index >= 0 && index == GetNumberOfCells() - 1) {
        scroller_->setNormalizedPosition({0, 0});
        co_await eng::nextFrame();
        if (!scroller_) co_return;
    }
    // No target, or one that is not in the list, such as the special offer, leaves index at -1,
    // and the list goes to its first cell.
    scroller_->scrollToIndex(std::max(0, index));
    co_await eng::nextFrame();
}

// Picks the smallest redraw that fits. The call below renews blockDataList_ while data_ still
// holds what the cells show, and comparing the two tells whether one cell is enough.
void ShopScrollerController::onBlockRefreshed(std::optional<BlockType> kind) {
    GetAvailableShopBlocks();
    if (kind == BlockType::SPECIALOFFER) {
        refreshSpecialOfferSlot();
        return;
    }
    if (!kind) {
        RefreshView(false, false, 10);
        return;
    }
    // The block set changed under the cells (a block came or went, or grew a row): rebuild them all.
    const bool sameSet = static_cast<int>(blockDataList_.size()) == GetNumberOfCells() &&
                         std::equal(blockDataList_.begin(), blockDataList_.end(), data_.begin(),
                                    [](const ShopBlockPtr& a, const ShopBlockPtr& b) {
                                        return a->conf == b->conf && a->offers.size() == b->offers.size();
                                    });
    // A block going from 3 offers to 4 already counts as a change, since cell heights depend on
    // the offer count. The sizes are compared first, so std::equal never reads past the end of
    // data_.
    if (!sameSet) {
        RefreshView(false, false, 10);
        return;
    }
    if (!shopBlockViewDict_.contains(*kind)) return;
    auto* cell = cellOf(*kind);
    if (!cell) {
        RefreshView(false, false, 10);
        return;
    }
    switch (*kind) {
        case BlockType::SPECIALOFFER:
        case BlockType::PIGGYBANK:
            GetAvailableShopBlocks();
            [[fallthrough]];
        case BlockType::ENERGY:
        case BlockType::FLASHSALE:
        case BlockType::BOXES:
        case BlockType::DAILYDEALS:
        case BlockType::MAGICLIGHTS:
            if (const auto it = shopBlockDataDict_.find(*kind); it != shopBlockDataDict_.end()) {
                // Assigned directly instead of through LoadData, which would reload the list. That
                // is enough here because the test above found the same blocks, in the same order,
                // with equal offer counts.
                data_ = blockDataList_;
                cell->RefreshBlockOffers(it->second);
            }
            break;
        default:
            break;  // the fixed blocks change only with a full rebuild
    }
}

// While the tutorial holds the shop the list stays where it opened, so the lit offer stays in
// view; the lock comes a second after opening, once the list has reached its block.
void ShopScrollerController::gateScrollByTutorial() {
    if (!scroller_) return;
    if (AppInfo::GetIsShopScrollBockedByTutorial())
        startRoutine(lockScrollLater());
    else
        scroller_->vertical = scrollable_;
}

// Several of these may be waiting at once, as each gate call starts its own; they all end in the
// same state, so the overlap does no harm.
eng::Task<> ShopScrollerController::lockScrollLater() {
    co_await eng::delay(1.0f);
    // The restriction may have ended during the wait.
    if (!scroller_ || !AppInfo::GetIsShopScrollBockedByTutorial()) co_return;
    scroller_->stop();
    scroller_->vertical = false;
}

}  // namespace quorbel::qarn::shop
