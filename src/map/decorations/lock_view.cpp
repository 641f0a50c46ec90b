/*
 * Builds a lock sprite with a label plate as a child of the node, and answers taps on it. Init
 * stores the chapter number and creates the child once; RefreshLabel then composes the text, again
 * on each enable. TryClick tests the tap against Rect, and Click shakes the lock and queues a
 * camera move.
 */
#include "map/decorations/lock_view.hpp"

#include "core/app_info.hpp"
#include "core/sound_system.hpp"
#include "core/util/util.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "map/world_label_plate.hpp"
#include "meta/meta_actions_system.hpp"

namespace quorbel::qarn::map {
namespace {

constexpr glm::vec2 LOCK_SIZE{1.1f, 1.29f};

}  // namespace

void LockView::Init(std::string chapterNumber) {
    dayNo = std::move(chapterNumber);
    // A repeated Init keeps the existing sign and only changes its number.
    if (!lock_) {
        auto& lock = node().createChild("Lock");
        auto& sr = lock.addComponent<eng::SpriteRenderer>();
        sr.setSprite("sprites/map/markers/lock");
        sr.setSize(LOCK_SIZE);
        sr.sortingOrder = 58;
        lock.setDepth(-1000);
        lock_ = &lock;
        // The chapter's name on a plate under the lock.
        label_ = &addWorldLabelPlate(lock, "DayLabel", {0, -0.85f}, {260, 58}, 59, 32);
    }
    RefreshLabel();
}

// Enabling can come before Init, when there is no label yet; then nothing is written.
void LockView::RefreshLabel() {
    auto* label = label_.get();
    if (!label) return;
    // The text names where the number goes ("Chapter {} of 4"); without a place it follows.
    std::string text = util::localizeOrSrc(DAY_LABEL_ID);
    // With dayNo "2", "Chapter {} of 4" becomes "Chapter 2 of 4", and a plain "Chapter" becomes
    // "Chapter 2". Only the first {} is replaced.
    if (const auto at = text.find("{}"); at != std::string::npos)
        text.replace(at, 2, dayNo);
    else
        text += " " + dayNo;
    label->setText(text);
}

void LockView::onEnable() { RefreshLabel(); }

// Centred on the lock: at (3, 2) it spans x 2.45 to 3.55 and y 1.355 to 2.645.
eng::Rect LockView::Rect() const {
    const glm::vec2 at = lock_ ? lock_->worldPosition() : node().worldPosition();
    return eng::Rect{at - LOCK_SIZE * 0.5f, at + LOCK_SIZE * 0.5f};
}

bool LockView::TryClick(glm::vec2 world) {
    if (!lock_ || !Rect().contains(world)) return false;
    Click();
    return true;
}

void LockView::Click() {
    auto* lock = lock_.get();
    if (!lock) return;
    // A quick second tap may catch the lock tilted; stopping the shake and zeroing the angle keeps
    // the tilt from adding up.
    eng::tweens().killTweensOf(lock);
    lock->setRotation(0);
    eng::tween::punchRotation(*lock, 14.0f, 0.5f, 8, 1).link(*lock);
    if (auto* s = AppInfo::soundSystem()) s->playSfx("common_Click_Sound");
    // The camera glides onto the locked land, so the player sees what waits there.
    const glm::vec2 at = node().worldPosition();
    mg::MetaActionsSystem::AddedMetaAction(mg::MetaActionType::MOVE_CAMERA, glm::vec3(at, 0));
}

}  // namespace quorbel::qarn::map
