#pragma once
// The energy-restore timer kind: each completed timer gives back one unit of energy, plus one
// for every whole further period that passed while the game was closed.

#include "core/a_time_consumer.hpp"

namespace quorbel::qarn {

class RestoreEnergyTimeConsumer : public ATimeConsumer {
public:
    RestoreEnergyTimeConsumer(std::string name, std::int32_t initSeconds)
        : ATimeConsumer(std::move(name)), initSeconds(initSeconds) {}
    std::int32_t getInitSeconds() const override { return initSeconds; }
    void processComplete(const db::orm::QarnTimer& timer) override;

    /// Units earned by a timer that is `remaining` seconds from its end (negative when overdue).
    static std::int32_t restoredAmount(std::int32_t remaining, std::int32_t durationSecs);

    std::int32_t initSeconds;
};

/// The developer's test kind: its completion may drop a random known chip, then deletes its prop.
class TimeConsumer : public ATimeConsumer {
public:
    TimeConsumer(std::string name, std::int32_t initSeconds, std::string visualiserTemplate)
        : ATimeConsumer(std::move(name)), initSeconds(initSeconds), visualiserTemplate(std::move(visualiserTemplate)) {}
    std::int32_t getInitSeconds() const override { return initSeconds; }
    std::string GetVisualiserTemplate() const override { return visualiserTemplate; }
    bool shouldDropChip(const db::orm::QarnTimer& timer) const { return initSeconds > 100 && timer.propID % 33 == 0; }
    void processComplete(const db::orm::QarnTimer& timer) override;

    std::int32_t initSeconds;
    std::string visualiserTemplate;
};

}  // namespace quorbel::qarn
