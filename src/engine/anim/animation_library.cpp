/*
 * Keeps the library's named entries, each parsed from JSON into a shared object and held in a map
 * by name. Parsing a controller asks clip() for the clips it names, so defining one may read clip
 * files and define those clips too. Particle presets are kept as plain JSON, with a second store
 * of parsed ones keyed by their whole set of properties.
 */
#include "engine/anim/animation_library.hpp"

#include <nlohmann/json.hpp>

#include "engine/anim/animation_clip.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/anim/particle_preset.hpp"
#include "engine/anim/timeline.hpp"
#include "engine/core/context.hpp"

namespace eng {
namespace {
std::string fileOf(const std::string& name) { return "animations/" + name + ".json"; }
}  // namespace

AnimationLibrary& animations() { return Context::current().service<AnimationLibrary>(); }

// The parse runs before the map is touched, so data in error leaves an earlier entry of that name
// as it was. Whoever holds the old pointer keeps the old clip.
void AnimationLibrary::defineClip(const std::string& name, const nlohmann::json& data) {
    clips_[name] = std::make_shared<AnimationClip>(AnimationClip::parse(data, fileOf(name)));
}

void AnimationLibrary::defineController(const std::string& name, const nlohmann::json& data) {
    controllers_[name] = std::make_shared<AnimatorController>(
        AnimatorController::parse(data, fileOf(name), [this](const std::string& n) { return clip(n); }));
}

void AnimationLibrary::defineTimeline(const std::string& name, const nlohmann::json& data) {
    timelines_[name] = std::make_shared<Timeline>(Timeline::parse(data, "cutscenes/" + name + ".json"));
}

void AnimationLibrary::defineParticlePreset(const std::string& name, const nlohmann::json& data) {
    particles_[name] = std::make_shared<nlohmann::json>(data);
    // The store is keyed by properties, not by preset name, so the entries that came from this
    // preset cannot be told apart and all of them go.
    parsedParticles_.reset();
}

struct AnimationLibrary::ParsedParticles {
    std::map<nlohmann::json, ParticlePreset> byProps;
};

const ParticlePreset& AnimationLibrary::parsedParticlePreset(const nlohmann::json& props,
                                                             const std::function<ParticlePreset()>& parse) {
    if (parsedParticles_)
        if (auto it = parsedParticles_->byProps.find(props); it != parsedParticles_->byProps.end()) return it->second;
    // Parsed before it is kept: a preset in error is met, and named, every time. A preset
    // defined meanwhile has dropped what was kept, so the kept list is looked up afresh.
    ParticlePreset preset = parse();
    if (!parsedParticles_) parsedParticles_ = std::make_shared<ParsedParticles>();
    // A map does not move its elements, so the returned reference outlasts later insertions and
    // ends when the store is reset.
    return parsedParticles_->byProps.insert_or_assign(props, std::move(preset)).first->second;
}

void AnimationLibrary::clear() {
    particles_.clear();
    parsedParticles_.reset();
    clips_.clear();
    controllers_.clear();
    timelines_.clear();
}

}  // namespace eng
