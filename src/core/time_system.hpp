#pragma once
// The timer service: the one owner of the timer model. It ticks (a background timer asks the
// main thread to read every stored timer, render their views, count a played second and complete
// the timers that ran out), it starts, finds, changes and destroys timers for the other systems,
// and it keeps the registries of timer kinds and of the views that show timers.
// Every countdown of the game is a stored row; nothing counts time in memory, so timers run on
// while the game is closed and complete at the first tick after it returns.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/periodic_timer.hpp"
#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/signals/signal.hpp"
#include "state/records/timers.hpp"

namespace quorbel::qarn::db {
class GameState;
}

namespace quorbel::qarn {

class ATimeConsumer;
class ATimerVisualiser;

class TimeSystem {
public:
    using QarnTimer = db::orm::QarnTimer;

    TimeSystem();
    ~TimeSystem();
    TimeSystem(const TimeSystem&) = delete;
    TimeSystem& operator=(const TimeSystem&) = delete;

    /// Period of the background tick, in milliseconds (content).
    std::int32_t tickDelayMilliseconds = 1000;

    /// Adds a timer kind; the first kind of a name wins.
    void addTimeConsumer(std::unique_ptr<ATimeConsumer> kind);
    /// Adds a kind owned elsewhere (a system's own kinds), which must outlive the service.
    void addTimeConsumer(ATimeConsumer& kind);
    /// Starts listening (the asset is enabled); stop() undoes it.
    void enable();
    void disable();

    void configure(db::GameState* gs) { gameState = gs; }
    db::GameState* gameState = nullptr;

    // ---- the tick
    void playBackgroundTicks();
    void stopBackgroundTicks();
    bool isRunning() const { return mainTimer_ != nullptr; }
    void mainTimerTune(std::int32_t milliseconds);
    void refreshMainTimerSettings();

    // ---- timers
    std::int32_t startTimer(std::int32_t propID, const ATimeConsumer& kind, std::int32_t durationSecs);
    void startTimerIfNotExistTimerInProgress(std::int32_t propID, const ATimeConsumer& kind, std::int32_t durationSecs,
                                             std::int32_t skipTimerID = 0);
    bool hasTimerInProgress(std::int32_t propID, const std::string& kindName, std::int32_t skipTimerID = 0);
    std::int32_t CreateTimerPropId(const std::string& prefix);
    void updateTimer(QarnTimer timer);
    void destroyTimers(std::int32_t propID, const ATimeConsumer& kind);
    /// Deletes the props of every timer of the kinds named, with all the timers they carry.
    void destroyTimerPropsByConsumerTypeNames(const std::vector<std::string>& kindNames);
    std::vector<QarnTimer> getTimersByConsumerTypeName(const std::string& name);
    std::vector<QarnTimer> getTimersByPropIDAndConsumerName(std::int32_t propID, const std::string& kindName,
                                                            std::int32_t skipTimerID = 0);

    // ---- kinds and views
    ATimeConsumer* getTimeConsumerByTextID(const std::string& name) const;
    ATimeConsumer* getTimeConsumerByTimer(const QarnTimer& timer);
    std::vector<std::string> timeConsumersNames() const;
    ATimerVisualiser* getTimerVisualizerByTimerID(std::int32_t timerID) const;
    void bindTimerVisualiser(ATimerVisualiser* view, std::int32_t timerID);
    void unBindTimerVisualiser(ATimerVisualiser*, std::int32_t) {}
    void attachTimeVisualiserIfNeed(ATimerVisualiser* view);
    void attachTimeVisualiserIfNeed(ATimerVisualiser* view, const std::string& kindName);
    void detachTimeVisualiser(ATimerVisualiser* view, const std::string& kindName);

    // ---- modifiers
    void addModifierToTimer(std::int32_t modifierPropID, const QarnTimer& timer);
    std::vector<db::orm::QarnTimerModifierView> getTimersModifiers(const QarnTimer& timer);
    void removeSpecificModifierFromTimer(std::int32_t modifierPropID, const QarnTimer& timer);
    void removeAllModifiersFromTimer(const QarnTimer& timer);

private:
    static eng::Task<> signalToMainThreadRoutine(TimeSystem* self);
    void MainTimerTickSignalHandler(const std::vector<QarnTimer>& timers);
    void OneSecondTotalPlayingPassedSignalHandler();
    void AskToProcessCompletedTimersSignalHandler(const std::vector<QarnTimer>& timers);
    void TimerWasDestroyedSignalHandler(const QarnTimer& timer, bool wasCompleted);
    ATimerVisualiser* registeredViewFor(const QarnTimer& timer, const ATimeConsumer& kind);
    void registerByProp(const eng::Handle<ATimerVisualiser>& view);
    void unregisterByProp(const eng::Handle<ATimerVisualiser>& view);
    /// The stored row of `timer`, if it is still that same timer (ids are reused).
    std::optional<QarnTimer> stillStored(const QarnTimer& timer, const std::string& kindName);

    std::vector<std::unique_ptr<ATimeConsumer>> timeConsumersAll_;
    std::map<std::string, ATimeConsumer*, std::less<>> timeConsumersCache_;
    std::map<std::string, std::map<std::int32_t, eng::Handle<ATimerVisualiser>>, std::less<>> chipsTimersVisualisers_;
    std::map<std::int32_t, eng::Handle<ATimerVisualiser>> timersVisualizers_;
    std::unique_ptr<eng::PeriodicTimer> mainTimer_;
    std::int32_t prevTickDelayMilliseconds_ = 0;
    bool isProcessing_ = false;
    std::vector<eng::Connection> listeners_;
    std::vector<eng::Task<>> ticks_;
};

}  // namespace quorbel::qarn
