#include "map/tasks/task_icon.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "core/app_info.hpp"
#include "core/popups/curtain_popup.hpp"
#include "core/sound_system.hpp"
#include "core/ui/tutorial_marked_ui_element.hpp"
#include "engine/anim/animation_library.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/group_alpha.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "map/camera/map_camera_controller.hpp"
#include "map/map_signals.hpp"
#include "map/tasks/task_icon_resize.hpp"
#include "map/touch_lock.hpp"
#include "map/world_label_plate.hpp"
#include "meta/meta_signals.hpp"
#include "meta/task_popup_opener.hpp"
#include "state/config/records.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::map {
namespace {

constexpr glm::vec2 PIN_SIZE{1.1f, 1.28f};
/// The price plate under the pin, in the marker's units; its size is in plate pixels, a
/// hundredth of a unit.
constexpr glm::vec2 PRICE_AT{0, -0.78f};
constexpr glm::vec2 PRICE_SIZE{150, 54};
/// How far from the screen's side the plate keeps, in the marker's units.
constexpr float PRICE_EDGE_MARGIN = 0.08f;

eng::SpriteRenderer& sprite(eng::Node& parent, const std::string& name, const std::string& file, glm::vec2 size,
                            glm::vec2 at, int order) {
    auto& n = parent.createChild(name);
    n.setPosition(at);
    auto& sr = n.addComponent<eng::SpriteRenderer>();
    sr.setSprite(file);
    sr.setSize(size);
    sr.sortingOrder = order;
    return sr;
}

}  // namespace

void TaskIcon::Init(const db::propSO::Task& task, glm::vec2 position, MapCameraController* camera) {
    task_ = &task;
    camera_ = camera;
    config_.TextId = task.name;
    node().setName("TaskIcon_" + task.name);
    // Tutorial steps point at a task's marker as "TaskIcon_" and the task's name.
    auto* mark = node().component<tutorial::TutorialMarkedUIElement>();
    if (!mark) mark = &node().addComponent<tutorial::TutorialMarkedUIElement>();
    mark->SetTextID(node().name());
    if (!scale_) {
        auto& scale = node().createChild("Scale");
        scale_ = &scale;
        pin_ = &sprite(scale, "Pin", "sprites/map/markers/task", PIN_SIZE, {0, 0}, 60);
        glyph_ = &sprite(scale, "Glyph", "sprites/ui/icons/xp_star", {0.56f, 0.56f}, {0, 0.1f}, 61);
        auto& badge = sprite(scale, "Badge", "sprites/ui/icons/check", {0.42f, 0.42f}, {0.42f, 0.46f}, 62);
        badgeView_ = &badge.node();
        badge.node().setActive(false);
        // The price sits on a small plate under the pin.
        price_ = &addWorldLabelPlate(scale, "Price", PRICE_AT, PRICE_SIZE, 63, 36);
        pricePlate_ = price_->node().parent();
        // While the player can pay, a few sparkles rise round the pin with the badge.
        if (eng::templates().has(BADGE_SPARKLE)) {
            auto& sparkle = eng::templates().instantiate(BADGE_SPARKLE, scale);
            sparkle.setPosition({0, 0.1f});
            sparkle.setActive(false);
            particleAvailable_ = &sparkle;
        }
    }
    // The clips move the pin and its plate: the animator comes once they exist.
    if (!animator()) {
        auto& a = node().addComponent<eng::Animator>();
        // Back on the map, a marker stands as it stood; it does not pop in again.
        a.keepStateOnDisable = true;
        a.setController(eng::animations().controller(MARKER_ANIMATOR));
    }
    auto* resize = node().component<TaskIconResize>();
    if (!resize) resize = &node().addComponent<TaskIconResize>();
    resize->Init(node(), camera);
    RefreshPrice();
    RefreshIcon(task.iconTextID);
    InitPosition(position);
}

void TaskIcon::ResetAnimation() {
    if (auto* a = animator()) {
        a->rebind();
        a->advance(0);
    }
}

const std::string& TaskIcon::TaskTextId() const {
    static const std::string none;
    return task_ ? task_->name : none;
}

void TaskIcon::RefreshPrice() {
    auto* label = price_.get();
    auto* gs = AppInfo::gameState();
    if (!task_ || !label) return;
    label->setText(fmt::format("{}/{}", gs ? gs->coins() : 0, task_->costCoins));
}

void TaskIcon::RefreshIcon(const std::string& iconTextId) {
    auto* glyph = glyph_.get();
    if (!glyph) return;
    if (iconTextId == "star")
        glyph->setSprite("sprites/ui/icons/xp_star");
    else if (iconTextId == "hummer")
        glyph->setSprite("sprites/ui/icons/hammer");
    else if (iconTextId == "upgrade")
        glyph->setSprite("sprites/ui/icons/upgrade");
}

bool TaskIcon::NeedShowBadge() const { return task_ && AppInfo::getIsAbleToCompleteTask(*task_); }

void TaskIcon::ShowBadge(bool need) {
    if (auto* b = badgeView_.get(); b && b->activeSelf() != need) {
        b->setActive(need);
        if (need) eng::tween::punchScale(*b, {0.3f, 0.3f}, 0.4f, 5, 1).link(*b);
    }
    if (auto* sparkle = particleAvailable_.get(); sparkle && sparkle->activeSelf() != need) sparkle->setActive(need);
    if (auto* pin = pin_.get()) pin->setSprite(need ? "sprites/map/markers/task_ready" : "sprites/map/markers/task");
}

void TaskIcon::onLateUpdate(float) { KeepPriceOnScreen(); }

void TaskIcon::KeepPriceOnScreen() {
    auto* plate = pricePlate_.get();
    auto* scale = scale_.get();
    auto* controller = camera_.get();
    auto* camera = controller ? controller->camera() : nullptr;
    if (!plate || !scale || !camera) return;
    const float s = scale->worldScale().x;
    if (s <= 0) return;
    // A marker close to the screen's side slides its plate along under the pin, at most by half
    // the plate, so that the price stays readable while the pin still holds it.
    const eng::Rect view = camera->visibleWorld();
    const float half = PRICE_SIZE.x * 0.01f * 0.5f * s, margin = PRICE_EDGE_MARGIN * s;
    const float centre = scale->worldPosition().x + PRICE_AT.x * s;
    float shift = 0;
    if (centre + half + margin > view.max.x)
        shift = view.max.x - margin - half - centre;
    else if (centre - half - margin < view.min.x)
        shift = view.min.x + margin + half - centre;
    shift = std::clamp(shift, -half, half);
    plate->setPosition({PRICE_AT.x + shift / s, PRICE_AT.y});
}

eng::Rect TaskIcon::CalculateRect() const {
    const float s = scale_ ? scale_->worldScale().x : 1.0f;
    const glm::vec2 half = PIN_SIZE * 0.5f * s;
    const glm::vec2 at = node().worldPosition();
    return eng::Rect{at - half, at + half};
}

bool TaskIcon::TryClick(glm::vec2 world) {
    if (!task_ || !visible_ || !Rect().contains(world)) return false;
    Click();
    return true;
}

void TaskIcon::Click(bool withDelay) {
    if (withDelay) {
        startRoutine(DelayedClick());
        return;
    }
    DoClick();
}

eng::Task<> TaskIcon::DelayedClick() {
    // The task list brings the camera here first: the popup opens once the curtain is gone and
    // the player has seen the marker for a moment.
    while (!ui::CurtainPopup::IsHidden()) co_await eng::nextFrame();
    TouchLock lock;
    co_await eng::delay(openPopupDelay);
    DoClick();
}

void TaskIcon::DoClick() {
    auto* mark = node().component<tutorial::TutorialMarkedUIElement>();
    if (!task_ || (mark && mark->interactionIsBlocked) || AppInfo::getIsMarkedElementInteractionBlocked(node().name()))
        return;
    if (mark) mark->OnButtonClickHandler();
    if (auto* s = AppInfo::soundSystem()) s->playSfx("common_Click_Sound");
    mg::TaskPopupOpener::Show(task_->name);
}

void TaskIcon::onCreate() {
    node().addComponent<eng::GroupAlpha>();
    // A marker placed while the map was hidden is made only when the map shows: it takes the
    // visibility it was given meanwhile.
    SetVisible(visible_, false);
    // Hidden markers stay hidden while the map is away: the marker listens for its whole life.
    visibleIcons_ = signals::VisibleMapIconsSignal::connect([this](const bool& visible) { SetVisible(visible, true); });
}

void TaskIcon::SetVisible(bool visible, bool animated) {
    visible_ = visible;
    auto* group = node().component<eng::GroupAlpha>();
    if (!group) return;
    eng::tweens().killTweensOf(group);
    if (visible && animated && isActiveAndEnabled())
        eng::tween::fade(*group, 1.0f, FADE_SECONDS).link(node());
    else
        group->alpha = visible ? 1.0f : 0.0f;
}

void TaskIcon::onEnable() {
    MapIcon::onEnable();
    RefreshPrice();
    coins_ = signals::RequestPlayerProfileChangeSignal::connect(
        [this](const db::PlayerProfileDiff&, bool) { RefreshPrice(); });
}

void TaskIcon::onDisable() {
    coins_.reset();
    MapIcon::onDisable();
}

}  // namespace quorbel::qarn::map
