#pragma once
// Emits and draws particles by a ParticlePreset. A caller may rely on this: play() starts a
// fresh emission (bursts and rate over the preset's duration, or for ever when it loops);
// stop() ends emission and lets the live particles finish; once nothing is emitting and no
// particle is left the stopped listeners hear it, exactly once per play, and then the
// preset's stop action (disable or destroy the node) runs. Particles move in world or local
// space, under gravity, drag and any added force fields; a trigger zone reports (and may
// absorb) the particles that reach it. Chance comes from the context's seeded random.
//
// Template properties: every preset key, and "preset" (a name under animations/particles/)
// whose values the others override.

#include <functional>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/anim/event_listeners.hpp"
#include "engine/anim/particle_preset.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/sprite.hpp"

namespace eng {

class ForceField;

class ParticleSystem : public Drawable {
public:
    void load(const eng::Props& props) override;
    void setPreset(ParticlePreset preset);
    const ParticlePreset& preset() const { return preset_; }
    /// The picture of each particle; by default the preset's sprite, else a flat square.
    void setSprite(Sprite sprite) { sprite_ = std::move(sprite); }

    void play();
    /// Ends emission; with `clear` the live particles go too, and it has stopped at once.
    void stop(bool clear = false);
    void clear();
    /// Emits `count` particles now, playing or not.
    void emit(int count);

    bool emitting() const { return emitting_; }
    /// Emitting, or particles still alive.
    bool alive() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    [[nodiscard]] Connection listenStopped(std::function<void()> fn) {
        return stopped_.connect([fn = std::move(fn)](const std::string&) { fn(); });
    }
    void addForceField(ForceField& field);
    void clearForceFields() { fields_.clear(); }
    /// Particles within `radius` of `center` are counted to `onEnter` each frame (and removed
    /// when `absorb`).
    void setTriggerZone(Node& center, float radius, std::function<void(int entered)> onEnter, bool absorb = true);
    /// The same with a box of `size` centred on `center`, in its own space (turned and scaled with it).
    void setTriggerBox(Node& center, glm::vec2 size, std::function<void(int entered)> onEnter, bool absorb = true);
    void clearTriggerZone() { zone_.reset(); }

    /// Advances the simulation by `seconds` (what each frame does).
    void simulate(float seconds);

    void draw(DrawTarget& target) override;

    struct Particle {
        glm::vec2 position, velocity;
        float age, life, size, rotation, spin;
        Color color;
    };
    const std::vector<Particle>& particles() const { return particles_; }

protected:
    void onEnable() override;
    void onUpdate(float dt) override;

private:
    struct Zone {
        Handle<Node> center;
        float radius;
        std::optional<glm::vec2> box;  // half extents in the centre's space, for a box
        std::function<void(int)> onEnter;
        bool absorb;
    };
    void spawn();
    void emitFor(float from, float to);
    glm::vec2 toParticleSpace(glm::vec2 world) const;
    void checkStopped();

    ParticlePreset preset_;
    Sprite sprite_;
    bool spriteResolved_ = false;
    std::vector<Particle> particles_;
    std::vector<Handle<ForceField>> fields_;
    std::optional<Zone> zone_;
    float time_ = 0;  // since play, start delay included
    float rateCarry_ = 0;
    bool emitting_ = false;
    bool playedSinceStop_ = false;
    EventListeners stopped_;
};

}  // namespace eng
