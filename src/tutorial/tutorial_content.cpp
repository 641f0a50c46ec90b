/*
 * Turns up to three JSON files into the tutorial's content and checks it before anyone receives
 * it. Loading and validating share read(), so both accept and refuse the same data.
 */
#include "tutorial/tutorial_content.hpp"

#include <filesystem>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/tutorial_step_config.hpp"
#include "engine/assets/assets.hpp"
#include "engine/scene/props.hpp"
#include "tutorial/tutorial_step.hpp"
#include "tutorial/tutorial_step_trigger_dispatcher.hpp"
#include "tutorial/tutorial_system.hpp"

namespace quorbel::qarn::tutorial {

namespace {

constexpr const char* STEPS_FILE = "config/tutorialSteps.json";
constexpr const char* SYSTEM_FILE = "config/tutorialSystem.json";
constexpr const char* TRIGGERS_FILE = "config/tutorialTriggers.json";

bool exists(const char* file) { return std::filesystem::exists(eng::assets().resolve(file)); }

// The fallback covers a missing file only; one that exists but cannot be parsed still throws. Its
// shape must suit the parser: an array for the steps, an object for the settings.
nlohmann::json readOr(const char* file, nlohmann::json fallback) {
    return exists(file) ? eng::assets().readJson(file) : std::move(fallback);
}

struct Content {
    std::shared_ptr<TutorialStepsConfig> steps;
    TutorialSystemSettings settings;
    TriggerDispatcherSettings triggers;
};

Content read() {
    Content c;
    try {
        c.steps = std::make_shared<TutorialStepsConfig>(
            TutorialStepsConfig::fromJson(readOr(STEPS_FILE, nlohmann::json::array())));
        c.settings = TutorialSystemSettings::fromJson(readOr(SYSTEM_FILE, nlohmann::json::object()));
        c.triggers = TriggerDispatcherSettings::fromJson(readOr(TRIGGERS_FILE, nlohmann::json::object()));
    } catch (const nlohmann::json::exception& e) {
        throw eng::ContentError(fmt::format("tutorial content: {}", e.what()));
    } catch (const std::runtime_error& e) {
        throw eng::ContentError(fmt::format("{}: {}", STEPS_FILE, e.what()));
    }
    // Every condition names a known key, so no step waits for a signal that never comes.
    for (const auto* step : c.steps->TutorialSteps()) {
        // An empty condition is allowed and skips the check; any other text must parse to a
        // signal.
        if (step->stepDeactivationConditionString.empty()) continue;
        const auto parsed = TutorialSignalParseHelper::GetCompleteSignalByString(step->stepDeactivationConditionString);
        if (!parsed.signal)
            throw eng::ContentError(fmt::format("{}: step '{}' has an unknown condition '{}'", STEPS_FILE, step->textID,
                                                step->stepDeactivationConditionString));
    }
    return c;
}

}  // namespace

void loadTutorialContent(TutorialSystem& system) {
    // Reading finishes before the system is touched, so a throw leaves its present content in
    // place.
    auto c = read();
    system.setContent(std::move(c.steps), std::move(c.settings),
                      std::make_unique<TutorialStepTriggerDispatcher>(std::move(c.triggers)));
}

// The result is dropped; only the exception matters.
void validateTutorialContent() { (void)read(); }

}  // namespace quorbel::qarn::tutorial
