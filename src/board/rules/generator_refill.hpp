#pragma once
// The capacity arithmetic of a generator's refill timers. Whole seconds, divisions truncate
// toward zero, so a timer completed early (a speed-up) has negative "overdue" seconds and its
// remainder may be negative too: that remainder becomes the next timer's duration as it is.

#include <optional>

namespace quorbel::qarn::mergeSystem {

/// The numbers of one generator configuration that its refills use.
struct RefillNumbers {
    int minCapacity = 0;
    int maxCapacity = 0;
    int stepTime = 0;    // seconds per accumulation step
    int stepAmount = 0;  // capacity per step
};

/// A refill's outcome: the capacity to store and, when the generator is still below its
/// maximum and has an accumulation step, the duration of the accumulation timer to start.
struct Refill {
    int capacity = 0;
    std::optional<int> nextStepSecs;
};

/// A reboot timer has completed with `remainingSecs` left (negative when overdue). `scale` is
/// 1 once the generator's trigger task is done, else its capacity scale; the bounds are scaled,
/// the test for the next step is not.
Refill refillAfterReboot(const RefillNumbers& g, int scale, int capacity, int remainingSecs);

/// An accumulation step has completed: one step plus every whole step overdue, within
/// 0..maxCapacity; the next step lasts the remainder, kept within 2..stepTime.
Refill refillAfterAccumulation(const RefillNumbers& g, int capacity, int remainingSecs);

}  // namespace quorbel::qarn::mergeSystem
