#pragma once
// Plays a list of clips when its object is enabled or disabled, in order, one looped unit at a
// time. The playing runs on the sound service, so it finishes on time whatever happens to the
// object. Template: {"type": "SoundEffect", "startDelay": 0.2, "playOnEnable": true,
// "audioUnits": [{"audioClip": "common_Building_Sound", "loopTime": 1.5}, {"audioClip": "..."}]}.

#include <vector>

#include "core/sound_system.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn {

class SoundEffect : public eng::Component {
public:
    float startDelay = 0;
    bool playOnEnable = false, playOnDisable = false;
    std::vector<SoundSystem::AudioUnit> audioUnits;

    void load(const eng::Props& props) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void play();
};

}  // namespace quorbel::qarn
