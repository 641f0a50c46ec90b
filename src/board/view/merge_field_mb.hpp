#pragma once
// The board on screen: tiles, pooled chip presenters, flights, effects, text hints and the
// selection. The rules change the save first and then ask this view to show the change.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "board/rules/chip_details.hpp"
#include "engine/async/task.hpp"
#include "engine/scene/component.hpp"
#include "state/records/board.hpp"

namespace eng {
class Camera;
}

namespace quorbel::qarn {

class ChipOnFieldPresenter;
class DraggedChipTilePresenter;
class InfoBlock;
class StorehouseCellQarn;

class MergeFieldMB : public eng::Component {
public:
    using FCV = db::orm::FieldCellView;

    /// The interface camera, given by the mode selector before the board root is activated.
    eng::Handle<eng::Camera> uiCamera;

    bool isEnabled() const;
    /// World position of a board cell's corner in the chip tile layer.
    glm::vec3 getChipTileWorldPos(glm::ivec3 tilePos) const;
    /// The pooled presenter at the cell; with setPosition it is snapped to the cell's centre
    /// unless in flight or dragged. Valid until the next wait.
    ChipOnFieldPresenter* getChipOnFieldPresenter(const FCV& cell, bool setPosition);
    ChipOnFieldPresenter* getChipOnFieldPresenter(glm::ivec3 tilePos, bool setPosition);
    DraggedChipTilePresenter* draggedChipTilePresenter();
    /// The chip info panel of the bottom panel.
    InfoBlock* infoBlock();

    /// Carries out a refresh request (clears and re-renders when the rules ask for it).
    void RefreshHandler();
    void renderChipsBySteps(std::vector<FCV> cells);
    void renderLocksBySteps(std::vector<FCV> cells);
    void RenderAllTypesOfChips(std::vector<FCV> cells);

    void runFlyingFromField(FCV target, FCV source, std::function<void()> onLanded);
    void runFlyingFromGenerator(FCV target, FCV generator, std::function<void()> onLanded);
    void runFlyingFromPocket(FCV target);
    void flyFromField(FCV target, FCV source, std::function<void()> onLanded);
    void flyFromDraggedPresenter(std::optional<FCV> target, FCV source, std::function<void()> onLanded);

    eng::Task<> selectAndShowChipInfo(FCV cell, bool playSound, bool forcedByTutorial);
    void SetInfoPanel(mergeSystem::ChipDetails details);
    void DeselectCursorAndShowMergeItemsLabel();

    void ShowMergeMessage(glm::ivec3 tilePos, int level);
    void ShowDoneMessage(std::int32_t propID);
    void ShowRechargingMessage(std::int32_t propID);
    void ShowFullBoardFromPocket();
    void ShowFullBoardMessageFromStoreHouse(StorehouseCellQarn* cell);
    void ShowFullBoardMessageOnKickGenerator(glm::ivec3 tilePos);
    void ShowMessageOnKickGenerator(glm::ivec3 tilePos, int level);

    void ActivatePlopEffectAnimation(FCV cell);
    void ActivateMirrorEffectAnimation(FCV cell);
    void ActivateSandEffectAnimation(FCV cell);
    /// Clears the chip tile of a chip the rules removed and plays its disappear effect.
    void PlayDisappearEffect(FCV cell);

protected:
    // The first activation renders the board unseen and two frames later hides the board root
    // again; that first hiding announces FieldWasInitedSignal. Every later activation renders
    // and announces MergeIsActiveSignal.
    void onEnable() override;
    void onDisable() override;

private:
    static eng::Task<> hideAfterFirstRender(eng::Handle<MergeFieldMB> self);
    void renderWholeBoard();
    bool firstActivationDone_ = false;
    bool initAnnounced_ = false;
};

}  // namespace quorbel::qarn
