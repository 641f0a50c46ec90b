#pragma once
// Reads the tutorial's authored content: the steps, the engine's settings and the trigger rules'
// names, from config/tutorialSteps.json, config/tutorialSystem.json and config/tutorialTriggers.json.
// Without the steps file the tutorial has no steps and stays off; a bad file throws ContentError.

namespace quorbel::qarn::tutorial {

class TutorialSystem;

/// Hands the content to the system; throws eng::ContentError naming the file on bad data.
void loadTutorialContent(TutorialSystem& system);
/// Reads and checks the content without keeping it.
void validateTutorialContent();

}  // namespace quorbel::qarn::tutorial
