#pragma once
// The star pictures of the StarFallNight screens: one constellation per level (children
// "Constellation0", "Constellation1", ..., each a ConstellationView with its stars "Star0",
// "Star1", ... in lighting order). A constellation shows as many lit stars as the level's
// experience; the stars collected since a constellation last played its animation light one by
// one, and when that animation has ended the count starts again from zero. A TimelinePlayer on the
// widget's node plays the finished constellation's flourish (cutscenes/constellationDone) and the
// change to the next one (cutscenes/constellationNext), their tracks bound by name to the
// constellations concerned.
//   {"type": "ConstellationWidget"}
//   {"type": "ConstellationView", "showStarsAnimDelay": 0.5, "delayBetweenStars": 0.5}

#include <functional>
#include <optional>

#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn {

class ConstellationView : public eng::Component {
public:
    /// Event chips collected since the stars last lit up one by one (process-wide, not saved).
    static inline int starsCountSinceLastShow = 0;

    float showStarsAnimDelay = 0.5f;
    float delayBetweenStars = 0.5f;

    void load(const eng::Props& props) override;

    /// Shows the constellation with `activeStars` lit. The stars collected since the last show
    /// light one by one once the screen is on show, after which `callback` runs and the count
    /// starts again; with none to light, all show lit at once and `callback` does not run.
    void ShowConstellationWithStars(int activeStars, std::function<void()> callback);
    /// The first `activeStars` lit at once, the others unlit.
    void ShowStars(int activeStars);
    void Hide();
    int starCount() const;

protected:
    void onEnable() override;

private:
    struct Lighting {
        int from = 0, to = 0;
        std::function<void()> done;
    };
    eng::Task<> lightStars(int from, int to, std::function<void()> done);

    std::optional<Lighting> waiting_;  // set up while the screen was still hidden
};

class ConstellationWidget : public eng::Component {
public:
    /// Hides every constellation and shows the level's with `stars` lit; `done` runs after the
    /// new stars have lit one by one (not when there were none to animate).
    void SetCurrentConstellation(int level, int stars, std::function<void()> done);
    /// The constellation of `level`; none past the list.
    ConstellationView* GetConstellationByLevel(int level) const;
    ConstellationView* currentConstellation() const { return current_.get(); }
    /// Shows `level`'s constellation unlit and fades it in over the current one.
    void PlayNextConstellationAnimation(int level);
    /// The finished constellation's flourish: its timeline's pulse and a glow.
    void PlayConstellationCompleteAnimation();

private:
    eng::Handle<ConstellationView> current_;
};

}  // namespace quorbel::qarn
