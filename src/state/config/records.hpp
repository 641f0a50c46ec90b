#pragma once
// The static content records: chips, hierarchies, locks, generators and cycles, resources,
// tasks, chapters, levels, the shop, special events and buildings. They are loaded once by
// ConfigStore, keep their addresses for the whole run (records refer to each other by pointer)
// and are read-only except for the few run-time fields named in each record.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/serialized_dictionary.hpp"
#include "state/records/profile.hpp"

namespace quorbel::qarn::db {

/// What every record has: its name, the text ID the save stores.
struct ConfigRecord {
    std::string name;
};

/// The number that ends a name (the longest run of trailing digits), none if there is none.
std::optional<std::int32_t> trailingNumber(const std::string& name);

struct Chip : ConfigRecord {
    std::int32_t sellPrice = 0;
    std::int32_t unlockPrice = 0;
    const Chip* nextLevelChip = nullptr;
    bool isBubbleable = false;
    std::int32_t unlockBubblePrice = 0;
    bool isTotemable = false;
    bool isMirrorable = false;
    std::string SE_Text_ID;
    bool adsAbleForBubble = false;
    bool extraMergeable = false;
    std::string chipFollower;
    std::int32_t chipFollowerTimer = 0;
    bool isInventoriable = false;

    // Derived from the name at load.
    std::int32_t level = 0;
    std::string stringLevel;
    std::string hierarchy;
    bool isMirror = false, isJoker = false, isChestWithTimer = false, isSundial = false;
    bool isRemovable = false;
    bool isLastChipInHierarchy = true;

    void deriveFromName();
};

struct Resource : ConfigRecord {
    enum class ResourceType { COINS = 0, GEMS = 1, ENERGY = 2, OTHER = 3 };
    std::int32_t valueEnergy = 0, valueCoins = 0, valueGems = 0, valueExpSE = 0;
    std::int32_t level = 0;                   // derived
    ResourceType type = ResourceType::OTHER;  // derived
    void deriveFromName();
    PlayerProfileDiff GetResourceValues() const;
};

/// How many merges make a bubble (a named record, or one written inside its hierarchy).
struct BubbleMerge : ConfigRecord {
    std::int32_t mergeCount = 0;
};
struct Totem : ConfigRecord {
    std::int32_t totemLifeTime = 0;
};

namespace propSO {

struct Cycle : ConfigRecord {
    /// Row id of the Cycle row of this name, kept at run time (0 until known).
    mutable std::int32_t cycleID = 0;
    std::vector<const Chip*> chips;
};

struct Generator : ConfigRecord {
    bool useEnergy = false;
    std::int32_t generatorEffect = 0;
    std::int32_t lifetime = 0;
    bool autoCreationChip = false;
    bool autoInit = false;
    std::int32_t initialRebootTime = 0;
    std::int32_t _skipRebootForCrystals = 0;
    std::int32_t minCapacity = 0, maxCapacity = 0;
    std::int32_t capacityIncreaseStepTime = 0, capacityIncreaseStepAmount = 0;
    std::int32_t rebootTime = 0;
    const Chip* chipFollower = nullptr;
    const Cycle* cycle = nullptr;
    bool reusable = false;
    std::int32_t adsChipsReward = 0, capacityScale = 0;
    std::string capacityTaskTrigger;
    std::int32_t adsBoost = 0;

    /// The remote price for a generator's name, when the remote configuration gives one.
    static std::function<std::optional<std::int32_t>(const std::string&)> remoteSkipRebootPrice;

    std::int32_t skipRebootForCrystals() const;
    void setSkipRebootForCrystals(std::int32_t v) { _skipRebootForCrystals = v; }
    bool isNonReusable() const { return rebootTime == 0 || !reusable; }
    bool isReusable() const { return rebootTime > 0 || reusable; }
    bool isBox() const;
    std::vector<const Chip*> possibleGeneratedChips() const;
};

}  // namespace propSO

struct Hierarchy : ConfigRecord {
    std::vector<const Chip*> chips;
    std::vector<const propSO::Generator*> generators;
    std::vector<const Resource*> resources;
    std::vector<const BubbleMerge*> bubbleMerges;
    std::vector<const Totem*> totems;
    const Chip* getChip(const std::string& textID) const;
};

struct Lock : ConfigRecord {
    const Lock* nextLevelLock = nullptr;
    bool hidesChip = false, isBubble = false, isFallenStar = false;
    bool isSand() const { return !isFallenStar && !isBubble; }
    bool canMergeLockedChip() const { return !nextLevelLock && !isBubble && !isFallenStar; }
    bool hasNextLevel() const { return nextLevelLock != nullptr; }
};

/// Extra merge name to the hierarchies it joins, in authored order.
using SerializedExtraMergeDictionary = eng::SerializedDictionary<std::string, std::string>;

struct ExtraMergeConfig : ConfigRecord {
    SerializedExtraMergeDictionary extraMergeDictionary;
};

namespace propSO {
struct FieldLayer : ConfigRecord {};
}  // namespace propSO

struct FieldContent : ConfigRecord {
    struct FieldRow {
        std::vector<std::string> cols;
    };
    std::vector<FieldRow> chips, locks;
};

struct StartConfig : ConfigRecord {
    std::int32_t userStartEnergy = 0, userStartCoins = 0, userStartGems = 0;
    std::vector<std::string> tasks;
    bool firstTaskAutoComplete = false;
};

struct ExpLevel : ConfigRecord {
    std::int32_t level = 0;  // derived
    std::int32_t exp = 0;
    std::vector<std::string> rewards;
};

namespace propSO {

struct Task;

}  // namespace propSO

struct TaskMapElement {
    enum class OperationType { UNKNOWN = 0, ADDED = 1, REMOVE = 2 };
    std::string TextId;
    std::string AnimationTextId;
    OperationType Operation = OperationType::UNKNOWN;
    std::string Sound;
    bool ToDB = false, ToMap = false, playBuildingEffect = false, NeedWaitEndAnimation = false;

    TaskMapElement() = default;
    /// Parses "+dm: pier_02" style data; a malformed text is logged and leaves the defaults.
    TaskMapElement(const std::string& data, std::string animationTextId);
};

namespace propSO {

struct Task : ConfigRecord {
    static constexpr const char* ORDINARY_TASK_PREFIX = "task_";
    static constexpr const char* ACTIVATOR_PREFIX = "activator_";
    static constexpr const char* ORDER_PREFIX = "order_";
    static constexpr const char* AUTO_COMPLETE_TASK_KEY = "autocomplete";

    struct CollectTarget {
        std::string chipTextID;
        std::int32_t amount = 0;
        std::string forcedBubbleChipTextId;
        std::int32_t forcedBubbleProbability = 0;
        mutable bool IsForcedBubbleDropped = false;  // set by the bubble rule
    };
    struct RewardResource {
        Resource::ResourceType resource = Resource::ResourceType::OTHER;
        std::int32_t amount = 0;
        PlayerProfileDiff GetPpDiff() const;
    };

    std::int32_t requiredLevelXP = 0;
    std::string cutsceneTextID, upgradeBuildingTextID;
    std::int32_t ordersToOpen = 0;
    std::vector<std::string> requiredChips;
    std::vector<const Task*> requiredCompletedTasks;
    std::vector<CollectTarget> collectTargets;
    std::string reward1, reward2;
    RewardResource rewardResource;
    std::int32_t capacityEnergyAddition = 0;
    std::string iconTextID;
    std::string onMapTemplate;
    float iconOffset[3] = {0, 0, 0};
    std::string characterIconTextID, orderCharactersTextID;
    bool adsDoubleEnable = false;
    std::int32_t forcedBubbleChip_01 = 0, forcedBubbleChip_02 = 0;
    std::string dialogStartTextID, dialogEndTextID;
    std::vector<TaskMapElement> MapElements;
    std::string TextHintMessageType;
    std::string TaskTextHintSoundType;
    std::string bubbleLogicTextID;
    std::string relatedElement;
    bool ZoomOutAfterComplete = true;
    float delayBeforeZoomOut = 0;
    std::int32_t rewardCoins = 0, costCoins = 0, rewardArtifacts = 0;
    std::int32_t duration = 0, mergeCount = 0;
    bool _isOrder = false, _isTimeOrder = false, _isOrdinaryTask = false, _isActivator = false, _isAutoComplete = false;

    bool isOrder() const { return _isOrder; }
    bool IsTimeOrder() const { return _isTimeOrder; }
    bool isOrdinaryTask() const { return _isOrdinaryTask; }
    bool isActivator() const { return _isActivator; }
    bool IsAutoComplete() const { return _isAutoComplete; }
    void SetIsTimeOrder(bool v);
    void validateAndAddCollectTarget(const std::string& chipTextID, const std::string& amount,
                                     const std::string& forcedBubbleTextId, std::int32_t forcedBubbleProbability);
    void deriveFromName();
};

struct Chapter : ConfigRecord {
    std::vector<const Task*> TasksTextID;
    std::vector<std::string> RewardsTextID;
    std::int32_t EnergyReward = 0;
    std::string MapCameraConfig;  // the map's camera step, as authored JSON text
    mutable std::int32_t _chapterNumber = 0;
    std::int32_t chapterNumber() const;
};

}  // namespace propSO

struct OrdersAvailableConfig : ConfigRecord {
    struct OrdersAvailable {
        std::int32_t ordersComplete = 0, ordersAvailable = 0;
    };
    std::vector<OrdersAvailable> ordersAvailableList;
    std::int32_t GetCountAvailableOrders(std::int32_t completed) const;
};

struct OrderCharacter : ConfigRecord {
    std::vector<std::string> Characters;
};

struct TimeOrderCycle {
    std::vector<const propSO::Task*> ordersInCycle;
    const propSO::Chapter* requiredChapter = nullptr;
};
struct TimeOrderCyclesConfig : ConfigRecord {
    std::vector<TimeOrderCycle> timeOrderCyclesList;
    /// The first time order of the game; its first prerequisite is the story task that introduces them.
    const propSO::Task* firstTimeOrder = nullptr;
};

struct RateUsConfig : ConfigRecord {
    std::vector<const propSO::Task*> tasksToShowRateUs;
};

namespace propSO {

struct ShopOffer;

struct ShopBlock : ConfigRecord {
    enum class BlockType {
        OTHER = 0,
        GEMS,
        ENERGY,
        COINS,
        FLASHSALE,
        BOXES,
        DAILYDEALS,
        SPECIALOFFER,
        BOOSTERS,
        MAGICLIGHTS,
        NPSPECIALOFFER,
        PIGGYBANK
    };
    static const char* typeName(BlockType t);

    std::int32_t rebootInSeconds = 0, skipRebootPriceInGems = 0;
    bool canBeVisible = false;
    std::int32_t maxCapacity = 0, cooldownInSeconds = 0, itemsCount = 0, reminder = 0, refreshForAdsAmount = 0;
    /// Offers by name in the order they were added (rebuilt by the shop at run time).
    mutable std::vector<std::pair<std::string, const ShopOffer*>> offers;
    BlockType blockType = BlockType::OTHER;  // derived

    std::vector<const ShopOffer*> shopOffers() const;
    void addOfferCfg(const ShopOffer* offer) const;
    void clearOffersCfg() const { offers.clear(); }
    std::string ToString() const;
    void deriveFromName();
};

struct ShopOffer : ConfigRecord {
    std::string chipTextID;
    std::int32_t chipAmount = 0;
    float costMoney = 0;
    std::int32_t costGems = 0, costGemsOnSale = 0;
    const ShopBlock* shopBlock = nullptr;
    std::int32_t amountInBlock = 0;
    const Task* visibleSinceCompletionTask = nullptr;
    std::string isoCurrencyCode;
    bool AdsAble = false;
    std::int32_t amountAvailableForAds = 0;
    std::string locStorePriceString;

    bool isConsumable() const { return amountInBlock > 0; }
    bool adsAbleAndEnabled(bool adsAllowed) const { return AdsAble && adsAllowed; }
    std::string ToString() const;
};

struct SpecialEvent : ConfigRecord {
    std::int32_t mergeCount = 0, chipLevel = 0, cooldown = 0, duration = 0;
    /// Level number to the event level's authored content (JSON text), in authored order.
    eng::SerializedDictionary<std::string, std::string> eventDictionary;
};

}  // namespace propSO

struct SpecialOffer : ConfigRecord {
    std::string chip_01_textId, chip_02_textId, chip_03_textId;
    std::int32_t amount_01 = 0, amount_02 = 0, amount_03 = 0;
    bool enabled = false;
    std::int32_t discountAmount = 0, duration = 0, cooldown = 0;
    bool isStarterPack() const { return name.find("starterpack") != std::string::npos; }
};

struct SpecialOfferCycle : ConfigRecord {
    std::vector<const SpecialOffer*> _specialOffers;
};

struct StorehouseCellOffer : ConfigRecord {
    std::int32_t cellNumber = 0, costGems = 0, saleCostGems = 0;
    const propSO::Task* visibleSinceTask = nullptr;
};

struct PiggyBank : ConfigRecord {
    std::int32_t minNeededGems = 0, maxCapacityGems = 0, timerToShow = 0;
    float tips = 0;
};

struct ABTestsConfig : ConfigRecord {
    struct SerializedABTests {
        std::vector<std::string> textIdList;
    };
    eng::SerializedDictionary<std::string, SerializedABTests> abTestsDictionary;
};

struct Shop : ConfigRecord {
    std::vector<const propSO::ShopOffer*> shopOffers;
    std::vector<const SpecialOffer*> specialOffers;
    std::vector<const propSO::ShopBlock*> shopBlocks;
    /// The energy pack's discount ladder in percent, one step per purchase.
    std::vector<std::int32_t> energyOfferSalesValues;
    std::int32_t maxFreeEnergyPurchaseAmount = 0;
    const propSO::ShopOffer* energyAdsShopOffer = nullptr;
    std::vector<const propSO::ShopOffer*> dailyDealsAdsShopOffers;
    const SpecialOfferCycle* starterPackOffersCycle = nullptr;
    const SpecialOfferCycle* regularSpecialOffersCycle = nullptr;
    const SpecialOfferCycle* payingSpecialOffersCycle = nullptr;
    const SpecialOffer* lastStarterPackConf = nullptr;
    /// Seconds between buying a special offer and the first offer of the paying cycle.
    std::int32_t prePayingSpecialOfferCooldown = 0;
    const PiggyBank* piggyBank = nullptr;
    /// The offer kept for players who never paid real money: its shop offer (in the special-offer
    /// block, left out of the special slot) and its bundle, both of one name.
    bool nonpayingOfferEnabled = false;
    const propSO::ShopOffer* nonpayingOfferConf = nullptr;
    const SpecialOffer* offerNonpaying = nullptr;
    /// Leaving the shop with fewer gems than this (and nothing bought) starts the non-paying offer.
    std::int32_t nonpayingOfferGemsAmountCount = 20;
    /// How long each offer timer kind runs when started on its own, in seconds.
    std::int32_t nonpayingOfferSeconds = 0, nonpayingOfferCooldownSeconds = 0, specialOfferCooldownSeconds = 0,
                 specialOfferReminderSeconds = 0, shopClosedTriggerSeconds = 0;
};

struct SECycle : ConfigRecord {
    std::vector<const propSO::SpecialEvent*> seCycleList;
    const propSO::Task* requiredTaskTextId = nullptr;
};

struct BaseBuilding : ConfigRecord {
    enum class Class { RegularBuilding, EnergyBuilding, StorehouseBuilding, IdolBuilding, MiniGameBuilding };
    Class cls = Class::RegularBuilding;
    std::string textID;
    const propSO::Cycle* cycle = nullptr;
    bool completed = false;
    virtual ~BaseBuilding() = default;
};

struct RegularBuilding : BaseBuilding {
    static constexpr const char* STOREHOUSE_UNIQUE_TEXT_ID = "storehouse";
    static constexpr const char* HOME_UNIQUE_TEXT_ID = "home";
};

struct EnergyBuilding : BaseBuilding {
    std::int32_t rebootSeconds = 0, collectEnergyAmount = 0;
};

struct StorehouseBuilding : BaseBuilding {
    std::int32_t storehouseCapacity = 0;
};

struct IdolBuilding : BaseBuilding {
    std::int32_t artifactPriceCount = 0;
    std::string rewardChipTextID;
    const propSO::Task* activationTask = nullptr;
    std::string required_tasks;
};

struct MiniGameBuilding : BaseBuilding {
    std::int32_t rebootSeconds = 0, skipRebootForCrystals = 0;
    std::string mg_text_id, mg1_config_id;
};

struct HierarchyBuildings : ConfigRecord {
    std::vector<const BaseBuilding*> buildings;
    std::vector<const propSO::Generator*> generators;
    std::vector<const Resource*> resources;
    const BaseBuilding* GetBuilding(const std::string& textID) const;
};

struct IdolsConfig : ConfigRecord {
    std::vector<const IdolBuilding*> idolsList;
};

struct MatchCardLevelConfig : ConfigRecord {
    std::string textID;
    std::int32_t pairSlotsAmount = 0, majorCount = 0;
    std::vector<const Chip*> majorChipList, minorChipList;
    std::int32_t attemptsCount = 0, maxAttemptsCount = 0;
    std::vector<std::int32_t> pricesList;
};

struct MatchCardsConfig : ConfigRecord {
    std::vector<const MatchCardLevelConfig*> matchCardLevels;
};

}  // namespace quorbel::qarn::db
