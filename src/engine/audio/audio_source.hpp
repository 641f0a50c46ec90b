#pragma once
// A sound that belongs to a node: one clip, routed to a mixer group, with its own volume,
// pitch and looping. It stops when the component disables or is destroyed.
//
// Template properties: "clip" (a name under sounds/, as "sounds/click"), "group" (default
// "sfx"), "volume", "pitch", "loop", "playOnEnable".

#include <string>

#include "engine/audio/audio.hpp"
#include "engine/scene/component.hpp"

namespace eng {

class AudioSource : public Component {
public:
    std::string clip;
    std::string group = "sfx";
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnEnable = false;

    ~AudioSource() override;
    void load(const eng::Props& props) override;

    /// Starts the clip from its beginning (stopping what this source was playing).
    void play();
    /// Plays `clipName` once on top, through this source's group (what it plays goes on).
    void playOneShot(const std::string& clipName, float volumeScale = 1, float pitchOverride = 0);
    void stop();
    bool playing() const;
    void setPitch(float p);
    void setVolume(float v);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    Audio::VoiceId voice_ = 0;
};

}  // namespace eng
