/*
 * Fills the popup from the configuration of one chip. Init stores the chip id, draws the level
 * cells, lets fillBlock switch on at most one block below them and then sizes the frame to the
 * result. The level cells also carry the flash sale: setupSale binds a buy button per offer,
 * buyFromRow carries out the purchase, and RefreshSale redraws the cells from the stored
 * hierarchy. Sale signals heard while the popup is enabled lead to the same redraw or move the
 * timer rings on.
 */
#include "board/view/chip_hierarchy_popup.hpp"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "board/rules/merge_system.hpp"
#include "board/view/chip_sprites.hpp"
#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/inject_service.hpp"
#include "core/shop_port.hpp"
#include "core/signals/shop_state_signals.hpp"
#include "core/sound_system.hpp"
#include "core/util/util.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/async/task.hpp"
#include "engine/core/log.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "state/config/records.hpp"
#include "state/records/timers.hpp"

namespace quorbel::qarn {

ChipHierarchyPopup* ChipHierarchyPopup::Show(bool hideCurrentVisiblePopup) {
    return BasePopup::Show(hideCurrentVisiblePopup, true, TargetCanvases::Default);
}

// The nodes are looked up once and the other methods use these pointers without a null check, so
// the template must hold every path named here. Optional parts of a cell or block are searched for
// with find at the time of use and skipped when absent.
void ChipHierarchyPopup::load(const eng::Props& props) {
    BasePopup::load(props);
    title_ = &eng::bindChild<eng::Label>(node(), "Container/Title");
    levels_ = &eng::bindNode(node(), "Container/Levels");
    whereToFind_ = &eng::bindNode(node(), "Container/WhereToFind");
    whereToFindItems_ = &eng::bindNode(node(), "Container/WhereToFind/Items");
    mayContain_ = &eng::bindNode(node(), "Container/MayContain");
    recipes_ = &eng::bindNode(node(), "Container/Recipes");
}

void ChipHierarchyPopup::onEnable() {
    BasePopup::onEnable();
    using BlockType = db::propSO::ShopBlock::BlockType;
    // The flash sale may change while the popup is open: new offers, or the time running out.
    listen<signals::AllShopOffersInBlockWereRefreshedSignal>([this](const std::optional<BlockType>& block) {
        // An empty block stands for all blocks and so includes the flash sale. Before Init has
        // stored a hierarchy there is nothing to redraw.
        if ((!block || *block == BlockType::FLASHSALE) && hierarchy_) RefreshSale();
    });
    listen<signals::ShopBlockTimerTickSignal>([this](const db::orm::QarnTimer& timer, const BlockType& block) {
        // A duration of zero would make the division below meaningless, so such a timer leaves the
        // rings as they are.
        if (block != BlockType::FLASHSALE || timer.durationSecs <= 0) return;
        // The ring shows the time gone, not the time left: with 900 of 3600 seconds remaining it
        // is 1 - 0.25 = 0.75. The casts keep the division from being done in integers.
        const float fill = 1.0f - static_cast<float>(timer.getRemainingSecs()) / static_cast<float>(timer.durationSecs);
        // One timer serves the whole block, so each cell with a visible ring gets the same fill.
        for (const auto& cell : levels_->children())
            if (auto* t = cell->find("SaleTimer/Fill"); t && t->activeInHierarchy())
                if (auto* image = t->component<eng::Image>()) image->fillAmount = std::clamp(fill, 0.0f, 1.0f);
    });
}

void ChipHierarchyPopup::onDisable() {
    BasePopup::onDisable();
    // The buy buttons stay unbound after this until fillLevels runs again.
    saleClicks_.clear();
}

// True only while an offer for the chip has something left to buy. fillLevels uses it to uncover a
// level that the player has not met, so that goods on sale can be seen.
bool ChipHierarchyPopup::onSale(const std::string& chipName) {
    auto* shop = app::InjectService::Get<ShopPort>();
    if (!shop) return false;
    for (const auto& o : shop->GetActiveFlashSaleOffersList())
        if (o && o->conf && o->conf->chipTextID == chipName && o->hasSomeToBuy()) return true;
    return false;
}

void ChipHierarchyPopup::RefreshSale() {
    if (hierarchy_) fillLevels(*hierarchy_);
}

// Brings one cell's buy button and timer ring in line with the current offers. It runs on each
// redraw, so it has to handle a sale that has ended as well as one that has just begun.
void ChipHierarchyPopup::setupSale(eng::Node& cell, const std::string& chipName) {
    auto* sale = cell.find("Sale");
    auto* timer = cell.find("SaleTimer");
    if (!sale || !timer) return;
    auto* shop = app::InjectService::Get<ShopPort>();
    shop::ShopOfferPtr offer;
    // Until the shop's tutorial step is completed no offer is looked up, and the cell is treated
    // like one without a sale.
    if (shop && AppInfo::GetIsShopTutorialStepCompleted())
        for (const auto& o : shop->GetActiveFlashSaleOffersList())
            if (o && o->conf && o->conf->chipTextID == chipName) {
                offer = o;
                break;
            }
    if (!offer || !offer->hasSomeToBuy()) {
        // Sold out or no longer on sale: no button, no time left to show.
        sale->setActive(false);
        timer->setActive(false);
        return;
    }
    if (auto* price = sale->find("Price") ? sale->find("Price")->component<eng::Label>() : nullptr)
        price->setText(std::to_string(offer->conf->costGems));
    // The ring starts at the sale's own time gone; the shop's ticks move it on from there.
    const auto* block = offer->conf->shopBlock;
    // Without a known time left or a positive reboot period the ring keeps its present fill until
    // a tick arrives.
    const auto left = shop->blockSecondsLeft(db::propSO::ShopBlock::BlockType::FLASHSALE);
    if (auto* fill = timer->find("Fill") ? timer->find("Fill")->component<eng::Image>() : nullptr;
        fill && left && block && block->rebootInSeconds > 0)
        fill->fillAmount =
            std::clamp(1.0f - static_cast<float>(*left) / static_cast<float>(block->rebootInSeconds), 0.0f, 1.0f);
    // The punches play only when the button changes from hidden to shown; a redraw of a running
    // sale stays still. The timer's punch follows the button's.
    if (!sale->activeSelf()) {
        sale->setActive(true);
        timer->setActive(true);
        auto seq = eng::tween::sequence();
        seq.append(eng::tween::punchScale(*sale, {0.2f, 0.2f}, 0.4f, 4, 1.0f))
            .append(eng::tween::punchScale(*timer, {0.2f, 0.2f}, 0.4f, 4, 1.0f));
        seq.link(*sale);
    }
    // The click keeps its own copy of the offer pointer and only a handle to the cell, as the
    // purchase runs on after the click has returned.
    if (auto* button = sale->component<eng::Button>())
        saleClicks_.push_back(button->onClick.connect([this, offer, c = eng::Handle<eng::Node>(&cell)] {
            eng::spawn(buyFromRow(eng::Handle<ChipHierarchyPopup>(this), offer, c));
        }));
}

// Static, with handles in place of this, because the popup or the cell may be destroyed while the
// purchase is awaited. Both handles are tested after the wait.
eng::Task<> ChipHierarchyPopup::buyFromRow(eng::Handle<ChipHierarchyPopup> self, shop::ShopOfferPtr offer,
                                           eng::Handle<eng::Node> cell) {
    auto* shop = app::InjectService::Get<ShopPort>();
    if (!shop || !offer) co_return;
    const auto result = co_await shop->buyOffer(offer, shop::PurchaseLocation::hierarchyPopup);
    // A count of zero or less means that nothing was bought: no sound, no signal and no redraw.
    if (result.count <= 0) co_return;
    SoundSystem::PlaySound("common_AddingGems_Sound");
    signals::ShopBlockOffersUpdatedSignal::dispatch(db::propSO::ShopBlock::BlockType::FLASHSALE);
    // The bought chip punches, then the row shows what is left on sale.
    auto* image = cell ? cell->find("Chip") : nullptr;
    // With no picture to animate there is no completion to wait for, so the row is redrawn at
    // once.
    if (!image) {
        if (self) self->RefreshSale();
        co_return;
    }
    // The redraw waits for the end of the punch, so the sale button does not change before the
    // picture has moved. It is called from here because the signal dispatched above is not one
    // that onEnable listens to.
    eng::tween::punchScale(*image, {0.2f, 0.2f}, 0.4f, 4, 1.0f)
        .onComplete(eng::whileAlive(self, &ChipHierarchyPopup::RefreshSale))
        .link(*image);
}

// The order matters: fillLevels compares each level with chipTextID_, and fitToContent measures
// what the fill methods have switched on. The second argument is ignored. If the chip or its
// hierarchy is unknown, the error is logged and no cell is filled.
void ChipHierarchyPopup::Init(const std::string& chipTextID, std::optional<int>) {
    chipTextID_ = chipTextID;
    const auto* chip = AppInfo::getChipConfig(chipTextID);
    const auto* h = AppInfo::getHierarchyByChipTextId(chipTextID);
    if (!chip || !h) {
        eng::logError("no hierarchy holds {}", chipTextID);
        return;
    }
    title_->setText(util::localizeOrSrc(h->name + "_name"));
    fillLevels(*h);
    // All three blocks are hidden first because the fill methods only switch a block on; one left
    // from an earlier chip would otherwise stay.
    whereToFind_->setActive(false);
    mayContain_->setActive(false);
    recipes_->setActive(false);
    fillBlock(*chip, *h);
    fitToContent();
}

void ChipHierarchyPopup::fillBlock(const db::Chip& chip, const db::Hierarchy& h) {
    // One block says where the chip comes from or what it holds; tools and resources need none.
    auto* rules = AppInfo::conf() ? AppInfo::conf()->mergeSystem : nullptr;
    // A tool is recognised by the hierarchy's name or, when the rules are available, by IsTotem.
    const bool tool =
        h.name.ends_with("mirror") || h.name.starts_with("sundial") || (rules && rules->IsTotem(chipTextID_));
    if (AppInfo::GetIsResourceChip(chipTextID_) || tool) return;
    // Tested before the generator lookup, so these chips get recipes even if the rules also know
    // them as generators.
    if (chip.SE_Text_ID == MAGIC_LIGHTS_TEXT_ID) {
        fillRecipes(rules);
        return;
    }
    // Being a generator is not enough: one that is neither a chest with a timer nor a box falls
    // through to the where-to-find block.
    if (const auto* g = rules ? rules->getGenerator(chipTextID_) : nullptr;
        g && (chip.isChestWithTimer || g->isBox())) {
        fillMayContain(*g);
        return;
    }
    fillWhereToFind();
}

void ChipHierarchyPopup::fitToContent() {
    // The frame ends below the rows of levels shown and the one block under them, so a short
    // hierarchy leaves no empty band in the middle of the popup.
    constexpr float top = 176, gap = 48, bottom = 36;
    // Worked example: with levels 300 high and a block of 120, the block stands at -(176 + 300 +
    // 48) = -524 and the frame becomes 176 + 300 + 36 + 48 + 120 = 680, which leaves 36 below the
    // block.
    auto* grid = levels_->component<eng::GridLayout>();
    auto* container = levels_->parent();
    if (!grid || !container) return;
    const float levelsHeight = grid->preferredSize().y;
    eng::rectOf(*levels_).setSizeDelta({eng::rectOf(*levels_).sizeDelta().x, levelsHeight});
    float height = top + levelsHeight + bottom;
    // Each visible block gets the same position, which works because fillBlock shows no more than
    // one.
    for (auto* block : {whereToFind_, mayContain_, recipes_}) {
        if (!block->activeSelf()) continue;
        auto& rect = eng::rectOf(*block);
        rect.setAnchoredPosition({rect.anchoredPosition().x, -(top + levelsHeight + gap)});
        height += gap + rect.sizeDelta().y;
    }
    auto& frame = eng::rectOf(*container);
    frame.setSizeDelta({frame.sizeDelta().x, height});
}

// Keeps a plain pointer to the hierarchy for later redraws, so the configuration record must
// outlive its use here.
void ChipHierarchyPopup::fillLevels(const db::Hierarchy& h) {
    hierarchy_ = &h;
    // The old clicks go before setupSale binds new ones; otherwise each redraw would add a binding
    // and one tap would buy several times.
    saleClicks_.clear();
    shownLevels_ = coveredLevels_ = 0;
    const auto& cells = levels_->children();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        auto& cell = *cells[i];
        // Surplus cells are hidden, and levels beyond the last cell are not drawn or counted.
        const bool used = i < h.chips.size();
        cell.setActive(used);
        if (!used) continue;
        const auto* chip = h.chips[i];
        // The chip asked about counts as known even if the player has not met it.
        const bool known = chip->name == chipTextID_ || AppInfo::isChipKnownToPlayer(chip->name) || onSale(chip->name);
        ++shownLevels_;
        coveredLevels_ += known ? 0 : 1;
        if (auto* image = cell.find("Chip") ? cell.find("Chip")->component<eng::Image>() : nullptr) {
            image->setSprite(ChipSprites::tileSprite(chip->name));
            // An unknown level keeps its sprite but is tinted dark and mostly transparent, under
            // the cover.
            image->color = known ? eng::Color::white() : eng::Color{0.2f, 0.2f, 0.3f, 0.35f};
        }
        if (auto* cover = cell.find("Cover")) cover->setActive(!known);
        if (auto* frame = cell.find("Frame")) {
            frame->setActive(chip->name == chipTextID_);
            if (chip->name == chipTextID_)
                eng::tween::punchScale(*frame, {0.08f, 0.08f}, 0.6f, 3, 0.5f).setDelay(0.3f).link(*frame);
        }
        if (auto* level = cell.find("Level") ? cell.find("Level")->component<eng::Label>() : nullptr)
            level->setText(std::to_string(i + 1));
        // The arrow points on within a row; a row's last cell has none.
        if (auto* arrow = cell.find("Arrow"))
            arrow->setActive(i + 1 < h.chips.size() && i + 1 < cells.size() && i % 5 != 4);
        setupSale(cell, chip->name);
    }
}

namespace {

eng::Image* chipImageOf(eng::Node& cell) {
    auto* n = cell.find("Chip");
    return n ? n->component<eng::Image>() : nullptr;
}

// Tint and cover are reset because the blocks below the levels show their chips openly, whether or
// not the player has met them.
void showChip(eng::Node& cell, const std::string& textID) {
    if (auto* image = chipImageOf(cell)) {
        image->setSprite(ChipSprites::tileSprite(textID));
        image->color = eng::Color::white();
    }
    if (auto* cover = cell.find("Cover")) cover->setActive(false);
}

}  // namespace

void ChipHierarchyPopup::fillWhereToFind() {
    // Asked producer by producer; shown from the first one on, ending at the chip itself.
    auto chain = AppInfo::GetWhereToFindIDList(chipTextID_);
    // With no producers the block stays hidden, and fitToContent ends the frame below the levels.
    if (chain.empty()) return;
    // For a chip C made by B, which is made by A, the list B, A is turned into A, B and then
    // closed with C.
    std::reverse(chain.begin(), chain.end());
    chain.push_back(chipTextID_);
    whereToFind_->setActive(true);
    caption(*whereToFind_, "label_WhereToFind");
    const auto& cells = whereToFindItems_->children();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const bool used = i < chain.size();
        cells[i]->setActive(used);
        if (!used) continue;
        showChip(*cells[i], chain[i]);
        if (auto* arrow = cells[i]->find("Arrow")) arrow->setActive(i + 1 < chain.size() && i + 1 < cells.size());
    }
}

void ChipHierarchyPopup::fillMayContain(const db::propSO::Generator& generator) {
    mayContain_->setActive(true);
    caption(*mayContain_, "label_MayContain");
    const auto chips = generator.possibleGeneratedChips();
    auto* items = mayContain_->find("Items");
    if (!items) return;
    const auto& cells = items->children();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // A null entry hides its own cell, and the chips after it keep their places.
        const bool used = i < chips.size() && chips[i];
        cells[i]->setActive(used);
        if (used) showChip(*cells[i], chips[i]->name);
    }
}

void ChipHierarchyPopup::fillRecipes(const mergeSystem::MergeSystem* rules) {
    const auto* conf = rules ? rules->content().extraMergeConf : nullptr;
    auto* rows = recipes_->find("Rows");
    // Without rules, recipes or a place for the rows the block is left hidden.
    if (!conf || !rows || conf->extraMergeDictionary.empty()) return;
    recipes_->setActive(true);
    caption(*recipes_, "label_Recipes");
    // Every recipe at the level asked about: "lantern" of candle and sea glass, both level 02.
    const auto under = chipTextID_.find('_');
    // The level is what follows the first underscore: an id ending in "_02" with no earlier
    // underscore gives "02", which is then appended to the result and to each part.
    const std::string level = under == std::string::npos ? std::string() : chipTextID_.substr(under + 1);
    const auto& cells = rows->children();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        auto& row = *cells[i];
        const bool used = i < conf->extraMergeDictionary.size();
        row.setActive(used);
        if (!used) continue;
        // Adding an index to begin() needs random access iterators, so the dictionary cannot
        // become a std::map without changing this line.
        const auto& [result, list] = *(conf->extraMergeDictionary.begin() + static_cast<std::ptrdiff_t>(i));
        const auto hint = ExtraMergeHint::of(row);
        if (hint.result) showChip(*hint.result, fmt::format("{}_{}", result, level));
        std::vector<std::string> parts;
        // Splits at commas: "candle, glass" has 13 characters, so the first pass takes "candle"
        // and moves to 7, the second takes " glass" and moves to 14, past the end. Starting at
        // exactly size() is valid for substr and gives an empty part, as after a trailing comma.
        for (std::size_t at = 0; at <= list.size();) {
            auto comma = list.find(',', at);
            if (comma == std::string::npos) comma = list.size();
            auto part = list.substr(at, comma - at);
            // A part of spaces only is emptied here, since npos erases to the end; the next erase
            // then starts at npos + 1 = 0 on an empty string.
            part.erase(0, part.find_first_not_of(' '));
            part.erase(part.find_last_not_of(' ') + 1);
            if (!part.empty()) parts.push_back(part);
            at = comma + 1;
        }
        for (std::size_t j = 0; j < hint.content.size(); ++j) {
            auto* cell = hint.content[j];
            const bool shown = j < parts.size();
            cell->setActive(shown);
            if (shown) showChip(*cell, parts[j] + "_" + level);
            // Plus signs are numbered by the index of the part: Plus1 goes with content[1], the
            // node Part2. A row without a Plus0 simply skips it.
            if (auto* plus = row.find(fmt::format("Plus{}", j))) plus->setActive(shown);
        }
    }
}

// Parts are counted from Part1 up to the first missing number, so a gap in the template's
// numbering hides the parts after it. A missing result stays null, which fillRecipes checks.
ChipHierarchyPopup::ExtraMergeHint ChipHierarchyPopup::ExtraMergeHint::of(eng::Node& row) {
    ExtraMergeHint hint;
    hint.result = row.find("Result");
    for (std::size_t j = 1;; ++j) {
        auto* part = row.find(fmt::format("Part{}", j));
        if (!part) break;
        hint.content.push_back(part);
    }
    return hint;
}

void ChipHierarchyPopup::caption(eng::Node& block, const char* key) {
    if (auto* n = block.find("Caption"))
        if (auto* label = n->component<eng::Label>()) label->setText(util::localizeOrSrc(key));
}

}  // namespace quorbel::qarn
