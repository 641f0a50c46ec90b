/*
 * Draws the pocket's last chip and its count, and turns a tap into a pull of a chip onto the
 * board. Redraws come from onEnable, from the pocket-changed signal and from the end of a take,
 * and each reads the game state again instead of keeping a copy. A tap passes through Take, which
 * filters it, to takeRoutine, which awaits the rules.
 */
#include "board/view/pocket_mb.hpp"

#include "board/rules/merge_system.hpp"
#include "board/view/chip_sprites.hpp"
#include "core/app_info.hpp"
#include "core/hud/reward_widget.hpp"
#include "core/sound_system.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "state/config/field.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn {

namespace {
mergeSystem::MergeSystem* rulesOf() { return AppInfo::mergeSystem(); }
}  // namespace

void PocketMB::load(const eng::Props&) {
    // The button may be absent, in which case onEnable connects no click.
    button_ = node().component<eng::Button>();
    chip_ = &eng::bindChild<eng::Image>(node(), "Chip");
    badge_ = &eng::bindNode(node(), "Badge");
    count_ = &eng::bindChild<eng::Label>(node(), "Badge/Count");
}

void PocketMB::onEnable() {
    listen<signals::PocketWasChangedSignal>([this] { Refresh(); });
    if (button_) click_ = button_->onClick.connect([this] { Take(); });
    signals::RegisterPocketMBSignal::dispatch(this);
    ui::RewardWidget::SetBoardPocket(&node());
    if (auto* r = rulesOf()) configure(r->field());
    Refresh();
}

void PocketMB::onDisable() {
    click_ = {};
    signals::UnregisterPocketMBSignal::dispatch();
    ui::RewardWidget::ForgetBoardPocket(&node());
}

void PocketMB::Refresh() {
    // Missing rules or game state count as an empty pocket, so the chip and badge are hidden.
    auto* gs = rulesOf() ? rulesOf()->gameState : nullptr;
    const auto chips = gs ? gs->getAllChipsInPocket() : std::vector<db::orm::ChipInPocketView>{};
    chip_->node().setActive(!chips.empty());
    badge_->setActive(!chips.empty());  // the count shows even for a single chip
    if (chips.empty()) return;
    // With three chips, the sprite comes from the third and the badge reads 3. The early return
    // above is needed because back() is undefined on an empty vector.
    chip_->setSprite(ChipSprites::tileSprite(chips.back().textID));
    count_->setText(std::to_string(chips.size()));
}

void PocketMB::Take() {
    if (taking_) return;
    auto* gs = rulesOf() ? rulesOf()->gameState : nullptr;
    if (!gs || gs->getAllChipsInPocket().empty()) return;
    startRoutine(takeRoutine());
}

eng::Task<> PocketMB::takeRoutine() {
    auto* r = rulesOf();
    if (!r) co_return;
    taking_ = true;
    // The destructor clears taking_ however the coroutine ends, by return or by exception;
    // otherwise one failed pull would block every later tap.
    struct Free {
        bool& b;
        ~Free() { b = false; }
    } free{taking_};
    eng::logInfo("CLICK");
    SoundSystem::PlaySound("common_RemoveFromPocket_Sound");
    eng::tween::punchScale(node(), {0.12f, 0.12f}, 0.3f, 4, 0.6f).link(node());
    const auto cell = co_await r->pullTopChipFromPocket();
    if (cell)
        eng::logInfo("POCKET -> {} x {}  = {}({})", cell->colNumber, cell->rowNumber, cell->propTypeTextID,
                     cell->propID);
    else
        eng::logInfo("POCKET -> {} x {}  = {}({})", "", "", "", "");
    // Redrawn even when no cell came back, and while taking_ is still set.
    Refresh();
}

}  // namespace quorbel::qarn
