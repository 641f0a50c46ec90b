#pragma once
// Floating text hints: short pictures with a word that rise and fade over the board, the
// interface, the overlay or the map. A caller may rely on this: every show is fire and forget
// and never throws for a missing pool or a full one; the task-complete callback runs exactly
// once, also when no hint could be shown or the hint was cut short. While any tutorial step
// runs, board hints are dropped.

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <vector>

#include "core/sound_system.hpp"
#include "core/ui/text_hints/text_hint_message_type.hpp"
#include "engine/anim/ease.hpp"

namespace quorbel::qarn::tutorial {

/// How one kind of hint moves: rise, fade and grow times, the rise's easing and length.
struct TextHintMessageAnimConfig {
    TextHintAnimationType animationType = TextHintAnimationType::MERGE;
    eng::Ease ease = eng::Ease::OutQuad;
    float moveInDuration = 0.6f;
    float moveOutDuration = 0.5f;
    float fadeDuration = 0.25f;
    float scaleDuration = 0.3f;
    float moveEndPosOffset = 90;  // interface units
    bool playEffect = false;
};

/// The settings of the hints (config/textHintMessageSystem.json) and the static facade that
/// picks a picture and a pool for each show.
class TextHintMessageSystem {
public:
    static constexpr const char* RECHARGING = "Recharging";
    static constexpr const char* BOARD_FULL = "BoardFull";
    static constexpr const char* DONE = "Done";
    static constexpr const char* GOOD = "Good";
    static constexpr const char* NICE = "Nice";
    static constexpr const char* GREAT = "Great";
    static constexpr const char* COOL = "Cool";
    static constexpr const char* WONDERFUL = "Wonderful";
    static constexpr const char* AWESOME = "Awesome";
    static constexpr const char* BRILLIANT = "Brilliant";
    static constexpr const char* PERFECT = "Perfect";
    static constexpr const char* LUCK = "Luck";
    static constexpr const char* DONEMAP = "DoneMap";
    static constexpr const char* GREATMAP = "GreatMap";
    static constexpr const char* CURIOUSMAP = "CuriousMap";
    static constexpr const char* YUMMYMAP = "YummyMap";
    static constexpr const char* CONFIG_FILE = "config/textHintMessageSystem.json";

    TextHintMessageAnimConfig _mergeConfig;
    TextHintMessageAnimConfig _metaConfig;
    TextHintMessageAnimConfig _overlayConfig;
    std::vector<std::string> _mergeList{GOOD, NICE, GREAT, COOL, WONDERFUL, AWESOME, BRILLIANT, PERFECT};
    int _minChipLevel = 5;
    int _onKickGeneratorChipLevel = 2;
    /// Where the pictures are: a picture's sprite is this folder plus its name.
    std::string _spriteFolder = "sprites/textHints/";

    /// The settings of the current game, read on first use (defaults when the file is absent).
    static TextHintMessageSystem& instance();

    /// A hint at a point of the board world, seen through the board camera.
    static void ShowTextHintMessageMerge(float x, float y, TextHintMessageType type, int chipLevel);
    /// A hint at a point of the interface (screen pixels for overlay canvases).
    static void ShowTextHintMessageUI(float x, float y, TextHintMessageType type);
    /// A hint at a screen point, over everything but popups.
    static void ShowTextHintMessageOverlay(float x, float y, TextHintMessageType type);
    /// The story task's hint at the overlay's target, with its sound; `callback` when it ends.
    static void ShowTextHintMessageTaskComplete(TextHintMessageType type, SoundSystem::TaskTextHintSoundType sfx,
                                                std::function<void()> callback);
    /// A hint showing `text` instead of a picture, at a board point or (isOverlay) a screen point.
    static void ShowTextHintMessage(float x, float y, const std::string& text, int chipLevel, bool isOverlay);

    static int OnKickGeneratorChipLevel() { return instance()._onKickGeneratorChipLevel; }

    /// The picture's name for a hint; empty for a praise level without a picture. Throws
    /// std::out_of_range naming "hintMessageType" for NONE or an unknown value.
    std::string GetPictureName(TextHintMessageType type, int chipLevel) const;
    /// The text key of the word written on a picture.
    static std::string wordKey(const std::string& pictureName) { return "textHint_" + pictureName; }

    /// Reads the settings from a JSON object; keys left out keep their defaults.
    void load(const nlohmann::json& settings, const std::string& where);

private:
    bool loaded_ = false;
};

}  // namespace quorbel::qarn::tutorial
