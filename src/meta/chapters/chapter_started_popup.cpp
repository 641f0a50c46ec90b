/*
 * Opens the screen by switching the sound snapshot, filling in the two labels and then waiting to
 * start the effects. Closing parses the chapter's camera step from its JSON text, sends it to the
 * map, restores the general snapshot and hides the screen.
 */
#include "meta/chapters/chapter_started_popup.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "core/app_info.hpp"
#include "core/map_camera_config.hpp"
#include "core/sound_system.hpp"
#include "core/util/util.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/label.hpp"
#include "meta/meta_signals.hpp"

namespace quorbel::qarn::mg {
namespace {

/// The chapter's camera step as authored; none when it has none or it is switched off.
std::optional<map::MapCameraConfig> cameraStepOf(const db::propSO::Chapter& chapter) {
    if (chapter.MapCameraConfig.empty()) return std::nullopt;
    // The false turns parse exceptions off: broken text gives a discarded value, which is no
    // object and ends in the error below.
    const auto j = nlohmann::json::parse(chapter.MapCameraConfig, nullptr, false);
    if (!j.is_object()) {
        eng::logError("ChapterStartedPopup: the camera step of {} is no object", chapter.name);
        return std::nullopt;
    }
    map::MapCameraConfig step;
    step.Enabled = j.value("Enabled", false);
    step.Duration = j.value("Duration", 0.0f);
    step.NeedChangeZoom = j.value("NeedChangeZoom", false);
    // Moving is on by default and zooming is off, so a step with only Enabled and Position [3, 4]
    // moves to (3, 4) and leaves the zoom alone.
    step.NeedChangePos = j.value("NeedChangePos", true);
    step.Zoom = j.value("Zoom", 1.0f);
    if (const auto at = j.find("Position"); at != j.end() && at->is_array() && at->size() == 2)
        step.Position = {(*at)[0].get<float>(), (*at)[1].get<float>()};
    if (const auto e = eng::easeByName(j.value("Ease", std::string("unset")))) step.Ease = *e;
    if (!step.Enabled) return std::nullopt;
    return step;
}

}  // namespace

eng::Task<> ChapterStartedPopup::Open() {
    if (auto* sound = AppInfo::soundSystem()) sound->SetAudioMixerSnapshot("chapterScreen", 0.5f);
    SoundSystem::PlaySound("common_ChapterStart_Sound");
    if (auto* l = chapterNumberLabel.get())
        l->setText(fmt::format(fmt::runtime(util::localizeOrSrc("label_ChapterFull")), chapter_->chapterNumber()));
    // A chapter named "forest" looks up the key "forest_name".
    if (auto* l = chapterNameLabel.get()) l->setText(util::localizeOrSrc(chapter_->name + "_name"));
    co_await PlayEffectsAfterDelay();
}

void ChapterStartedPopup::OnClose() {
    SoundSystem::PlaySound("common_Click_Sound");
    if (chapter_)
        if (auto step = cameraStepOf(*chapter_)) signals::MapCameraToSignal::dispatch(*step, nullptr);
    if (auto* sound = AppInfo::soundSystem()) sound->SetAudioMixerSnapshot("general", 1.0f);
    Hide();
}

}  // namespace quorbel::qarn::mg
