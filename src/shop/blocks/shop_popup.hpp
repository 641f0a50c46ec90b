#pragma once
// The shop popup: every visible block of the shop as one cell of a recycling list, each with its
// offer tiles (see ShopScrollerController and ShopCellView). It opens at a block on ShowShopSignal
// or ShowShopWithMessageSignal, reports on closing whether anything was bought, and stops drawing
// the world it covers. Its template is templates/popups/ShopPopup.json.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/popups/base_popup.hpp"
#include "core/shop_offer_data.hpp"
#include "core/sound_system.hpp"
#include "engine/anim/tween.hpp"
#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::shop {

class ShopScrollerController;
class ShopSystem;

/// The shop system the shop's views use; set by the game scene.
class ShopPopup;
struct ShopRegistry {
    ShopSystem* system = nullptr;
    eng::Handle<ShopPopup> open;  // the shop popup on screen, if any
};
ShopSystem* currentShopSystem();

class ShopPopup : public ui::BasePopup<ShopPopup> {
public:
    static constexpr std::string_view className = "ShopPopup";
    /// Opens the popup (if it is not open) scrolled to the block.
    static void showAt(BlockType block, const std::string& message = {});
    /// The shop popup on screen, or none.
    static ShopPopup* visible();

    /// Rebuilds the cells from the shop's visible blocks, keeping the scroll position.
    void rebuild();
    void scrollTo(BlockType block);
    /// Cells of the list: one per visible block.
    int rowCount() const;
    bool anythingBought() const { return bought_; }
    ShopScrollerController* ShopController() const { return controller_.get(); }

    void load(const eng::Props& props) override;

protected:
    void onEnable() override;
    void onDisable() override;
    void OnShowAnimationStarted() override;
    void OnShowAnimationFinished() override;
    void OnHideAnimationStarted() override;

private:
    void setWorldDrawn(bool drawn);
    void setCoversPopupsBelow(bool covers);
    void setPanelsBehindActive(bool active);
    /// ShopPopupIsHiddenSignal once per showing, whether it hid or was taken away.
    void announceHidden();
    void showShortfall(BlockType block, glm::vec3 position);

    bool bought_ = false;
    bool shownAnnounced_ = false;
    bool panelsOff_ = false;
    eng::Handle<ShopScrollerController> controller_;
    eng::Handle<eng::Label> message_;
    eng::Handle<eng::Node> messageParentTransform_;  // parent of the shortfall messages
    std::vector<eng::Connection> connections_;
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
/// Plays the shop's sound of a kind of purchase or refusal (nothing without sound).
void playShopSfx(SoundSystem::ShopSoundType type);
/// The kind named in content ("GEMS", "CANT_BUY", ...); NONE, logged, for an unknown name.
SoundSystem::ShopSoundType shopSoundTypeFromName(const std::string& name);
/// Shop texts by key in the current language (the key itself when missing).
std::string shopText(const std::string& key);
/// "4.99 EUR" (in the interface language's number style), "30" gems, or the advert's label.
std::string priceText(const db::propSO::ShopOffer& offer, bool onSale);

void registerShopComponents();

}  // namespace quorbel::qarn::shop
