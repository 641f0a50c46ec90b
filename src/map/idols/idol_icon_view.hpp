#pragma once
// One of the two icons over an idol: the price icon (the player's artifacts against the idol's
// price, "{0}/{1}") or the exchange icon (the reward chip on a gift). A tap on either is a tap on
// the idol. A delayed click waits for the curtain to open, then holds the touches for
// openPopupDelay before it taps; the touches are given back however the wait ends.

#include <glm/vec2.hpp>

#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "map/map_icon.hpp"

namespace quorbel::qarn::db {
struct IdolBuilding;
}

namespace quorbel::qarn::map {

class BuildingView;

/// The artifact price or the exchange offer standing over an idol.
class IdolIconView : public MapIcon {
public:
    enum class Kind { Price, Exchange };
    static constexpr glm::vec2 ICON_SIZE{1.0f, 1.0f};

    float openPopupDelay = 0.5f;

    using BaseMapElementView::Init;
    /// Makes the icon's parts (once) for its kind; call before the first Init.
    void Build(Kind kind);
    void Init(const db::IdolBuilding& idol, BuildingView& buildingView);
    void RefreshPrice();
    void Click(bool withDelay) override;
    void DoClick();
    bool NeedShowBadge() const override { return true; }
    eng::Rect CalculateRect() const override;
    const eng::Label* priceText() const { return _priceText.get(); }

protected:
    const char* className() const override { return "IdolIconView"; }

private:
    eng::Task<> DelayedClick();

    Kind kind_ = Kind::Price;
    const db::IdolBuilding* _idolBuilding = nullptr;
    eng::Handle<BuildingView> _buildingView;
    eng::Handle<eng::SpriteRenderer> _rewardCollectImage;
    eng::Handle<eng::Label> _priceText;
};

}  // namespace quorbel::qarn::map
