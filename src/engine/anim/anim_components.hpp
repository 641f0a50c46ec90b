#pragma once
// Registers the motion and sound components with the component registry under their class
// names (Animator, ParticleSystem, ForceField, TimelinePlayer, AudioSource) and the "audio"
// timeline track. Call once at start-up; calling again is harmless.

namespace eng {

void registerAnimComponents();

}  // namespace eng
