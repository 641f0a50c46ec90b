#pragma once
// The pooled presenter of one board chip: its picture, how locked it looks, whether it flies,
// and its effects. A caller may rely on this: configure() fully redraws the chip from its cell
// view and lock, restoreObject() puts every part back to rest (flights killed, effects off,
// scale 1), and a flight ends with the presenter at its cell's centre whatever interrupts it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "board/rules/chip_details.hpp"
#include "board/rules/chip_tile.hpp"
#include "board/view/board_view_signals.hpp"
#include "engine/anim/tween_handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "state/records/board.hpp"
#include "state/records/timers.hpp"

namespace quorbel::qarn::db {
class Field;
}

namespace quorbel::qarn {

class LockOnFieldPresenter;
class ChipTimerOverlay;
class GeneratorExtraVisualiser;

class ChipOnFieldPresenter : public eng::Component, public mergeSystem::ChipTile {
public:
    static constexpr int REST_SORT_ORDER = 12;
    static constexpr int FLY_SORT_ORDER = 20;  // its marks and shells one above, as a dragged chip
    /// A chip that appears grows a little past its size and settles back in the last moment.
    static constexpr float APPEARANCE_SECONDS = 0.5f;
    static constexpr float APPEARANCE_SETTLE_SECONDS = 0.25f;
    static constexpr float APPEARANCE_OVERSHOOT = 1.1f;
    static constexpr const char* FOLLOWER_VISUALISER = "ChipFollowerTimerVisualiser";
    static constexpr const char* REBOOT_VISUALISER = "RebootGeneratorTimerVisualiser";
    static constexpr const char* CHEST_VISUALISER = "ChestTimerVisualiser";
    static constexpr const char* LIFE_VISUALISER = "GeneratorLifeTimerVisualiser";
    static constexpr const char* STARFALL_NIGHT_TEXT_ID = "StarFallNight";
    float fallenStarTimerVisualiserEffectDelay = 0.3f;

    bool isFlying = false;
    bool isBubble = false;
    bool isLockedFallenStar = false;
    bool hiddenByLock = false;
    bool dragNow = false;
    db::orm::FieldCellView fieldCellView;
    /// The last description the rules gave of the chip shown (at its drawing, or when its
    /// generator changed); none while pooled.
    std::optional<mergeSystem::ChipDetails> chipDetails;

    void load(const eng::Props& props) override;
    void onEnable() override;
    void onDisable() override;
    /// The order mark in the chip's corner (needed by an order, or ready to hand in).
    void setMark(ChipStateMark mark);
    ChipStateMark mark() const { return mark_; }

    // What the rules read of the tile.
    const db::orm::FieldCellView& shownCell() const override { return fieldCellView; }
    bool inFlight() const override { return isFlying; }
    bool inBubble() const override { return isBubble; }
    bool underFallenStar() const override { return isLockedFallenStar; }
    bool hiddenUnderLock() const override { return hiddenByLock; }
    mergeSystem::ChipTileHandle tileHandle() override { return {this, lifetime()}; }

    /// Draws the chip of the cell, covered as its lock says.
    void configure(db::Field& field, const db::orm::FieldCellView& fcv, const LockOnFieldPresenter* lock);
    /// Every part back to rest: flights and effect tweens killed, scale 1, effects off.
    void restoreObject();

    /// Shows the chip as free of its bubble or star.
    void Unblock() override;
    /// Hides the extra marks (capacity, timers) until the appearance effect brings them back.
    void hideExtraVisualisations() override;
    void activateAppearance() override;
    void activatePlopEffect() override;
    void activateMirrorEffect();
    void ActivateSandUnlockEffect();
    void activateFollowerChipEffect() override;
    void activateSundialSelfEffect() override;
    void ActivateSundialEffect() override;
    void ActivateAfterStorehouseDropEffect() override;
    /// A star just fallen onto the board: its trail plays, and the chip shows a moment later.
    void ActivateFallenStarStartEffect();
    void activateSelect() override;
    /// A short side-to-side turn: this chip may not be moved now.
    void activateRefusedEffect();
    /// Gives the presenter back to the pool and shrinks it away; the sold puff is left where it
    /// stood once it has gone, and outlives it.
    void activateSoldEffect();
    /// Gives the presenter back to the pool and shrinks it away; it switches itself off at the end.
    void activateDisappearEffect();

    /// The jump out of a generator, as the rules' ChipJumpingConf tunes it: a slide onto the cell
    /// while the chip grows from nothing, then a squash and a turn; the caller's action runs once
    /// the chip has reached full size.
    void runKinkFlyingFrom(glm::vec2 fromWorld, std::function<void()> onLanded);
    /// Draw a running timer's ring at once, as it stands now (the info panel opening on the chip).
    void UpdateGeneratorTimerVisualisation(const db::orm::QarnTimer& timer);
    void UpdateChestTimerVisualisation(const db::orm::QarnTimer& timer);
    void UpdateChipFollowerTimerVisualisation(const db::orm::QarnTimer& timer);
    ChipTimerOverlay* timerOverlay(std::string_view visualiser) const;
    /// Straight back home in 0.2 s.
    void runFlyingFrom(glm::vec2 fromWorld, std::function<void()> onLanded);
    /// The lifted look while it follows the finger.
    void setDragged(bool dragged);
    void deactivatePlopEffect();

    eng::Node& visual() const { return *visual_; }
    /// The picture's size at rest: a chip in a bubble sits smaller inside it.
    float restScale() const { return isBubble ? 0.8f : 1.0f; }
    glm::vec2 homeWorld() const;

private:
    void setOrder(int order);
    void showMark();
    void playParticles(eng::ParticleSystem* system, const std::string& sound);
    void land(const std::function<void()>& onLanded);
    /// The jump's end, whole or cut short; lands the chip if it was still in the air.
    void endJump(bool stillInTheAir);
    void showLockShells();
    void renderGeneratorGlow(const db::Field& field, bool blocked);
    void startOwnTimers(const db::Chip* chip);
    void showRunningTimers();
    void showTimerNow(std::string_view visualiser, const db::orm::QarnTimer& timer);
    void shrinkAway(float seconds, std::function<void()> onGone = {});
    /// A copy of the particles, left on the board where they stand now: it plays out after this
    /// presenter has gone back to the pool, then removes itself.
    void leaveParticlesBehind(const eng::ParticleSystem& source, const char* name);

    eng::Node* visual_ = nullptr;
    eng::SpriteRenderer* sprite_ = nullptr;
    eng::SpriteRenderer* shadow_ = nullptr;
    eng::SpriteRenderer* cover_ = nullptr;
    eng::SpriteRenderer* maxMark_ = nullptr;
    eng::SpriteRenderer* taskMark_ = nullptr;
    ChipStateMark mark_ = ChipStateMark::Empty;
    /// Back in the pool and shrinking away: the chip it showed has left the board.
    bool shrinking_ = false;
    eng::ParticleSystem* plop_ = nullptr;
    eng::ParticleSystem* puff_ = nullptr;
    eng::ParticleSystem* sparkle_ = nullptr;
    std::vector<ChipTimerOverlay*> timers_;
    GeneratorExtraVisualiser* generatorGlow_ = nullptr;
    const db::Field* field_ = nullptr;
    bool blocked_ = false;
    eng::Node* maxGlow_ = nullptr;
    eng::SpriteRenderer* maxGlowSprite_ = nullptr;
    eng::Node* bubbleShell_ = nullptr;
    eng::Node* starShell_ = nullptr;
    eng::Node* afterDrop_ = nullptr;
    eng::Node* starStart_ = nullptr;
    eng::ParticleSystem* bubblePop_ = nullptr;
    eng::ParticleSystem* starMaxLevel_ = nullptr;
    eng::ParticleSystem* maxSwirl_ = nullptr;
    int starMaxLevelRestOrder_ = 0;
    int maxSwirlRestOrder_ = 0;
    eng::TweenHandle flight_, effect_, idle_, starDelay_;
};

}  // namespace quorbel::qarn
