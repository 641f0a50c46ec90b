/*
 * Ties one tracked voice of the shared Audio service to a component's life. Enabling or loading
 * may start it, disabling or destruction stops it, and voice_ holds its id, with 0 for none. The
 * id may outlast the sound, since Audio drops finished voices by itself; stopping such an id does
 * nothing.
 */
#include "engine/audio/audio_source.hpp"

#include "engine/core/context.hpp"
#include "engine/scene/props.hpp"

namespace eng {

AudioSource::~AudioSource() {
    // At shutdown the context or the Audio service may already be gone, so both are checked.
    if (voice_ && Context::exists())
        if (auto* a = Context::current().findService<Audio>()) a->stop(voice_);
}

void AudioSource::load(const eng::Props& props) {
    // The current value is the default, so an absent property leaves its field unchanged.
    clip = props.get<std::string>("clip", clip);
    group = props.get<std::string>("group", group);
    volume = props.get<float>("volume", volume);
    pitch = props.get<float>("pitch", pitch);
    loop = props.get<bool>("loop", loop);
    playOnEnable = props.get<bool>("playOnEnable", playOnEnable);
    if (!clip.empty()) {
        try {
            // Decodes now, so a missing file is reported against the "clip" property and not at
            // the first play.
            audio().clip(clip);
        } catch (const ContentError& e) {
            props.fail("clip", e.what());
        }
    }
    // On a component already enabled this restarts the sound with the loaded values.
    if (isActiveAndEnabled() && playOnEnable) play();
}

void AudioSource::play() {
    stop();
    if (clip.empty()) return;
    voice_ = audio().play(clip, {group, volume, pitch, loop});
}

void AudioSource::playOneShot(const std::string& clipName, float volumeScale, float pitchOverride) {
    // The id is not kept, so stop() and the setters do not reach this sound. Volume 0.5 with scale
    // 0.5 plays at 0.25.
    audio().play(clipName, {group, volume * volumeScale, pitchOverride > 0 ? pitchOverride : pitch, false});
}

void AudioSource::stop() {
    if (voice_) audio().stop(voice_);
    voice_ = 0;
}

bool AudioSource::playing() const { return voice_ && audio().playing(voice_); }

void AudioSource::setPitch(float p) {
    pitch = p;
    if (voice_) audio().setPitch(voice_, p);
}

void AudioSource::setVolume(float v) {
    volume = v;
    if (voice_) audio().setVolume(voice_, v);
}

void AudioSource::onEnable() {
    if (playOnEnable) play();
}

void AudioSource::onDisable() { stop(); }

}  // namespace eng
