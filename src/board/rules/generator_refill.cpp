/*
 * Works out a generator's stored capacity and next accumulation time from a completed timer, as
 * pure arithmetic on its arguments.
 */
#include "board/rules/generator_refill.hpp"

#include <algorithm>

namespace quorbel::qarn::mergeSystem {

Refill refillAfterReboot(const RefillNumbers& g, int scale, int capacity, int remainingSecs) {
    int steps = 0, rest = 0;
    if (g.stepTime >= 1) {
        // With 25 s overdue and a step of 10 s this gives 2 steps and a rest of 5 s.
        const int overdue = -remainingSecs;
        steps = overdue / g.stepTime;
        rest = overdue - steps * g.stepTime;
    }
    const int bonus = g.stepAmount * steps;
    const int low = scale * g.minCapacity;
    Refill out;
    if (g.maxCapacity > 0) {
        // With minimum 3, maximum 10, scale 2, a bonus of 4 and capacity 1, the sum is 11, inside
        // 6..20. As 11 is not below the unscaled 10, no step follows.
        out.capacity = std::min(std::max(bonus + low + capacity, low), scale * g.maxCapacity);
    } else {
        out.capacity = low;
    }
    // A generator without an accumulation step never accumulates: a step of 0 s would complete
    // at every tick, for ever.
    if (out.capacity < g.maxCapacity && g.stepTime > 0) out.nextStepSecs = rest != 0 ? rest : g.stepTime;
    return out;
}

Refill refillAfterAccumulation(const RefillNumbers& g, int capacity, int remainingSecs) {
    const int overdue = -remainingSecs;
    // The test keeps a step time of 0 from dividing by zero.
    const int steps = g.stepTime != 0 ? overdue / g.stepTime : 0;
    const int rest = overdue - steps * g.stepTime;
    Refill out;
    // At 25 s overdue with a step of 10 s, three steps count.
    out.capacity = std::min(std::max(g.stepAmount * (1 + steps) + capacity, 0), g.maxCapacity);
    if (out.capacity < g.maxCapacity && g.stepTime > 0) {
        int secs = rest != 0 ? rest : g.stepTime;
        if (secs < 2)
            secs = 2;
        else if (secs > g.stepTime)
            secs = g.stepTime;
        out.nextStepSecs = secs;
    }
    return out;
}

}  // namespace quorbel::qarn::mergeSystem
