#pragma once
// The developer's view of a test timer: the timer's id, its remaining seconds, a marker when its
// end will drop a chip, and a button that halves the time left. It goes away with its timer.
// StartTestTimer starts a timer of the test kind and puts its view on the nearest root canvas.

#include <cstdint>

#include "core/a_timer_visualiser.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/signals/signal.hpp"

namespace quorbel::qarn {

class ExampleTimerVisualiser : public ATimerVisualiser {
public:
    std::string_view className() const override { return "ExampleTimerVisualiser"; }

    eng::Handle<eng::Button> button;
    eng::Handle<eng::Label> labelTimer, labelTimerID;
    eng::Handle<eng::Node> chipIndicatorObject;

    void load(const eng::Props& props) override;
    void setTimerID(std::int32_t id) override;
    void render(const db::orm::QarnTimer& timer, const ATimeConsumer& kind) override;
    /// The view ends with its timer.
    void hide() override;

    /// Name of the test kind in the timer registry.
    static constexpr std::string_view TEST_KIND = "TimeConsumer";
    /// Starts a test timer on a new prop and shows it; null when the kind or its view is missing.
    static ExampleTimerVisualiser* StartTestTimer(eng::Node& near);

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    eng::Connection click_;
};

}  // namespace quorbel::qarn
