#pragma once
// The board scene's own start while the application's start routine is not in the game yet:
// it opens the save, builds the hub, the timer service and the rules, lays the first board on
// a fresh save, then shows the board (its hidden first boot, then live) the way the mode
// selector does. A caller may rely on this: the board root is activated only once the save is
// open and the rules are configured, and everything it built goes with the scene.

#include <memory>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"

namespace quorbel::qarn {

class AppConf;
class TimeSystem;
class SpecialEventsSystem;
namespace db {
class ConfigStore;
}
namespace mergeSystem {
class MergeSystem;
}

class BoardSession : public eng::Component {
public:
    BoardSession();
    ~BoardSession() override;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    eng::Task<> openRoutine();
    eng::Task<> showBoardLive();

    std::unique_ptr<db::ConfigStore> store_;
    std::unique_ptr<AppConf> conf_;
    std::unique_ptr<TimeSystem> time_;
    std::unique_ptr<SpecialEventsSystem> events_;
    std::unique_ptr<mergeSystem::MergeSystem> rules_;
    std::vector<eng::Connection> connections_;
    bool ready_ = false;
};

}  // namespace quorbel::qarn
