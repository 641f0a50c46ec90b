#pragma once
// The static facade over the configuration hub. The getters of the cameras, the HUD panels,
// the sound service and the game state read as null while the hub is not configured (and the
// game state until the start routine made it); every other operation needs the configured hub.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/hub_systems_fwd.hpp"
#include "engine/fwd.hpp"

namespace quorbel::qarn::db {
class GameState;
struct StartConfig;
struct RateUsConfig;
struct StorehouseBuilding;
struct EnergyBuilding;
struct Chip;
struct Hierarchy;
namespace propSO {
struct Task;
struct Chapter;
}  // namespace propSO
namespace orm {
struct FieldCellView;
}
}  // namespace quorbel::qarn::db

namespace quorbel::qarn::mergeSystem {
struct ChipsAmountModel;
}

namespace quorbel::qarn::tutorial {
class BoardFingerHints;
class MarkedElement;
}  // namespace quorbel::qarn::tutorial

namespace quorbel::qarn {

class AppConf;
class TimeSystem;
class SoundSystem;
class SpecialEventsSystem;
class TopPanelMB;
class BottomPanelMB;

class AppInfo {
public:
    struct ConfigInfo {
        std::string dbConfigVersion, dbConfigLinkSource;
    };

    static void configure(AppConf* conf);
    /// The configured hub; only null before it is enabled.
    static AppConf* conf();

    // Null-tolerant getters.
    static eng::Camera* cameraMerge();
    static eng::Camera* cameraUI();
    static eng::Camera* cameraMeta();
    static TopPanelMB* topPanelMB();
    static BottomPanelMB* bottomPanelMB();
    static SoundSystem* soundSystem();
    static mergeSystem::MergeSystem* mergeSystem();
    static mg::MetaSystem* metaSystem();
    static tutorial::TutorialSystem* tutorialSystem();
    static map::BuildingsSystem* buildingsSystem();
    static shop::ShopSystem* shopSystem();
    static db::GameState* gameState();

    // These need the configured hub.
    static TimeSystem& timeSystem();
    static SpecialEventsSystem* specialEventsSystem();
    static const db::StartConfig& startConfig();
    static const db::RateUsConfig* rateUsConfig();
    static ConfigInfo GetDBConfigInfo();

    static bool IsEnergyFullyRestored();
    static std::int32_t GetCurrentEnergy();

    // ---- queries answered by the systems that own them
    enum class TaskType { TimeOrder = 0, None = 1, Task = 2, Order = 3 };

    /// The task's row exists and is completed; false for an empty id.
    static bool IsTaskCompleted(const std::string& taskTextID);
    static std::vector<const db::propSO::Task*> getCurrentTasks(TaskType type);
    /// The chapter in progress; none before the first one opens and after the last one is done.
    static const db::propSO::Chapter* getCurrentChapterSO();
    /// The chapter of the last stored row that is completed, in storage order; none before any.
    static const db::propSO::Chapter* GetLastCompleteChapter();
    /// Done share (0 to 1) of the current chapter's story tasks; orders never count, self-completing
    /// tasks only with `withAutoCompleteTasks`. 0 with no chapter or nothing counted.
    static float GetCurrentChapterProgress(bool withAutoCompleteTasks);
    /// The storehouse level built on the map; none while none is built.
    static const db::StorehouseBuilding* GetBuiltStorehouse();
    static bool GetNoEnergyTutorialStepIsCompleted();
    static bool GetInventoryTutorialIsActive();
    /// The remote advert switch is "a" and adverts are unlocked in the save.
    static bool IsAdsAllowed();
    /// Screen position of the cell holding the prop, shifted by a tile offset; zero when off the board.
    static glm::vec3 GetFCVScreenPositionByPropID(std::int32_t propID, glm::vec3 tileOffset);

    // ---- content and progress
    static const db::Chip* getChipConfig(const std::string& textID);
    static const db::Hierarchy* getHierarchyByChipTextId(const std::string& textID);
    static const db::Hierarchy* getChipHierarchy(const db::Chip* chip);
    static bool isChip(const std::string& textID);
    static bool GetIsResourceChip(const std::string& textID);
    static bool isChipKnownToPlayer(const std::string& textID);
    static bool isChipRequiredForTask(const std::string& textID);
    /// Some active time order collects exactly this chip; false without an active list.
    static bool isChipRequiredForTimeOrder(const std::string& textID);
    /// A story task: enough coins. An order: enough accessible chips for every target.
    static bool getIsAbleToCompleteTask(const db::propSO::Task& task);
    static bool isUnlockedChip(const std::string& textID);
    static bool isParticularUnlockedChip(const db::orm::FieldCellView& fcv);
    static bool isParticularHalflockedChip(const db::orm::FieldCellView& fcv);
    static bool IsGeneratorBoosted(std::int32_t propID);
    static bool IsAnyRealCurrencyPurchaseMade();
    static bool GetFirstTimeOrderIsCompleted();

    /// Producers of a chip, nearest first, at most three.
    static std::vector<std::string> GetWhereToFindIDList(const std::string& textID);
    /// The generator to suggest for the chip: the highest reachable candidate, else the first.
    static const db::Chip* TryGetWhereToFindInGenerators(const std::string& textID);
    /// The hierarchy one of whose non-box generators drops the chip.
    static const db::Hierarchy* GetGeneratorHierarchy(const std::string& textID);
    /// What an energy building may give: a reachable generator per kind of chip, up to the
    /// first resource.
    static std::vector<const db::Chip*> GetBuildingMayContainIDList(const db::EnergyBuilding& building);
    /// The current special events as "a, b, " ("none" when there are none).
    static std::string GetActiveEventsListString();

    // ---- tutorial gates (open while the tutorial is disabled)
    static bool TutorialIsDisabled();
    /// The shop tutorial step is completed (open while the tutorial is disabled).
    static bool GetIsShopTutorialStepCompleted();
    /// The prop of the first running totem timer, if any.
    static std::optional<std::int32_t> GetAnyActiveTotem();
    /// Totems, sundials and mirrors on the board and in the storehouse (none before the save).
    static mergeSystem::ChipsAmountModel GetAmountOfChipsForStatic();
    static bool getIsMarkedElementInteractionBlocked(const std::string& id);
    static bool getIsMarkedElementHighlightEnabled(const std::string& id);
    static bool GetIsCameraMoveAndZoomBlockedByTutorial();
    /// An idol tutorial step is running (the idol popup then opens on the app canvas).
    static bool GetIdolTutorialIsActive();
    static bool getIsMergeAllowedByTutorial(const db::orm::FieldCellView& fcv);
    /// A touch on a board chip (a tap on the selected chip when `isTap`) is refused by the tutorial.
    static bool getChipInteractionBlockedByTutorial(const db::orm::FieldCellView& fcv, bool isTap);
    /// A tap on the chip may select it and tell the tutorial.
    static bool getChipTapAllowedByTutorial(const db::orm::FieldCellView& fcv);
    static bool getIsMergeHintBlockedByTutorial();
    /// The info panel may not show this chip now (isLockedByBubble: the chip sits in a bubble).
    static bool GetIsInfoBlockBlockedByTutorial(const std::string& chipType, bool isLockedByBubble);
    static bool GetIsShopScrollBockedByTutorial();
    /// Skip prices are 0 until these steps are done (open while the tutorial is disabled).
    static bool GetIsSpeedUpGeneratorTutorialStepCompleted();
    static bool GetIsSpeedUpChestTutorialStepCompleted();
    static bool GetIsUnlockBubbleTutorialStepCompleted();
    static bool GetNoCapacityTutorialStepIsCompleted();
    static bool GetChestTutorialIsActive();
    /// The tutorial step ids whose stored row is running, in row order.
    static std::vector<std::string> GetActiveTutorialStepConfigs();
    /// The board's finger hint and the marked elements register with the tutorial; `lifetime`
    /// expires with the registering component. Nothing happens before the hub is configured.
    static void RegisterMergeTutorialAnimationsController(tutorial::BoardFingerHints* controller,
                                                          std::weak_ptr<void> lifetime);
    static void AddMarkedUIElementToList(tutorial::MarkedElement& element, std::weak_ptr<void> lifetime);

    // ---- positions between the board and the interface
    /// The interface point shown where the board camera shows `worldPos`.
    static glm::vec3 GetChipOnFieldScreenPosition(glm::vec3 worldPos);
    static glm::vec3 GetFCVOnFieldScreenPosition(glm::vec3 p) { return GetChipOnFieldScreenPosition(p); }
    /// Where a floating message over a board tile goes.
    static glm::vec2 GetFCVWorldPosition(glm::ivec3 tilePos);
    static glm::vec2 GetFCVWorldPositionByPropID(std::int32_t propID);
};

/// Names of the virtual currencies, as analytics reports them.
struct VirtualResources {
    static constexpr const char* GEMS_NAME = "gems";
    static constexpr const char* COINS_NAME = "coins";
    static constexpr const char* EXP_NAME = "exp";
    enum class Currency { GEMS = 0, COINS = 1 };
    static std::string getName(Currency currency);
};

}  // namespace quorbel::qarn
