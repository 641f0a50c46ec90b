#pragma once
// The glow of a generator on the board: while it has charges it shines in its own way (rays
// turning behind it, or a pulsing ring), a boosted one burns orange with sparks instead, and an
// empty one is dark. A caller may rely on this: configure() alone decides what shows, from the
// generator's capacity and boost at that moment.

#include <cstdint>
#include <string>

#include "engine/anim/tween_handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn {

class GeneratorExtraVisualiser : public eng::Component {
public:
    static constexpr int DEFAULT_SORT_ORDER = 11;
    static constexpr int DEFAULT_LIGHTNING_SORT_ORDER = 12;
    static constexpr int ON_DRAG_EFFECT_SORT_ORDER = 21;
    static constexpr int ON_DRAG_LIGHTNING_EFFECT_SORT_ORDER = 22;

    void load(const eng::Props& props) override;
    /// Shows the glow of this generator (its text ID and prop) at this capacity.
    void configure(const std::string& generatorTextID, std::int32_t propID, std::int32_t capacity);
    /// Switches every glow off (the chip is no generator, or a lock covers it).
    void Off();
    /// Raises the glow with its chip in a drag or a flight, or lays it back; a glow switched on
    /// while its chip is lifted comes on raised.
    void OnDrag(bool dragged);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    eng::Node* circleEffect_ = nullptr;
    eng::Node* generatorEffect_ = nullptr;
    eng::Node* generatorBoostEffect_ = nullptr;
    eng::SpriteRenderer* rays_ = nullptr;
    eng::SpriteRenderer* ring_ = nullptr;
    eng::SpriteRenderer* boostGlow_ = nullptr;
    eng::ParticleSystem* boostSparks_ = nullptr;
    eng::TweenHandle spin_, boostSpin_;
    bool lifted_ = false;

    void applySortingOrders(bool lifted);
};

}  // namespace quorbel::qarn
