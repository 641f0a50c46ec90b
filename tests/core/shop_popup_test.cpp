// The shop popup on the real game: it opens at the block asked for, a tile's price button buys
// through the store sandbox, a second tap while the store answers buys nothing more, and a
// cancelled payment takes nothing.

#include "shop/shop_popup.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "game_fixture.hpp"
#include "meta/meta_signals.hpp"
#include "shop/shop_signals.hpp"

namespace {

namespace signals = quorbel::qarn::signals;
using quorbel::qarn::shop::BlockType;

class ShopPopupTest : public test::GameTest {
protected:
    void SetUp() override {
        switches({{"notificationPermission", {{"answer", "accept"}, {"delaySeconds", 0}}},
                  {"store", {{"answer", "ask"}, {"delaySeconds", 0}}}});
        boot();
        auto task = gs().getTask("task_1_001");
        ASSERT_TRUE(task);
        task->isCompleted = true;
        gs().updateTask(*task);
        // The shop unlocks offers when it hears of the completed task.
        signals::TaskCompleteTutorialSignal::dispatch("task_1_001");
        run(0.5);
    }
    /// The named popup on screen, or none.
    eng::Node* popupNode(const char* name) {
        auto* canvas = eng::world().root().find("PopupsCanvas");
        if (!canvas) return nullptr;
        for (const auto& child : canvas->children())
            if (child->name() == name && child->activeInHierarchy() && !child->destroyed()) return child.get();
        return nullptr;
    }
    /// The price button of the tile whose price reads `price`, among the bound rows.
    eng::Button* tileBuying(const std::string& price) {
        std::vector<eng::Label*> labels;
        popupNode("ShopPopup")->componentsInChildren(labels, false);
        for (auto* l : labels)
            if (l->text() == price && l->node().parent()->parent() && l->node().parent()->parent()->name() == "Buy" &&
                l->node().activeInHierarchy())
                return l->node().parent()->parent()->component<eng::Button>();
        return nullptr;
    }
};

TEST_F(ShopPopupTest, APriceButtonBuysOnceThroughTheStoreAndACancelTakesNothing) {
    signals::ShowShopSignal::dispatch(BlockType::GEMS);
    run(1);
    ASSERT_NE(popupNode("ShopPopup"), nullptr);
    const int gems = gs().gems();

    auto* buy = tileBuying("1.99 EUR");
    ASSERT_NE(buy, nullptr);
    buy->click();
    buy->click();
    run(0.5);
    ASSERT_NE(popupNode("ServiceSheet"), nullptr);
    std::vector<eng::Button*> buttons;
    popupNode("ServiceSheet")->componentsInChildren(buttons, false);
    for (auto* b : buttons)
        if (b->node().name() == "Accept") b->click();
    run(0.5);
    EXPECT_EQ(gs().gems(), gems + 50);
    EXPECT_EQ(popupNode("ServiceSheet"), nullptr) << "one sheet for two taps";

    tileBuying("1.99 EUR")->click();
    run(0.5);
    ASSERT_NE(popupNode("ServiceSheet"), nullptr);
    buttons.clear();
    popupNode("ServiceSheet")->componentsInChildren(buttons, false);
    for (auto* b : buttons)
        if (b->node().name() == "Cancel") b->click();
    run(0.5);
    EXPECT_EQ(gs().gems(), gems + 50);
    EXPECT_NE(tileBuying("1.99 EUR"), nullptr) << "the buttons come back after a cancel";
}

}  // namespace
