#include <algorithm>

#include "board/rules/action_scope.hpp"
#include "board/rules/board_display.hpp"
#include "board/rules/board_flights.hpp"
#include "board/rules/board_messages.hpp"
#include "board/rules/board_tutorial_signals.hpp"
#include "board/rules/chip_tile.hpp"
#include "board/rules/chip_tile_pool.hpp"
#include "board/rules/merge_signals.hpp"
#include "board/rules/merge_system.hpp"
#include "board/rules/storehouse_window.hpp"
#include "core/app_info.hpp"
#include "state/config/field.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::mergeSystem {

using namespace quorbel::qarn::signals;

void MergeSystem::createAndPushChipToPocket(const std::string& textID, bool instantVisualize) {
    if (!canCreateChip(textID)) return;
    ActionScope work(gs());
    const auto propID = GetNewChip(textID);
    if (propID == 0) return;
    gs().putPropToPocket(propID, instantVisualize);
}

void MergeSystem::AskToPutInPocketNewChipWithTextIDSignalHandler(const std::string& textID, bool instantVisualize) {
    createAndPushChipToPocket(textID, instantVisualize);
}

eng::Task<std::optional<MergeSystem::FCV>> MergeSystem::pullTopChipFromPocket() {
    const auto top = gs().getTopChipInPocket();
    if (!top) co_return std::nullopt;
    const auto free = co_await gs().getFreeCellsAsync(chipsLayer());
    if (free.empty()) {
        if (auto* messages = boardMessages()) messages->ShowFullBoardFromPocket();
        co_return std::nullopt;
    }
    // Two quick taps both saw this entry; only the first may take it.
    const auto entries = gs().getAllChipsInPocket();
    if (std::none_of(entries.begin(), entries.end(), [&](const auto& e) { return e.ID == top->ID; }))
        co_return std::nullopt;
    const std::int32_t middle = field_.cols / 2;
    std::optional<FieldCell> landing;
    if (const auto home = getFieldCellView(chipsLayer(), middle, 0); home && home->isEmpty() && !isReserved(*home))
        landing = *home;
    else
        landing = freeCellAround(FieldCell{0, middle, 0, 0});
    if (!landing) {
        if (auto* messages = boardMessages()) messages->ShowFullBoardFromPocket();
        co_return std::nullopt;
    }
    // Announced (and heard) only for a chip that has a cell to land on.
    OnNewChipOnFieldSignal::dispatch(top->textID, true);
    ActionScope work(gs());
    gs().putPropToField(landing->rowNumber, landing->colNumber, chipsLayer(), top->propID, true);
    gs().deleteFromChipInPocket(top->ID);
    work.end();
    auto landed = getFieldCellView(chipsLayer(), landing->colNumber, landing->rowNumber);
    if (landed)
        if (auto* flights = boardFlights()) flights->runFlyingFromPocket(*landed);
    ChipTakenFromPocketSignal::dispatch();
    ChipTakenFromPocketTutorialSignal::dispatch(top->textID);
    PocketWasChangedSignal::dispatch();
    co_return landed;
}

void MergeSystem::OnShowStorehouseHandler(bool show) {
    if (!show) {
        OnStorehouseClose();
        return;
    }
    if (!AppInfo::GetBuiltStorehouse()) return;
    if (auto* window = storehouseWindow())
        window->Show(AppInfo::GetInventoryTutorialIsActive(), [this] { return gs().getChipsInInventory(); });
}

void MergeSystem::OnStorehouseClose() {
    if (auto* view = board())
        for (const auto& cell : _droppedFromStorehouseFieldCellViews)
            if (auto* p = view->chipTileAt(cell, false)) p->ActivateAfterStorehouseDropEffect();
    _droppedFromStorehouseFieldCellViews.clear();
}

eng::Task<> MergeSystem::OnDropToFieldFromStorehouseHandler(db::orm::ChipInInventoryView stored,
                                                            StorehouseCellQarn* cell) {
    const auto free = co_await gs().getFreeCellsAsync(chipsLayer());
    const auto target = firstFreeCell();
    if (free.empty() || !target) {
        if (auto* messages = boardMessages()) messages->ShowFullBoardMessageFromStoreHouse(cell);
        co_return;
    }
    // The cell stays tappable while it animates: a second tap finds the entry gone.
    const auto entries = gs().getChipsInInventory();
    if (std::none_of(entries.begin(), entries.end(),
                     [&](const auto& e) { return e.ID == stored.ID && e.propID == stored.propID; }))
        co_return;
    ActionScope work(gs());
    gs().deleteFromChipInInventory(stored.ID);
    gs().putPropToField(target->rowNumber, target->colNumber, chipsLayer(), stored.propID, true);
    work.end();
    if (auto landed = getFieldCellView(chipsLayer(), target->colNumber, target->rowNumber)) {
        _droppedFromStorehouseFieldCellViews.push_back(*landed);
        FillAutoGeneratorsList({*landed});  // an automatic generator back from the storehouse drops again
    }
    if (auto* window = storehouseWindow(); cell && window) window->DropAnimation(*cell);
}

void MergeSystem::OnStorehouseDropComplete() {
    if (auto* window = storehouseWindow()) window->refreshShown([this] { return gs().getChipsInInventory(); });
}

eng::Task<bool> MergeSystem::CanPutInStorehouse(FCV fcv) {
    const auto* storehouse = AppInfo::GetBuiltStorehouse();
    if (!storehouse) co_return false;
    auto full = [&] {
        return static_cast<std::int32_t>(gs().getChipsInInventory().size()) >=
               storehouse->storehouseCapacity + gs().getCurrentCellsPurchasedCount();
    };
    if (full()) co_return false;
    const auto details = co_await getChipDetailsAsync(fcv);
    if (!details.chip || !details.chip->isInventoriable || details.isLockedByBubble || details.isLockedFallenStar)
        co_return false;
    // Read again after the wait: the chip must still be there and a place still free.
    auto now = freshCell(withLayer(fcv, chipsLayer()));
    if (!now || !sameChip(now, fcv) || isBusy(fcv.propID) || full()) co_return false;
    ActionScope work(gs());
    gs().putPropToChipInInventory(fcv.propID);
    gs().clearFieldCell(*now, true);
    work.end();
    // A stored automatic generator drops nothing; its return lists it again.
    removeAutoGenerator(fcv.propID);
    if (auto* pool = tilePool()) pool->ReturnToPool(fcv.tilePos(), false);
    co_return true;
}

eng::Task<bool> MergeSystem::sellChipOnField(FCV fcv) {
    auto holdsProp = [this, fcv] {
        auto now = freshCell(withLayer(fcv, chipsLayer()));
        return sameChip(now, fcv) ? now : std::optional<FCV>();
    };
    if (!holdsProp() || isBusy(fcv.propID)) co_return false;
    // The sale waits twice for the save; no merge or swap may move the chip meanwhile.
    BusyProp busy(*this, fcv.propID);
    auto permit = co_await semaphore.acquire();
    ActionScope work(gs());
    co_await gs().deleteSoldProps();
    // The chip of the last sale is gone for good now; there is nothing left to undo.
    if (undoSellPropID != 0 && !gs().getPropViewByID(undoSellPropID)) undoSellPropID = 0;
    auto now = holdsProp();
    if (!now) co_return false;
    undoSellTilePos = now->tilePos();
    undoSellPropID = now->propID;
    undoSellPropTextID = now->propTypeTextID;
    now->reason = FCV::Reason::Sold;
    if (auto* view = board())
        if (const auto held = view->draggedChip();
            view->isChipDragged() && held && held->propTypeTextID == now->propTypeTextID)
            view->releaseDraggedChip();
    co_await gs().sellChipOnField(*now);
    removeAutoGenerator(now->propID);
    co_return true;
}

eng::Task<std::optional<MergeSystem::FCV>> MergeSystem::undoSellOnField() {
    if (undoSellPropID == 0) co_return std::nullopt;
    // Undo is offered once per sale.
    const auto propID = std::exchange(undoSellPropID, 0);
    const auto type = std::move(undoSellPropTextID);
    if (!gs().getPropViewByID(propID)) co_return std::nullopt;
    ActionScope work(gs());
    glm::ivec3 pos = undoSellTilePos;
    // Judged by the save, not by what the board shows.
    const auto home = getFieldCellView(chipsLayer(), pos.x, pos.y);
    if (!home || !home->isEmpty() || isReserved(*home)) {
        const auto first = firstFreeCell();
        if (!first) {
            createAndPushChipToPocket(type, true);
            FCV onlyType;
            onlyType.propTypeTextID = type;
            co_return onlyType;
        }
        pos = {first->colNumber, first->rowNumber, 0};
    }
    FieldCell at;
    at.colNumber = pos.x;
    at.rowNumber = pos.y;
    {
        // The sold mark goes at once, so no sale meanwhile deletes the prop; the cell is written
        // a frame later, and until then none of our drops may take it.
        ReservedCell reserved(*this, at);
        co_await gs().undoSellOnField(propID, at.rowNumber, at.colNumber, chipsLayer());
    }
    work.end();
    auto back = getFieldCellView(chipsLayer(), at.colNumber, at.rowNumber);
    if (const auto* g = getGenerator(type); g && g->autoCreationChip)
        if (auto gView = co_await getGeneratorViewAsync(propID); gView && !autoGeneratorsOutdated_)
            _autoGenerators.push_back(*gView);
    co_return back;
}

}  // namespace quorbel::qarn::mergeSystem
