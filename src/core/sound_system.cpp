/*
 * Turns requests and game signals into voices of the engine's audio. Requests meet in start(),
 * which checks the clip, notes it in played_ and starts a voice; music and ambience keep their
 * clip and voice in a Loop, so the music switch can stop and restart them. enable() connects the
 * signal handlers, and configure() has to come before a loop can start, while one-shots do not
 * need it. Timed sequences are coroutines held in routines_, so they live no longer than the
 * service.
 */
#include "core/sound_system.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>

#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/board_queries.hpp"
#include "core/const.hpp"
#include "core/game_mode_selector.hpp"
#include "core/signals/app_signals.hpp"
#include "core/signals/board_signals.hpp"
#include "core/util/util.hpp"
#include "engine/assets/assets.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/core/preferences.hpp"
#include "engine/scene/props.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn {

SoundSystem::SoundSystem() = default;
SoundSystem::~SoundSystem() {
    // Listeners go first, so no signal starts a sound during teardown. Destroying the routines
    // then ends their coroutine frames, and the LoopedVoice inside stops a voice that is still
    // looping.
    disable();
    routines_.clear();
}

void SoundSystem::loadConfig(const nlohmann::json& config, const std::string& where) {
    if (config.contains("mixer")) eng::audio().mixer().load(config.at("mixer"), where);
    if (config.contains("clips"))
        for (const auto& c : config.at("clips")) clips_.insert(c.get<std::string>());
}

void SoundSystem::enable() {
    using namespace signals;
    // Old connections are dropped first; otherwise a second enable() would handle each merge
    // twice.
    listeners_.clear();
    listeners_.push_back(
        MergeSignal::connect([this](const db::orm::FieldCellView& source, const db::orm::FieldCellView&) {
            onMerge(source.propTypeTextID);
        }));
    listeners_.push_back(
        OnNewChipOnFieldSignal::connect([this](const std::string& id, bool playSound) { onNewChip(id, playSound); }));
    listeners_.push_back(SwitchToMergeSignal::connect([this] { onSwitchToMerge(); }));
    listeners_.push_back(SwitchToMetaSignal::connect([this] { onSwitchToMeta(); }));
}

void SoundSystem::disable() { listeners_.clear(); }

void SoundSystem::configure(eng::Camera*) {
    // Both loops are voices of the service, not of the camera's object, so they outlive any view.
    configured_ = true;
}

namespace {

// A key that is not stored yet is written as on through the setter, so a first read has the
// setter's side effects: for music, setBgMusicOn(true) also starts the loops that already have a
// clip. Once stored, only the value 1 counts as on.
bool readSwitch(std::string_view key, SoundSystem& self, void (SoundSystem::*set)(bool)) {
    if (eng::preferences().has(key)) return eng::preferences().getInt(key) == 1;
    (self.*set)(true);
    return true;
}

}  // namespace

bool SoundSystem::isBgMusicOn() { return readSwitch(app::Prefs::MUSIC_PREFS_KEY, *this, &SoundSystem::setBgMusicOn); }

void SoundSystem::setBgMusicOn(bool on) {
    eng::preferences().setInt(app::Prefs::MUSIC_PREFS_KEY, on ? 1 : 0);
    eng::preferences().save();
    if (on) {
        startLoop(background_, musicAMG);
        startLoop(ambient_, ambientAMG);
    } else {
        stopLoop(background_);
        stopLoop(ambient_);
    }
}

bool SoundSystem::isSFXOn() { return readSwitch(app::Prefs::SFX_PREFS_KEY, *this, &SoundSystem::setSFXOn); }

void SoundSystem::setSFXOn(bool on) {
    eng::preferences().setInt(app::Prefs::SFX_PREFS_KEY, on ? 1 : 0);
    eng::preferences().save();
}

bool SoundSystem::playable(const std::string& clip) {
    if (clip.empty() || missing_.contains(clip)) return false;
    const auto name = "sounds/" + clip;
    if (eng::audio().hasClip(name)) return true;
    if (!std::filesystem::exists(eng::assets().resolve(name + ".wav"))) {
        // Remembered, so later requests for this clip end at the first check, with no second
        // warning or file lookup.
        missing_.insert(clip);
        eng::logWarning("sound: no clip '{}' ({}.wav)", clip, name);
        return false;
    }
    return true;
}

eng::Audio::VoiceId SoundSystem::start(const std::string& clip, const char* group, float pitch, bool loop) {
    if (!playable(clip)) return 0;
    // Noted before the voice starts. The list keeps the newest 64 entries: the 65th pushes out the
    // first.
    played_.push_back({clip, pitch});
    if (played_.size() > 64) played_.erase(played_.begin());
    eng::Audio::Options o;
    o.group = group;
    o.pitch = pitch;
    o.loop = loop;
    return eng::audio().play("sounds/" + clip, o);
}

void SoundSystem::startLoop(Loop& loop, const char* group) {
    if (!configured_ || loop.clip.empty()) return;
    // A loop that still sounds is left alone, so repeated calls do not layer voices; one whose
    // voice has ended gets a new one.
    if (loop.voice && eng::audio().playing(loop.voice)) return;
    loop.voice = start(loop.clip, group, 1, true);
}

void SoundSystem::stopLoop(Loop& loop) {
    if (loop.voice) eng::audio().stop(loop.voice);
    // Only the voice is cleared. The clip stays, so setBgMusicOn(true) can start it again.
    loop.voice = 0;
}

bool SoundSystem::backgroundPlaying() const { return background_.voice && eng::audio().playing(background_.voice); }
bool SoundSystem::ambientPlaying() const { return ambient_.voice && eng::audio().playing(ambient_.voice); }

void SoundSystem::playBackgroundMusic(const std::string& clip) {
    if (!configured_) {
        eng::logInfo("sound: music '{}' asked for before the sound service is configured", clip);
        return;
    }
    if (background_.clip == clip) return;  // the same music runs on without restarting
    stopLoop(background_);
    // The clip is stored before the switch is read: with the music off it waits here for
    // setBgMusicOn(true). On a very first read isBgMusicOn() starts the loop itself, and the
    // startLoop after it finds the voice playing and returns.
    background_.clip = clip;
    if (isBgMusicOn()) startLoop(background_, musicAMG);
}

void SoundSystem::stopBackgroundMusic() { stopLoop(background_); }

void SoundSystem::playAmbientSfx(const std::string& clip) {
    if (!configured_) {
        eng::logInfo("sound: ambience '{}' asked for before the sound service is configured", clip);
        return;
    }
    if (ambientPlaying()) return;
    ambient_.clip = clip;
    if (isBgMusicOn()) startLoop(ambient_, ambientAMG);
}

void SoundSystem::stopAmbientSfx() { stopLoop(ambient_); }

void SoundSystem::playSfx(const std::string& clip) {
    if (!isSFXOn() || clip.empty()) return;
    start(clip, sfxAMG, 1, false);
}

void SoundSystem::playSfx(const std::string& clip, const std::string& propTypeTextId) {
    if (!isSFXOn()) return;
    // An unknown chip plays nothing here, although ConvertTextIdToPitch alone would fall back to
    // level 1.
    if (!chip(propTypeTextId)) {
        eng::logInfo("sound: no chip '{}' to pitch '{}' by", propTypeTextId, clip);
        return;
    }
    start(clip, sfxAMG, ConvertTextIdToPitch(propTypeTextId), false);
}

const db::Chip* SoundSystem::chip(const std::string& textID) const {
    auto* board = BoardQueries::current();
    return board ? board->getChipByTextID(textID) : nullptr;
}

float SoundSystem::ConvertTextIdToPitch(const std::string& propTypeTextId) const {
    const auto* c = chip(propTypeTextId);
    const int level = c ? c->level : 1;
    // Twelve levels make one octave: level 1 gives 2^0 = 1, level 7 gives 2^(6/12), about 1.41,
    // and level 13 gives 2.
    return std::pow(2.0f, static_cast<float>(level - 1) / MAX_CHIP_LEVEL);
}

namespace {

// A looped voice stops however its routine ends: on time, or stopped with its owner.
struct LoopedVoice {
    eng::Audio::VoiceId voice = 0;
    ~LoopedVoice() {
        // The audio service is looked up afresh, since a routine may be destroyed when the context
        // or the service is already gone.
        if (!voice || !eng::Context::exists()) return;
        if (auto* audio = eng::Context::current().findService<eng::Audio>()) audio->stop(voice);
    }
};

}  // namespace

eng::Task<> SoundSystem::playLoopedSfxRoutine(std::string clip, float loopTime) {
    if (!isSFXOn()) co_return;
    // The voice belongs to the coroutine frame, so it stops when the wait ends or when the task is
    // destroyed earlier. A clip that cannot play gives voice 0, yet the wait still lasts loopTime,
    // which keeps later units on schedule.
    LoopedVoice looped{start(clip, sfxAMG, 1, true)};
    co_await eng::delayRealtime(loopTime);
}

void SoundSystem::playUnits(std::vector<AudioUnit> units, float startDelay) {
    // Finished sequences are swept out at the next request. A running one must stay in the list,
    // because destroying its task would cut it off.
    std::erase_if(routines_, [](const eng::Task<>& t) { return t.done(); });
    auto r = unitsRoutine(this, std::move(units), startDelay);
    if (!r.done()) routines_.push_back(std::move(r));
}

eng::Task<> SoundSystem::unitsRoutine(SoundSystem* self, std::vector<AudioUnit> units, float startDelay) {
    if (!self->isSFXOn()) co_return;
    if (units.empty()) {
        util::DebugLog("AudioClip is not set");
        co_return;
    }
    if (startDelay > 0) co_await eng::delay(startDelay);
    for (const auto& unit : units) {
        if (unit.audioClip.empty()) continue;
        if (unit.loopTime == 0)
            self->playSfx(unit.audioClip);
        else
            co_await self->playLoopedSfxRoutine(unit.audioClip, unit.loopTime);
    }
    util::DebugLog("SoundEffect has played");
}

void SoundSystem::SetAudioMixerSnapshot(const std::string& snapshot, float time) {
    auto& mixer = eng::audio().mixer();
    if (!mixer.hasSnapshot(snapshot)) {
        eng::logInfo("sound: no mixer snapshot '{}'", snapshot);
        return;
    }
    mixer.transitionTo(snapshot, time);
}

void SoundSystem::PlayShopSfx(ShopSoundType soundType) {
    switch (soundType) {
        case ShopSoundType::COINS:
            return playSfx("common_AddingCoins_Sound");
        case ShopSoundType::GEMS:
            return playSfx("common_AddingGems_Sound");
        case ShopSoundType::MONEY:
        case ShopSoundType::CANT_BUY:
        case ShopSoundType::CLICK:
            return playSfx("common_Click_Sound");
        case ShopSoundType::ENERGY:
        case ShopSoundType::ADS:
        case ShopSoundType::FREE:
            return playSfx("common_CollectChip_Sound");
        default:
            return;
    }
}

void SoundSystem::PlayTaskTextHintSfx(TaskTextHintSoundType soundType) {
    switch (soundType) {
        case TaskTextHintSoundType::DONE:
            return playSfx("TaskTextHintDoneSound");
        case TaskTextHintSoundType::GREAT:
            return playSfx("TaskTextHintGreatSound");
        case TaskTextHintSoundType::YUMMY:
            return playSfx("TaskTextHintYummySound");
        case TaskTextHintSoundType::CURIOUS:
            return playSfx("TaskTextHintCuriousSound");
        default:
            return;
    }
}

void SoundSystem::PlaySound(const std::string& clipName) {
    if (auto* s = AppInfo::soundSystem()) s->playSfx(clipName);
}

void SoundSystem::onMerge(const std::string& sourceTextID) {
    const auto* source = chip(sourceTextID);
    if (!source) {
        eng::logInfo("sound: a merge of '{}', which is no chip", sourceTextID);
        return;
    }
    if (source->isMirror) return playSfx("common_UseMirror_Sound");
    const auto* next = source->nextLevelChip;
    // Silent only when a task wants the resulting chip; a chip with no next level has no such
    // result, so its sound plays. The pitch follows the source's level, not the result's.
    if (!next || !AppInfo::isChipRequiredForTask(next->name)) playSfx("common_MergeChip_Sound", sourceTextID);
    // Otherwise the new chip's arrival announces itself.
}

void SoundSystem::onNewChip(const std::string& textID, bool playSound) {
    if (!GameModeSelector::IsShowMerge() || !playSound) return;
    // A chip wanted only by a time order can get this sound and the merge sound, since onMerge
    // asks about tasks alone.
    if (AppInfo::isChipRequiredForTask(textID) || AppInfo::isChipRequiredForTimeOrder(textID))
        playSfx("common_GotQuestItem_Sound");
}

void SoundSystem::onSwitchToMeta() {
    playAmbientSfx("common_Ambient_Music");
    playBackgroundMusic("common_Meta_Music");
}

void SoundSystem::onSwitchToMerge() {
    stopAmbientSfx();
    playBackgroundMusic("common_Merge_Music");
}

}  // namespace quorbel::qarn
