/*
 * Turns a JSON array of steps into configs linked by pointers, in two passes: the first reads and
 * checks each step and sets its follower names aside, the second resolves those names once every
 * config exists. One list owns the configs, one gives them out in order, and one keeps value
 * copies from which a run's edits are undone. The three run parallel by index.
 */
#include "core/tutorial_step_config.hpp"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace quorbel::qarn::tutorial {

// The underscores count on both sides: "city_meta_1" is a meta step, "meta_1" is not.
bool TutorialStepConfig::isMeta() const { return textID.find("_meta_") != std::string::npos; }

namespace {

using Json = nlohmann::json;

template <class T>
void read(const Json& step, const std::string& key, T& out) {
    // An absent key leaves the field at its default. A JSON null is not absent: get throws on it.
    if (auto it = step.find(key); it != step.end()) out = it->get<T>();
}

// A key that fromJson reads must stand here too, or a step using it is rejected.
const std::vector<std::string> knownKeys = {"textID",
                                            "accentElementStringIDs",
                                            "interactiveElementsStringIDList",
                                            "blockedInteractiveElementsStringIDs",
                                            "interactivesDefaultOn",
                                            "hiddenElementsStringIDList",
                                            "stepDeactivationConditionString",
                                            "openTutorialStepsOnComplete",
                                            "messageTextID",
                                            "characterTextID",
                                            "canMove",
                                            "restrictHintsOnMerge",
                                            "halflockedMergeAllowed",
                                            "analyticsStep",
                                            "sendAnalyticsEvent",
                                            "highlightWithOverlay",
                                            "isAutoComplete",
                                            "autoCompleteTime",
                                            "isSoftHint",
                                            "softHintReminderDelay",
                                            "setSortingOrderWithoutOverlay",
                                            "selectedChipInInfoBlockTextID"};

}  // namespace

TutorialStepsConfig TutorialStepsConfig::fromJson(const nlohmann::json& steps) {
    std::vector<std::unique_ptr<TutorialStepConfig>> owned;
    std::vector<std::vector<std::string>> followers;
    for (const auto& s : steps) {
        auto c = std::make_unique<TutorialStepConfig>();
        // Read before the key check, so that its error can name the step.
        read(s, "textID", c->textID);
        for (const auto& [key, value] : s.items())
            if (std::find(knownKeys.begin(), knownKeys.end(), key) == knownKeys.end())
                throw std::runtime_error(fmt::format("tutorial step '{}': unknown key '{}'", c->textID, key));
        if (c->textID.empty() || c->textID.size() > 64)
            throw std::runtime_error(fmt::format("tutorial step '{}': the id needs 1 to 64 characters", c->textID));
        read(s, "accentElementStringIDs", c->accentElementStringIDs);
        read(s, "interactiveElementsStringIDList", c->interactiveElementsStringIDList);
        read(s, "blockedInteractiveElementsStringIDs", c->blockedInteractiveElementsStringIDs);
        read(s, "interactivesDefaultOn", c->interactivesDefaultOn);
        read(s, "hiddenElementsStringIDList", c->hiddenElementsStringIDList);
        read(s, "stepDeactivationConditionString", c->stepDeactivationConditionString);
        read(s, "messageTextID", c->messageTextID);
        read(s, "characterTextID", c->characterTextID);
        read(s, "canMove", c->canMove);
        read(s, "restrictHintsOnMerge", c->restrictHintsOnMerge);
        read(s, "halflockedMergeAllowed", c->halflockedMergeAllowed);
        read(s, "analyticsStep", c->analyticsStep);
        read(s, "sendAnalyticsEvent", c->sendAnalyticsEvent);
        read(s, "highlightWithOverlay", c->highlightWithOverlay);
        read(s, "isAutoComplete", c->isAutoComplete);
        read(s, "autoCompleteTime", c->autoCompleteTime);
        read(s, "isSoftHint", c->isSoftHint);
        read(s, "softHintReminderDelay", c->softHintReminderDelay);
        read(s, "setSortingOrderWithoutOverlay", c->setSortingOrderWithoutOverlay);
        read(s, "selectedChipInInfoBlockTextID", c->selectedChipInInfoBlockTextID);
        // Only names for now, as a follower may stand later in the array. Each step pushes one
        // entry, even an empty one, which keeps followers[i] matched with order_[i].
        followers.push_back(s.value("openTutorialStepsOnComplete", std::vector<std::string>{}));
        owned.push_back(std::move(c));
    }
    TutorialStepsConfig out;
    out.SetTutorialSteps(std::move(owned));
    // If step A names "C" and "X" and only C exists, A gets one follower.
    for (std::size_t i = 0; i < followers.size(); ++i)
        for (const auto& name : followers[i])
            if (auto* f = out.find(name)) out.order_[i]->openTutorialStepsOnComplete.push_back(f);
    // SetTutorialSteps took its copies before the followers were linked; without taking them
    // again, reset would empty every follower list.
    out.authored_.clear();
    for (const auto* c : out.order_) out.authored_.push_back(*c);
    return out;
}

// No entry may be null. The earlier configs are destroyed here, so pointers to them must not be
// used afterwards.
void TutorialStepsConfig::SetTutorialSteps(std::vector<std::unique_ptr<TutorialStepConfig>> steps) {
    owned_ = std::move(steps);
    order_.clear();
    // The configs live on the heap, so these pointers stay valid when the vectors are moved.
    for (auto& s : owned_) order_.push_back(s.get());
    authored_.clear();
    for (const auto* c : order_) authored_.push_back(*c);
}

// Compares the current textID, so a name edited during a run counts until reset. Among duplicates
// the earliest step wins.
TutorialStepConfig* TutorialStepsConfig::find(const std::string& textID) const {
    for (auto* c : order_)
        if (c->textID == textID) return c;
    return nullptr;
}

void TutorialStepsConfig::reset() {
    // Assigns into the existing objects, so their addresses stay the same and pointers held
    // elsewhere, follower links included, remain good.
    for (std::size_t i = 0; i < order_.size() && i < authored_.size(); ++i) *order_[i] = authored_[i];
}

}  // namespace quorbel::qarn::tutorial
