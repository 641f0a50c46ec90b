#pragma once
// A decoration (or a wrecked building's remains) drawn from its layout sprite, loaded through the
// asset catalogue (so it may come a frame or two after the view); a folder of the
// layout is the same view without a picture. A decoration that shows or hides with a clip plays
// the effect its table names for that trigger (dust as it goes, a sparkle as it comes); an effect
// left over when the clip ends plays on and is cleared EFFECT_SECONDS later.

#include <string>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "map/base_map_element_view.hpp"

namespace quorbel::qarn::map {

/// One effect of a decoration: the template played for any of its triggers.
struct DecorationEffectData {
    std::vector<std::string> Keys;
    std::string Template;
};

class DecorationView : public BaseMapElementView {
public:
    /// How long an effect let go at its clip's end still plays before it is cleared.
    static constexpr float EFFECT_SECONDS = 0.8f;
    /// In table order; the first entry naming a trigger wins.
    std::vector<DecorationEffectData> effects;

    void load(const eng::Props& props) override;
    void Init(const MapElementConfig& config, const db::BaseBuilding* building) override;
    /// The effect playing now, if any.
    eng::Node* currentEffect() const { return effectGO_.get(); }

protected:
    const char* className() const override { return config_.IsFolder ? "MapEmptyView" : "DecorationView"; }
    void StartShowAnimation(const std::string& trigger) override;
    void StartHideAnimation(const std::string& trigger) override;
    void EndShowWithoutAnimation() override;
    void EndHideWithoutAnimation() override;

private:
    eng::Task<> LoadSprite(std::string layoutSprite);
    void PlayEffect(const std::string& trigger);
    void RemoveEffect();

    eng::Handle<eng::Node> effectGO_;
};

/// Reads an effects table: [{"keys": ["show"], "template": "map/effects/..."}, ...].
std::vector<DecorationEffectData> decorationEffectsOf(const eng::Props& props, const char* key);

}  // namespace quorbel::qarn::map
