#pragma once
// A kind of stored timer. Its name is stored with each timer row, so a kind is found again by
// name after a restart; the timer service calls consume on every tick and processComplete once
// when a timer has run out, just before the row is deleted. A kind's name ends with its class
// name ("RestoreEnergyTimeConsumer"), which is how views and deletions by class find it.

#include <cstdint>
#include <string>

#include "state/records/timers.hpp"

namespace quorbel::qarn {

class ITimerVisualiser;

class ATimeConsumer {
public:
    explicit ATimeConsumer(std::string name) : name_(std::move(name)) {}
    virtual ~ATimeConsumer() = default;
    ATimeConsumer(const ATimeConsumer&) = delete;
    ATimeConsumer& operator=(const ATimeConsumer&) = delete;

    /// The kind's name: its identity in the save.
    const std::string& name() const { return name_; }
    /// The template a view of this kind is made from; empty for none.
    virtual std::string GetVisualiserTemplate() const { return {}; }
    virtual std::int32_t getInitSeconds() const { return 0; }
    /// Every tick, with the view bound to the timer or none. The base renders the view.
    virtual void consume(const db::orm::QarnTimer& timer, ITimerVisualiser* visualiser);
    /// Once for a timer that has run out, before its row is deleted.
    virtual void processComplete(const db::orm::QarnTimer& timer) {}

private:
    std::string name_;
};

}  // namespace quorbel::qarn
