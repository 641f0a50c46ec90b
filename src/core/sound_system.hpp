#pragma once
// Every sound of the game goes through here; silent while the effects switch is off.

#include <string>

namespace quorbel::qarn {

class SoundSystem {
public:
    /// Plays the named clip of the sound configuration once.
    static void PlaySound(const std::string& clipName);
};

}  // namespace quorbel::qarn
