#pragma once
// The chip under the player's finger. Setting its cell view to none detaches it from a chip
// that is about to vanish: the lifted presenter is let go at the next frame and nothing flies
// back. While a target can take the chip, sparkles and a ring show on the target.

#include <optional>

#include <glm/vec2.hpp>

#include "engine/anim/tween_handle.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "state/records/board.hpp"

namespace quorbel::qarn {

class ChipOnFieldPresenter;
class MergeFieldMB;

class DraggedChipTilePresenter : public eng::Component {
public:
    std::optional<db::orm::FieldCellView> fieldCellView;
    std::optional<db::orm::FieldCellView> otherFCV;
    bool dragNow = false;

    void load(const eng::Props& props) override;
    void onEnable() override;
    void onLateUpdate(float dt) override;

    /// One drag step: lifts the chip on the first, then shows whether `target` takes it.
    void render(MergeFieldMB& board, const std::optional<db::orm::FieldCellView>& target,
                ChipOnFieldPresenter* presenter);
    void DragUpdate();
    void SetMergeEffect(bool on);
    /// Takes the presenter under this node, keeping where it stands.
    void addExtraVisualisation(ChipOnFieldPresenter& presenter);
    /// Lets the held presenter go back to its tile layer (or pool) without moving it.
    void returnExtraVisualisations();
    ChipOnFieldPresenter* held() const { return held_.get(); }
    void OnGeneratorUpdateSignalHandler(const db::orm::FieldCellView& fcv);

private:
    eng::Handle<ChipOnFieldPresenter> held_;
    eng::ParticleSystem* sparkles_ = nullptr;
    eng::SpriteRenderer* ring_ = nullptr;
    eng::TweenHandle ringTweener_;
    glm::vec2 otherChipPos_{0, 0};
    bool effectOn_ = false;
};

}  // namespace quorbel::qarn
