// Reading clips and controllers from the content folder: kept apart from the library so
// that code defining its animations in place does not need the asset loader.
#include <nlohmann/json.hpp>

#include "engine/anim/animation_clip.hpp"
#include "engine/anim/animation_library.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/anim/timeline.hpp"
#include "engine/assets/assets.hpp"

namespace eng {

std::shared_ptr<const AnimationClip> AnimationLibrary::clip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    defineClip(name, assets().readJson("animations/" + name + ".json"));
    return clips_.at(name);
}

std::shared_ptr<const AnimatorController> AnimationLibrary::controller(const std::string& name) {
    if (auto it = controllers_.find(name); it != controllers_.end()) return it->second;
    defineController(name, assets().readJson("animations/" + name + ".json"));
    return controllers_.at(name);
}

std::shared_ptr<const Timeline> AnimationLibrary::timeline(const std::string& name) {
    if (auto it = timelines_.find(name); it != timelines_.end()) return it->second;
    defineTimeline(name, assets().readJson("cutscenes/" + name + ".json"));
    return timelines_.at(name);
}

const nlohmann::json& AnimationLibrary::particlePreset(const std::string& name) {
    if (auto it = particles_.find(name); it != particles_.end()) return *it->second;
    // Read for the first time, it changes no preset parsed before: they stay kept.
    return *particles_
                .emplace(name,
                         std::make_shared<nlohmann::json>(assets().readJson("animations/particles/" + name + ".json")))
                .first->second;
}

}  // namespace eng
