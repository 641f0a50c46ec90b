#pragma once
// One idol's own face of the idol popup: its frame, overlay, words and the exchange of artifacts
// for its reward chip. The exchange button is live only while the artifacts reach the price; its
// click goes to the popup that made this view.

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"

namespace quorbel::qarn::db {
struct IdolBuilding;
}

namespace quorbel::qarn::map {

class IdolPopup;

class IdolPopupView : public eng::Component {
public:
    void load(const eng::Props& props) override;
    void Init(const db::IdolBuilding& idol, IdolPopup& popup);
    void SetupExchangeButton();
    void OnClickExchangeButton();

    eng::Node* overlay() const { return overlay_.get(); }
    eng::Node* container() const { return container_.get(); }
    eng::Button* closeButton() const { return closeButton_.get(); }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    const db::IdolBuilding* _idolBuilding = nullptr;
    eng::Handle<IdolPopup> _idolPopup;
    eng::Handle<eng::Node> overlay_, container_;
    eng::Handle<eng::Button> closeButton_, exchangeButton_;
    eng::Handle<eng::Image> bonusImage_;
    eng::Handle<eng::Label> title_, counterLabel_, exchangeLabel_;
    eng::Connection exchangeClick_;
};

}  // namespace quorbel::qarn::map
