#pragma once
// Clips and animator controllers by name, read once from content/animations/NAME.json, and
// timelines from content/cutscenes/NAME.json; shared. Tests and tools may define entries from JSON in place of files. A
// missing file is a ContentError naming it.

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class AnimationClip;
class AnimatorController;
class ParticlePreset;
class Timeline;

class AnimationLibrary {
public:
    std::shared_ptr<const AnimationClip> clip(const std::string& name);
    std::shared_ptr<const AnimatorController> controller(const std::string& name);
    /// A cutscene, from content/cutscenes/NAME.json.
    std::shared_ptr<const Timeline> timeline(const std::string& name);
    /// A particle preset's data, from content/animations/particles/NAME.json.
    const nlohmann::json& particlePreset(const std::string& name);
    /// The preset a particle system's template properties give, made by `parse` the first time
    /// those very properties are met and kept until a preset is defined again or the library
    /// cleared: every chip tile of the board carries the same few systems.
    const ParticlePreset& parsedParticlePreset(const nlohmann::json& props,
                                               const std::function<ParticlePreset()>& parse);

    /// Defines (or replaces) an entry as if it had been read from a file of that name.
    void defineClip(const std::string& name, const nlohmann::json& data);
    void defineController(const std::string& name, const nlohmann::json& data);
    void defineTimeline(const std::string& name, const nlohmann::json& data);
    void defineParticlePreset(const std::string& name, const nlohmann::json& data);
    void clear();

private:
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
    std::map<std::string, std::shared_ptr<const Timeline>, std::less<>> timelines_;
    std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> particles_;
    struct ParsedParticles;
    std::shared_ptr<ParsedParticles> parsedParticles_;
};

AnimationLibrary& animations();  // the current context's library

}  // namespace eng
