/*
 * Maps track type names to factories and supplies the two built-in behaviours behind them. A
 * caller looks up a name with find(), gets a factory or null, and calls the factory with the
 * clip's JSON to get a behaviour. Bad clip data throws at that point, while a missing Animator
 * shows only when the playhead enters.
 */
#include <fmt/format.h>

#include <map>
#include <nlohmann/json.hpp>

#include "engine/anim/animation_clip.hpp"
#include "engine/anim/animation_library.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/timeline_tracks.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"

namespace eng {
namespace {

/// Shows its node while the playhead is inside the clip.
class ActivationClip final : public PlayableBehaviour {
public:
    void onStart(Node* n) override {
        if (n) n->setActive(true);
    }
    void onEnd(Node* n) override {
        if (n) n->setActive(false);
    }
};

/// Samples a clip on its node ("clip"), or enters an animator state ("state") or sets a
/// trigger ("trigger") as the playhead enters.
class AnimationTrackClip final : public PlayableBehaviour {
public:
    AnimationTrackClip(const nlohmann::json& data, const std::string& where) {
        const Props p(data, where);
        state_ = p.get<std::string>("state", "");
        trigger_ = p.get<std::string>("trigger", "");
        speed_ = p.get<double>("speed", 1.0);
        if (p.has("clip")) {
            const auto name = p.require<std::string>("clip");
            // Rethrown with `where` and the key in front, so the message points at the cutscene
            // data that named the clip.
            try {
                clip_ = animations().clip(name);
            } catch (const ContentError& e) {
                throw ContentError(fmt::format("{}: key 'clip': {}", where, e.what()));
            }
        }
        if (!clip_ && state_.empty() && trigger_.empty()) p.fail("clip", "is missing (or give a state or trigger)");
    }
    void onStart(Node* n) override {
        if (!n) return;
        // Bound once on entry and reused by processFrame(), so onStart() must have run first on
        // the same node.
        if (clip_) binding_ = clip_->bind(*n);
        // A track with only a clip stops here, so it needs no Animator on its node.
        if (state_.empty() && trigger_.empty()) return;
        auto* animator = n->component<Animator>();
        if (!animator) throw ContentError(fmt::format("{}: an animation track needs an Animator", n->path()));
        if (!state_.empty()) animator->play(state_);
        if (!trigger_.empty()) animator->setTrigger(trigger_);
    }
    void processFrame(Node* n, double local) override {
        if (!n || !clip_) return;
        double t = local * speed_;
        // With length 2, speed 1.5 and local 3, t is 4.5 and wraps to 0.5. The length test keeps
        // fmod from a zero divisor, which would give NaN.
        if (clip_->loop() && clip_->length() > 0) t = std::fmod(t, clip_->length());
        clip_->sample(binding_, t);
    }

private:
    std::shared_ptr<const AnimationClip> clip_;
    AnimationClip::Binding binding_;
    std::string state_, trigger_;
    double speed_ = 1;
};

// Built on first use, so add() works even from a static initialiser elsewhere. std::less<> lets
// find() search by string_view without making a string.
std::map<std::string, TimelineTracks::Factory, std::less<>>& table() {
    static std::map<std::string, TimelineTracks::Factory, std::less<>> t{
        {"activation", [](const nlohmann::json&, const std::string&) { return std::make_unique<ActivationClip>(); }},
        {"animation", [](const nlohmann::json& data, const std::string& where) {
             return std::make_unique<AnimationTrackClip>(data, where);
         }}};
    return t;
}

}  // namespace

// A name already in the table has its factory replaced, built-in types included.
void TimelineTracks::add(std::string type, Factory factory) { table()[std::move(type)] = std::move(factory); }

const TimelineTracks::Factory* TimelineTracks::find(std::string_view type) {
    auto it = table().find(type);
    return it == table().end() ? nullptr : &it->second;
}

}  // namespace eng
