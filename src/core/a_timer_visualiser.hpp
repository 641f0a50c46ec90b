#pragma once
// A view that shows one stored timer. Views that know their prop (chips, buildings) register
// by prop with setPropID and are bound to their timer at the next tick; views of one global
// timer are bound directly. Disabling or reset() unregisters the view and clears both ids, so
// a pooled or hidden view never keeps a binding. A view of class "<X>TimerVisualiser" serves
// the timer kind "<X>TimeConsumer".

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/component.hpp"
#include "state/records/timers.hpp"

namespace quorbel::qarn {

class ATimeConsumer;

class ITimerVisualiser {
public:
    virtual ~ITimerVisualiser() = default;
    virtual void setTimerID(std::int32_t id) = 0;
    virtual std::int32_t getTimerID() const = 0;
    virtual void render(const db::orm::QarnTimer& timer, const ATimeConsumer& kind) = 0;
    virtual bool autoHideOnTimerComplete() const = 0;
    virtual void hide() = 0;
    virtual void reset() = 0;
};

class ATimerVisualiser : public eng::Component, public ITimerVisualiser {
public:
    /// The view's class name, as the kind pairing needs it ("ChestTimerVisualiser").
    virtual std::string_view className() const = 0;

    bool autoHideOnTimerComplete() const override { return true; }
    void setTimerID(std::int32_t id) override { timerID = id; }
    std::int32_t getTimerID() const final { return timerID; }
    void render(const db::orm::QarnTimer& timer, const ATimeConsumer& kind) override;
    virtual void show() { isVisible = true; }
    void hide() override { isVisible = false; }

    std::int32_t getPropID() const { return propID; }
    /// Keeps the first non-zero prop; registers for a non-zero argument, unregisters for 0.
    void setPropID(std::int32_t id);
    /// The kind class this view serves.
    std::string getConsumerClassName() const;
    void reset() final;

protected:
    void onDisable() override { reset(); }

    std::int32_t timerID = 0;
    std::int32_t propID = 0;
    bool isVisible = false;
};

}  // namespace quorbel::qarn
