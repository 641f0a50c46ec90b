#pragma once
// The piggy bank outside the shop: the HUD icon with the gems collected, and the popup that
// shows how full it is and sells it once it holds its minimum. Both go once it is bought.
// Closing the shop with the minimum collected shows the popup, at most once per reminder pause.

#include <string>
#include <vector>

#include "engine/anim/tween.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "shop/shop_offer_data.hpp"

namespace quorbel::qarn::shop {

class PiggyBankController;

class PiggyBankPopup : public eng::Component {
public:
    static void Show(std::string from);

    void load(const eng::Props& props) override;

private:
    void onEnable() override;
    void onDisable() override;
    void redraw();
    void showBuyable(const PiggyBankController& piggy);
    void buy();
    void close(bool bought);

    std::string from_;
    bool busy_ = false, closing_ = false, bouncing_ = false;
    eng::Handle<eng::Button> buy_, close_;
    eng::Handle<eng::Label> count_, message_, price_;
    eng::Handle<eng::Image> fill_;
    eng::Tween bounce_;
    std::vector<eng::Connection> connections_;
};

class PiggyBankIcon : public eng::Component {
public:
    void load(const eng::Props& props) override;

private:
    void onEnable() override;
    void onDisable() override;
    void onUpdate(float dt) override;
    void refresh();

    void onCreate() override;
    void onShopClosed();

    float sinceCheck_ = 1.f;
    bool promptOwed_ = false;
    eng::Connection shopClosed_;
    eng::Handle<eng::Label> count_;
    std::vector<eng::Connection> connections_;
};

}  // namespace quorbel::qarn::shop
