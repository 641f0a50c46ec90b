/*
 * Works out what content records leave implicit and answers lookups on them. The deriveFromName()
 * methods turn a record's name, and for some kinds a few loaded values, into levels, types and
 * flags, so those must be in place first. Other methods search the loaded lists, parse short text
 * fields or turn amounts into a PlayerProfileDiff.
 */
#include "state/config/records.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>

#include <fmt/format.h>

#include "engine/core/log.hpp"

namespace quorbel::qarn::db {

namespace {
bool startsWith(const std::string& s, std::string_view p) { return s.rfind(p, 0) == 0; }
bool endsWith(const std::string& s, std::string_view p) {
    return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}
bool contains(const std::string& s, std::string_view p) { return s.find(p) != std::string::npos; }
}  // namespace

// Scans back over the digits at the end: "coins_12" gives 12 and "a_007" gives 7. The result is
// empty when the name does not end in a digit or the number does not fit 32 bits.
std::optional<std::int32_t> trailingNumber(const std::string& name) {
    std::size_t i = name.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(name[i - 1]))) --i;
    if (i == name.size()) return std::nullopt;
    std::int32_t v = 0;
    const auto [p, ec] = std::from_chars(name.data() + i, name.data() + name.size(), v);
    if (ec != std::errc()) return std::nullopt;
    return v;
}

// Call this once sellPrice and nextLevelChip are set, since the last flags read them. "chest_a_3"
// gives hierarchy "chest", stringLevel "a" and level 3; a name without an underscore is all
// hierarchy and leaves stringLevel as it was.
void Chip::deriveFromName() {
    if (name.empty()) return;
    if (auto n = trailingNumber(name)) level = *n;
    const auto first = name.find('_');
    hierarchy = name.substr(0, first);
    if (first != std::string::npos) {
        const auto second = name.find('_', first + 1);
        stringLevel = name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    }
    isMirror = endsWith(hierarchy, "mirror");
    isJoker = endsWith(hierarchy, "joker");
    isChestWithTimer = startsWith(hierarchy, "chest");
    isSundial = startsWith(hierarchy, "sundial");
    isRemovable = sellPrice == -1;
    isLastChipInHierarchy = nextLevelChip == nullptr;
}

void Resource::deriveFromName() {
    if (auto n = trailingNumber(name)) level = *n;
    // The tests run in order and respect case, so a name with both "gems" and "coins" becomes
    // GEMS.
    type = contains(name, "gems")     ? ResourceType::GEMS
           : contains(name, "coins")  ? ResourceType::COINS
           : contains(name, "energy") ? ResourceType::ENERGY
                                      : ResourceType::OTHER;
}

PlayerProfileDiff Resource::GetResourceValues() const {
    PlayerProfileDiff d;
    d.coins = valueCoins;
    d.energy = valueEnergy;
    d.gems = valueGems;
    return d;
}

namespace propSO {

std::function<std::optional<std::int32_t>(const std::string&)> Generator::remoteSkipRebootPrice;

// The hook is shared by all generators and asked on every call. Its price wins; the configured one
// serves when no hook is set or it has no price for this name.
std::int32_t Generator::skipRebootForCrystals() const {
    if (remoteSkipRebootPrice)
        if (auto p = remoteSkipRebootPrice(name)) return *p;
    return _skipRebootForCrystals;
}

bool Generator::isBox() const { return !useEnergy && (startsWith(name, "box") || startsWith(name, "piggybank")); }

std::vector<const Chip*> Generator::possibleGeneratedChips() const {
    std::vector<const Chip*> out;
    if (!cycle) return out;
    // Keeps the first appearance of each chip, so a cycle of a, b, a gives a, b.
    for (const auto* c : cycle->chips)
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    return out;
}

PlayerProfileDiff Task::RewardResource::GetPpDiff() const {
    PlayerProfileDiff d;
    switch (resource) {
        case Resource::ResourceType::COINS:
            d.coins = amount;
            break;
        case Resource::ResourceType::GEMS:
            d.gems = amount;
            break;
        case Resource::ResourceType::ENERGY:
            d.energy = amount;
            break;
        default:
            break;
    }
    return d;
}

// Repeats the test from deriveFromName(), so the two calls may come in either order once the name
// is set.
void Task::SetIsTimeOrder(bool v) {
    _isTimeOrder = v;
    _isOrder = startsWith(name, ORDER_PREFIX) && !_isTimeOrder;
}

void Task::validateAndAddCollectTarget(const std::string& chipTextID, const std::string& amount,
                                       const std::string& forcedBubbleTextId, std::int32_t forcedBubbleProbability) {
    if (chipTextID.empty()) return;
    CollectTarget t;
    t.chipTextID = chipTextID;
    std::int32_t v = 0;
    // Blanks are trimmed because from_chars does not skip them: " 5 " gives 5, and so does "5x".
    // Blank, non-numeric or overflowing text gives 0, and the target is still added.
    std::size_t b = amount.find_first_not_of(" \t");
    if (b != std::string::npos) {
        const auto e = amount.find_last_not_of(" \t");
        if (std::from_chars(amount.data() + b, amount.data() + e + 1, v).ec != std::errc()) v = 0;
    }
    t.amount = v;
    t.forcedBubbleChipTextId = forcedBubbleTextId;
    t.forcedBubbleProbability = forcedBubbleProbability;
    collectTargets.push_back(std::move(t));
}

void Task::deriveFromName() {
    _isOrdinaryTask = startsWith(name, ORDINARY_TASK_PREFIX);
    _isActivator = startsWith(name, ACTIVATOR_PREFIX);
    _isOrder = startsWith(name, ORDER_PREFIX) && !_isTimeOrder;
    _isAutoComplete = iconTextID == AUTO_COMPLETE_TASK_KEY;
}

// A positive stored number wins. Otherwise the name's number is cached, so "chapter_12" is parsed
// once; without digits the stored value is returned.
std::int32_t Chapter::chapterNumber() const {
    if (_chapterNumber > 0) return _chapterNumber;
    if (auto n = trailingNumber(name)) _chapterNumber = *n;
    return _chapterNumber;
}

// The enum value is the index, so this list must follow the order of BlockType.
const char* ShopBlock::typeName(BlockType t) {
    static const char* names[] = {"OTHER",     "GEMS",        "ENERGY",         "COINS",
                                  "FLASHSALE", "BOXES",       "DAILYDEALS",     "SPECIALOFFER",
                                  "BOOSTERS",  "MAGICLIGHTS", "NPSPECIALOFFER", "PIGGYBANK"};
    return names[static_cast<int>(t)];
}

void ShopBlock::deriveFromName() {
    std::string upper = name;
    for (auto& ch : upper)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    blockType = BlockType::OTHER;
    // The first word found in enum order wins: "dailydeals_1" gives DAILYDEALS, while
    // "daily_deals" matches nothing and stays OTHER.
    for (int i = 0; i <= static_cast<int>(BlockType::PIGGYBANK); ++i)
        if (contains(upper, typeName(static_cast<BlockType>(i)))) {
            blockType = static_cast<BlockType>(i);
            return;
        }
}

std::vector<const ShopOffer*> ShopBlock::shopOffers() const {
    std::vector<const ShopOffer*> out;
    out.reserve(offers.size());
    for (const auto& [n, o] : offers) out.push_back(o);
    return out;
}

// Ignores a null offer or a name already listed, so the first offer under a name stays.
void ShopBlock::addOfferCfg(const ShopOffer* offer) const {
    if (!offer) return;
    for (const auto& [n, o] : offers)
        if (n == offer->name) return;
    offers.emplace_back(offer->name, offer);
}

std::string ShopBlock::ToString() const {
    return fmt::format("ShopBlock#{0}({1})/{2}", ConfigRecord::name, typeName(blockType), offers.size());
}

std::string ShopOffer::ToString() const {
    return fmt::format("ShopOffer# {0} / {1}({2}) consumable = {3} /", name, chipTextID, chipAmount,
                       isConsumable() ? "True" : "False");
}

}  // namespace propSO

const Chip* Hierarchy::getChip(const std::string& textID) const {
    for (const auto* c : chips)
        if (c->name == textID) return c;
    return nullptr;
}

const BaseBuilding* HierarchyBuildings::GetBuilding(const std::string& textID) const {
    for (const auto* b : buildings)
        if (b->textID == textID) return b;
    return nullptr;
}

// Only an exact count matches: with entries for 5 and 10, a count of 7 gives 0.
std::int32_t OrdersAvailableConfig::GetCountAvailableOrders(std::int32_t completed) const {
    for (const auto& e : ordersAvailableList)
        if (e.ordersComplete == completed) return e.ordersAvailable;
    return 0;
}

// Splits at colons, dropping empty pieces and any whitespace after a colon. "+dm: house" gives
// ADDED, ToDB, ToMap and TextId "house".
TaskMapElement::TaskMapElement(const std::string& data, std::string animationTextId)
    : AnimationTextId(std::move(animationTextId)) {
    std::vector<std::string> pieces;
    std::string cur;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (data[i] == ':') {
            if (!cur.empty()) pieces.push_back(cur);
            cur.clear();
            while (i + 1 < data.size() && std::isspace(static_cast<unsigned char>(data[i + 1]))) ++i;
        } else {
            cur += data[i];
        }
    }
    if (!cur.empty()) pieces.push_back(cur);
    if (pieces.size() != 2) {
        eng::logError("TaskMapElement: Fail init. Wrong data = {}", data);
        return;
    }
    std::string ops = pieces[0];
    for (auto& ch : ops) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // Plus is tested first, so it wins over minus. With neither, the error is logged but the flags
    // and TextId are still filled in.
    if (contains(ops, "+"))
        Operation = OperationType::ADDED;
    else if (contains(ops, "-"))
        Operation = OperationType::REMOVE;
    else
        eng::logError("TaskMapElement: Fail init OperationType for '{}'", data);
    ToDB = contains(ops, "d");
    ToMap = contains(ops, "m");
    TextId = pieces[1];
}

}  // namespace quorbel::qarn::db
