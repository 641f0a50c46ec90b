#pragma once
// The piggy bank's HUD widget: when a handed-in order drops gems into the collecting piggy
// bank, it pops up, the gems fly from the order into it, its bar rises to the new count and it
// hides again. Orders in quick succession share one showing; it hides only after
// the last one's flight.

#include <glm/vec2.hpp>

#include <string>
#include <vector>

#include "engine/anim/tween.hpp"
#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"

namespace quorbel::qarn::Animations {
class IndicatorGetResourceAnimation;
}

namespace quorbel::qarn::shop {

class PiggyWidget : public eng::Component {
public:
    void load(const eng::Props& props) override;
    /// Order flights in progress; the widget is shown while there are any.
    int count() const { return count_; }

private:
    void onCreate() override;
    void onDestroy() override;
    void PlayShowAnimation();
    void PlayHideAnimation();
    void showCount(int gems);
    glm::vec2 flightStart() const;
    static eng::Task<> PlayOrderCompleteParticles(eng::Handle<PiggyWidget> self, int now, int gems);

    eng::Handle<eng::Node> piggyWidget_;
    eng::Handle<eng::Image> fill_;
    eng::Handle<eng::Label> countLabel_;
    eng::Handle<Animations::IndicatorGetResourceAnimation> indicatorAnimation_;
    std::string orderCompleteResParticles_ = "hud/flights/gems_collect";
    int count_ = 0;
    eng::Tween sequence_, progress_;
    std::string lastOrder_;
    std::vector<eng::Connection> heard_;
};

}  // namespace quorbel::qarn::shop
