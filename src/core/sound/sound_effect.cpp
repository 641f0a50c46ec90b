/*
 * Fills its fields from the template, then turns enabling and disabling into one playUnits call on
 * the shared sound service, which takes its own copy of the units.
 */
#include "core/sound/sound_effect.hpp"

#include <nlohmann/json.hpp>

#include "core/app_info.hpp"
#include "engine/scene/props.hpp"

namespace quorbel::qarn {

void SoundEffect::load(const eng::Props& props) {
    startDelay = props.get("startDelay", startDelay);
    playOnEnable = props.get("playOnEnable", playOnEnable);
    playOnDisable = props.get("playOnDisable", playOnDisable);
    // Units are appended, so a second load adds to the list; one without loopTime gets 0 and plays
    // once.
    if (props.has("audioUnits"))
        for (const auto& u : props.require<nlohmann::json>("audioUnits"))
            audioUnits.push_back({u.value("audioClip", std::string()), u.value("loopTime", 0.0f)});
}

void SoundEffect::onEnable() {
    if (playOnEnable) play();
}

void SoundEffect::onDisable() {
    if (playOnDisable) play();
}

void SoundEffect::play() {
    if (auto* sound = AppInfo::soundSystem()) sound->playUnits(audioUnits, startDelay);
}

}  // namespace quorbel::qarn
