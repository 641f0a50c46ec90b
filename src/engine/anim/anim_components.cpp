/*
 * Fills the component registry and the timeline track table, so that content can name these types
 * as strings. The audio track is implemented here: each of its clips checks its sound when
 * constructed, starts a voice when the clip starts and stops that voice when it ends.
 */
#include "engine/anim/anim_components.hpp"

#include <nlohmann/json.hpp>

#include "engine/anim/animator.hpp"
#include "engine/anim/force_field.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/anim/timeline_player.hpp"
#include "engine/anim/timeline_tracks.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/scene/component_registry.hpp"
#include "engine/scene/props.hpp"

namespace eng {
namespace {

/// A timeline clip that plays a sound from its start to its end (or until the sound is over).
class AudioTrackClip final : public PlayableBehaviour {
public:
    AudioTrackClip(const nlohmann::json& data, const std::string& where) {
        const Props p(data, where);
        clip_ = p.require<std::string>("sound");
        options_.group = p.get<std::string>("group", "sfx");
        options_.volume = p.get<float>("volume", 1.f);
        options_.pitch = p.get<float>("pitch", 1.f);
        options_.loop = p.get<bool>("loop", false);
        // Looks the sound up only to see it fail early: a bad name is reported at the clip's
        // "sound" key while the data is read, not in the middle of playback.
        try {
            audio().clip(clip_);
        } catch (const ContentError& e) {
            p.fail("sound", e.what());
        }
    }
    void onStart(Node*) override { voice_ = audio().play(clip_, options_); }
    void onEnd(Node*) override {
        audio().stop(voice_);
        // Back to the value it had before the first start, so a finished voice's id is not kept.
        voice_ = 0;
    }

private:
    std::string clip_;
    Audio::Options options_;
    Audio::VoiceId voice_ = 0;
};

}  // namespace

void registerAnimComponents() {
    ComponentRegistry::add<Animator>("Animator");
    ComponentRegistry::add<ParticleSystem>("ParticleSystem");
    ComponentRegistry::add<ForceField>("ForceField");
    ComponentRegistry::add<TimelinePlayer>("TimelinePlayer");
    ComponentRegistry::add<AudioSource>("AudioSource");
    // Every clip gets an object of its own, so overlapping clips each stop their own voice.
    TimelineTracks::add("audio", [](const nlohmann::json& clip, const std::string& where) {
        return std::make_unique<AudioTrackClip>(clip, where);
    });
}

}  // namespace eng
