#pragma once
// The shop list's data source: one cell per visible block (the special offer is sold through its
// own popup), each block kind in its own cell template, cells as tall as their rows of tiles. It
// follows the shop's refresh signals while it is enabled, rebuilding one block where the kind
// allows it and the whole list when the block set changed, scrolls to a target block, and stops
// the list from scrolling while the tutorial holds the shop. Closing it clears the offers' "new".

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "core/shop_offer_data.hpp"
#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"

namespace eng {
class CanvasGroup;
class Node;
class RecyclingList;
}  // namespace eng

namespace quorbel::qarn::shop {

class ShopCellView;

class ShopScrollerController : public eng::Component {
public:
    /// Rebuilds every cell; with `refreshScrollPosition` the list goes to the target block, else it
    /// stays where it was.
    void RefreshView(bool refreshScrollPosition, bool isDailyDealsUpdate = false, int amountOfBlocksBeforeRefresh = 10);
    void RefreshScrollPosition();
    void SetTargetShowBlock(bool fromKickGenerator, BlockType blockType);
    /// The shop's visible blocks without the special offer, in the configured order.
    std::vector<ShopBlockPtr> GetAvailableShopBlocks();
    void LoadData(std::vector<ShopBlockPtr> list);
    /// The list ignores touches for `blockInputOnShowInSec`, so the tap that opened the shop
    /// cannot land on an offer while the popup comes in.
    void BlockInput();
    bool inputBlocked() const;

    int GetNumberOfCells() const { return static_cast<int>(data_.size()); }
    float GetCellViewSize(int index);
    const std::vector<BlockType>& orderedBlockList() const { return orderedBlockList_; }
    /// The running special offer's block, pinned above the list while it is on sale (the list
    /// never holds it); none while nothing is on sale.
    ShopCellView* specialOfferView() const;
    /// The cell made last for a kind, if it still exists.
    ShopCellView* cellOf(BlockType kind) const;
    eng::RecyclingList* scroller() const { return scroller_.get(); }

    void load(const eng::Props& props) override;

private:
    void onEnable() override;
    void onDisable() override;
    void bindCell(eng::Node& cell, int index);
    eng::Node& makeCell(eng::Node& content, int kind);
    const std::string& templateOf(BlockType kind) const;
    /// A template's cell, made once off screen, answers the size questions.
    ShopCellView* sizingCell(BlockType kind);
    void onBlockRefreshed(std::optional<BlockType> kind);
    /// The kind's cell, out of view now, is set up again when it comes back.
    void markStale(BlockType kind);
    /// Shows the special offer's block above the list while it is on sale, else hides it and
    /// gives the list its room back.
    void refreshSpecialOfferSlot();
    void gateScrollByTutorial();
    eng::Task<> lockScrollLater();
    eng::Task<> scrollToTarget();

    static eng::Task<> unblockInputLater(eng::Handle<ShopScrollerController> self, std::uint64_t block);

    eng::Handle<eng::RecyclingList> scroller_;
    eng::Handle<eng::CanvasGroup> _blockInputCanvasGroup;
    float blockInputOnShowInSec_ = 0;
    std::uint64_t inputBlock_ = 0;  // the latest block; an older one's end leaves input alone
    eng::Handle<eng::Node> generalHeader_, magiclightsHeader_;
    std::map<BlockType, std::string> templates_;
    std::string offerBlockViewTemplate_ = "shop/ShopBlock";
    std::vector<ShopBlockPtr> blockDataList_, data_, blockList_;
    std::vector<BlockType> orderedBlockList_;
    ShopBlockPtr specialOfferBlock_;
    eng::Handle<eng::Node> specialOfferSlot_;
    eng::Handle<ShopCellView> specialOfferView_;
    std::optional<glm::vec2> listOffsetMax_;  // the list's top edge without the pinned block
    std::optional<BlockType> targetBlockToShow_;
    std::map<BlockType, eng::Handle<ShopCellView>> shopBlockViewDict_;
    std::map<BlockType, ShopBlockPtr> shopBlockDataDict_;
    std::map<std::string, eng::Handle<ShopCellView>> sizingCells_;
    eng::Handle<eng::Node> sizingParent_;
    bool scrollable_ = true;
    std::vector<eng::Connection> connections_;
};

}  // namespace quorbel::qarn::shop
