#pragma once
// The chip info panel of the board: the selected chip's name and level, a line of description
// and the buttons that act on it (sell, remove, undo, speed up, unlock, open a chest). A caller
// may rely on this: every button first checks that the chip's cell still holds the prop the
// panel shows, and the panel clears itself when that prop leaves its cell (except after a sale,
// whose undo stays offered).

#include <cstdint>
#include <optional>
#include <string>

#include "board/rules/chip_details.hpp"
#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"
#include "state/records/board.hpp"
#include "state/records/timers.hpp"

namespace quorbel::qarn::shop {
enum class AdsPlacement;
}  // namespace quorbel::qarn::shop

namespace quorbel::qarn {

class InfoBlock : public eng::Component {
public:
    static constexpr const char* LEVEL_LABEL = "label_Level";
    /// The name line: the chip's name, then its level right after the level's own text.
    static constexpr const char* NAME_LINE_FORMAT = "{} ({}{})";
    static constexpr const char* MAGIC_LIGHTS_TEXT_ID = "MagicLights";
    static constexpr const char* SPEED_UP_LOC_ID = "label_SpeedUp";
    static constexpr int GENERATOR_TIMER_DURATION_MINIMUM_LIMIT = 30;

    std::optional<mergeSystem::ChipDetails> chipDetails;
    bool inFocus = false;

    void load(const eng::Props& props) override;
    void onEnable() override;
    void onDisable() override;

    /// The running tutorial step keeps the panel as it is for these details (none: for any chip).
    static bool blockedByTutorial(const mergeSystem::ChipDetails* details);

    void ShowInfo(const mergeSystem::ChipDetails& details, bool updateGeneratorTimer);
    void SetMergeItemsLabel(bool isActive);
    void Unfocus() { inFocus = false; }
    void ClearInfo();

    void Sell();
    void Remove();
    void Undo();
    void SpeedUp();
    /// Plays the advert the shown chip may have (bubble, star, generator chips or boost).
    void WatchAdvert();
    void Unlock();
    void StartChest();
    /// Opens the hierarchy popup of the shown chip (inert while an undo is offered).
    void ShowChipInfoPopup();

    /// The speed-up price of a running timer: 1 gem for a short one, else the share of the
    /// skip price still to run, rounded up; never below 0.
    static std::int32_t speedUpPrice(std::int32_t remainingSecs, std::int32_t durationSecs, std::int32_t base);
    std::int32_t shownSpeedUpPrice() const { return speedUpPrice_; }
    bool undoOffered() const { return undoOffered_; }

private:
    /// The panel's chip as the save holds it now, when it still stands on its cell.
    std::optional<db::orm::FieldCellView> liveCell() const;
    void showChipTimersNow(const mergeSystem::ChipDetails& d);
    void describe(const mergeSystem::ChipDetails& d);
    void renderSell();
    void renderRemove();
    void renderUndo();
    void showSpeedUp(const mergeSystem::ChipDetails& d);
    void refreshContainer();
    void onCellsChanged(const std::vector<db::orm::FieldCellView>& cells);
    void sellOrRemove(const db::orm::FieldCellView& cell, bool removed);
    static eng::Task<> sellRoutine(eng::Handle<InfoBlock> self, db::orm::FieldCellView cell, bool removed,
                                   std::int32_t price);
    static eng::Task<> undoRoutine(eng::Handle<InfoBlock> self, std::int32_t refund);
    void showAdverts(const mergeSystem::ChipDetails& details);
    static eng::Task<> watchRoutine(mergeSystem::ChipDetails details, shop::AdsPlacement placement);

    eng::Label* name_ = nullptr;
    eng::Label* description_ = nullptr;
    eng::Label* mergeItemsLabel_ = nullptr;
    eng::Node* buttons_ = nullptr;
    eng::Button* sell_ = nullptr;
    eng::Label* sellPrice_ = nullptr;
    eng::Button* remove_ = nullptr;
    eng::Button* undo_ = nullptr;
    eng::Button* speedUp_ = nullptr;
    eng::Label* speedUpPriceLabel_ = nullptr;
    eng::Label* speedUpCaption_ = nullptr;
    eng::Button* unlock_ = nullptr;
    eng::Label* unlockPriceLabel_ = nullptr;
    eng::Button* startChest_ = nullptr;
    eng::Label* startChestTime_ = nullptr;
    eng::Button* info_ = nullptr;
    eng::Button* ads_ = nullptr;
    eng::Button* boostAds_ = nullptr;
    std::vector<eng::Connection> clicks_;
    std::int32_t speedUpPrice_ = 0;
    std::int32_t unlockPrice_ = 0;
    bool undoOffered_ = false;
    bool busy_ = false;
    std::int32_t soldCoins_ = 0;
};

}  // namespace quorbel::qarn
