#include "core/sound_system.hpp"

namespace quorbel::qarn {

void SoundSystem::PlaySound(const std::string& clipName) {
    // PENDING
}

}  // namespace quorbel::qarn
