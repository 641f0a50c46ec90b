#pragma once
// A story dialogue as authored in config/dialogs.json: speeches in order, each a character with a
// mood on one side of the screen and the text key of its bubble.

#include <string>
#include <vector>

namespace quorbel::qarn::mg {

struct Speech {
    std::string character;  // cast id, "" for an empty side
    std::string mood = "happy";
    bool right = false;
    std::string Text;  // text key
};

/// How one part of a dialogue's cutscene shows the dialogue: which elements are up and whether
/// the part holds at its end until the player taps.
struct ControlsInfo {
    bool hasToPause = true;
    bool showCovers = true;
    bool showSkipButton = true;
    bool showSpeechBubble = true;
    bool showCharacters = true;
};

/// The dialogue popup's elements, as cutscene steps name them.
enum class DialogElements { COVERS = 0, SPEECH_BUBBLE = 1, CHARACTERS = 2, SKIP_BUTTON = 3 };

struct Dialog {
    std::string name;
    std::vector<Speech> speeches;
};

}  // namespace quorbel::qarn::mg
