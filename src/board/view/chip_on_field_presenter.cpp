#include "board/view/chip_on_field_presenter.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "board/rules/merge_signals.hpp"
#include "board/rules/merge_system.hpp"
#include "board/view/chip_sprites.hpp"
#include "board/view/chip_timer_overlay.hpp"
#include "board/view/generator_extra_visualiser.hpp"
#include "board/view/lock_on_field_presenter.hpp"
#include "board/view/merge_object_pooling.hpp"
#include "core/app_info.hpp"
#include "core/sound_system.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/tilemap.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "state/config/field.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn {

namespace {
const eng::Color kGreyed{0.5f, 0.5f, 0.5f, 1.0f};

/// How much a tilt of `degrees` about each flat axis (x about the horizontal, y about the
/// vertical) shortens the picture seen face on: its height and its width.
glm::vec2 tiltSquash(glm::vec2 degrees) {
    const auto shortening = [](float d) { return std::cos(glm::radians(d)) - 1.0f; };
    return {shortening(degrees.y), shortening(degrees.x)};
}
}  // namespace

void ChipOnFieldPresenter::load(const eng::Props&) {
    visual_ = &eng::bindNode(node(), "Visual");
    sprite_ = &eng::bindChild<eng::SpriteRenderer>(node(), "Visual/Sprite");
    shadow_ = &eng::bindChild<eng::SpriteRenderer>(node(), "Visual/Shadow");
    maxMark_ = &eng::bindChild<eng::SpriteRenderer>(node(), "Visual/MaxMark");
    taskMark_ = &eng::bindChild<eng::SpriteRenderer>(node(), "Visual/TaskMark");
    plop_ = &eng::bindChild<eng::ParticleSystem>(node(), "Plop");
    puff_ = &eng::bindChild<eng::ParticleSystem>(node(), "Puff");
    sparkle_ = &eng::bindChild<eng::ParticleSystem>(node(), "Sparkle");
    generatorGlow_ = &eng::bindChild<GeneratorExtraVisualiser>(node(), "Visual/GeneratorGlow");
    maxGlow_ = &eng::bindNode(node(), "Visual/MaxGlow");
    maxGlowSprite_ = &eng::bindChild<eng::SpriteRenderer>(node(), "Visual/MaxGlow/Glow");
    bubbleShell_ = &eng::bindNode(node(), "Visual/BubbleShell");
    starShell_ = &eng::bindNode(node(), "Visual/StarShell");
    afterDrop_ = &eng::bindNode(node(), "AfterDrop");
    starStart_ = &eng::bindNode(node(), "StarStart");
    bubblePop_ = &eng::bindChild<eng::ParticleSystem>(node(), "BubblePop");
    starMaxLevel_ = &eng::bindChild<eng::ParticleSystem>(node(), "StarMaxLevel");
    maxSwirl_ = &eng::bindChild<eng::ParticleSystem>(node(), "Visual/MaxGlow/Vortex");
    starMaxLevelRestOrder_ = starMaxLevel_->sortingOrder;
    maxSwirlRestOrder_ = maxSwirl_->sortingOrder;
    for (const char* name :
         {"Timers/Reboot", "Timers/Chest", "Timers/Follower", "Timers/Life", "Timers/Bubble", "Timers/FallenStar"})
        timers_.push_back(&eng::bindChild<ChipTimerOverlay>(node(), name));
}

void ChipOnFieldPresenter::onEnable() {
    listen<OnCheckTaskSignal>([this](const std::string& textID, ChipStateMark mark) {
        // A chip on its way out is no longer there to hand in, whatever type it still shows.
        if (shrinking_) return;
        if (textID.empty() || textID == fieldCellView.propTypeTextID) setMark(mark);
    });
    // A charge spent, a refill or a boost changes the generator's glow; a generator run dry
    // shows its reboot ring now rather than at the timer's next tick, and one refilled while
    // its reboot runs (the chips of an advert) drops that ring now.
    listen<signals::OnGeneratorUpdateSignal>([this](const db::orm::FieldCellView& changed) {
        if (!field_ || changed.propID == 0 || changed.propID != fieldCellView.propID) return;
        if (auto* rules = field_->mergeSystem; rules && rules->gameState)
            chipDetails = rules->getChipDetails(fieldCellView);
        renderGeneratorGlow(*field_, blocked_);
        if (auto* reboot = timerOverlay(REBOOT_VISUALISER)) reboot->hideIfNotWaiting();
        if (!blocked_) showRunningTimers();
    });
}

void ChipOnFieldPresenter::renderGeneratorGlow(const db::Field& field, bool blocked) {
    auto* rules = field.mergeSystem;
    if (blocked || !rules || !rules->isGenerator(fieldCellView.propTypeTextID)) {
        generatorGlow_->Off();
        return;
    }
    const auto view = chipDetails ? chipDetails->generatorView : rules->getGeneratorView(fieldCellView.propID);
    generatorGlow_->configure(fieldCellView.propTypeTextID, fieldCellView.propID, view ? view->capacity : 0);
}

void ChipOnFieldPresenter::onDisable() {
    setMark(ChipStateMark::Empty);
    restoreObject();
}

void ChipOnFieldPresenter::setMark(ChipStateMark mark) {
    // The board has a picture only for the marks of a task; any other (a shop's sale) keeps what is shown.
    if (mark != ChipStateMark::Empty && mark != ChipStateMark::ReadyToComplete &&
        mark != ChipStateMark::NeededForTask) {
        eng::logInfo("ChipStateMark not found");
        return;
    }
    mark_ = mark;
    showMark();
}

void ChipOnFieldPresenter::showMark() {
    // A chip under any lock (a bubble and a star too) can't be handed in, and one in the air
    // is on its way somewhere: neither shows its mark, which comes back once it rests free.
    const bool marked = mark_ == ChipStateMark::NeededForTask || mark_ == ChipStateMark::ReadyToComplete;
    const bool shown =
        marked && !blocked_ && !hiddenByLock && !isBubble && !isLockedFallenStar && !isFlying && !dragNow;
    taskMark_->node().setActive(shown);
    if (shown)
        taskMark_->setSprite(mark_ == ChipStateMark::ReadyToComplete ? "sprites/chipsSprites/markReady"
                                                                     : "sprites/chipsSprites/markNeeded");
}

glm::vec2 ChipOnFieldPresenter::homeWorld() const {
    if (auto* map = node().parent() ? node().parent()->component<eng::Tilemap>() : nullptr)
        return map->cellToWorld({fieldCellView.colNumber, fieldCellView.rowNumber});
    return node().worldPosition();
}

void ChipOnFieldPresenter::configure(db::Field& field, const db::orm::FieldCellView& fcv,
                                     const LockOnFieldPresenter* lock) {
    fieldCellView = fcv;
    auto* rules = field.mergeSystem;
    // What the rules say of the chip now (its record, generator row and lock): this drawing and
    // the timers it starts go by it.
    chipDetails.reset();
    if (rules && rules->gameState && fcv.propID != 0) chipDetails = rules->getChipDetails(fcv);
    isBubble = lock && lock->isBubble();
    isLockedFallenStar = lock && lock->isFallenStar();
    hiddenByLock = lock && lock->HidesChip();
    sprite_->setSprite(ChipSprites::tileSprite(fcv.propTypeTextID));
    sprite_->setSize({0.86f, 0.86f});
    // A star still in its falling trail keeps its chip hidden until the trail's moment is over.
    sprite_->node().setActive(!hiddenByLock && !starDelay_.active());
    shadow_->node().setActive(!hiddenByLock && !isBubble);
    // A chip under an open lock reads as not yet yours; in a bubble or under a star it keeps its colours.
    sprite_->color = lock && !isBubble && !isLockedFallenStar ? kGreyed : eng::Color::white();
    visual_->setScale(isBubble ? 0.8f : 1.0f);
    const db::Chip* chip = chipDetails ? chipDetails->chip
                           : rules     ? rules->getChipByTextID(fcv.propTypeTextID)
                                       : nullptr;
    // The last level shows its mark whenever the chip itself shows (also greyed or in a bubble);
    // its glow only once the chip is free.
    const bool maxLevel = chip && chip->isLastChipInHierarchy && !hiddenByLock;
    maxMark_->node().setActive(maxLevel);
    maxGlow_->setActive(maxLevel && !lock);
    // The last chip of the star-fall night keeps a ring of falling sparks about it.
    const bool starMax = maxLevel && chip->SE_Text_ID == STARFALL_NIGHT_TEXT_ID;
    starMaxLevel_->node().setActive(starMax);
    if (starMax && !starMaxLevel_->emitting()) starMaxLevel_->play();
    if (!starDelay_.active()) showLockShells();
    field_ = &field;
    blocked_ = lock != nullptr;
    renderGeneratorGlow(field, blocked_);
    if (maxLevel && !idle_.active())
        idle_ = eng::tween::punchRotation(maxMark_->node(), 18, 1.2f, 4, 0.5f).setLoops(-1).setDelay(0.8f).link(*this);
    setOrder(isFlying || dragNow ? FLY_SORT_ORDER : REST_SORT_ORDER);
    // Each overlay waits for a timer of its kind on this prop; the service binds it at the tick.
    for (auto* t : timers_) {
        t->bind(fcv.propID);
        t->holdForLock(blocked_);
    }
    if (chip && chip->chipFollowerTimer > 0 && !blocked_)
        if (auto* t = timerOverlay(FOLLOWER_VISUALISER)) t->SetTimerIconState();
    // A chip under a lock, covering or not, shows none of its rings until the lock is gone.
    if (!blocked_) showRunningTimers();
    showMark();
    startOwnTimers(chip);
}

ChipTimerOverlay* ChipOnFieldPresenter::timerOverlay(std::string_view visualiser) const {
    const auto it = std::find_if(timers_.begin(), timers_.end(),
                                 [&](const ChipTimerOverlay* t) { return t->visualiser == visualiser; });
    return it == timers_.end() ? nullptr : *it;
}

void ChipOnFieldPresenter::showTimerNow(std::string_view visualiser, const db::orm::QarnTimer& timer) {
    if (auto* t = timerOverlay(visualiser)) t->UpdateTimerVisualisation(timer);
}

void ChipOnFieldPresenter::UpdateGeneratorTimerVisualisation(const db::orm::QarnTimer& timer) {
    showTimerNow(REBOOT_VISUALISER, timer);
}

void ChipOnFieldPresenter::UpdateChestTimerVisualisation(const db::orm::QarnTimer& timer) {
    showTimerNow(CHEST_VISUALISER, timer);
}

void ChipOnFieldPresenter::UpdateChipFollowerTimerVisualisation(const db::orm::QarnTimer& timer) {
    showTimerNow(FOLLOWER_VISUALISER, timer);
}

// A chip drawn again shows the rings of its running timers at once, as they stand now, rather
// than empty until the next tick finds them.
void ChipOnFieldPresenter::showRunningTimers() {
    auto* rules = field_ ? field_->mergeSystem : nullptr;
    const auto propID = fieldCellView.propID;
    if (!rules || !rules->gameState || propID == 0) return;
    const auto first = [&](const ATimeConsumer& kind) -> std::optional<db::orm::QarnTimer> {
        auto running = rules->GetTimersByPropIDAndConsumerName(propID, kind.name());
        if (running.empty()) return std::nullopt;
        return running.front();
    };
    if (const auto life = first(rules->generatorLifeTimeConsumer)) showTimerNow(LIFE_VISUALISER, *life);
    if (const auto reboot = first(rules->rebootGeneratorTimeConsumer)) {
        const auto view = rules->getGeneratorView(propID);
        if (view && view->capacity <= 0) UpdateGeneratorTimerVisualisation(*reboot);
    }
    if (const auto chest = first(rules->chestTimeConsumer)) UpdateChestTimerVisualisation(*chest);
    if (const auto follower = first(rules->chipFollowerTimeConsumer)) UpdateChipFollowerTimerVisualisation(*follower);
}

// A chip shown free of any lock starts the countdown it runs by itself: an automatic
// generator's first reboot, a follower chip's change into its follower (asked for only while
// it has none, so showing it again restarts nothing).
void ChipOnFieldPresenter::startOwnTimers(const db::Chip* chip) {
    auto* rules = field_ ? field_->mergeSystem : nullptr;
    if (blocked_ || !chip || !rules || !rules->gameState || fieldCellView.propID == 0) return;
    const bool followerDue =
        chip->chipFollowerTimer > 0 &&
        rules->GetTimersByPropIDAndConsumerName(fieldCellView.propID, rules->chipFollowerTimeConsumer.name()).empty();
    const auto* generator = chip->chipFollowerTimer > 0 ? nullptr : rules->getGenerator(chip->name);
    if (!followerDue && !(generator && generator->autoInit)) return;
    rules->TryToStartTimer(chipDetails ? *chipDetails : rules->getChipDetails(fieldCellView));
}

void ChipOnFieldPresenter::showLockShells() {
    bubbleShell_->setActive(isBubble);
    starShell_->setActive(isLockedFallenStar);
}

void ChipOnFieldPresenter::restoreObject() {
    flight_.reset();
    effect_.reset();
    idle_.reset();
    starDelay_.reset();
    for (auto* n : {maxGlow_, bubbleShell_, starShell_, afterDrop_, starStart_})
        if (n) n->setActive(false);
    if (generatorGlow_) generatorGlow_->Off();
    field_ = nullptr;
    chipDetails.reset();
    if (starMaxLevel_) starMaxLevel_->node().setActive(false);
    isFlying = false;
    dragNow = false;
    shrinking_ = false;
    if (visual_) {
        visual_->setScale(1.0f);
        visual_->setRotation(0);
        visual_->setPosition({0, 0});
        visual_->setActive(true);
    }
    if (sprite_) sprite_->node().setActive(true);
    for (auto* p : {plop_, puff_, sparkle_})
        if (p) p->stop(true);
    if (sprite_) setOrder(REST_SORT_ORDER);
}

void ChipOnFieldPresenter::setOrder(int order) {
    // The timer rings and the generator glow go up and down with the chip, in a drag or a flight.
    const bool lifted = order >= FLY_SORT_ORDER;
    if (generatorGlow_) generatorGlow_->OnDrag(lifted);
    for (auto* t : timers_) t->OnDrag(lifted);
    shadow_->sortingOrder = order - 1;
    maxGlowSprite_->sortingOrder = order - 1;
    for (auto* shell : {bubbleShell_, starShell_})
        if (auto* r = shell->component<eng::SpriteRenderer>()) r->sortingOrder = order + 1;
    sprite_->sortingOrder = order;
    maxMark_->sortingOrder = order + 1;
    taskMark_->sortingOrder = order + 1;
    for (auto* p : {plop_, puff_, sparkle_}) p->sortingOrder = order + 1;
    // A last level's sparks keep their own places at rest; lifted, they go up with the chip, or
    // the locks and the other chips' rings it passes would cut through them.
    starMaxLevel_->sortingOrder = lifted ? order + 1 : starMaxLevelRestOrder_;
    maxSwirl_->sortingOrder = lifted ? order + 1 : maxSwirlRestOrder_;
}

void ChipOnFieldPresenter::playParticles(eng::ParticleSystem* system, const std::string& sound) {
    system->node().setActive(true);
    system->stop(true);
    system->play();
    if (!sound.empty()) SoundSystem::PlaySound(sound);
}

void ChipOnFieldPresenter::Unblock() {
    if (isBubble) {
        bubbleShell_->setActive(false);
        playParticles(bubblePop_, "common_BubbleBang_Sound");
    }
    if (isLockedFallenStar) {
        starDelay_.reset();
        starShell_->setActive(false);
        playParticles(sparkle_, "");
    }
    isBubble = false;
    isLockedFallenStar = false;
    hiddenByLock = false;
    blocked_ = false;
    for (auto* t : timers_) t->holdForLock(false);
    sprite_->color = eng::Color::white();
    sprite_->node().setActive(true);
    shadow_->node().setActive(true);
    effect_ = eng::tween::scale(*visual_, 1.0f, 0.25f).setEase(eng::Ease::OutBack).link(*this);
}

void ChipOnFieldPresenter::hideExtraVisualisations() { maxMark_->node().setScale(0.0f); }

void ChipOnFieldPresenter::activateAppearance() {
    visual_->setScale(0.0f);
    auto grow =
        eng::tween::scale(*visual_, restScale() * APPEARANCE_OVERSHOOT, APPEARANCE_SECONDS - APPEARANCE_SETTLE_SECONDS)
            .setEase(eng::Ease::OutQuad);
    auto settle = eng::tween::scale(*visual_, restScale(), APPEARANCE_SETTLE_SECONDS).setEase(eng::Ease::OutQuad);
    auto seq = eng::tween::sequence();
    seq.append(grow).append(settle);
    effect_ = seq.link(*this);
    maxMark_->node().setScale(1.0f);
}

void ChipOnFieldPresenter::activatePlopEffect() {
    visual_->setScale(restScale());
    effect_ = eng::tween::punchScale(*visual_, {0.28f, 0.28f}, 0.35f, 6, 0.6f).link(*this);
    playParticles(plop_, "common_MergeChip_Sound");
}

void ChipOnFieldPresenter::activateMirrorEffect() {
    visual_->setScale(restScale());
    effect_ = eng::tween::punchRotation(*visual_, 25, 0.5f, 6, 0.7f).link(*this);
    playParticles(sparkle_, "common_MergeChip_Sound");
}

void ChipOnFieldPresenter::ActivateSandUnlockEffect() { playParticles(puff_, "common_BubbleBang_Sound"); }

void ChipOnFieldPresenter::activateFollowerChipEffect() {
    activateAppearance();
    playParticles(sparkle_, "");
}

void ChipOnFieldPresenter::activateSundialSelfEffect() {
    // The cleared cell sends this presenter back to the pool at once, which stops its own
    // particles: the sparkle is left on the board instead.
    leaveParticlesBehind(*sparkle_, "SundialSparkle");
    SoundSystem::PlaySound("common_UseSundial_Sound");
    visual_->setActive(false);  // the used sundial vanishes at once, without shrinking
}

void ChipOnFieldPresenter::leaveParticlesBehind(const eng::ParticleSystem& source, const char* name) {
    auto* board = node().parent();
    if (!board) return;
    auto& burst = board->createChild(name);
    burst.setWorldPosition(source.node().worldPosition());
    auto& particles = burst.addComponent<eng::ParticleSystem>();
    auto preset = source.preset();
    preset.stopAction = eng::ParticlePreset::StopAction::Destroy;
    particles.setPreset(std::move(preset));
    particles.sortingLayer = source.sortingLayer;
    particles.sortingOrder = source.sortingOrder;
    particles.play();
}

void ChipOnFieldPresenter::ActivateSundialEffect() {
    visual_->setScale(restScale());
    effect_ = eng::tween::punchScale(*visual_, {0.2f, 0.2f}, 0.4f, 5, 0.6f).link(*this);
    playParticles(sparkle_, "");
}

void ChipOnFieldPresenter::ActivateAfterStorehouseDropEffect() {
    activateAppearance();
    afterDrop_->setActive(true);
}

void ChipOnFieldPresenter::ActivateFallenStarStartEffect() {
    sprite_->node().setActive(false);
    starShell_->setActive(false);
    starStart_->setActive(true);
    SoundSystem::PlaySound("common_CreateChip_Sound");
    auto self = eng::Handle<ChipOnFieldPresenter>(this);
    starDelay_ = eng::tween::delayedCall(fallenStarTimerVisualiserEffectDelay, [self] {
                     if (!self) return;
                     self->sprite_->node().setActive(!self->hiddenByLock);
                     self->showLockShells();
                 }).link(*this);
}

void ChipOnFieldPresenter::activateSelect() {
    // A selection cuts an appearance short: the chip stands at full size at once.
    visual_->setScale(restScale());
    effect_ = eng::tween::punchScale(*visual_, {0.12f, -0.1f}, 0.3f, 4, 0.5f).link(*this);
}

void ChipOnFieldPresenter::activateRefusedEffect() {
    visual_->setScale(restScale());
    visual_->setRotation(0.0f);
    effect_ = eng::tween::punchRotation(*visual_, 14, 0.45f, 6, 0.6f).link(*this);
}

void ChipOnFieldPresenter::activateSoldEffect() {
    // The puff comes when the chip has shrunk to nothing, not while it still stands.
    auto self = eng::Handle<ChipOnFieldPresenter>(this);
    shrinkAway(0.8f, [self] {
        if (self) self->leaveParticlesBehind(*self->puff_, "SoldPuff");
    });
}

void ChipOnFieldPresenter::activateDisappearEffect() {
    // A chip that is used up (a spent generator, a chip turned into its follower) only shrinks
    // away: the puff belongs to a sale.
    shrinkAway(0.8f);
}

void ChipOnFieldPresenter::shrinkAway(float seconds, std::function<void()> onGone) {
    // The presenter is already back in the pool, still active: the pool hands it out again only
    // once it has switched itself off here.
    const glm::ivec3 pos{fieldCellView.colNumber, fieldCellView.rowNumber, 0};
    if (auto* pool = MergeObjectPooling::I(); pool && pool->GetReceivedObject(pos) == this)
        pool->ReturnToPool(pos, true);
    shrinking_ = true;
    auto self = eng::Handle<ChipOnFieldPresenter>(this);
    effect_ = eng::tween::scale(*visual_, 0.0f, seconds)
                  .setEase(eng::Ease::InBack)
                  .onComplete([self, onGone = std::move(onGone)] {
                      if (!self) return;
                      if (onGone) onGone();
                      self->node().setActive(false);
                  })
                  .link(*this);
}

void ChipOnFieldPresenter::land(const std::function<void()>& onLanded) {
    isFlying = false;
    node().setWorldPosition(homeWorld());
    setOrder(REST_SORT_ORDER);
    showMark();
    if (onLanded) onLanded();
}

void ChipOnFieldPresenter::runKinkFlyingFrom(glm::vec2 fromWorld, std::function<void()> onLanded) {
    const auto* rules = AppInfo::mergeSystem();
    const mergeSystem::ChipJumpingConf conf = rules ? rules->content().chipJumpingConf : mergeSystem::ChipJumpingConf{};
    const glm::vec2 to = homeWorld();
    isFlying = true;
    dragNow = false;
    setOrder(FLY_SORT_ORDER);
    showMark();
    node().setWorldPosition(fromWorld);
    visual_->setScale(0.0f);
    // A chip in a bubble settles at the bubble's smaller size.
    const float size = restScale();
    const float grown = conf.firstScaleDuration;
    auto self = eng::Handle<ChipOnFieldPresenter>(this);
    auto jumping = std::make_shared<bool>(true);
    auto seq = eng::tween::sequence();
    seq.insert(0, eng::tween::moveWorld(node(), to, conf.jumpDuration).setEase(conf.jumpEase))
        .insert(0, eng::tween::scale(*visual_, conf.firstScaleDiff * size, grown))
        // The caller's landing (the plop) comes as the chip reaches its full size.
        .insertCallback(grown,
                        [self, onLanded = std::move(onLanded)] {
                            if (self && onLanded) onLanded();
                        })
        .insert(grown, eng::tween::scale(*visual_, conf.secondScaleDiff * size, conf.secondScaleDuration))
        .insert(grown + conf.secondScaleDuration,
                eng::tween::scale(*visual_, conf.thirdScaleDiff * size, conf.thirdScaleDuration))
        // The landing tilts the chip about its flat axes; on a flat picture a tilt about the
        // horizontal axis shows as a squash of its height, one about the vertical as a squash of
        // its width, dying away.
        .insert(grown, eng::tween::punchScale(sprite_->node(), tiltSquash(conf.punch), conf.duration, conf.vibrato,
                                              static_cast<float>(conf.elasticity)))
        .insertCallback(conf.jumpDuration,
                        [self, jumping] {
                            if (!self || !*jumping) return;
                            *jumping = false;
                            self->visual_->setScale(self->restScale());
                            self->land(nullptr);
                        })
        .onComplete([self, jumping] {
            if (self) self->endJump(*jumping);
        })
        // The chip can be picked up and thrown back once it has landed, while its bounce still
        // plays out: the new flight that kills the bounce is not the jump's to land.
        .onKill([self, jumping] {
            if (self) self->endJump(*jumping);
        });
    flight_ = seq.link(*this);
}

void ChipOnFieldPresenter::endJump(bool stillInTheAir) {
    if (stillInTheAir) land(nullptr);
    // Cut short after landing, the bounce leaves the chip at its size at rest, unless it is held.
    if (!dragNow) visual_->setScale(restScale());
    visual_->setRotation(0);
    sprite_->node().setScale(1.0f);
}

void ChipOnFieldPresenter::runFlyingFrom(glm::vec2 fromWorld, std::function<void()> onLanded) {
    dragNow = false;
    isFlying = true;
    setOrder(FLY_SORT_ORDER);
    showMark();
    node().setWorldPosition(fromWorld);
    auto self = eng::Handle<ChipOnFieldPresenter>(this);
    flight_ = eng::tween::moveWorld(node(), homeWorld(), 0.2f)
                  .setEase(eng::Ease::Linear)
                  // The caller's landing runs while the chip still counts as in flight (its mark
                  // stays hidden); the chip comes to rest after it.
                  .onComplete([self, onLanded = std::move(onLanded)] {
                      if (!self) return;
                      if (onLanded) onLanded();
                      if (self) self->land(nullptr);
                  })
                  .link(*this);
}

void ChipOnFieldPresenter::deactivatePlopEffect() { plop_->stop(true); }

void ChipOnFieldPresenter::setDragged(bool dragged) {
    // The merge's puff stays where the chip landed, not under the finger.
    if (dragged) deactivatePlopEffect();
    // What is left of a landing's bounce stops under the finger: the held chip keeps its lifted size.
    if (dragged && !isFlying) flight_.reset();
    dragNow = dragged;
    showMark();
    setOrder(dragged ? FLY_SORT_ORDER : REST_SORT_ORDER);
    visual_->setScale(dragged ? 1.12f : restScale());
}

}  // namespace quorbel::qarn
