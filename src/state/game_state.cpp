// The facade's creation, its profile and its units of work.
#include "state/game_state.hpp"

#include <limits>

#include "engine/async/scheduler.hpp"
#include "engine/core/log.hpp"
#include "state/config/records.hpp"
#include "state/db_manager.hpp"
#include "state/db_signals.hpp"
#include "state/game_state_signals.hpp"
#include "state/profile_change_reports.hpp"

namespace quorbel::qarn::db {

using eng::sql::Transaction;

namespace {

/// Profile arithmetic saturates instead of wrapping around at the 32-bit limits.
std::int32_t add(std::int32_t a, std::int32_t b) {
    // The sum is taken in 64 bits, where two 32-bit operands cannot overflow, and only then
    // clamped: 2147483647 + 5 gives 2147483652, which comes back as 2147483647.
    const std::int64_t s = std::int64_t{a} + b;
    if (s > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (s < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(s);
}

// Columns are read by name, so the `SELECT *` in persistedPP does not depend on their order in the
// table.
orm::PlayerProfile profileFrom(const eng::sql::Row& r) {
    orm::PlayerProfile p;
    p.ID = r.getInt("ID");
    p.createdAt = r.getText("createdAt");
    p.updatedAt = r.getText("updatedAt");
    p.totalPlayedSeconds = r.getInt("totalPlayedSeconds");
    p.exp = r.getInt("exp");
    p.expLevel = r.getInt("expLevel");
    p.coins = r.getInt("coins");
    p.artifacts = r.intOr0("artifacts");  // NULL in a migrated file, absent in an old one
    p.energy = r.getInt("energy");
    p.spentEnergy = r.getInt("spentEnergy");
    p.energyCapacity = r.getInt("energyCapacity");
    p.gems = r.getInt("gems");
    return p;
}

}  // namespace

// The default advert gate reads the stored flag at each call, so it follows later changes until
// the app replaces it. The signal callbacks capture `this`, which ties them to this one object.
GameState::GameState() {
    isAdsAllowed = [this] { return getAdsIsUnlocked(); };
    actionStarted_ = signals::GSDBActionStartedSignal::connect([this] { ppAtActionStart_ = pp_; });
    rolledBack_ = signals::GSDBActionRolledBackSignal::connect([this] { onUnitRolledBack(); });
}

GameState::~GameState() = default;

// Looked up afresh on each call instead of being kept, because the save can be swapped while this
// object lives.
DBManager& GameState::manager() {
    auto* m = DBManager::instance();
    if (!m) throw std::logic_error("the save is not open");
    return *m;
}

eng::sql::Connection& GameState::sql() { return manager().sqlManager(); }

// Both flags must be set; either one alone does not count as ready.
bool GameState::isSyncReady() { return DBManager::isInitialised && DBManager::GSDB_IsReady; }

bool GameState::shouldApplyStartConfig() const {
    auto* m = DBManager::instance();
    return m && m->shouldApplyStartConfig;
}

// The row's ID is fixed at 1, so on an existing save `insert or ignore` changes nothing and the
// start values have no effect. In a new save, energy and its capacity both begin at
// userStartEnergy, and the level begins at 1.
std::unique_ptr<GameState> GameState::create(const StartConfig& start) {
    auto* m = DBManager::instance();
    if (!m) throw std::logic_error("the save is not open");
    m->sqlManager().runWith(
        "insert or ignore into PlayerProfile (ID, createdAt, updatedAt, totalPlayedSeconds, exp, expLevel, coins, "
        "artifacts, energy, spentEnergy, energyCapacity, gems) values (1, datetime('now'), datetime('now'), 0, 0, 1, "
        "?, 0, ?, 0, ?, ?)",
        start.userStartCoins, start.userStartEnergy, start.userStartEnergy, start.userStartGems);
    // Reading the row back fills the cache the same way for a new row and for one that was already
    // there.
    auto gs = std::make_unique<GameState>();
    if (auto pp = persistedPP()) gs->pp_ = *pp;
    return gs;
}

// Unlike sql(), this does not throw when no save is open: that case and an empty table both give
// an empty optional.
std::optional<orm::PlayerProfile> GameState::persistedPP() {
    auto* m = DBManager::instance();
    if (!m) return std::nullopt;
    const auto rows = m->sqlManager().query("SELECT * from gsDB.PlayerProfile LIMIT 1;");
    if (rows.empty()) return std::nullopt;
    return profileFrom(rows.front());
}

// The diff holds amounts to add, not new values. The cache changes first; without pushChange the
// change stays in memory until a later push, and popPlayerProfile would discard it.
void GameState::commitChangeToPlayerProfile(const PlayerProfileDiff& diff, bool pushChange, bool dispatchSignal) {
    pp_.coins = add(pp_.coins, diff.coins);
    pp_.artifacts = add(pp_.artifacts, diff.artifacts);
    pp_.energy = add(pp_.energy, diff.energy);
    pp_.energyCapacity = add(pp_.energyCapacity, diff.energyCapacity);
    pp_.gems = add(pp_.gems, diff.gems);
    pp_.exp = add(pp_.exp, diff.exp);
    pp_.expLevel = add(pp_.expLevel, diff.expLevel);
    pp_.totalPlayedSeconds = add(pp_.totalPlayedSeconds, diff.totalPlayedSeconds);
    // Spending 10 arrives as energy -10 and adds 10 to spentEnergy; gains leave it alone. The
    // lowest 32-bit value has no positive counterpart, so it is replaced by the maximum instead of
    // being negated.
    if (diff.energy < 0)
        pp_.spentEnergy = add(pp_.spentEnergy, diff.energy == std::numeric_limits<std::int32_t>::min()
                                                   ? std::numeric_limits<std::int32_t>::max()
                                                   : -diff.energy);
    if (pushChange) push(true, false, dispatchSignal);
    if (diff.GPS_isShouldLogThisChange) reportProfileChange(diff);
    if (diff.energy != 0 || diff.energyCapacity != 0) signals::AskToCheckRestoreEnergySignal::dispatch();
}

void GameState::push(bool pushPP, bool pushQarnField, bool dispatchSignal) {
    {
        // The inner block ends the transaction before the refresh signal goes out, so listeners
        // run after the commit. If the update throws, neither the commit nor the signal happens.
        Transaction tx(sql());
        if (pushPP)
            sql().runWith(
                "update PlayerProfile set createdAt = ?, updatedAt = ?, totalPlayedSeconds = ?, exp = ?, expLevel = ?, "
                "coins = ?, artifacts = ?, energy = ?, spentEnergy = ?, energyCapacity = ?, gems = ? where ID = ?",
                pp_.createdAt, pp_.updatedAt, pp_.totalPlayedSeconds, pp_.exp, pp_.expLevel, pp_.coins, pp_.artifacts,
                pp_.energy, pp_.spentEnergy, pp_.energyCapacity, pp_.gems, pp_.ID);
        tx.commit();
    }
    if ((pushPP || pushQarnField) && dispatchSignal) signals::RefreshGameStateSignal::dispatch(this);
}

void GameState::popPlayerProfile() {
    // Read into a local first: when the row is missing the exception leaves pp_ as it was.
    auto pp = persistedPP();
    if (!pp) throw std::runtime_error("the save has no profile row");
    pp_ = *pp;
    boostedGens_.reset();
    signals::RefreshGameStateSignal::dispatch(this);
}

void GameState::onUnitRolledBack() {
    // The file kept its last commit; memory returns to where the action found it (changes not
    // yet pushed before the action, such as played seconds, stay).
    if (ppAtActionStart_) pp_ = *ppAtActionStart_;
    // Cleared after use, so a second rollback without a new action start cannot bring back an old
    // profile.
    ppAtActionStart_.reset();
    boostedGens_.reset();
    signals::RefreshGameStateSignal::dispatch(this);
}

void GameState::increaseEnergyCapacity(std::int32_t amount, bool maximizeEnergy) {
    PlayerProfileDiff d;
    d.energyCapacity = amount;
    // With capacity 100, energy 80 and amount 20, energy gains 120 - 80 = 40 and ends full at 120.
    // If energy is already above the new capacity, max() gives 0, so nothing is taken away.
    d.energy = maximizeEnergy ? std::max(0, add(pp_.energyCapacity, amount) - pp_.energy) : 0;
    commitChangeToPlayerProfile(d, true, true);
}

void GameState::increaseRealCurrencyPurchaseCount() {
    // The holder joins both writes into one unit. An exception before done() ends the hold without
    // marking success.
    auto action = beginAction();
    setVariableStr(DBVar::NonpayingOfferShowIsPending, "False");
    setDecimal(DBVar::RealCurrencyPurchaseCount, add(getRealCurrencyPurchaseCount(), 1));
    action.done();
}

std::int32_t GameState::getIntByQuery(const std::string& query) { return sql().query(query).scalar().asInt(); }

// SQLite keeps this value per connection, so call it straight after the insert in question; a
// later insert on the same connection replaces it.
std::int32_t GameState::getLastInsertedRowID() { return getIntByQuery("select last_insert_rowid();"); }

UnitOfWork::Holder GameState::beginAction() { return manager().work().hold(); }

bool GameState::isActionOpen() const {
    auto* m = DBManager::instance();
    return m && m->work().isOpen();
}

eng::detail::WaitAwaiter GameState::actionsIdle() { return manager().work().idle(); }

eng::Task<> GameState::yieldOnce() {
    // The number is taken before the wait, as afterwards it would already be the new save's. The
    // manager is then looked up again, because it may be gone: a missing manager and a changed
    // generation both throw.
    const auto generation = manager().generation();
    co_await eng::nextFrame();
    if (!DBManager::instance() || DBManager::instance()->generation() != generation) throw SaveReplacedError();
}

}  // namespace quorbel::qarn::db
