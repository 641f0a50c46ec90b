#pragma once
// One wanted-chip slot of an order cell: the chip's picture, a highlight while such a chip is on
// the board, a sale label while none is but the flash sale sells it, and a button that opens the
// chip's hierarchy. A slot counts as ready while its mark is neither empty nor on sale.

#include <string>

#include "board/view/board_view_signals.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class Image;
class Node;
}  // namespace eng

namespace quorbel::qarn {
class ShowChipInfoOnClick;
}

namespace quorbel::qarn::mg {

class OrderCollectResourceWidget;

class OrderWidgetRequiredItem : public eng::Component {
public:
    void load(const eng::Props& props) override;

    void SetupRequiredItem(const std::string& textId);
    void SetupChipInfoClickable(const std::string& chipTextID);
    const std::string& GetItemTextId() const { return itemTextId; }
    void Show();
    void Hide();
    bool isShown() const;
    void SetItemInteractable(bool interactable);
    bool isItemInteractable() const;
    bool isReady() const { return currentState != ChipStateMark::Empty && currentState != ChipStateMark::OnSale; }
    void SetColorImage(ChipStateMark mark);
    void ResetAllColors();
    ChipStateMark state() const { return currentState; }
    /// The target of the chips the order takes into this slot; none on a slot built without one.
    OrderCollectResourceWidget* collectResWidget() const;

    /// The mark of a wanted chip kind: on the board, on sale, or neither.
    static ChipStateMark MarkOf(const std::string& chipTextID);

private:
    eng::Node* readyToCompleteColorGO = nullptr;
    eng::Node* needForOrderColorGO = nullptr;
    eng::Node* saleLabelGO = nullptr;
    eng::Image* itemImage = nullptr;
    ShowChipInfoOnClick* chipInfoWidget = nullptr;
    std::string itemTextId;
    ChipStateMark currentState = ChipStateMark::Empty;
};

}  // namespace quorbel::qarn::mg
