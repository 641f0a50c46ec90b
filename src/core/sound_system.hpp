#pragma once
// Every sound of the game goes through here: the background music and the ambient loop, one-shot
// effects (pitched one semitone per chip level for chips), looped effects and the mixer's
// snapshots. The player's two switches are device preferences, created as on when first read;
// effects are silent while their switch is off. Looped effects run on the service itself, so
// they stop on time whatever happens to the object that asked for them. Clips are named by the
// sound configuration's fields ("common_Click_Sound"); a clip without a sound file is logged once
// and stays silent.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/audio/audio.hpp"
#include "engine/fwd.hpp"
#include "engine/signals/signal.hpp"

namespace quorbel::qarn::db {
struct Chip;
}

namespace quorbel::qarn {

class SoundSystem {
public:
    static constexpr float MAX_CHIP_LEVEL = 12.0f;
    static constexpr const char* sfxAMG = "sfx";
    static constexpr const char* ambientAMG = "ambient";
    static constexpr const char* musicAMG = "music";

    enum class ShopSoundType {
        NONE = 0,
        COINS = 1,
        GEMS = 2,
        MONEY = 3,
        ENERGY = 4,
        ADS = 5,
        FREE = 6,
        CANT_BUY = 7,
        CLICK = 8
    };
    enum class TaskTextHintSoundType { NONE = 0, DONE = 1, GREAT = 2, YUMMY = 3, CURIOUS = 4 };

    /// One clip of a sound effect: played once (loopTime 0) or looped for loopTime seconds.
    struct AudioUnit {
        std::string audioClip;
        float loopTime = 0;
    };

    SoundSystem();
    ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    /// Reads the mixer and the clip list ({"mixer": {...}, "clips": ["common_Click_Sound", ...]}).
    void loadConfig(const nlohmann::json& config, const std::string& where);
    /// Starts listening to merges, new chips and mode switches; disable() ends it.
    void enable();
    void disable();

    /// Makes the two looping sources; the interface camera's registration calls it.
    void configure(eng::Camera* camera);
    bool configured() const { return configured_; }

    bool isBgMusicOn();
    void setBgMusicOn(bool on);
    bool isSFXOn();
    void setSFXOn(bool on);

    void playBackgroundMusic(const std::string& clip);
    void stopBackgroundMusic();
    void playAmbientSfx(const std::string& clip);
    void stopAmbientSfx();
    const std::string& backgroundClip() const { return background_.clip; }
    const std::string& ambientClip() const { return ambient_.clip; }
    bool backgroundPlaying() const;
    bool ambientPlaying() const;

    void playSfx(const std::string& clip);
    /// Pitched by the chip's level.
    void playSfx(const std::string& clip, const std::string& propTypeTextId);
    eng::Task<> playLoopedSfxRoutine(std::string clip, float loopTime);
    /// Plays the units in order after `startDelay`, on the service.
    void playUnits(std::vector<AudioUnit> units, float startDelay);
    float ConvertTextIdToPitch(const std::string& propTypeTextId) const;
    void SetAudioMixerSnapshot(const std::string& snapshot, float time);
    void PlayShopSfx(ShopSoundType soundType);
    void PlayTaskTextHintSfx(TaskTextHintSoundType soundType);

    /// Plays the named clip once through the configured service, if there is one.
    static void PlaySound(const std::string& clipName);

    /// What the service played, newest last (clip and pitch), for views and checks.
    struct Played {
        std::string clip;
        float pitch;
    };
    const std::vector<Played>& played() const { return played_; }

private:
    struct Loop {
        std::string clip;
        eng::Audio::VoiceId voice = 0;
    };
    static eng::Task<> unitsRoutine(SoundSystem* self, std::vector<AudioUnit> units, float startDelay);
    bool playable(const std::string& clip);
    eng::Audio::VoiceId start(const std::string& clip, const char* group, float pitch, bool loop);
    void startLoop(Loop& loop, const char* group);
    void stopLoop(Loop& loop);
    void onMerge(const std::string& sourceTextID);
    void onNewChip(const std::string& textID, bool playSound);
    void onSwitchToMeta();
    void onSwitchToMerge();
    const db::Chip* chip(const std::string& textID) const;

    bool configured_ = false;
    Loop background_, ambient_;
    std::set<std::string, std::less<>> clips_, missing_;
    std::vector<Played> played_;
    std::vector<eng::Connection> listeners_;
    std::vector<eng::Task<>> routines_;
};

}  // namespace quorbel::qarn
