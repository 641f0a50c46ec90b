// Overlapping random actions on one board: merges, swaps, moves, generator taps, timer
// completions, sales and undo, the pocket, the storehouse, resource taps and automatic drops,
// several started in the same frame. After each round: no prop in two places, no chip lost,
// the currencies match what the actions earned and spent, and every cell change happened
// inside a unit of work of the save.

#include <map>
#include <set>

#include "board/rules/merge_signals.hpp"
#include "board/view/merge_field_mb.hpp"
#include "board_fixture.hpp"
#include "core/timer_signals.hpp"
#include "core/visualisation_signals.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/node.hpp"
#include "state/config/field.hpp"
#include "tutorial/tutorial_signals.hpp"

namespace {

namespace signals = quorbel::qarn::signals;
using quorbel::qarn::db::orm::QarnTimer;

// Keeps a ledger beside the real game: each action that succeeds adds to the counters at the
// bottom, and the checks compare the save with starting value plus ledger. A new action that moves
// coins, gems or energy must also feed a counter, or checkCurrencies fails although the rules are
// right.
class RandomActions : public test::BoardRulesTest {
protected:
    void SetUp() override {
        BoardRulesTest::SetUp();
        gs->clearProps();
        // Counts payouts from outside the rules: one collectResource visualisation stands for one
        // resource chip paid, which the checks turn into 5 coins and 2 gems.
        conns.push_back(signals::RequestPlayerProfileChangeVisualisationSignal::connect(
            [this](const quorbel::qarn::db::PlayerProfileDiff&,
                   const quorbel::qarn::signals::gamestate::VisualisationInfo& v) {
                if (v.type == quorbel::qarn::signals::gamestate::VisInfoType::collectResource) ++collects;
            }));
        toolbox = put("toolbox_01", 0, 0);
        hive = put("hive_01", 4, 5);
        for (const auto* type : {"ropes_01", "ropes_01", "ropes_02", "ropes_02", "nail_01", "wood_01", "joker_01",
                                 "bluemirror_01", "coins_01", "coins_01", "coins_01"})
            placeAnywhere(type);
        lock("sand_02", 2, 4);
        gs->setCurrentBubbleMergeConfigTextID("bubblerule_01");
        // Adds up gems, not bubbles: the diff of a purchase is negative, so d.gems = -1 raises the
        // counter by 1. Other gem spending is left out and would show up as a mismatch.
        conns.push_back(signals::RequestPlayerProfileChangeSignal::connect(
            [this](const quorbel::qarn::db::PlayerProfileDiff& d, bool) {
                if (d.GPS_spendAction == quorbel::qarn::db::BalanceSpendAction::unblock) bubblesBought += -d.gems;
            }));
        // The baselines are read once the board is filled, so nothing that happened to the
        // balances during the filling enters the ledger.
        startCoins = gs->coins();
        startGems = gs->gems();
        startEnergy = gs->energy();
        rules->FillAutoGeneratorsList(gs->getFieldCells("chips"));
        // The board is shown: followers and life timers act at once.
        view = &root().createChild("board").addComponent<quorbel::qarn::MergeFieldMB>();
        signals::RegisterMergeFieldMBSignal::dispatch(view);
    }
    // Undoes the registration made in SetUp, and does so first, while the base fixture is still
    // standing.
    void TearDown() override {
        signals::UnregisterMergeFieldMBSignal::dispatch();
        BoardRulesTest::TearDown();
    }
    quorbel::qarn::MergeFieldMB* view = nullptr;

    // Puts a chip on a random free cell, or does nothing on a full board, where the last index
    // would be -1. The drop can also be refused; coinsMade rises only for one that took place,
    // because checkNoChipLost balances it against the save.
    void placeAnywhere(const std::string& type) {
        auto free = gs->getFreeCells("chips");
        if (free.empty()) return;
        const auto& c = free[static_cast<std::size_t>(eng::random().range(0, static_cast<int>(free.size()) - 1))];
        // Through the rules' own drop, which leaves a cell alone that a pending write will fill.
        if (rules->placeNewChip(type, c, false, true) && type == "coins_01") ++coinsMade;
    }

    // Returns a snapshot with the layer name filled in, so the cells can be handed on as cells of
    // the chips layer. A task spawned with one of them may find the board changed when it gets to
    // run.
    std::vector<FCV> chips() {
        auto cells = gs->getFieldCells("chips");
        for (auto& c : cells) c.layerTextID = "chips";
        return cells;
    }
    // Needs a non-empty list. Callers check this first: startOneAction returns early for the kinds
    // below 7, and the storehouse case tests the board itself.
    FCV pick(const std::vector<FCV>& cells) {
        return cells[static_cast<std::size_t>(eng::random().range(0, static_cast<int>(cells.size()) - 1))];
    }
    // Gives nothing when the prop has no cell or sits in another layer, such as locks; otherwise
    // the cell is read afresh by its coordinates.
    std::optional<FCV> find(int propID) {
        auto v = gs->getFieldCellViewByPropID(propID);
        if (!v || v->layerTextID != "chips") return std::nullopt;
        return cell(v->colNumber, v->rowNumber);
    }

    // ---- the player's actions, as the board view and the application start them

    static eng::Task<> storedSwap(MergeSystem* rules, FCV a, FCV b) {
        // The permit lives until the coroutine ends, so SwapSignal is also dispatched under it and
        // no other holder of the semaphore gets between the swap and its announcement.
        auto permit = co_await rules->semaphore.acquire();
        co_await rules->swapPropsBetweenCellsInAllLayers(a.rowNumber, a.colNumber, b.rowNumber, b.colNumber,
                                                         {"locks", "chips"});
        signals::SwapSignal::dispatch(a, b);
    }
    // The view is taken by value because the coroutine outlives the call that spawned it. Only a
    // tap that reports success on the toolbox counts as one energy spent; taps on the hive leave
    // the ledger alone.
    static eng::Task<> tapGenerator(RandomActions* self, quorbel::qarn::db::orm::GeneratorView g) {
        if (co_await self->rules->kickGenerator(g) && g.textID == "toolbox_01") ++self->energyDrops;
    }
    // The chip may be gone by the time the sale runs. A refused sale returns before any booking,
    // so neither the profile nor the ledger moves.
    static eng::Task<> sell(RandomActions* self, FCV cell, int price) {
        // The application books the price of a sale that took place.
        if (!co_await self->rules->sellChipOnField(cell)) co_return;
        quorbel::qarn::db::PlayerProfileDiff diff;
        diff.coins = price;
        self->gs->commitChangeToPlayerProfile(diff, true, false);
        self->expectedCoins += price;
        self->lastSalePrice = price;
    }
    // Books nothing itself: the listener connected in SetUp sees the gems that were really spent,
    // so an attempt that changes no balance needs no special case.
    static eng::Task<> buyBubble(RandomActions* self, FCV cell) { co_await self->rules->BubbleUnlock(cell, 1); }
    // Takes back the price of the latest sale, in the profile and the ledger alike, before the
    // chip's return is started. A sale at 7 followed by an undo leaves expectedCoins where it was.
    // Without the hasUndoSell check, coins would be deducted with no sale to reverse.
    void undo() {
        if (!rules->hasUndoSell()) return;
        quorbel::qarn::db::PlayerProfileDiff diff;
        diff.coins = -lastSalePrice;
        gs->commitChangeToPlayerProfile(diff, true, false);
        expectedCoins -= lastSalePrice;
        eng::spawn(discard(rules->undoSellOnField()));
    }
    // Wraps a task that yields a value into one that yields none, the form spawned here. The inner
    // task is a by-value parameter, so the coroutine frame owns it until it finishes.
    template <class T>
    static eng::Task<> discard(eng::Task<T> t) {
        co_await std::move(t);
    }
    // Saves a timer that began `ago` seconds in the past and reads it back by ID, so the caller
    // gets the stored row and not the local draft. A duration of 600 with ago = 100 has 500 s
    // left; with ago = 2000 it is 1400 s overdue.
    QarnTimer storedTimer(int propID, const std::string& kind, int duration, int ago) {
        QarnTimer t;
        t.propID = propID;
        t.durationSecs = duration;
        t.startedAt = t.updatedAt = eng::clock().now() - std::chrono::seconds(ago);
        const int id = gs->CreateAndSaveTimer(t, kind);
        for (const auto& s : gs->getTimersByPropIDAndConsumerName(propID, kind, 0))
            if (s.ID == id) return s;
        return t;
    }

    // Starts one random action and returns without running any frames. Calling it several times in
    // a row is what makes the actions overlap.
    void startOneAction() {
        auto board = chips();
        const int kind = eng::random().range(0, 16);
        // Recorded before the empty-board check, so the journal also lists draws that ended up
        // doing nothing.
        journal.push_back(std::to_string(kind));
        if (board.empty() && kind < 7) return;
        switch (kind) {
            case 0:
            case 1: {  // a merge of a random pair that merges
                // The number of tries is bounded because a board may hold no pair that merges;
                // then this action does nothing.
                for (int tries = 0; tries < 20; ++tries) {
                    const auto a = pick(board), b = pick(board);
                    if (rules->canMerge(a, b)) {
                        signals::MergeSignal::dispatch(a, b);
                        break;
                    }
                }
                break;
            }
            case 2: {  // a stored swap or move
                const auto a = pick(board);
                const int col = eng::random().range(0, 4), row = eng::random().range(0, 5);
                const auto b = cell(col, row);
                // The target is a random cell of 5 columns by 6 rows and can be the chip's own
                // cell, which the ID comparison rules out.
                if (a.propID != b.propID && (rules->canSwap(a, b) || rules->canMoveTo(a, b)))
                    eng::spawn(storedSwap(rules.get(), a, b));
                break;
            }
            case 3:
            case 4: {  // taps on a generator, sometimes two at once
                // Both generators are tapped if they still exist, each with a possible second tap
                // from the same view, so one action can start up to four overlapping tasks.
                for (const int id : {toolbox, hive})
                    if (auto g = gs->getGeneratorView(id)) {
                        eng::spawn(tapGenerator(this, *g));
                        if (eng::random().chance(0.3)) eng::spawn(tapGenerator(this, *g));
                    }
                break;
            }
            case 5: {  // a refill timer ends, maybe overdue or sped up
                const int id = eng::random().chance(0.5) ? toolbox : hive;
                if (!gs->getGeneratorView(id)) break;
                const auto* kindName =
                    eng::random().chance(0.5) ? "RebootGeneratorTimeConsumer" : "AccumulateCapacityTimeConsumer";
                // A timer the rules have already stored is preferred, so that the generator does
                // not get a second one of the same kind. A made-up one lasts 600 s and began 0 to
                // 2000 s ago, which covers everything from 600 s left to 1400 s overdue.
                auto stored = gs->getTimersByPropIDAndConsumerName(id, kindName, 0);
                const auto t =
                    stored.empty() ? storedTimer(id, kindName, 600, eng::random().range(0, 2000)) : stored.front();
                signals::AskToProcessCompletedTimersSignal::dispatch(std::vector{t});
                break;
            }
            case 6: {  // a sale of a sellable chip
                const auto c = pick(board);
                const auto* chip = rules->getChipByTextID(c.propTypeTextID);
                const auto details = rules->getChipDetails(c);
                // The price is read now and travels with the task, since the chip's cell may hold
                // something else when the sale is finished.
                if (chip && details.isSellAble) eng::spawn(sell(this, c, chip->sellPrice));
                break;
            }
            case 7:
                undo();
                break;
            case 8: {  // the pocket: a reward comes in, the player taps (sometimes twice)
                if (eng::random().chance(0.5)) rules->createAndPushChipToPocket("ropes_01", true);
                // Also started when no reward came in, so taps on an empty pocket are part of the
                // mix.
                eng::spawn(discard(rules->pullTopChipFromPocket()));
                if (eng::random().chance(0.3)) eng::spawn(discard(rules->pullTopChipFromPocket()));
                break;
            }
            case 9: {  // the storehouse: a chip is put away, or taken out with quick double taps
                const auto stored = gs->getChipsInInventory();
                if (stored.empty() || eng::random().chance(0.3)) {
                    if (board.empty()) break;
                    const auto c = pick(board);
                    const auto d = rules->getChipDetails(c);
                    if (d.chip && d.chip->isInventoriable && !d.isLocked) {
                        // Both writes share one unit of work. Between them the prop is in the
                        // inventory and on the board at once, which the checks don't see because
                        // they run between frames.
                        auto work = gs->beginAction();
                        gs->putPropToChipInInventory(c.propID);
                        auto v = c;
                        gs->clearFieldCell(v, true);
                        work.done();
                    }
                    break;
                }
                // Both dispatches carry the same entry, so the second asks for a chip that is
                // already on its way out. It must not end up on two cells.
                const auto& entry = stored.front();
                signals::DropToFieldFromStorehouse::dispatch(entry, nullptr);
                if (eng::random().chance(0.5)) signals::DropToFieldFromStorehouse::dispatch(entry, nullptr);
                break;
            }
            case 10: {  // a resource chip is tapped
                for (const auto& c : board)
                    if (c.propTypeTextID == "coins_01") {
                        signals::KickChipSignal::dispatch(c.propID);
                        break;
                    }
                break;
            }
            case 11:  // the board renders and the automatic generators drop
                eng::spawn(rules->TryDropFromAutoGenerator(std::nullopt));
                break;
            case 13: {  // a bubble bursts, or is bought free
                const auto timers = gs->getTimersByConsumerType("BubbleTimeConsumer");
                if (timers.empty()) break;
                // The timer is handed over as completed however much time it has left. In the
                // other branch a bubble that is no longer on the chips layer is skipped.
                const auto t =
                    timers[static_cast<std::size_t>(eng::random().range(0, static_cast<int>(timers.size()) - 1))];
                if (eng::random().chance(0.5)) {
                    signals::AskToProcessCompletedTimersSignal::dispatch(std::vector{t});
                } else if (auto where = find(t.propID)) {
                    eng::spawn(buyBubble(this, *where));
                }
                break;
            }
            case 14: {  // a follower chip's time is up
                // Matches any textID that starts with "bread_" and uses the first one found. Its
                // 30 s timer began 0 to 90 s ago, so it ranges from 30 s left to 60 s overdue.
                for (const auto& c : board)
                    if (c.propTypeTextID.rfind("bread_", 0) == 0) {
                        signals::AskToProcessCompletedTimersSignal::dispatch(std::vector{
                            storedTimer(c.propID, "ChipFollowerTimeConsumer", 30, eng::random().range(0, 90))});
                        break;
                    }
                if (eng::random().chance(0.5)) placeAnywhere("bread_03");
                break;
            }
            case 15: {  // a short-lived generator's life ends
                for (const auto& c : board)
                    if (c.propTypeTextID == "oneshot_01") {
                        signals::AskToProcessCompletedTimersSignal::dispatch(
                            std::vector{storedTimer(c.propID, "GeneratorLifeTimeConsumer", 10, 20)});
                        break;
                    }
                // Supplies a chip for later draws of this kind, as the search above needs one on
                // the board.
                if (eng::random().chance(0.5)) placeAnywhere("oneshot_01");
                break;
            }
            // Reached by 12 and 16, the drawn numbers without a case of their own. Only the clock
            // moves; timers are not completed from here.
            default:  // time passes
                ctx.clock.skip(std::chrono::seconds(eng::random().range(1, 900)));
                break;
        }
    }

    // ---- what must hold

    void checkNoPropInTwoPlaces() {
        // Counts each prop across board, pocket and storehouse together, so one on a cell and also
        // in the pocket gives 2. A failed ASSERT leaves only this helper; the caller has to look
        // at HasFatalFailure to stop.
        std::map<int, int> seen;
        for (const auto& c : gs->getFieldCells("chips")) ++seen[c.propID];
        for (const auto& c : gs->getAllChipsInPocket()) ++seen[c.propID];
        for (const auto& c : gs->getChipsInInventory()) ++seen[c.propID];
        for (const auto& [id, n] : seen) ASSERT_EQ(n, 1) << "prop " << id << " is in " << n << " places";
    }

    // Works from the save outwards: every unsold prop must be found in some place. The locks layer
    // is included because locks are props too and would otherwise be reported as lost.
    void checkNoChipLost() {
        std::set<int> placed;
        for (const auto& c : gs->getFieldCells("chips")) placed.insert(c.propID);
        for (const auto& c : gs->getFieldCells("locks")) placed.insert(c.propID);
        for (const auto& c : gs->getAllChipsInPocket()) placed.insert(c.propID);
        for (const auto& c : gs->getChipsInInventory()) placed.insert(c.propID);
        auto rows = quorbel::qarn::db::DBManager::instance()->sqlManager().query(
            "select p.ID as id, t.textID as type from Prop p join KnownPropType t on t.ID = p.propTypeID "
            "where p.sold = 0");
        int coinsLeft = 0;
        for (const auto& r : rows) {
            const auto type = r.getText("type");
            if (type == "coins_01") ++coinsLeft;
            // Props whose type ends in "TimerProp" are exempt from having a place. The length test
            // comes first because size() - 9 would wrap around for a shorter name.
            if (type.size() >= 9 && type.compare(type.size() - 9, 9, "TimerProp") == 0) continue;
            ASSERT_TRUE(placed.count(r.getInt("id"))) << type << " #" << r.getInt("id") << " is nowhere";
        }
        // With 5 coin chips made and 2 left, 3 payouts are due. This holds only while collecting
        // is the one way a coins_01 disappears and placeAnywhere the one way it appears.
        EXPECT_EQ(coinsMade - coinsLeft, collects) << "resource chips gone without paying, or paid twice";
    }

    // Example: one sale at 7 and two collected chips must give 7 + 5 * 2 = 17 more coins and 4
    // more gems. Meaningful only when all tasks are done, since a payout under way may have
    // reached one side and not the other.
    void checkCurrencies() {
        EXPECT_EQ(gs->coins(), startCoins + expectedCoins + 5 * collects);
        EXPECT_EQ(gs->gems(), startGems + 2 * collects - bubblesBought);
        EXPECT_EQ(gs->energy(), startEnergy - energyDrops);
        EXPECT_GE(gs->energy(), 0);
        EXPECT_GE(gs->gems(), 0);
    }

    std::vector<std::string> journal;
    // Prop IDs of the two generators placed in SetUp. They may stop resolving to a generator, so
    // users look the view up each time.
    int toolbox = 0, hive = 0;
    int startCoins = 0, startGems = 0, startEnergy = 0;
    int bubblesBought = 0;
    // expectedCoins is a net sum of sales minus undos; the others except lastSalePrice are plain
    // counts that grow over the whole test and are not reset between rounds.
    int expectedCoins = 0, lastSalePrice = 0, energyDrops = 0, collects = 0, coinsMade = 0;
};

TEST_F(RandomActions, OverlappingActionsNeverLoseOrDuplicateAChipOrACoin) {
    // Another seed can be tried with QARN_SEED=n; the journal names the actions of a failing round.
    const char* seed = std::getenv("QARN_SEED");
    // Set after SetUp has run, so the seed governs the rounds and not the starting layout.
    ctx.random.seed(seed ? std::strtoull(seed, nullptr, 10) : 20261228);
    int merges = 0;
    auto c = signals::MergeChipResultTutorialSignal::connect([&](const std::string&) { ++merges; });
    for (int round = 0; round < 250; ++round) {
        journal.clear();
        const int actions = eng::random().range(1, 4);
        // No frame runs between these calls, so all actions of the round begin in the same frame.
        for (int i = 0; i < actions; ++i) startOneAction();
        if (eng::random().chance(0.2)) placeAnywhere(eng::random().chance(0.3) ? "coins_01" : "ropes_01");
        // Let everything started this round run out, checking between frames.
        for (int f = 0; f < 400 && eng::scheduler().waitingCount() > 0; ++f) {
            frames(1);
            checkNoPropInTwoPlaces();
            if (HasFatalFailure()) {
                std::string j;
                for (const auto& e : journal) j += e + " ";
                ADD_FAILURE() << "in round " << round << ": " << j;
                return;
            }
        }
        ASSERT_EQ(eng::scheduler().waitingCount(), 0u) << "round " << round;
        EXPECT_FALSE(gs->isActionOpen());
        // These two wait until the round is quiet, because a chip or a payment may rightly be in
        // transit while tasks run.
        checkNoChipLost();
        checkCurrencies();
        // Catches the EXPECT failures as well and stops here: the ledger runs on across rounds, so
        // one mismatch would repeat in every later round and hide the journal that matters.
        if (HasFailure()) {
            std::string j;
            for (const auto& e : journal) j += e + " ";
            ADD_FAILURE() << "after round " << round << ": " << j;
            return;
        }
    }
    EXPECT_EQ(changesOutsideAction, 0);
    // Lower bounds that keep the test from passing on a run in which hardly anything merged or
    // dropped.
    EXPECT_GT(merges, 10);
    EXPECT_GT(energyDrops, 5);
}

}  // namespace
