#pragma once
// A panel button that sends one request, chosen by its `request` name from one table: time
// forward, database dump, initial or cleared or random board, reloading the profile, the
// tutorial switch-off and reset, the frame-rate target, an advert, opening the task tree,
// completing the task whose popup is shown, reloading the map layout, the map test scene, the
// database's storing place, the statistics switch, the frame-rate overlay and the task bar's
// orders-complete and fast-complete switches. The last five show their state in the button's
// colour, drawn when enabled and after each tap.

#include <cstdint>
#include <optional>
#include <string>

#include "devtools/panel/mock_control.hpp"
#include "shop/shop_signals.hpp"

namespace quorbel::qarn::devtools {

class MockRequestButton : public MockControl {
public:
    std::string request;
    int targetFPS = 60;
    shop::AdsPlacement adsPlacement = shop::AdsPlacement::ads_default_placement;

    bool dangerous() const override;
    void load(const eng::Props& props) override;

    struct Request;

protected:
    void onEnable() override;
    void onTap() override;

private:
    const Request* entry() const;
    void drawState();
};

}  // namespace quorbel::qarn::devtools
