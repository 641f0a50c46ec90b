/*
 * Turns a request for a hint into a picture name, a pool and a local point, and passes them to a
 * pooled view. Board points go through a camera to the screen first; the pool then converts screen
 * points into its own space, while the story task's hint uses the pool's target instead. The
 * settings are shared by all shows and read by the first call of instance. A show that finds no
 * pool, picture or view is dropped, but a waiting callback still runs.
 */
#include "core/ui/text_hints/text_hint_message_system.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>

#include "core/app_info.hpp"
#include "core/ui/text_hints/text_hint_message.hpp"
#include "core/ui/text_hints/text_hint_message_pool.hpp"
#include "core/ui/text_hints/text_hint_panel.hpp"
#include "engine/assets/assets.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"

namespace quorbel::qarn::tutorial {
namespace {

using Pool = TextHintMessagePoolingObjects;

// Step configs that are listed while tutorials are disabled do not count.
bool anyTutorialStepRuns() {
    return !AppInfo::TutorialIsDisabled() && !AppInfo::GetActiveTutorialStepConfigs().empty();
}

// The config comes in by value and serves as the defaults: {"moveInDuration": 1} changes that time
// alone, and anything but an object returns it untouched. An unknown animation or ease name throws
// with `where` in the message instead of falling back.
TextHintMessageAnimConfig readAnim(const nlohmann::json& j, const std::string& where, TextHintMessageAnimConfig c) {
    if (!j.is_object()) return c;
    if (auto it = j.find("animationType"); it != j.end()) {
        auto t = textHintAnimationByName(it->get<std::string>());
        if (!t) throw std::runtime_error(where + ": unknown animationType " + it->dump());
        c.animationType = *t;
    }
    if (auto it = j.find("ease"); it != j.end()) {
        auto e = eng::easeByName(it->get<std::string>());
        if (!e) throw std::runtime_error(where + ": unknown ease " + it->dump());
        c.ease = *e;
    }
    c.moveInDuration = j.value("moveInDuration", c.moveInDuration);
    c.moveOutDuration = j.value("moveOutDuration", c.moveOutDuration);
    c.fadeDuration = j.value("fadeDuration", c.fadeDuration);
    c.scaleDuration = j.value("scaleDuration", c.scaleDuration);
    c.moveEndPosOffset = j.value("moveEndPosOffset", c.moveEndPosOffset);
    c.playEffect = j.value("playEffect", c.playEffect);
    return c;
}

// Shows a picture hint from `pool`, or runs the callback at once when nothing can be shown.
void showPicture(Pool* pool, glm::vec2 local, const std::string& picture, const TextHintMessageAnimConfig& config,
                 bool needToBeHide, SoundSystem::TaskTextHintSoundType sfx = SoundSystem::TaskTextHintSoundType::NONE,
                 std::function<void()> callback = {}) {
    // The name is tested before the pool is asked, so an empty one does not make the pool grow.
    // The view is also null when all are busy and the pool may not grow.
    TextHintMessage* view = pool && !picture.empty() ? pool->GetPooledObject() : nullptr;
    if (!view) {
        if (callback) callback();
        return;
    }
    view->Init(local, picture, config, needToBeHide, sfx, std::move(callback));
}

// The panel's camera comes first, then the application's. With neither, the board point is passed
// on as if it were a screen point.
glm::vec2 boardToScreen(float x, float y) {
    auto* cam = TextHintPanel::mergeCamera();
    if (!cam) cam = AppInfo::cameraMerge();
    return cam ? cam->worldToScreen({x, y}) : glm::vec2(x, y);
}

}  // namespace

TextHintMessageSystem& TextHintMessageSystem::instance() {
    auto& self = eng::Context::current().service<TextHintMessageSystem>();
    if (!self.loaded_) {
        // Set before reading, so the file is tried once: if it fails to load, that call throws and
        // later ones go on with the settings held by then.
        self.loaded_ = true;
        const auto file = eng::assets().contentRoot() / CONFIG_FILE;
        if (std::filesystem::exists(file)) self.load(eng::assets().readJson(CONFIG_FILE), file.string());
    }
    return self;
}

// A block left out arrives as a null value, which readAnim answers with the current config. The
// fields are set one after another, so an error in a later block leaves the earlier ones already
// changed. A mergeList in the file replaces the whole list and is not added to it.
void TextHintMessageSystem::load(const nlohmann::json& j, const std::string& where) {
    _mergeConfig = readAnim(j.value("mergeConfig", nlohmann::json()), where, _mergeConfig);
    _metaConfig = readAnim(j.value("metaConfig", nlohmann::json()), where, _metaConfig);
    _overlayConfig = readAnim(j.value("overlayConfig", nlohmann::json()), where, _overlayConfig);
    _mergeList = j.value("mergeList", _mergeList);
    _minChipLevel = j.value("minChipLevel", _minChipLevel);
    _onKickGeneratorChipLevel = j.value("onKickGeneratorChipLevel", _onKickGeneratorChipLevel);
    _spriteFolder = j.value("spriteFolder", _spriteFolder);
}

std::string TextHintMessageSystem::GetPictureName(TextHintMessageType type, int chipLevel) const {
    using T = TextHintMessageType;
    switch (type) {
        case T::MERGE: {
            // With the defaults, level 5 gives index 0 and "Good", level 12 gives index 7 and
            // "Perfect", and level 13 is past the end. A level below the minimum gives a negative
            // index and is empty too.
            const int index = chipLevel - _minChipLevel;
            // A level above the last praise has no picture.
            return index >= 0 && index < static_cast<int>(_mergeList.size()) ? _mergeList[index] : std::string();
        }
        case T::BOARD_FULL:
            return BOARD_FULL;
        case T::RECHARGING:
            return RECHARGING;
        case T::DONE:
            return DONE;
        // The one fixed picture whose name does not follow its type's name.
        case T::KICK_GENERATOR:
            return LUCK;
        case T::GOOD:
            return GOOD;
        case T::NICE:
            return NICE;
        case T::GREAT:
            return GREAT;
        case T::COOL:
            return COOL;
        case T::WONDERFUL:
            return WONDERFUL;
        case T::AWESOME:
            return AWESOME;
        case T::BRILLIANT:
            return BRILLIANT;
        case T::PERFECT:
            return PERFECT;
        case T::DONEMAP:
            return DONEMAP;
        case T::GREATMAP:
            return GREATMAP;
        case T::CURIOUSMAP:
            return CURIOUSMAP;
        case T::YUMMYMAP:
            return YUMMYMAP;
        case T::NONE:
            break;
    }
    // There is no default label, so a type added to the enum but not to the switch ends here as
    // well.
    throw std::out_of_range("hintMessageType");
}

void TextHintMessageSystem::ShowTextHintMessageMerge(float x, float y, TextHintMessageType type, int chipLevel) {
    auto& self = instance();
    if (anyTutorialStepRuns()) return;
    // A level of 0 passes this test as "no level"; with the default minimum, levels 1 to 4 are
    // dropped. A MERGE hint with level 0 is still dropped below, as its picture name is empty.
    if (chipLevel > 0 && chipLevel < self._minChipLevel) return;
    const auto picture = self.GetPictureName(type, chipLevel);
    auto* pool = Pool::I(Pool::Kind::MERGE);
    if (!pool || picture.empty()) return;
    // The final false puts the hint in the group that a hide signal carrying false ends.
    showPicture(pool, pool->screenToLocal(boardToScreen(x, y)), self._spriteFolder + picture, self._mergeConfig, false);
}

// Unlike board hints, these are shown while a tutorial step runs. The picture is looked up before
// the pool is checked, so NONE throws even when no pool exists.
void TextHintMessageSystem::ShowTextHintMessageUI(float x, float y, TextHintMessageType type) {
    auto& self = instance();
    const auto picture = self.GetPictureName(type, 0);
    auto* pool = Pool::I(Pool::Kind::UI);
    if (!pool || picture.empty()) return;
    // Interface canvases are overlays: their world points are screen pixels.
    showPicture(pool, pool->screenToLocal({x, y}), self._spriteFolder + picture, self._mergeConfig, true);
}

// Moves by the merge config although it uses the overlay pool; _overlayConfig is applied to the
// story task's hint.
void TextHintMessageSystem::ShowTextHintMessageOverlay(float x, float y, TextHintMessageType type) {
    auto& self = instance();
    const auto picture = self.GetPictureName(type, 0);
    auto* pool = Pool::I(Pool::Kind::OVERLAY);
    if (!pool || picture.empty()) return;
    showPicture(pool, pool->screenToLocal({x, y}), self._spriteFolder + picture, self._mergeConfig, true);
}

// Each way out takes care of the callback once: the failed lookup and the missing pool or picture
// run it here, and otherwise showPicture takes it over.
void TextHintMessageSystem::ShowTextHintMessageTaskComplete(TextHintMessageType type,
                                                            SoundSystem::TaskTextHintSoundType sfx,
                                                            std::function<void()> callback) {
    auto& self = instance();
    std::string picture;
    try {
        picture = self.GetPictureName(type, 0);
    } catch (...) {
        if (callback) callback();  // the queue must go on
        throw;
    }
    auto* pool = Pool::I(Pool::Kind::OVERLAY);
    if (!pool || picture.empty()) {
        if (callback) callback();
        return;
    }
    // From here the callback belongs to the view, which runs it when it is deactivated, or
    // showPicture runs it at once if no view is free.
    showPicture(pool, pool->targetLocal(), self._spriteFolder + picture, self._overlayConfig, false, sfx,
                std::move(callback));
}

// Applies the same level limit as board pictures but does not ask about tutorial steps, so a text
// can appear while one runs.
void TextHintMessageSystem::ShowTextHintMessage(float x, float y, const std::string& text, int chipLevel,
                                                bool isOverlay) {
    auto& self = instance();
    if (chipLevel > 0 && chipLevel < self._minChipLevel) return;
    auto* pool = Pool::I(isOverlay ? Pool::Kind::OVERLAY : Pool::Kind::MERGE);
    if (!pool) return;
    // An overlay point is already in screen pixels; a board point must first pass through the
    // camera.
    const glm::vec2 screen = isOverlay ? glm::vec2(x, y) : boardToScreen(x, y);
    if (auto* view = pool->GetPooledObject())
        view->InitText(pool->screenToLocal(screen), text, self._mergeConfig, isOverlay);
}

}  // namespace quorbel::qarn::tutorial
