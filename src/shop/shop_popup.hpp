#pragma once
// The shop popup: every visible block of the shop as rows of up to three offer tiles in a
// recycling list, each tile with its picture, amount and price button. It opens at a block on
// ShowShopSignal or ShowShopWithMessageSignal, rebuilds whenever the block set changes, and
// keeps its buttons off while a purchase waits. Its template is templates/popups/ShopPopup.json.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/tween.hpp"
#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "shop/shop_offer_data.hpp"

namespace quorbel::qarn::shop {

class ShopSystem;

/// The shop system the shop's views use; set by the game scene.
class ShopPopup;
struct ShopRegistry {
    ShopSystem* system = nullptr;
    eng::Handle<ShopPopup> open;  // the shop popup on screen, if any
};
ShopSystem* currentShopSystem();

class ShopPopup : public eng::Component {
public:
    static constexpr int kTilesPerRow = 3;

    /// Opens the popup (if it is not open) scrolled to the block.
    static void showAt(BlockType block, const std::string& message = {});
    /// The shop popup on screen, or none.
    static ShopPopup* visible();

    /// Rebuilds the rows from the shop's visible blocks.
    void rebuild();
    void scrollTo(BlockType block);
    int rowCount() const { return static_cast<int>(rows_.size()); }
    bool anythingBought() const { return bought_; }
    /// Punches the bought offer's picture (and a flash sale's stock label), then redraws.
    void PlaySuccessPurchaseAnimation(const db::propSO::ShopOffer& conf);

    void load(const eng::Props& props) override;

private:
    struct Row {
        ShopBlockPtr block;
        int first = 0;  // index of the row's first offer in the block
    };
    void onEnable() override;
    void onDisable() override;
    void onLateUpdate(float dt) override;
    eng::Node& makeRow(eng::Node& content);
    void bindRow(eng::Node& cell, int index);
    void bindTile(eng::Node& tile, const ShopOfferPtr& offer);
    void bindHeader(eng::Node& cell, const ShopBlockPtr& block);
    void bindWide(eng::Node& wide, const ShopBlockPtr& block);
    void bindSpecialOffer(eng::Node& wide, const ShopOfferPtr& offer);
    void bindPiggyBank(eng::Node& wide, const ShopOfferPtr& offer);
    void buy(ShopOfferPtr offer);
    void setWorldDrawn(bool drawn);
    void buyBundle(ShopOfferPtr offer, bool piggy);
    void close();
    void gateScrollByTutorial();
    eng::Task<> lockScrollLater();
    eng::Task<> regateScrollNextFrame();

    std::vector<Row> rows_;
    bool bought_ = false, busy_ = false;
    bool scrollable_ = true;                  // the list's authored scrolling, given back once the tutorial allows it
    std::optional<BlockType> pendingScroll_;  // applied once the list has its size
    eng::Handle<eng::RecyclingList> list_;
    eng::Handle<eng::Label> message_;
    eng::Handle<eng::Button> close_;
    std::vector<eng::Connection> connections_;
    std::vector<eng::Connection> clicks_;
    std::map<const eng::Node*, eng::Connection> tileClicks_;
    /// What each bound tile shows, for the purchase punch.
    std::map<const eng::Node*, std::pair<eng::Handle<eng::Node>, const db::propSO::ShopOffer*>> tileOffers_;
    eng::Tween purchaseAnimation_;
    std::vector<eng::Handle<eng::Camera>> hiddenCameras_;
};

/// A button that opens the shop at its block ("block": a block type name, GEMS by default).
class ShowShopButton : public eng::Component {
public:
    void load(const eng::Props& props) override;

private:
    void onEnable() override;
    void onDisable() override;
    BlockType block_ = BlockType::GEMS;
    eng::Connection click_;
};

/// Plays a shop sound effect (nothing without sound).
void playShopSound(const char* clip);
/// The sound of a purchase's outcome: its resource, a chip, or the refusal.
const char* purchaseSound(const BuyResult& result);
/// Shop texts by key in the current language (the key itself when missing).
std::string shopText(const std::string& key);
/// "4,99 EUR", "30" gems, or the advert's label: what a tile's button shows.
std::string priceText(const db::propSO::ShopOffer& offer, bool onSale);
/// "3h 05m" for a countdown; minutes alone under an hour.
std::string countdownText(std::int32_t seconds);

void registerShopComponents();

}  // namespace quorbel::qarn::shop
