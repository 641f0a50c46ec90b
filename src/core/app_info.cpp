/*
 * Answers questions about the running game from one place. One hub pointer per engine context, set
 * when a hub is enabled, leads to the systems, cameras and game state; the board rules, tasks,
 * tutorial and shown board are looked up in the service registry on each call. Without a hub, many
 * queries answer null, zero or a neutral default, while others throw logic_error, so check which
 * kind a caller relies on. Further down, chips are traced to the generators that yield them, and
 * board positions are converted for the UI camera.
 */
#include "core/app_info.hpp"

#include <stdexcept>

#include "core/active_events.hpp"
#include "core/app_conf.hpp"
#include "core/board_queries.hpp"
#include "core/board_view_queries.hpp"
#include "core/inject_service.hpp"
#include "core/remote_ads_switch.hpp"
#include "core/task_queries.hpp"
#include "core/tutorial_gates.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "state/config/config_store.hpp"
#include "state/config/field.hpp"
#include "state/config/records.hpp"
#include "state/game_state.hpp"

#include <algorithm>

namespace quorbel::qarn {
namespace {

// One per engine context, so a second game in the same process starts unconfigured.
struct Hub {
    // Null until a hub is enabled and again after it is disabled. The hub is not owned here.
    AppConf* conf = nullptr;
};

Hub& hub() { return eng::Context::current().service<Hub>(); }

// Throws instead of answering with a default. It checks only the hub itself; the system and
// configuration pointers inside it may still be null.
AppConf& configured() {
    if (!hub().conf) throw std::logic_error("the configuration hub is not configured yet");
    return *hub().conf;
}

/// The tutorial's answers while the hub is configured and the tutorial is registered.
TutorialGates* tutorialGates() { return hub().conf ? app::InjectService::Get<TutorialGates>() : nullptr; }

}  // namespace

void AppInfo::configure(AppConf* conf) { hub().conf = conf; }
AppConf* AppInfo::conf() { return hub().conf; }

// These accessors read the hub anew on each call and give null both without a hub and when the
// part is not set. Check the result before use, and do not keep it across an unregistration.
eng::Camera* AppInfo::cameraMerge() { return conf() ? conf()->cameraMerge.get() : nullptr; }
eng::Camera* AppInfo::cameraUI() { return conf() ? conf()->cameraUI.get() : nullptr; }
eng::Camera* AppInfo::cameraMeta() { return conf() ? conf()->cameraMeta.get() : nullptr; }
TopPanelMB* AppInfo::topPanelMB() { return conf() ? conf()->topPanelMB.get() : nullptr; }
BottomPanelMB* AppInfo::bottomPanelMB() { return conf() ? conf()->bottomPanelMB.get() : nullptr; }
SoundSystem* AppInfo::soundSystem() { return conf() ? conf()->soundSystem : nullptr; }
mergeSystem::MergeSystem* AppInfo::mergeSystem() { return conf() ? conf()->mergeSystem : nullptr; }
mg::MetaSystem* AppInfo::metaSystem() { return conf() ? conf()->metaSystem : nullptr; }
tutorial::TutorialSystem* AppInfo::tutorialSystem() { return conf() ? conf()->tutorialSystem : nullptr; }
map::BuildingsSystem* AppInfo::buildingsSystem() { return conf() ? conf()->buildingsSystem : nullptr; }
shop::ShopSystem* AppInfo::shopSystem() { return conf() ? conf()->shopSystem : nullptr; }
db::GameState* AppInfo::gameState() { return conf() ? conf()->gs.get() : nullptr; }

// Only a missing hub throws here. The hub's timeSystem is dereferenced unchecked, so it must be
// set before the first call; startConfig below has the same precondition.
TimeSystem& AppInfo::timeSystem() { return *configured().timeSystem; }
SpecialEventsSystem* AppInfo::specialEventsSystem() { return configured().specialEventsSystem; }
const db::StartConfig& AppInfo::startConfig() { return *configured().startConfig; }
const db::RateUsConfig* AppInfo::rateUsConfig() { return configured().rateUsConfig; }

AppInfo::ConfigInfo AppInfo::GetDBConfigInfo() {
    return {configured().dbConfigVersion, configured().dbConfigLinkSource};
}

// Without a game state this is false, so false alone does not prove that energy is below capacity.
// Energy over capacity counts as full too: 120 of 100 gives true.
bool AppInfo::IsEnergyFullyRestored() {
    auto* gs = gameState();
    return gs && gs->energy() >= gs->energyCapacity();
}

std::int32_t AppInfo::GetCurrentEnergy() {
    auto* gs = gameState();
    return gs ? gs->energy() : 0;
}

namespace {

// The board's rules: asked before the hub is configured this fails as the other hub queries do.
BoardQueries* rules() {
    configured();
    return app::InjectService::Get<BoardQueries>();
}
// The rules ask these before a hub exists in their own tests: no hub answers as no progress.
TaskQueries* tasks() { return AppInfo::conf() ? app::InjectService::Get<TaskQueries>() : nullptr; }

/// At least one of its chips lies on the board where the player can take it, or in the storehouse.
bool reachable(const std::string& textID) {
    auto* gs = AppInfo::gameState();
    if (!gs) return false;
    // An accessible chip on the board settles it; the storehouse is searched only when the board
    // has none.
    if (!gs->getAccessableChipsByTextID(textID).empty()) return true;
    for (const auto& stored : gs->getChipsInInventory())
        if (stored.textID == textID) return true;
    return false;
}

}  // namespace

bool AppInfo::IsTaskCompleted(const std::string& taskTextID) {
    auto* t = tasks();
    return t && t->IsTaskCompleted(taskTextID);
}

const db::propSO::Chapter* AppInfo::getCurrentChapterSO() {
    auto* t = tasks();
    return t ? t->CurrentChapter() : nullptr;
}

// The last completed row wins, so the answer follows the order in which the game state lists its
// chapters. A completed row whose chapter the content does not know is skipped, and the one found
// before it stays.
const db::propSO::Chapter* AppInfo::GetLastCompleteChapter() {
    auto* c = conf();
    auto* gs = gameState();
    if (!c || !c->content || !gs) return nullptr;
    const db::propSO::Chapter* last = nullptr;
    for (const auto& row : gs->getAllChapters())
        if (row.isCompleted)
            if (const auto* chapter = c->content->chapters.find(row.textID)) last = chapter;
    return last;
}

// Orders never count, and auto-complete tasks count only on request, in the total as well as in
// the done part. Take one order, one finished auto-complete task and two plain tasks, one of them
// done: the result is 1/2 without the auto-complete task and 2/3 with it.
float AppInfo::GetCurrentChapterProgress(bool withAutoCompleteTasks) {
    const auto* chapter = getCurrentChapterSO();
    if (!chapter || chapter->TasksTextID.empty()) return 0.f;
    int counted = 0, done = 0;
    for (const auto* task : chapter->TasksTextID) {
        if (!task || task->isOrder()) continue;
        if (task->IsAutoComplete() && !withAutoCompleteTasks) continue;
        ++counted;
        done += IsTaskCompleted(task->name);
    }
    // A chapter may hold nothing but skipped tasks; then there is nothing to divide by and
    // progress is 0.
    return counted == 0 ? 0.f : static_cast<float>(done) / static_cast<float>(counted);
}

std::vector<const db::propSO::Task*> AppInfo::getCurrentTasks(TaskType type) {
    auto* t = tasks();
    return t ? t->getCurrentTasks(type) : std::vector<const db::propSO::Task*>{};
}

// Walks the content in order and returns the first storehouse that the game state also holds. The
// class tag has to be tested before the downcast, since the hierarchies may list buildings of
// other classes.
const db::StorehouseBuilding* AppInfo::GetBuiltStorehouse() {
    auto* c = conf();
    auto* gs = gameState();
    if (!c || !c->content || !gs) return nullptr;
    for (const auto& h : c->content->hierarchyBuildings.all())
        for (const auto* b : h->buildings)
            if (b && b->cls == db::BaseBuilding::Class::StorehouseBuilding && gs->getBuildingByTextID(b->name))
                return static_cast<const db::StorehouseBuilding*>(b);
    return nullptr;
}

// A missing or disabled tutorial counts as a completed step, so callers waiting for the step are
// not held up by a tutorial that does not run.
bool AppInfo::GetIsShopTutorialStepCompleted() {
    auto* t = tutorialGates();
    return !t || t->TutorialIsDisabled() || t->GetIsShopStepCompleted();
}

mergeSystem::ChipsAmountModel AppInfo::GetAmountOfChipsForStatic() {
    auto* board = BoardQueries::current();
    if (!board || !gameState()) return {};
    return board->GetAmountOfChipsForStatic();
}

std::optional<std::int32_t> AppInfo::GetAnyActiveTotem() {
    auto* board = BoardQueries::current();
    if (!board || !gameState()) return std::nullopt;
    // Several totems may be active; the first timer in the list is taken. The empty list must be
    // ruled out before front() is called.
    const auto timers = board->GetAnyActiveTotemTimers();
    if (timers.empty()) return std::nullopt;
    return timers.front().propID;
}

bool AppInfo::TutorialIsDisabled() {
    auto* t = tutorialGates();
    return !t || t->TutorialIsDisabled();
}

// Without a tutorial this answers false, while GetNoCapacityTutorialStepIsCompleted answers true.
// Keep the difference in mind when using the two side by side.
bool AppInfo::GetNoEnergyTutorialStepIsCompleted() {
    auto* t = tutorialGates();
    return t && t->GetNoEnergyTutorialStepIsCompleted();
}

bool AppInfo::GetInventoryTutorialIsActive() {
    auto* t = tutorialGates();
    return t && t->GetInventoryTutorialIsActive();
}

// TutorialIsDisabled is also true when there are no gates, so to the right of the &&
// tutorialGates() is not null. The order of the two operands matters, here and in the other
// queries built the same way.
bool AppInfo::getIsMarkedElementInteractionBlocked(const std::string& id) {
    return !TutorialIsDisabled() && tutorialGates()->GetIsMarkedElementInteractionBlocked(id);
}

bool AppInfo::getIsMarkedElementHighlightEnabled(const std::string& id) {
    return !TutorialIsDisabled() && tutorialGates()->GetIsMarkedElementHighlightEnabled(id);
}

bool AppInfo::GetIsCameraMoveAndZoomBlockedByTutorial() {
    return !TutorialIsDisabled() && tutorialGates()->ZoomAndCameraMoveBlockedByTutorial();
}

bool AppInfo::GetIdolTutorialIsActive() {
    auto* t = tutorialGates();
    return t && t->GetIdolTutorialIsActive();
}

bool AppInfo::getIsMergeAllowedByTutorial(const db::orm::FieldCellView& fcv) {
    return TutorialIsDisabled() || tutorialGates()->GetIsMergeAllowedByTutorial(fcv);
}

// Without a tutorial, queries about blocking answer false and those about permission answer true,
// so its absence leaves the player free to act.
bool AppInfo::getChipInteractionBlockedByTutorial(const db::orm::FieldCellView& fcv, bool isTap) {
    auto* t = tutorialGates();
    return t && t->GetIsInteractionBlockedByTutorial(&fcv, isTap);
}

bool AppInfo::getChipTapAllowedByTutorial(const db::orm::FieldCellView& fcv) {
    auto* t = tutorialGates();
    return !t || t->GetChipInfoTapAllowedByTutorial(fcv);
}

bool AppInfo::getIsMergeHintBlockedByTutorial() {
    auto* t = tutorialGates();
    return t && t->GetIsMergeHintBlockedByTutorial();
}

bool AppInfo::GetIsInfoBlockBlockedByTutorial(const std::string& chipType, bool isLockedByBubble) {
    auto* t = tutorialGates();
    return t && t->GetIsInfoBlockBlockedByTutorial(&chipType, isLockedByBubble);
}

bool AppInfo::GetIsShopScrollBockedByTutorial() {
    auto* t = tutorialGates();
    return t && t->GetIsShopScrollBockedByTutorial();
}

bool AppInfo::GetIsSpeedUpGeneratorTutorialStepCompleted() {
    auto* t = tutorialGates();
    return !t || t->GetIsSpeedUpGeneratorStepCompleted();
}

bool AppInfo::GetIsSpeedUpChestTutorialStepCompleted() {
    auto* t = tutorialGates();
    return !t || t->GetIsSpeedUpChestTutorialStepCompleted();
}

bool AppInfo::GetIsUnlockBubbleTutorialStepCompleted() {
    auto* t = tutorialGates();
    return !t || t->GetIsUnlockBubbleTutorialStepCompleted();
}

bool AppInfo::GetNoCapacityTutorialStepIsCompleted() {
    auto* t = tutorialGates();
    return !t || t->GetNoCapacityTutorialStepIsCompleted();
}

bool AppInfo::GetChestTutorialIsActive() {
    auto* t = tutorialGates();
    return t && t->GetChestTutorialIsActive();
}

void AppInfo::RegisterMergeTutorialAnimationsController(tutorial::BoardFingerHints* controller,
                                                        std::weak_ptr<void> lifetime) {
    // A registration made while no tutorial is available is not kept for later; the controller
    // would have to register again.
    if (auto* t = tutorialGates()) t->RegisterMergeTutorialAnimationsController(controller, std::move(lifetime));
}

void AppInfo::AddMarkedUIElementToList(tutorial::MarkedElement& element, std::weak_ptr<void> lifetime) {
    // With the tutorial switched off nothing is marked, so nothing waits on a mark.
    if (TutorialIsDisabled()) return;
    // The element goes in by reference with a weak lifetime, so marking it does not keep it alive.
    tutorialGates()->AddMarkedUIElementToList(element, std::move(lifetime));
}

std::vector<std::string> AppInfo::GetActiveTutorialStepConfigs() {
    auto* t = tutorialGates();
    return t ? t->activeStepIds() : std::vector<std::string>{};
}

bool AppInfo::IsAdsAllowed() {
    auto* gs = gameState();
    // The remote switch reads its default variant "a" until the remote configuration arrived.
    auto* remote = conf() ? app::InjectService::Get<RemoteAdsSwitch>() : nullptr;
    // Both conditions must hold: a variant other than "a" turns adverts off even when the save has
    // unlocked them, while a missing switch blocks nothing and leaves the decision to the save.
    if (remote && remote->GetAdsSwitcherABTestVariant() != "a") return false;
    // A fresh save has no unlock yet: adverts wait until the tutorial or the shop writes "True".
    return gs && gs->getAdsIsUnlocked();
}

bool AppInfo::IsGeneratorBoosted(std::int32_t propID) {
    auto* gs = gameState();
    return gs && gs->getGenBoostedAdsCount(propID) > 0;
}

bool AppInfo::IsAnyRealCurrencyPurchaseMade() {
    auto* gs = gameState();
    return gs && gs->getRealCurrencyPurchaseCount() > 0;
}

bool AppInfo::GetFirstTimeOrderIsCompleted() {
    auto* gs = gameState();
    return gs && gs->getTimeOrdersCompletedCount() > 0;
}

const db::Chip* AppInfo::getChipConfig(const std::string& textID) { return rules()->getChipByTextID(textID); }
const db::Hierarchy* AppInfo::getHierarchyByChipTextId(const std::string& textID) {
    return rules()->getHierarchyByChipTextId(textID);
}
// Goes by the chip's address through the hub, whereas getHierarchyByChipTextId asks the board
// rules by text id. Pass a chip record of the content here, not a copy.
const db::Hierarchy* AppInfo::getChipHierarchy(const db::Chip* chip) { return configured().getChipHierarchy(chip); }
bool AppInfo::isChip(const std::string& textID) { return rules()->isChip(textID); }
bool AppInfo::GetIsResourceChip(const std::string& textID) { return rules()->isResource(textID); }
bool AppInfo::isChipKnownToPlayer(const std::string& textID) {
    auto* gs = gameState();
    return gs && gs->isChipKnownToPlayer(textID);
}

bool AppInfo::isChipRequiredForTask(const std::string& textID) {
    auto* t = tasks();
    return t && t->isChipRequiredForTask(textID);
}

// One matching target in any current time order is enough. Without task queries the list is empty
// and the answer is false.
bool AppInfo::isChipRequiredForTimeOrder(const std::string& textID) {
    for (const auto* order : getCurrentTasks(TaskType::TimeOrder))
        for (const auto& target : order->collectTargets)
            if (target.chipTextID == textID) return true;
    return false;
}

bool AppInfo::getIsAbleToCompleteTask(const db::propSO::Task& task) {
    auto* gs = gameState();
    if (!gs) return false;
    // A task that is not an order needs only coins, and the exact price is enough: 50 coins cover
    // a cost of 50.
    if (!task.isOrder()) return gs->coins() >= task.costCoins;
    bool able = true;
    // Each target is checked by itself against the accessible chips. Chips in the storehouse do
    // not count here, although reachable accepts them. A target of 3 with 2 accessible chips gives
    // false, and an order without targets gives true.
    for (const auto& target : task.collectTargets)
        if (static_cast<std::int32_t>(gs->getAccessableChipsByTextID(target.chipTextID).size()) < target.amount)
            able = false;
    return able;
}

bool AppInfo::isUnlockedChip(const std::string& textID) { return rules()->isUnlockedChip(textID); }

// Matches by propID, so the answer is about this one chip on the board; isUnlockedChip receives
// only a text id and cannot tell two equal chips apart.
bool AppInfo::isParticularUnlockedChip(const db::orm::FieldCellView& fcv) {
    for (const auto& c : rules()->GetFullyUnlockedChips())
        if (c.propID == fcv.propID) return true;
    return false;
}

bool AppInfo::isParticularHalflockedChip(const db::orm::FieldCellView& fcv) {
    for (const auto& c : rules()->GetHalfLockedChips())
        if (c.propID == fcv.propID) return true;
    return false;
}

// Follows the sources backwards, nearest first: for a chip made by generator A, which in turn
// comes from generator B, the list is A, B. The limit of three steps also ends the walk when two
// generators lead to each other; the same id can then appear twice.
std::vector<std::string> AppInfo::GetWhereToFindIDList(const std::string& textID) {
    std::vector<std::string> chain;
    std::string current = textID;
    for (int i = 0; i < 3; ++i) {
        const auto* g = TryGetWhereToFindInGenerators(current);
        if (!g) break;
        chain.push_back(g->name);
        current = g->name;
    }
    return chain;
}

// Suggests one generator for the chip's whole hierarchy, whatever the level of the chip asked for.
// Generators whose cycle yields the hierarchy's first chip come first; only if there are none are
// those considered whose follower chip belongs to the hierarchy. Null when neither search finds
// any.
const db::Chip* AppInfo::TryGetWhereToFindInGenerators(const std::string& textID) {
    const auto* h = getHierarchyByChipTextId(textID);
    if (!h || h->chips.empty()) {
        eng::logInfo("where to find: '{}' belongs to no hierarchy with chips", textID);
        return nullptr;
    }
    const auto* first = h->chips.front();
    std::vector<const db::Chip*> candidates;
    // GetGeneratorHierarchy returns just one hierarchy, so the candidates of this pass share it.
    // It matches the chip by name, but the filter below compares addresses, so a cycle has to list
    // this very record.
    if (const auto* gh = GetGeneratorHierarchy(first->name))
        for (const auto* g : gh->generators)
            if (g->cycle && std::find(g->cycle->chips.begin(), g->cycle->chips.end(), first) != g->cycle->chips.end())
                if (const auto* c = getChipConfig(g->name)) candidates.push_back(c);
    if (candidates.empty())
        for (const auto* other : rules()->chipHierarhies())
            for (const auto* g : other->generators)
                if (g->chipFollower && std::any_of(h->chips.begin(), h->chips.end(),
                                                   [&](const db::Chip* c) { return c->name == g->chipFollower->name; }))
                    if (const auto* c = getChipConfig(g->name)) candidates.push_back(c);
    if (candidates.empty()) return nullptr;
    // Highest level first, ties in list order.
    const db::Chip* best = nullptr;
    // Only generators the player can reach compete: with levels 3, 6 and 5, where 6 is out of
    // reach, the one of level 5 wins.
    for (const auto* c : candidates)
        if (reachable(c->name) && (!best || c->level > best->level)) best = c;
    if (best) return best;
    // With no candidate in reach the first one is still returned, so the caller can name a
    // generator the player has yet to get.
    return candidates.front();
}

// The first hierarchy in the rules' order wins, even if later ones also have a generator for the
// chip. The chip is matched by name here.
const db::Hierarchy* AppInfo::GetGeneratorHierarchy(const std::string& textID) {
    for (const auto* h : rules()->chipHierarhies())
        for (const auto* g : h->generators) {
            // Boxes do not count as a source, and a generator without a cycle has no chips to
            // search.
            if (g->isBox() || !g->cycle) continue;
            for (const auto* c : g->cycle->chips)
                if (c && c->name == textID) return h;
        }
    return nullptr;
}

// Gives at most one suggestion for each chip hierarchy in the building's cycle: first the cycle is
// reduced to one chip per hierarchy, then each of those is turned into a generator chip the player
// could use.
std::vector<const db::Chip*> AppInfo::GetBuildingMayContainIDList(const db::EnergyBuilding& building) {
    std::vector<const db::Chip*> result;
    if (!building.cycle) return result;
    std::vector<const db::Chip*> firsts;
    std::vector<const db::Hierarchy*> seen;
    for (const auto* c : building.cycle->chips) {
        const auto* h = getChipHierarchy(c);
        // Keeps the first chip of each hierarchy: a cycle of A1, A2, B1 leaves A1 and B1. Chips
        // without a hierarchy share the null entry, so only the first of them stays.
        if (std::find(seen.begin(), seen.end(), h) != seen.end()) continue;
        seen.push_back(h);
        firsts.push_back(c);
    }
    for (const auto* c : firsts) {
        // A resource chip is suggested itself and ends the search: suggestions found before it
        // stay in the result, and the chips after it are not looked at.
        if (GetIsResourceChip(c->name)) {
            result.push_back(c);
            return result;
        }
        const auto* h = getHierarchyByChipTextId(c->name);
        if (!h || h->generators.empty()) {
            eng::logInfo("building {}: '{}' has no generators to suggest", building.name, c->name);
            continue;
        }
        // Sorts a copy, because the order in the content must not change and is needed again
        // below. Names run in descending text order, so the reachable generator with the greatest
        // name is chosen.
        auto gens = h->generators;
        std::sort(gens.begin(), gens.end(), [](auto* a, auto* b) { return a->name > b->name; });
        const db::Chip* chosen = nullptr;
        for (const auto* g : gens)
            if (reachable(g->name)) {
                chosen = getChipConfig(g->name);
                break;
            }
        // When none is reachable, the fallback is the first generator in content order, not in the
        // sorted copy. A generator without a chip record adds nothing.
        if (!chosen) chosen = getChipConfig(h->generators.front()->name);
        if (chosen) result.push_back(chosen);
    }
    return result;
}

std::string AppInfo::GetActiveEventsListString() {
    configured();  // asked before the hub is configured, this fails as the other hub queries do
    auto* events = app::InjectService::Get<ActiveEvents>();
    const auto current = events ? events->currentEventTextIDs() : std::vector<std::string>{};
    if (current.empty()) return "none";
    std::string out;
    // The separator follows every id, the last one included: events x and y give "x, y, ". Code
    // that splits the text must expect the empty tail.
    for (const auto& textID : current) out += textID + ", ";
    return out;
}

// Goes from the board camera's world to the screen and from there into the UI camera's world, so
// the result is a UI world position with z 0, not pixels. The z passed in is ignored. If either
// camera is missing, the position comes back unchanged, still in board coordinates.
glm::vec3 AppInfo::GetChipOnFieldScreenPosition(glm::vec3 worldPos) {
    auto* board = cameraMerge();
    auto* ui = cameraUI();
    if (!board || !ui) return worldPos;
    const auto screen = board->worldToScreen({worldPos.x, worldPos.y});
    const auto p = ui->screenToWorld(screen);
    return {p.x, p.y, 0};
}

namespace {
// The shown board, registered from its enable to its disable, while the rules live.
BoardViewQueries* boardView() {
    return BoardQueries::current() ? app::InjectService::Get<BoardViewQueries>() : nullptr;
}
}  // namespace

glm::vec3 AppInfo::GetFCVScreenPositionByPropID(std::int32_t propID, glm::vec3 tileOffset) {
    auto* gs = gameState();
    auto* board = boardView();
    const auto cell = gs ? gs->getFieldCellViewByPropID(propID) : std::nullopt;
    // The zero vector means that the cell or the shown board was not found; it looks the same as a
    // real position at the origin.
    if (!cell || !board) return glm::vec3(0.0f);
    const auto w = board->getChipTileWorldPos(cell->tilePos());
    // The tile offset is in board world units, so it has to be added before the position is
    // converted.
    return GetFCVOnFieldScreenPosition({w.x + tileOffset.x, w.y + tileOffset.y, 0});
}

glm::vec2 AppInfo::GetFCVWorldPosition(glm::ivec3 tilePos) {
    auto* board = boardView();
    if (!board) return glm::vec2(0.0f);
    const auto w = board->getChipTileWorldPos(tilePos);
    // Shifts the point from the position the board reports for the tile: (3, 2) becomes (3.5,
    // 3.1).
    return {w.x + 0.5f, w.y + 1.1f};
}

// An unknown propID and a board that is not shown both end in the zero vector, the second through
// GetFCVWorldPosition.
glm::vec2 AppInfo::GetFCVWorldPositionByPropID(std::int32_t propID) {
    auto* gs = gameState();
    const auto cell = gs ? gs->getFieldCellViewByPropID(propID) : std::nullopt;
    if (!cell) return glm::vec2(0.0f);
    return GetFCVWorldPosition(cell->tilePos());
}

std::string VirtualResources::getName(Currency currency) {
    switch (currency) {
        case Currency::GEMS:
            return GEMS_NAME;
        case Currency::COINS:
            return COINS_NAME;
    }
    // Reached only by a value outside the enumerators handled above, such as one cast from an
    // integer.
    return "UNDEFINED";
}

}  // namespace quorbel::qarn
