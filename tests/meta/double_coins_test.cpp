/*
 * Opens the double coins popup from its real template, with a headless renderer and a hand-made
 * order, and checks what it shows and which action it reports before any button is pressed.
 * Components and content roots are set up in the constructor, before the template is instantiated.
 */
#include <gtest/gtest.h>

#include "engine/assets/assets.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "game/game.hpp"
#include "shop/popups/double_coins_popup.hpp"
#include "support/engine_fixture.hpp"

namespace {

class DoubleCoins : public test::EngineTest {
protected:
    DoubleCoins() {
        eng::useHeadlessRenderer({540, 960});
        quorbel::qarn::app::Game::registerComponents();
        const std::string content = std::string(QARN_CONTENT_ROOT);
        eng::assets().setContentRoot(content);
        eng::templates().setContentRoot(content);
    }
};

TEST_F(DoubleCoins, ThePopupOffersTheOrdersCoinsAndReportsACloseWithoutTheAdvert) {
    auto& node = eng::templates().instantiate("popups/DoubleCoinsPopup", root());
    auto* popup = node.component<quorbel::qarn::shop::DoubleCoinsPopup>();
    ASSERT_TRUE(popup);
    quorbel::qarn::db::propSO::Task order;
    order.name = "order_0005";
    order.rewardCoins = 15;
    popup->Init(order);
    // The label names the order's own 15 coins, not the doubled total of 30.
    EXPECT_EQ(node.find("Container/Amount")->component<eng::Label>()->text(), "+15");
    EXPECT_TRUE(node.find("Container/AdsButton")->component<eng::Button>()->interactable);
    EXPECT_EQ(popup->gpsAction(), "close");
}

}  // namespace
