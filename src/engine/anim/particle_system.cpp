/*
 * Emits, moves and draws particles. Each step simulate() advances the play clock and hands the
 * elapsed window to emitFor(), which turns it into spawn() calls; then it moves and ages the
 * particles, tests the trigger zone and ends in checkStopped(). Positions are kept in the preset's
 * space, so field and zone centres are converted to it, and the node's matrix is applied at spawn
 * for world space or at draw for local space. checkStopped() can destroy the node, so callers run
 * it as their last step.
 */
#include "engine/anim/particle_system.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/animation_library.hpp"
#include "engine/anim/force_field.hpp"
#include "engine/assets/assets.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"

namespace eng {
namespace {

// Equal ends return at once and take nothing from the random sequence.
float pick(const ParticlePreset::Range& r) { return r.min == r.max ? r.min : random().range(r.min, r.max); }

glm::vec2 unit(float degrees) {
    const float r = glm::radians(degrees);
    return {std::cos(r), std::sin(r)};
}

// The arguments are columns: the rotated x axis, the rotated y axis, then the position. A point is
// turned first and moved after, so at 90 degrees (1, 0) lands at p + (0, 1).
glm::mat3 placed(glm::vec2 p, float degrees) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r), s = std::sin(r);
    return glm::mat3(c, s, 0, -s, c, 0, p.x, p.y, 1);
}

}  // namespace

void ForceField::load(const eng::Props& props) {
    strength = props.get<float>("strength", strength);
    range = props.get<float>("range", range);
}

void ParticleSystem::load(const eng::Props& props) {
    setPreset(animations().parsedParticlePreset(props.json(), [&props] {
        nlohmann::json data = nlohmann::json::object();
        std::string where = props.where();
        if (props.has("preset")) {
            const auto name = props.require<std::string>("preset");
            data = animations().particlePreset(name);
            where = fmt::format("{} (preset animations/particles/{}.json)", where, name);
        }
        // The component's own keys are laid over the preset file's. Whole keys are replaced, not
        // merged: a "shape" given here drops all of the file's shape.
        for (auto& [k, v] : props.json().items())
            if (k != "preset" && k != "type" && k != "style") data[k] = v;
        return ParticlePreset::parse(data, where);
    }));
    // Added to a live node before its properties were read: start as if just enabled.
    if (isActiveAndEnabled() && preset_.playOnEnable) play();
    sortingOrder = props.get<int>("sortingOrder", sortingOrder);
    sortingLayer = props.get<int>("sortingLayer", sortingLayer);
}

void ParticleSystem::setPreset(ParticlePreset preset) {
    preset_ = std::move(preset);
    spriteResolved_ = false;
}

void ParticleSystem::onEnable() {
    if (preset_.playOnEnable) play();
}

// Particles of an earlier play stay alive; only the clock, the carried fraction and the flags
// start again. In the window from -1 to 0 a burst at time 0 counts as crossed, while the rate,
// counted from 0 on, adds nothing. With a start delay nothing comes out yet.
void ParticleSystem::play() {
    time_ = 0;
    rateCarry_ = 0;
    emitting_ = true;
    playedSinceStop_ = true;
    // Bursts at the very start come out at once, before the first frame draws.
    emitFor(-1, 0);
}

void ParticleSystem::stop(bool clearToo) {
    emitting_ = false;
    if (clearToo) particles_.clear();
    checkStopped();
}

void ParticleSystem::clear() {
    particles_.clear();
    checkStopped();
}

// Leaves the play flags alone, so particles emitted without a play() die without a stopped event.
void ParticleSystem::emit(int count) {
    for (int i = 0; i < count; ++i) spawn();
}

void ParticleSystem::addForceField(ForceField& field) { fields_.emplace_back(field); }

void ParticleSystem::setTriggerZone(Node& center, float radius, std::function<void(int)> onEnter, bool absorb) {
    zone_ = Zone{Handle<Node>(center), radius, std::nullopt, std::move(onEnter), absorb};
}

// There is one zone at a time, so this replaces a circle set earlier. The size is halved because
// the test compares distances from the centre on each axis.
void ParticleSystem::setTriggerBox(Node& center, glm::vec2 size, std::function<void(int)> onEnter, bool absorb) {
    zone_ = Zone{Handle<Node>(center), 0, size * 0.5f, std::move(onEnter), absorb};
}

glm::vec2 ParticleSystem::toParticleSpace(glm::vec2 world) const {
    return preset_.space == ParticlePreset::Space::Local ? node().worldToLocalPoint(world) : world;
}

void ParticleSystem::spawn() {
    // At the cap the new particle is dropped; live ones are not pushed out.
    if (static_cast<int>(particles_.size()) >= preset_.maxParticles) return;
    const auto& s = preset_;
    glm::vec2 offset{0, 0};
    switch (s.shape) {
        case ParticlePreset::Shape::Point:
            break;
        case ParticlePreset::Shape::Circle: {
            // The square root spreads particles evenly over the area. A plain uniform radius would
            // put half of them within half the radius, which is only a quarter of the disc.
            const float r = s.fromEdge ? s.radius : s.radius * std::sqrt(static_cast<float>(random().uniform()));
            offset = unit(random().range(0.f, 360.f)) * r;
            break;
        }
        case ParticlePreset::Shape::Box:
            offset = {random().range(-0.5f, 0.5f) * s.boxSize.x, random().range(-0.5f, 0.5f) * s.boxSize.y};
            break;
    }
    glm::vec2 dir;
    // An offset near zero has no usable direction to normalise, so such particles, and all from a
    // point, pick a random angle.
    if (s.radial && glm::length(offset) > 1e-4f)
        dir = glm::normalize(offset);
    else if (s.radial)
        dir = unit(random().range(0.f, 360.f));
    else
        dir = unit(s.direction + random().range(-s.spread / 2, s.spread / 2));
    // A radial spread below 360 replaces the outward direction with a cone: direction 90 and
    // spread 60 give angles from 75 - 15 = 60 to 120.
    if (s.radial && s.spread < 360) dir = unit(s.direction + random().range(-s.spread / 2, s.spread / 2));
    Particle p{};
    p.velocity = dir * pick(s.speed);
    p.position = offset;
    if (s.space == ParticlePreset::Space::World) {
        // Emitted from the node as it stands now, turned and scaled with it, then left behind.
        const glm::mat3 m = node().worldMatrix();
        // The 1 brings in the node's translation; the 0 used for the velocity leaves it out and
        // keeps turn and scale.
        p.position = glm::vec2(m * glm::vec3(offset, 1));
        p.velocity = glm::vec2(m * glm::vec3(p.velocity, 0));
    }
    // The floor keeps the division of age by life in draw() finite.
    p.life = std::max(1e-3f, pick(s.lifetime));
    p.size = pick(s.size);
    p.rotation = pick(s.rotation);
    p.spin = pick(s.spin);
    p.color = lerp(s.colorA, s.colorB, static_cast<float>(random().uniform()));
    particles_.push_back(p);
}

// Emits what falls after `from` and up to and including `to`. Being open at one end and closed at
// the other, neighbouring steps neither repeat nor miss a burst on their shared edge.
void ParticleSystem::emitFor(float from, float to) {
    if (!emitting_) return;
    const auto& s = preset_;
    // Shifted so that 0 is the end of the start delay.
    const float a = from - s.startDelay, b = to - s.startDelay;
    if (b < 0) return;
    const float cycle = s.duration > 0 ? s.duration : 0;
    // Bursts of every cycle the step covers; a zero-length system bursts once.
    if (cycle <= 0) {
        for (auto& burst : s.bursts)
            if (a < 0) emit(burst.count);
    } else {
        // One long step may cover several cycles. Looping with duration 1 and a burst at 0.25, a
        // step from 0.9 to 2.3 checks cycles 0 to 2 and fires at 1.25 and 2.25.
        const int firstCycle = std::max(0, static_cast<int>(std::floor(std::max(a, 0.f) / cycle)));
        const int lastCycle = s.loop ? static_cast<int>(std::floor(b / cycle)) : 0;
        for (int c = firstCycle; c <= lastCycle; ++c)
            for (auto& burst : s.bursts) {
                const float at = static_cast<float>(c) * cycle + burst.time;
                if (at > a && at <= b && (s.loop || at <= cycle)) emit(burst.count);
            }
    }
    // A system that does not loop stops at its duration even in mid-step: with duration 1, a step
    // from 0.75 to 1.25 emits for 0.25 seconds.
    const float end = s.loop ? b : std::min(b, cycle);
    const float span = end - std::max(a, 0.f);
    if (s.rate > 0 && span > 0) {
        // The fraction is carried so that low rates still add up over short steps: 0.25 seconds at
        // rate 10 makes 2.5, which emits 2 and keeps 0.5.
        rateCarry_ += span * s.rate;
        const int n = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(n);
        emit(n);
    }
    // Ended only after the bursts and rate of this last window have come out.
    if (!s.loop && b >= cycle) emitting_ = false;
}

void ParticleSystem::onUpdate(float dt) { simulate(preset_.unscaled ? clock().unscaledDeltaTime() : dt); }

void ParticleSystem::simulate(float dt) {
    if (dt > 0) {
        const float from = time_;
        time_ += dt;
        emitFor(from, time_);
    }
    std::vector<glm::vec2> centers;
    std::vector<const ForceField*> active;
    // Destroyed fields go first, since the loop below dereferences every handle left.
    std::erase_if(fields_, [](const Handle<ForceField>& f) { return !f; });
    for (auto& f : fields_)
        if (f->isActiveAndEnabled()) {
            centers.push_back(toParticleSpace(f->node().worldPosition()));
            active.push_back(f.get());
        }
    const auto& s = preset_;
    // Clamped so that a long step stops a particle instead of reversing it: drag 5 over 0.25
    // seconds would otherwise give a factor of -0.25.
    const float keep = std::max(0.f, 1.f - s.drag * dt);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += s.gravity * dt;
        for (std::size_t i = 0; i < active.size(); ++i) {
            const glm::vec2 to = centers[i] - p.position;
            const float d = glm::length(to);
            // Skips a particle sitting on the centre, where the division by d breaks down. Within
            // range the pull has the same strength at any distance.
            if (d < 1e-4f || (active[i]->range > 0 && d > active[i]->range)) continue;
            p.velocity += to / d * active[i]->strength * dt;
        }
        p.velocity *= keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // Expired particles go before the zone test, so they are not counted as entering.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (zone_) {
        if (Node* c = zone_->center.get()) {
            const glm::vec2 at = toParticleSpace(c->worldPosition());
            const float r2 = zone_->radius * zone_->radius;
            const bool local = preset_.space == ParticlePreset::Space::Local;
            auto inside = [&](const Particle& p) {
                if (zone_->box) {
                    // The box is tested in the centre's own space, so a local particle is taken to
                    // world space first.
                    const glm::vec2 q = c->worldToLocalPoint(local ? node().toWorld(p.position) : p.position);
                    return std::abs(q.x) <= zone_->box->x && std::abs(q.y) <= zone_->box->y;
                }
                const glm::vec2 d = p.position - at;
                return d.x * d.x + d.y * d.y <= r2;
            };
            // Without absorb, a particle that stays inside is counted again on each step.
            const int entered = static_cast<int>(std::count_if(particles_.begin(), particles_.end(), inside));
            if (zone_->absorb) std::erase_if(particles_, inside);
            if (entered > 0 && zone_->onEnter) {
                // Called through a copy, because the callback may replace or clear the zone and so
                // destroy the stored function while it runs.
                auto fn = zone_->onEnter;
                fn(entered);
            }
        }
    }
    checkStopped();
}

void ParticleSystem::checkStopped() {
    if (!playedSinceStop_ || alive()) return;
    // Cleared before the dispatch, so a listener that calls stop() or clear() does not set off a
    // second event.
    playedSinceStop_ = false;
    // A listener may destroy this system; the handle shows that before any member is touched
    // again.
    Handle<ParticleSystem> self(this);
    stopped_.dispatch("stopped");
    if (!self) return;
    switch (preset_.stopAction) {
        case ParticlePreset::StopAction::None:
            break;
        case ParticlePreset::StopAction::Disable:
            node().setActive(false);
            break;
        case ParticlePreset::StopAction::Destroy:
            node().destroy();
            break;
    }
}

void ParticleSystem::draw(DrawTarget& target) {
    if (particles_.empty()) return;
    if (!spriteResolved_) {
        spriteResolved_ = true;
        if (!sprite_ && !preset_.sprite.empty()) {
            // Asks for the pixel size of the largest starting particle: size.max 10 at 0.5 world
            // units per pixel gives 20. The floor avoids dividing by zero.
            const float px = preset_.size.max / std::max(1e-6f, target.worldUnitsPerPixel());
            sprite_ = assets().sprite(preset_.sprite, {px, px});
            spriteResolved_ = !sprite_.provisional;  // else asked again while drawn aside
        }
    }
    // Local particles follow the node because its matrix is applied on each draw; world ones were
    // already placed at spawn.
    const glm::mat3 base = preset_.space == ParticlePreset::Space::Local ? node().worldMatrix() : glm::mat3(1);
    const auto& s = preset_;
    for (auto& p : particles_) {
        const float t = p.age / p.life;
        const float size = p.size * s.sizeOverLifetime.at(t);
        if (size <= 0) continue;
        Color c = p.color * s.colorOverLifetime.at(t);
        c.a *= s.alphaOverLifetime.at(t);
        const glm::mat3 m = base * placed(p.position, p.rotation);
        if (sprite_) {
            target.drawSprite(sprite_, m, {size, size}, c);
            continue;
        }
        // The target's alpha is multiplied in here for the flat square only; the sprite branch
        // passes its colour on without it.
        c.a *= target.alpha();
        const float h = size / 2;
        std::array<Vertex, 4> v{};
        const std::array<glm::vec2, 4> corners{glm::vec2{-h, -h}, {h, -h}, {h, h}, {-h, h}};
        for (int i = 0; i < 4; ++i) v[i] = {glm::vec2(m * glm::vec3(corners[i], 1)), c, {0, 0}};
        static constexpr std::array<int, 6> quad{0, 1, 2, 0, 2, 3};
        target.drawTriangles(nullptr, v, quad);
    }
}

}  // namespace eng
