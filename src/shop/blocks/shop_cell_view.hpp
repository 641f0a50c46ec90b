#pragma once
// A block of the shop list: its label, its header extras and its offer tiles in a three-column
// grid. The list hands a cell a block each time it shows it; the cell keeps the tiles it made in
// a pool and takes them from there before it makes another, so scrolling makes no tiles once
// each block was seen. Its height follows from the number of tiles (see heightFor).

#include <map>
#include <string>
#include <vector>

#include "core/shop_offer_data.hpp"
#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class GridLayout;
class Label;
class Node;
}  // namespace eng

namespace quorbel::qarn::shop {

class OfferView;

class ShopCellView : public eng::Component {
public:
    static constexpr int kColumns = 3;

    /// Binds the block and starts a new, empty tile pool.
    virtual void SetData(ShopBlockPtr block);
    /// Returns the tiles to the pool, binds the block, builds its tiles and sets its label.
    virtual void SetupView(ShopBlockPtr block, int index);
    virtual void RefreshCellView();
    virtual void SetupLabel();
    virtual void SetupOffers();
    virtual OfferView& CreateOfferView(const ShopOfferPtr& offer);
    /// The height of one row of tiles.
    virtual float GetCellViewSize() const;
    virtual void RefreshOfferView(const std::string& offerTextId);
    /// Builds the tiles again, for `newData` when one is given; the label stays.
    virtual void RefreshBlockOffers(ShopBlockPtr newData);

    float GetCellSpacing() const;
    float GetEmptyBlockSize() const;
    /// The cell's height for a block of `offers` offers (at most `maxCapacity` shown).
    float heightFor(int offers, int maxCapacity) const;
    /// The same from a template's measures: rows of tiles `row` tall, `spacing` apart, plus `empty`.
    static float heightFor(int offers, int maxCapacity, float row, float spacing, float empty);

    const ShopBlockPtr& data() const { return data_; }
    /// A change reached the block while its cell was out of view: the next binding sets it up
    /// again even for the same block.
    void markStale() { stale_ = true; }
    /// Set up for exactly this block and nothing changed since: binding it again can keep it.
    bool showsUnchanged(const ShopBlockPtr& block) const { return block && data_ == block && !stale_; }
    const std::vector<eng::Handle<OfferView>>& offerViews() const { return offerViewList_; }
    std::size_t pooledTiles() const { return pool_.size(); }

    void load(const eng::Props& props) override;

protected:
    void returnToPool(OfferView& tile);
    /// The header's countdown, shown while the block's period runs.
    void SetupTimer();
    /// The label key of a block kind; none for OTHER (the template's label stays).
    static const char* labelKeyOf(BlockType kind);

    ShopBlockPtr data_;
    eng::Handle<eng::Label> labelLoc_;
    eng::Handle<eng::GridLayout> gridLayoutGroup_;
    eng::Handle<eng::Node> offersContainer_;
    std::string offerViewTemplate_;
    float emptyBlockSize_ = 0;
    std::vector<eng::Handle<OfferView>> offerViewList_;
    std::map<std::string, eng::Handle<OfferView>> offersDict_;
    std::vector<eng::Handle<OfferView>> pool_;
    int made_ = 0;  // tiles made by this cell, for their names
    bool stale_ = false;
};

/// The plain block cell, for every kind whose template needs nothing more.
class OffersBlockView : public ShopCellView {};

}  // namespace quorbel::qarn::shop
