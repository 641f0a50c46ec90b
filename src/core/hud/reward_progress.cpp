/*
 * Rebuilds a level bar from point templates and shows or hides a group of particle systems by
 * recolouring them. SetRewardsProgress clears the old points, creates one per level under two
 * parent nodes, then moves the slider to the matching fraction. The parents and the slider are
 * bound in load, and each is tested before use.
 */
#include "core/hud/reward_progress.hpp"

#include "core/util/util.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/core/json_types.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/slider.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::ui {

void RewardsProgressBar::load(const eng::Props& props) {
    rewardPointTemplate = props.get<std::string>("rewardPointTemplate", rewardPointTemplate);
    starPointTemplate = props.get<std::string>("starPointTemplate", starPointTemplate);
    rewardsProgress = &eng::bindChild<eng::Slider>(node(), "Progress");
    starPoint = &eng::bindNode(node(), "StarPoint");
    rewardsGroup = &eng::bindNode(node(), "RewardsGroup");
}

void RewardsProgressBar::SetRewardsProgress(const db::propSO::SpecialEvent& specialEvent, int currentLevel) {
    SetRewardsProgress(static_cast<int>(specialEvent.eventDictionary.size()), currentLevel);
}

// Entry 0 is not a level, so n entries give points 1 to n - 1. With n = 5 and currentLevel = 2,
// points 1 and 2 are complete, 3 is active, 4 is the star, and value_ is 2 / 4 = 0.5.
void RewardsProgressBar::SetRewardsProgress(int n, int currentLevel) {
    for (auto* parent : {rewardsGroup.get(), starPoint.get()})
        if (parent)
            for (auto& child : parent->children()) child->destroy();
    // This also keeps the division by n - 1 below from dividing by zero. The old points are
    // already destroyed here, while value_ and the slider keep their former state.
    if (n < 2) {
        util::DebugLogError("special event has no levels to show");
        return;
    }
    for (int key = 1; key <= n - 1; ++key) {
        const bool star = key == n - 1;
        auto* parent = star ? starPoint.get() : rewardsGroup.get();
        if (!parent) continue;
        auto& point = eng::templates().instantiate(star ? starPointTemplate : rewardPointTemplate, *parent);
        point.setName("Point" + std::to_string(key));
        // The point's look: complete, active or plain (the event's own point view refines it).
        if (auto* done = point.find("Complete")) done->setActive(currentLevel >= key);
        if (auto* active = point.find("Active")) active->setActive(currentLevel < key && currentLevel == key - 1);
    }
    // The casts matter: as integers, 2 / 4 would give 0.
    value_ = static_cast<float>(currentLevel) / static_cast<float>(n - 1);
    // The fraction is mapped onto the slider's own range: 0.5 on a slider from 10 to 30 sets 20.
    if (auto* bar = rewardsProgress.get())
        bar->setValue(bar->minValue + (bar->maxValue - bar->minValue) * value_, true);
}

void LevelXpEffect::load(const eng::Props& props) {
    parentEffectDefaultAlpha = props.get<eng::Color>("parentEffectDefaultAlpha", parentEffectDefaultAlpha);
}

void LevelXpEffect::ShowLevelExpEffect() {
    std::vector<eng::ParticleSystem*> systems;
    node().componentsInChildren(systems, true);
    for (auto* ps : systems) {
        auto preset = ps->preset();
        preset.colorA = preset.colorB = parentEffectDefaultAlpha;
        ps->setPreset(preset);
    }
}

void LevelXpEffect::HideLevelXpEffect() {
    std::vector<eng::ParticleSystem*> systems;
    node().componentsInChildren(systems, true);
    for (auto* ps : systems) {
        auto preset = ps->preset();
        // Zero alpha in both colours hides what is emitted from now on; ShowLevelExpEffect undoes
        // it by setting both colours again.
        preset.colorA = preset.colorB = eng::Color{1, 1, 1, 0};
        ps->setPreset(preset);
        ps->clear();  // every live particle goes at once
    }
}

}  // namespace quorbel::qarn::ui
