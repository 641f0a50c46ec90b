#include "core/hud/resource_flight_animation.hpp"

#include <algorithm>
#include <utility>

#include "core/assets/sprite_manager.hpp"
#include "core/hud/indicator_get_resource_animation.hpp"
#include "engine/anim/force_field.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/assets/assets.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/context.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/world.hpp"

namespace quorbel::qarn::Animations {

namespace {
// Flight ids are numbers handed out once per context, never addresses that a later flight reuses.
struct FlightIds {
    std::uint64_t next = 1;
};
}  // namespace

void ResourceFlightAnimation::load(const eng::Props& props) {
    delayBeforeFlight = props.get<float>("delayBeforeFlight", delayBeforeFlight);
    arrivalRadius = props.get<float>("arrivalRadius", arrivalRadius);
    levelsToCoinsArray = props.get<std::vector<int>>("levelsToCoinsArray", levelsToCoinsArray);
    if (props.has("amountToParticlesArray")) {
        amountToParticlesArray.clear();
        for (const auto& row : props.json().at("amountToParticlesArray")) {
            if (!row.is_array() || row.size() != 2)
                props.fail("amountToParticlesArray", "rows are [amount, particles]");
            amountToParticlesArray.push_back({row[0].get<int>(), row[1].get<int>()});
        }
    }
}

void ResourceFlightAnimation::onCreate() {
    particles = node().component<eng::ParticleSystem>();
    id_ = std::to_string(eng::Context::current().service<FlightIds>().next++);
}

int ResourceFlightAnimation::ConvertLevelToNumberOfParticles(int chipLevel) const {
    if (levelsToCoinsArray.empty()) return 0;
    const int last = static_cast<int>(levelsToCoinsArray.size()) - 1;
    return levelsToCoinsArray[static_cast<std::size_t>(std::clamp(chipLevel - 1, 0, last))];
}

int ResourceFlightAnimation::ConvertAmountToNumberOfParticles(int amount) const {
    if (amountToParticlesArray.empty()) return 0;
    int count = amountToParticlesArray.front().particles;
    for (const auto& row : amountToParticlesArray) {
        if (row.amount > amount) break;
        count = row.particles;
    }
    return count;
}

void ResourceFlightAnimation::aimAt(IndicatorGetResourceAnimation& target) {
    // A flight is aimed once; a second aim would leave the first counter waiting for it.
    if (aimed_) return;
    aimed_ = true;
    _indicator = &target;
    target.FlightStarted(id_);
    auto* ps = particles.get();
    if (!ps) return;
    eng::Handle<ResourceFlightAnimation> self(this);
    ps->setTriggerZone(
        target.node(), arrivalRadius,
        [self](int entered) {
            auto* flight = self.get();
            if (entered <= 0 || !flight) return;
            flight->arrived_ = true;
            if (auto* t = flight->_indicator.get()) t->PlayAnimation(flight->id_);
            flight->hold_.reset();
        },
        true);
    stopped_ = ps->listenStopped([self] {
        if (auto* flight = self.get()) flight->end();
    });
}

void ResourceFlightAnimation::end() {
    hold_.reset();
    if (!aimed_ || std::exchange(ended_, true)) return;
    stopped_.reset();
    if (auto* t = _indicator.get()) t->FlightEnded(id_, arrived_);
}

void ResourceFlightAnimation::onDestroy() {
    // Removed with its screen before its particles were done; at shutdown nobody is left to tell.
    if (!eng::world().shuttingDown()) end();
}

void ResourceFlightAnimation::PlayAnimation(int chipLevel, IndicatorGetResourceAnimation& target,
                                            bool shouldActivateInput) {
    if (shouldActivateInput) hold_.emplace();
    target.chipLevel = chipLevel;
    aimAt(target);
    startRoutine(emit(ConvertLevelToNumberOfParticles(chipLevel)));
}

void ResourceFlightAnimation::PlayAnimationByResAmount(int amount, IndicatorGetResourceAnimation& target) {
    // Amount-based flights punch like the level just below the top of the table.
    target.chipLevel = static_cast<int>(levelsToCoinsArray.size()) - 1;
    aimAt(target);
    startRoutine(emit(ConvertAmountToNumberOfParticles(amount)));
}

void ResourceFlightAnimation::PlaySinglePropAnimation(const std::string& propTextId,
                                                      IndicatorGetResourceAnimation& target, bool shouldActivateInput) {
    if (shouldActivateInput) hold_.emplace();
    aimAt(target);
    if (auto* ps = particles.get()) {
        // The particles keep the picture they are given: a small one, drawn now rather than aside.
        eng::Assets::SynchronousScope now(eng::assets());
        ps->setSprite(eng::assets().sprite(app::SpriteManager::getTileSprite(propTextId), {96, 96}));
    }
    startRoutine(emit(1));
}

eng::Task<> ResourceFlightAnimation::emit(int count) {
    auto* ps = particles.get();
    if (count <= 0 || !ps) {
        end();
        co_return;
    }
    // Playing an emitter without bursts adds nothing by itself; it lets the system report when the
    // last particle has gone and then remove the flight.
    ps->play();
    ps->emit(count);
    co_await eng::delay(delayBeforeFlight);
    auto* target = _indicator.get();
    ps = particles.get();
    if (!target || !ps) co_return;
    if (auto* field = target->node().component<eng::ForceField>()) ps->addForceField(*field);
}

}  // namespace quorbel::qarn::Animations
