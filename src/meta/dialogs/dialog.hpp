#pragma once
// A story dialogue as authored in config/dialogs.json: speeches in order, each a character with a
// mood on one side of the screen and the text key of its bubble.

#include <string>
#include <vector>

namespace quorbel::qarn::mg {

/// One side's portrait during a speech: who stands there (none when empty), in which mood, and
/// whether that side is speaking.
struct SpeechIconData {
    bool IsActive = false;
    std::string CharacterTextId;
    std::string IconTextId = "happy";
};

struct Speech {
    std::string character;  // cast id of the speaker, "" for a narrator
    std::string mood = "happy";
    bool right = false;
    std::string Text;  // text key, and the name of the cutscene part that plays with it
    /// False: the portraits hold still for this speech.
    bool Visibility = true;
    SpeechIconData IconLeft, IconRight;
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

    /// The speech at `index`, or none past the end.
    const Speech* GetSpeech(std::size_t index) const { return index < speeches.size() ? &speeches[index] : nullptr; }
};

}  // namespace quorbel::qarn::mg
