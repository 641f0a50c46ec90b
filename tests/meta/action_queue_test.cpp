/*
 * Drives the meta action queue through its static calls and checks which actions run, in what
 * order and how often they end. A listener that takes an action during MetaActionStart gets a
 * lease and keeps it running, while an action nobody takes ends by itself. Finishing the lease, or
 * finishing by type, ends the action and starts the next within the same call. The outcome is read
 * from the started and finished lists, which the fixture fills from the signals.
 */
#include <any>

#include "core/signals/app_signals.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/node.hpp"
#include "meta_fixture.hpp"

namespace {

namespace signals = quorbel::qarn::signals;
namespace mg = quorbel::qarn::mg;
using mg::MetaActionsSystem;
using mg::MetaActionType;

/// A view that performs a dialogue action the way a popup does: it takes the action when it
/// starts and holds it until it is closed, whichever way that happens.
class HoldingView : public eng::Component {
public:
    void onEnable() override {
        conn = signals::MetaActionStart::connect([this](const MetaActionType& t, const std::any&) {
            if (t == MetaActionType::SHOW_DIALOG) lease = MetaActionsSystem::TakeCurrentAction(t);
        });
    }
    void onDisable() override {
        // The connection goes first, because finishing the lease starts the next action at once.
        // The other way round, a closing view could take a dialogue queued behind its own.
        conn = {};
        lease.finish();
    }
    mg::MetaActionLease lease;
    eng::Connection conn;
};

class ActionQueue : public test::MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        started.clear();
        finished.clear();
    }
    int count(const std::vector<MetaActionType>& list, MetaActionType t) {
        return static_cast<int>(std::count(list.begin(), list.end(), t));
    }
};

TEST_F(ActionQueue, EveryWayOfClosingTheViewEndsItsActionOnceAndTheNextOneRunsWithTouchesFreed) {
    enum class Close { Button, ButtonThenDestroy, Disable, Destroy, FinishByType, FinishByTypeThenDestroy };
    for (auto how : {Close::Button, Close::ButtonThenDestroy, Close::Disable, Close::Destroy, Close::FinishByType,
                     Close::FinishByTypeThenDestroy}) {
        SCOPED_TRACE(static_cast<int>(how));
        started.clear();
        finished.clear();
        auto& node = root().createChild("dialog");
        auto& view = node.addComponent<HoldingView>();
        MetaActionsSystem::AddedMetaAction(MetaActionType::SHOW_DIALOG, std::string("dialog_a"));
        MetaActionsSystem::AddedMetaAction(MetaActionType::SHOW_CHAPTER_STARTED_SCREEN);
        ASSERT_TRUE(view.lease.holds());
        EXPECT_TRUE(queue().touchesLocked());
        // The running dialogue still counts: one running and one waiting make 2.
        EXPECT_EQ(queue().size(), 2u);
        const eng::Handle<eng::Node> alive(&node);
        switch (how) {
            case Close::Button:
                view.lease.finish();
                view.lease.finish();
                break;
            case Close::ButtonThenDestroy:
                view.lease.finish();
                node.destroy();
                break;
            case Close::Disable:
                node.setActive(false);
                break;
            case Close::Destroy:
                node.destroy();
                break;
            case Close::FinishByType:
                // This ends the action without going through the view's lease, so the view's own
                // finish afterwards must not report a second end.
                MetaActionsSystem::FinishMetaAction(MetaActionType::SHOW_DIALOG);
                view.lease.finish();
                break;
            case Close::FinishByTypeThenDestroy:
                MetaActionsSystem::FinishMetaAction(MetaActionType::SHOW_DIALOG);
                node.destroy();
                break;
        }
        frames(1);
        if (alive) alive->destroy();  // the ways that left it standing
        frames(1);
        EXPECT_EQ(count(finished, MetaActionType::SHOW_DIALOG), 1);
        // The chapter screen behind it has no performer here: it ran and ended by itself.
        EXPECT_EQ(count(started, MetaActionType::SHOW_CHAPTER_STARTED_SCREEN), 1);
        EXPECT_EQ(count(finished, MetaActionType::SHOW_CHAPTER_STARTED_SCREEN), 1);
        EXPECT_TRUE(MetaActionsSystem::isQueueEmpty());
        EXPECT_FALSE(queue().touchesLocked());
    }
}

TEST_F(ActionQueue, HigherPrioritiesRunFirstEqualOnesInArrivalOrderAndDuplicatesAreDroppedWhenAsked) {
    auto configs = actionConfigs(5);
    configs[static_cast<int>(MetaActionType::SHOW_CHAPTER_FINISHED_SCREEN)].Priority = 7;
    configs[static_cast<int>(MetaActionType::VISIBLE_MAP_ICONS)].AddedDuplicate = false;
    // bootMeta builds the new system before its assignment releases the old one, so without this
    // reset both would exist for a moment.
    meta.reset();
    bootMeta(false, configs);
    started.clear();
    // Every start is held by the view, so the run order shows.
    auto& node = root().createChild("holder");
    std::vector<mg::MetaActionLease> leases;
    auto hold = signals::MetaActionStart::connect(
        [&](const MetaActionType& t, const std::any&) { leases.push_back(MetaActionsSystem::TakeCurrentAction(t)); });
    MetaActionsSystem::AddedMetaAction(MetaActionType::SHOW_DIALOG, std::string("A"));
    MetaActionsSystem::AddedMetaAction(MetaActionType::SHOW_DIALOG, std::string("B"));
    MetaActionsSystem::AddedMetaAction(MetaActionType::SHOW_CHAPTER_FINISHED_SCREEN);
    MetaActionsSystem::AddedMetaAction(MetaActionType::VISIBLE_MAP_ICONS, false);
    // The payload differs from the waiting one's, yet the type alone makes this a duplicate, and
    // its config refuses those.
    MetaActionsSystem::AddedMetaAction(MetaActionType::VISIBLE_MAP_ICONS, true);  // one already waits
    EXPECT_EQ(queue().size(), 4u);
    // A finish for a type that is not running changes nothing.
    MetaActionsSystem::FinishMetaAction(MetaActionType::REMOVE_TASK_FROM_MAP);
    EXPECT_EQ(queue().size(), 4u);
    for (int i = 0; i < 4; ++i) leases.back().finish();
    // A started at once on the empty queue and is not interrupted by the later priority 7. Its
    // finish lets the chapter screen (7) pass B (5), then B goes before the map icons, which have
    // the same 5 but came later.
    EXPECT_EQ(started, (std::vector{MetaActionType::SHOW_DIALOG, MetaActionType::SHOW_CHAPTER_FINISHED_SCREEN,
                                    MetaActionType::SHOW_DIALOG, MetaActionType::VISIBLE_MAP_ICONS}));
    EXPECT_TRUE(MetaActionsSystem::isQueueEmpty());
    EXPECT_FALSE(queue().touchesLocked());
    node.destroy();
}

TEST_F(ActionQueue, ActionsQueuedWhileTheMapInitialisesWaitForTheLoadingScreen) {
    // Puts the initialisation back to its start, so what is added from here on is held. The
    // completed map alone does not release it; the preloader's end has to follow.
    mg::MetaSystem::resetInitProgress();
    MetaActionsSystem::AddedMetaAction(MetaActionType::SHOW_DIALOG, std::string("dialog_0"));
    EXPECT_TRUE(started.empty());
    meta->InitMapComplete();
    EXPECT_TRUE(started.empty());
    signals::OnPreloaderFinished::dispatch();
    EXPECT_EQ(started, std::vector{MetaActionType::SHOW_DIALOG});
    // No view takes the dialogue, so it has started and ended within the dispatch, without a frame
    // passing.
    EXPECT_TRUE(MetaActionsSystem::isQueueEmpty());
    EXPECT_FALSE(queue().touchesLocked());
}

}  // namespace
