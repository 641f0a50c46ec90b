#pragma once
// The running event's widget inside its task-bar cell: progress towards the next level with its
// label, the countdown, the next level's reward chips and the indicator the collected chips fly
// into. The MagicLights widget is an order instead: the one or two chips of the next level, each
// marked when the board holds it (or a flash sale sells it), and a done mark once all are there.
// A caller may rely on this: Init redraws from the row alone, and after a level-up flight the bar
// stays full until the reward screen has gone (setLevelUp). Each kind's widget is its own class,
// which draws the progress its way.
//   {"type": "StarFallNightCellWidget"}, {"type": "BeachChillOutCellWidget"},
//   {"type": "MagicLightsCellWidget"}

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/tween.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "state/records/story.hpp"
#include "state/records/timers.hpp"

namespace quorbel::qarn::Animations {
class ParticleSystemCallbackAggregator;
}

namespace quorbel::qarn {

struct EventLevel;

class SpecialEventCellWidget : public eng::Component {
public:
    void load(const eng::Props& props) override;

    /// Redraws from `row`; `levelUp` keeps the bar full for the level just reached.
    void Init(const db::orm::SpecialEvent& row, bool levelUp);
    const db::orm::SpecialEvent& row() const { return row_; }
    bool isOrder() const { return static_cast<bool>(required_[0].item); }

    /// Re-marks the required chips from the board; true when the order just became ready.
    bool BoardCheck();
    /// Every shown required chip is on the board (or there is none to show).
    bool isLevelReady() const;
    /// The required chips of the next level, in their slots (empty: slot unused).
    std::array<std::string, 2> requiredChips() const;

    /// Where collected chips land, and where a handed-in chip lands.
    eng::Node* indicator() const;
    eng::Node* requiredItem(const std::string& chipID) const;
    /// The indicator's punch and burst when a flight lands.
    void PlayArrival();
    /// The burst of the last landing is still in the air.
    bool hitPlaying() const;
    /// Runs `fn` once the landing burst has stopped, or at once with none in the air.
    void WhenHitStopped(std::function<void()> fn);
    void SetDoneCheckMark(bool isDone);

protected:
    void onEnable() override;

protected:
    /// The kind's progress towards the next level; `levelUp`: the level just reached, shown full.
    virtual void SetSeProgress(const std::vector<EventLevel>& levels, bool levelUp) {}
    void SetOrder(const EventLevel& next);
    void SetNextLevelRewards(const EventLevel& next);
    void setProgress(double done, double of);
    db::orm::SpecialEvent row_;
    eng::Handle<eng::Slider> progress_;

private:
    enum class Mark { Empty = 0, Ready = 1, Needed = 2, OnSale = 3 };
    struct Required {
        eng::Handle<eng::Node> item;
        eng::Handle<eng::Image> image, mark;
        std::string chip;
        Mark state = Mark::Empty;
        bool shown = false;
    };

    void showTimer(const db::orm::QarnTimer& timer);
    void setMark(Required& r, Mark mark);
    static Mark markFor(const std::string& chip, bool checkStock);

    eng::Handle<eng::Label> progressLabel_, timer_;
    std::array<eng::Handle<eng::Image>, 2> rewards_;
    eng::Handle<eng::Node> indicator_, done_;
    eng::Handle<eng::ParticleSystem> particles_;
    eng::Handle<Animations::ParticleSystemCallbackAggregator> hitStopped_;
    std::array<Required, 2> required_;
    eng::Tween punch_;
};

/// StarFallNight's experience starts again at zero at every level: its bar counts from zero.
class StarFallNightCellWidget final : public SpecialEventCellWidget {
protected:
    void SetSeProgress(const std::vector<EventLevel>& levels, bool levelUp) override;
};

/// BeachChillOut's experience adds up across levels: its bar counts from the current level's
/// threshold to the next.
class BeachChillOutCellWidget final : public SpecialEventCellWidget {
protected:
    void SetSeProgress(const std::vector<EventLevel>& levels, bool levelUp) override;
};

/// MagicLights' widget is the next level's order.
class MagicLightsCellWidget final : public SpecialEventCellWidget {
protected:
    void SetSeProgress(const std::vector<EventLevel>& levels, bool levelUp) override;
};

}  // namespace quorbel::qarn
