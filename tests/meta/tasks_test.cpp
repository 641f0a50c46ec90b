#include <algorithm>
#include <any>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/preferences.hpp"
#include "meta_fixture.hpp"
#include "state/game_state_signals.hpp"

namespace {

namespace signals = quorbel::qarn::signals;
namespace mg = quorbel::qarn::mg;
using TaskType = mg::TasksSystem::TaskType;

class Tasks : public test::MetaTest {};

TEST_F(Tasks, BuyingTheStartTaskOpensOrdersUpToTheCapAndTheChapterAdvances) {
    EXPECT_EQ(currentNames(TaskType::Task), std::vector<std::string>{"task_a"});
    EXPECT_TRUE(currentNames(TaskType::Order).empty());
    ASSERT_TRUE(gs->getChapter("chapter1"));
    const int coins = gs->coins(), gems = gs->gems();
    complete("task_a");
    EXPECT_EQ(gs->coins(), coins - 20);
    EXPECT_EQ(gs->gems(), gems + 3);
    EXPECT_EQ(currentNames(TaskType::Task), std::vector<std::string>{"task_b"});
    // The cap is two: the third order waits for a hand-in.
    EXPECT_EQ(currentNames(TaskType::Order), (std::vector<std::string>{"order_0001", "order_0002"}));
    for (const auto* o : tasks().GetCurrentTasks(TaskType::Order)) {
        const auto who = tasks().GetOrderCharacter(o->name);
        ASSERT_TRUE(who);
        EXPECT_TRUE(*who == "taskgiver_tavi" || *who == "taskgiver_bo");
    }
    EXPECT_NE(*tasks().GetOrderCharacter("order_0001"), *tasks().GetOrderCharacter("order_0002"));
}

TEST_F(Tasks, AnOpenRowWithoutItsGiverGetsOneBackAtLoadWhateverItsKind) {
    complete("task_a");
    // An older save kept no givers: the open story task, an open order and the bought start task.
    for (const auto* name : {"task_b", "order_0001", "task_a"}) {
        auto row = *gs->getTask(name);
        row.characterTextID.reset();
        gs->updateTask(row);
    }
    // Another build kept an empty name where it had none to give.
    auto blank = *gs->getTask("order_0002");
    blank.characterTextID = "";
    gs->updateTask(blank);
    meta.reset();
    bootMeta(false);
    // A story task has no set of customers: its own giver stands in, logged as such.
    EXPECT_EQ(gs->getTask("task_b")->characterTextID, std::optional<std::string>(""));
    const auto order = gs->getTask("order_0001")->characterTextID;
    ASSERT_TRUE(order);
    EXPECT_TRUE(*order == "taskgiver_tavi" || *order == "taskgiver_bo");
    EXPECT_EQ(tasks().GetOrderCharacter("order_0001"), order);
    const auto blankGiver = gs->getTask("order_0002")->characterTextID;
    ASSERT_TRUE(blankGiver);
    EXPECT_TRUE(*blankGiver == "taskgiver_tavi" || *blankGiver == "taskgiver_bo") << "an empty giver counts as none";
    EXPECT_FALSE(gs->getTask("task_a")->characterTextID);  // done rows keep what they had
}

TEST_F(Tasks, AStartTaskRowGetsItsOwnGiverAtTheNextLoad) {
    ASSERT_FALSE(gs->getTask("task_a")->characterTextID);
    meta.reset();
    bootMeta(false);
    EXPECT_EQ(gs->getTask("task_a")->characterTextID, std::optional<std::string>("tavi"));
}

TEST_F(Tasks, AnOrderTakesItsChipsAndPaysOnceHoweverOftenItIsTapped) {
    complete("task_a");
    put("ropes_02", 0, 0);
    put("ropes_02", 1, 0);
    lock("sand_01", 1, 0);
    EXPECT_TRUE(tasks().IsAbleToComplete(*task("order_0001")));
    std::vector<quorbel::qarn::signals::gamestate::VisualisationInfo> flights;
    auto heard = signals::RequestOrderCompleteVisualisationSignal::connect(
        [&](const auto& list) { flights.insert(flights.end(), list.begin(), list.end()); });
    const int coins = gs->coins(), artifacts = gs->artifacts();
    for (int tap = 0; tap < 3; ++tap) complete("order_0001");
    EXPECT_EQ(gs->coins(), coins + 10);
    EXPECT_EQ(gs->artifacts(), artifacts + 1);
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0].tilePos, glm::ivec3(0, 0, 0));
    EXPECT_EQ(typeAt(1, 0), "ropes_02");  // the locked one stays
    EXPECT_EQ(tasks().completedOrdersCount(), 1);
    EXPECT_EQ(currentNames(TaskType::Order), (std::vector<std::string>{"order_0002", "order_0003"}));
    // A story task bought twice is charged once too.
    giveCoins(150);
    complete("task_b");
    complete("task_b");
    EXPECT_EQ(gs->coins(), 50);
}

TEST_F(Tasks, AnOrderTargetAskingForNoChipIsMet) {
    complete("task_a");
    auto order = *task("order_0001");
    ASSERT_FALSE(order.collectTargets.empty());
    EXPECT_FALSE(tasks().IsAbleToComplete(order)) << "the board holds none of its chips";
    for (auto& target : order.collectTargets) target.amount = 0;
    EXPECT_TRUE(tasks().IsAbleToComplete(order));
}

TEST_F(Tasks, ATaskTheContentNoLongerHasIsLoggedAndSkippedAndTheRestPlaysOn) {
    gs->insertTask({"task_gone", true, false, std::nullopt});
    std::vector<std::string> errors;
    eng::LogSink sink([&](eng::LogLevel, std::string_view line) { errors.emplace_back(line); }, eng::LogLevel::Error);
    meta.reset();
    bootMeta(false);
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                            [](const std::string& l) { return l.find("task_gone") != std::string::npos; }));
    EXPECT_EQ(currentNames(TaskType::Task), std::vector<std::string>{"task_a"});
    EXPECT_FALSE(tasks().GetTaskORM("task_gone"));
    complete("task_a");
    EXPECT_EQ(currentNames(TaskType::Task), std::vector<std::string>{"task_b"});
}

TEST_F(Tasks, AChapterPaysItsEnergyAndChipsOnceWhenItsLastTaskIsDoneAndOpensTheNext) {
    giveCoins(500);
    complete("task_a");
    const int energy = gs->energy();
    std::vector<std::string> pocketed;
    auto heard = signals::AskToPutInPocketNewChipWithTextIDSignal::connect(
        [&](const std::string& chip, bool) { pocketed.push_back(chip); });
    complete("task_b");
    EXPECT_TRUE(gs->getChapter("chapter1")->isCompleted);
    EXPECT_EQ(gs->energy(), energy + 50);
    EXPECT_EQ(pocketed, (std::vector<std::string>{"ropes_02", "sand_01"}));
    ASSERT_TRUE(gs->getChapter("chapter2"));
    EXPECT_TRUE(gs->getChapter("chapter2")->isAvailable);
    meta->chaptersSystem().CompleteChapter(*store->chapters.find("chapter1"));
    signals::TryToCompleteChapterSignal::dispatch();
    EXPECT_EQ(gs->energy(), energy + 50);
    EXPECT_EQ(pocketed.size(), 2u);
}

TEST_F(Tasks, NoOrderLeftAndNoTaskAffordableTopsTheCoinsUpToTheCheapestWayOn) {
    complete("task_a");
    giveCoins(0);
    // Hand in the open orders with nothing on the board: they still pay, and the last one
    // leaves the player short of task_b's price, so the grant makes up the rest.
    put("ropes_02", 0, 0);
    put("ropes_01", 1, 0);
    put("bread_02", 2, 0);
    put("wood_01", 3, 0);
    complete("order_0001");
    complete("order_0002");
    complete("order_0003");
    EXPECT_TRUE(currentNames(TaskType::Order).empty());
    EXPECT_EQ(gs->coins(), 100);
}

TEST_F(Tasks, AQuitWhileTheStoryIsShownLeavesASaveThatStillProgresses) {
    giveCoins(500);
    // A view holds the end dialogue of task_a when the game is closed.
    mg::MetaActionLease held;
    auto take = signals::MetaActionStart::connect([&](const mg::MetaActionType& t, const std::any&) {
        if (t == mg::MetaActionType::SHOW_DIALOG) held = mg::MetaActionsSystem::TakeCurrentAction(t);
    });
    complete("task_a");
    ASSERT_TRUE(held.holds());
    EXPECT_TRUE(queue().touchesLocked());
    // The game closes: the queue goes with it, and the view's lease outlives it harmlessly.
    take = {};
    meta.reset();
    held.finish();
    // The completion was stored but its unlock walk never ran (as after a quit mid-routine).
    gs->deleteTask({"task_b", true, false, std::nullopt});
    for (const auto* name : {"order_0001", "order_0002"}) gs->deleteTask({name, true, false, std::nullopt});
    bootMeta(false);
    EXPECT_FALSE(queue().touchesLocked());
    EXPECT_TRUE(mg::MetaActionsSystem::isQueueEmpty());
    EXPECT_EQ(currentNames(TaskType::Task), std::vector<std::string>{"task_b"});
    EXPECT_EQ(currentNames(TaskType::Order).size(), 2u);
    complete("task_b");
    EXPECT_TRUE(gs->getChapter("chapter1")->isCompleted);
}

}  // namespace

namespace {

TEST_F(Tasks, AfterTheSaveIsReplacedTheBarAndListsShowTheNewSavesTasks) {
    complete("task_a");
    ASSERT_EQ(currentNames(TaskType::Order).size(), 2u);
    // Another save arrives in place of this one: it has only its start task.
    for (const auto& row : gs->getAllTasks()) gs->deleteTask(row);
    gs->insertTask({"task_a", true, false, std::nullopt});
    signals::GameStateReinitializedSignal::dispatch();
    EXPECT_EQ(currentNames(TaskType::Task), std::vector<std::string>{"task_a"});
    EXPECT_TRUE(currentNames(TaskType::Order).empty());
    EXPECT_FALSE(tasks().IsTaskCompleted("task_a"));
    EXPECT_FALSE(queue().touchesLocked());
}

}  // namespace

TEST_F(Tasks, TheDeveloperJumpCompletesEverythingBeforeTheTaskAndOpensItsChapter) {
    complete("task_a");
    run(meta->GoToTaskForCheats("task_c"));
    EXPECT_TRUE(tasks().IsTaskCompleted("task_a"));
    EXPECT_TRUE(tasks().IsTaskCompleted("task_b"));
    EXPECT_EQ(currentNames(TaskType::Task), std::vector<std::string>{"task_c"});
    ASSERT_TRUE(meta->chaptersSystem().CurrentChapter());
    EXPECT_EQ(meta->chaptersSystem().CurrentChapter()->name, "chapter2");
    EXPECT_TRUE(gs->getChapter("chapter1")->isCompleted);
    EXPECT_FALSE(quorbel::qarn::mg::MetaSystem::IsInitProgress());
}

TEST_F(Tasks, TheRateUsOfferFollowsItsTaskOnlyUntilThePlayerHasRated) {
    std::vector<MetaActionType> queued;
    auto heard = signals::MetaActionStart::connect([&](const MetaActionType& t, const std::any&) {
        if (t == MetaActionType::SHOW_RATE_US_POPUP) queued.push_back(t);
    });
    eng::preferences().setInt("RateUsWasShown", 1);
    complete("task_a");
    EXPECT_TRUE(queued.empty());

    meta.reset();
    gs->deleteTask(*gs->getTask("task_a"));
    eng::preferences().setInt("RateUsWasShown", 0);
    bootMeta(true);
    giveCoins(100);
    complete("task_a");
    EXPECT_EQ(queued.size(), 1u);
}

TEST_F(Tasks, ABoughtStoryTaskOpensWhatFollowsOnlyOnceTheCameraHasLingered) {
    std::vector<MetaActionType> queued;
    auto heard = signals::MetaActionToQueue::connect(
        [&](const MetaActionType& type, const std::any&) { queued.push_back(type); });
    auto has = [&](MetaActionType type) { return std::count(queued.begin(), queued.end(), type); };
    signals::CompleteTaskSignal::dispatch(task("task_a"));
    // Paid and stored at once, its closing dialogue queued; the camera lingers and nothing opens yet.
    EXPECT_TRUE(tasks().IsTaskCompleted("task_a"));
    EXPECT_TRUE(currentNames(TaskType::Task).empty());
    EXPECT_EQ(has(MetaActionType::SHOW_DIALOG), 1);
    EXPECT_EQ(has(MetaActionType::MOVE_CAMERA_TO_TASK), 0);
    frames(20);
    EXPECT_TRUE(currentNames(TaskType::Task).empty());
    frames(20);
    EXPECT_EQ(currentNames(TaskType::Task), std::vector<std::string>{"task_b"});
    EXPECT_EQ(has(MetaActionType::MOVE_CAMERA_TO_TASK), 1);
    // A quit inside the wait: the next start opens the successors all the same.
    signals::CompleteTaskSignal::dispatch(task("task_b"));
    meta.reset();
    bootMeta(false);
    EXPECT_EQ(currentNames(TaskType::Task), std::vector<std::string>{"task_c"});
}

// A quit in the moment between buying a task and the opening of the next: the next start opens it
// as the walk would have, with its opening dialogue queued and its marker put up with its show.
TEST_F(Tasks, ATaskOpenedOnlyAtTheNextStartStillTellsItsOpeningDialogue) {
    giveCoins(500);
    complete("task_a");
    ASSERT_EQ(currentNames(TaskType::Task), std::vector<std::string>{"task_b"});
    signals::CompleteTaskSignal::dispatch(task("task_b"));
    meta.reset();
    std::vector<std::string> dialogues;
    auto heard = signals::MetaActionToQueue::connect([&](const MetaActionType& type, const std::any& data) {
        if (type == MetaActionType::SHOW_DIALOG) dialogues.push_back(std::any_cast<std::string>(data));
    });
    std::vector<std::pair<std::string, bool>> markers;
    auto inserted = signals::InsertTaskSignal::connect(
        [&](const quorbel::qarn::db::propSO::Task* t, bool animated) { markers.emplace_back(t->name, animated); });
    bootMeta(false);
    EXPECT_EQ(currentNames(TaskType::Task), std::vector<std::string>{"task_c"});
    EXPECT_EQ(dialogues, std::vector<std::string>{"dialog_c"});
    EXPECT_NE(std::find(markers.begin(), markers.end(), std::pair<std::string, bool>{"task_c", true}), markers.end());
    // A plain restart after that tells nothing again.
    meta.reset();
    dialogues.clear();
    bootMeta(false);
    EXPECT_TRUE(dialogues.empty());
}

namespace {

// The sorted lists put what the board can hand in now first; tasks alike keep the order in which
// they came.
TEST_F(Tasks, TheSortedListPutsTheOrdersTheBoardCanHandInFirstAndKeepsTheRestInTurn) {
    complete("task_a");
    const std::vector<std::string> asCame{"order_0001", "order_0002"};
    ASSERT_EQ(currentNames(TaskType::Order), asCame);
    auto sorted = [this] {
        std::vector<std::string> names;
        for (const auto* t : tasks().GetCurrentOrdersWithSorting()) names.push_back(t->name);
        return names;
    };
    EXPECT_EQ(sorted(), asCame) << "neither can be handed in";
    put("ropes_01", 0, 0);
    put("bread_02", 1, 0);
    tasks().ForgetChipCounts();
    EXPECT_TRUE(tasks().CompareTasks(*task("order_0002"), *task("order_0001")));
    EXPECT_FALSE(tasks().CompareTasks(*task("order_0001"), *task("order_0002")));
    EXPECT_EQ(sorted(), (std::vector<std::string>{"order_0002", "order_0001"}));
    put("ropes_02", 2, 0);
    tasks().ForgetChipCounts();
    EXPECT_FALSE(tasks().CompareTasks(*task("order_0002"), *task("order_0001"))) << "both ready: alike";
    EXPECT_EQ(sorted(), (std::vector<std::string>{"order_0002", "order_0001"})) << "alike keep their turn";
}

// The debugging dumps of names and rows: one error line each, every name closed by four blanks.
TEST_F(Tasks, TheListDumpsWriteOneErrorLineOfNames) {
    complete("task_a");
    std::vector<std::pair<eng::LogLevel, std::string>> lines;
    {
        eng::LogSink sink([&](eng::LogLevel level, std::string_view text) { lines.emplace_back(level, text); },
                          eng::LogLevel::Debug);
        mg::TasksSystem::PrintStringsList("current: ", {"order_0001", "order_0002"});
        mg::TasksSystem::PrintTasksORMList("rows: ", {*gs->getTask("task_a"), *gs->getTask("task_b")});
        mg::TasksSystem::PrintStringsList("none: ", {});
    }
    using L = eng::LogLevel;
    EXPECT_EQ(lines, (std::vector<std::pair<L, std::string>>{{L::Error, "current: order_0001    order_0002    "},
                                                             {L::Error, "rows: task_a    task_b    "},
                                                             {L::Error, "none: "}}));
}

}  // namespace

namespace {

// A fresh save without an automatic first task: the first chapter opens, the camera goes to the
// start task's place and its marker comes with its show.
TEST_F(Tasks, TheFirstLaunchOpensTheFirstChapterAndShowsTheStartTaskWithItsCamera) {
    meta.reset();
    for (const auto& chapter : gs->getAllChapters()) gs->deleteChapter(chapter);
    for (const auto& row : gs->getAllTasks()) gs->deleteTask(row);
    int chapterOpened = 0;
    std::vector<std::string> camera;
    std::vector<std::pair<std::string, bool>> markers;
    auto a = signals::UnlockFirstChapterSignal::connect([&] { ++chapterOpened; });
    auto b = signals::MapCameraToElementSignal::connect([&](const std::string& name) { camera.push_back(name); });
    auto c = signals::InsertTaskSignal::connect(
        [&](const quorbel::qarn::db::propSO::Task* t, bool animated) { markers.emplace_back(t->name, animated); });
    bootMeta(true);
    EXPECT_GE(chapterOpened, 1);
    EXPECT_EQ(camera, std::vector<std::string>{"task_a"});
    EXPECT_EQ(markers, (std::vector<std::pair<std::string, bool>>{{"task_a", true}}));
}

// The flash sale looks a few orders ahead: the open ones, then the next incomplete ones in the
// content's order. A time order never opens through the unlock walk, whatever its prerequisites.
TEST_F(Tasks, TheOrdersAheadFollowTheOpenOnesAndTimeOrdersWaitForTheirCycle) {
    complete("task_a");
    auto names = [](const std::vector<const quorbel::qarn::db::propSO::Task*>& list) {
        std::vector<std::string> out;
        for (const auto* t : list) out.push_back(t->name);
        return out;
    };
    const std::vector<std::string> all{"order_0001", "order_0002", "order_0003"};
    EXPECT_EQ(names(tasks().GetActiveAndFollowingOrdersList(3)), all);
    EXPECT_EQ(names(tasks().GetActiveAndFollowingOrdersList(2)), all) << "already past the depth: every one";
    EXPECT_FALSE(gs->getTask("timed_a")) << "its prerequisite is done, yet only its cycle starts it";
    EXPECT_TRUE(currentNames(TaskType::TimeOrder).empty());
}

}  // namespace
