#pragma once
// The chip hierarchy popup: every level of a chip's hierarchy in order, the asked-for level
// framed, the levels the player has not met covered, and where the chip comes from. A caller
// may rely on this: a hierarchy longer than the popup's cells shows as many levels as fit, and
// at most one block below says where the chip comes from, what a chest or box holds, or which
// recipes a special chip takes part in.

#include <optional>
#include <string>
#include <vector>

#include "core/popups/base_popup.hpp"
#include "core/shop_offer_data.hpp"
#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"

namespace quorbel::qarn::db {
struct Hierarchy;
struct Chip;
namespace propSO {
struct Generator;
}
}  // namespace quorbel::qarn::db
namespace quorbel::qarn::mergeSystem {
class MergeSystem;
}

namespace quorbel::qarn {

class ChipHierarchyPopup : public ui::BasePopup<ChipHierarchyPopup> {
public:
    static constexpr std::string_view className = "ChipHierarchyPopup";
    static constexpr const char* POPUP_NAME = "ChipHierarchyPopup";
    static constexpr const char* MAGIC_LIGHTS_TEXT_ID = "MagicLights";

    /// Shows the popup, hiding the current one at once unless asked to keep it: a chip's info
    /// opened from the shop's flash sale stands over the shop, which is there again once it closes.
    static ChipHierarchyPopup* Show(bool hideCurrentVisiblePopup = true);

    void load(const eng::Props& props) override;
    void onEnable() override;
    void onDisable() override;

    /// One row of the recipes block: the chip an extra merge gives, and the chips that make it.
    struct ExtraMergeHint {
        eng::Node* result = nullptr;
        std::vector<eng::Node*> content;
        /// The row's pictures, by their names in the template.
        static ExtraMergeHint of(eng::Node& row);
    };

    void Init(const std::string& chipTextID, std::optional<int> shopBlockType = std::nullopt);
    /// Draws the level row again (the flash sale changed, or a chip of it was bought).
    void RefreshSale();
    int shownLevels() const { return shownLevels_; }
    int coveredLevels() const { return coveredLevels_; }

private:
    void fillLevels(const db::Hierarchy& h);
    void fillBlock(const db::Chip& chip, const db::Hierarchy& h);
    void fitToContent();
    void fillWhereToFind();
    void fillMayContain(const db::propSO::Generator& generator);
    void fillRecipes(const mergeSystem::MergeSystem* rules);
    static void caption(eng::Node& block, const char* key);
    void setupSale(eng::Node& cell, const std::string& chipName);
    static bool onSale(const std::string& chipName);
    static eng::Task<> buyFromRow(eng::Handle<ChipHierarchyPopup> self, shop::ShopOfferPtr offer,
                                  eng::Handle<eng::Node> cell);

    eng::Label* title_ = nullptr;
    eng::Node* levels_ = nullptr;
    eng::Node* whereToFind_ = nullptr;
    eng::Node* whereToFindItems_ = nullptr;
    eng::Node* mayContain_ = nullptr;
    eng::Node* recipes_ = nullptr;
    std::vector<eng::Connection> saleClicks_;
    const db::Hierarchy* hierarchy_ = nullptr;
    std::string chipTextID_;
    int shownLevels_ = 0;
    int coveredLevels_ = 0;
};

}  // namespace quorbel::qarn
