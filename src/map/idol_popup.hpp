#pragma once
// The idol's exchange: the reward chip, the artifacts against the price and the exchange button,
// which is live only while the artifacts reach the price. One exchange per showing: a second
// click (or one while the popup closes) pays nothing more.

#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class Button;
class Image;
class Label;
}  // namespace eng

namespace quorbel::qarn::db {
struct IdolBuilding;
}

namespace quorbel::qarn::map {

class IdolPopup : public eng::Component {
public:
    static constexpr const char* NAME = "IdolPopup";
    /// Shows a fresh popup for the idol; nullptr when there is no such popup.
    static IdolPopup* open(const db::IdolBuilding& idol);

    void load(const eng::Props& props) override;
    void Init(const db::IdolBuilding& idol);
    void OnClickExchangeButton();
    bool isCollectedAward() const { return collected_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    const db::IdolBuilding* idol_ = nullptr;
    bool collected_ = false;
    eng::Handle<eng::Button> exchange_, close_;
    eng::Handle<eng::Label> title_, counter_, exchangeLabel_;
    eng::Handle<eng::Image> bonus_;
    eng::Connection exchangeClick_, closeClick_;
};

}  // namespace quorbel::qarn::map
