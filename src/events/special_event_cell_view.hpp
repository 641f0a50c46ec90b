#pragma once
// The task bar's cell of the running event. It sits before the orders, at the start of the bar's
// list, while the current event runs and is not finished, and shows the widget of the event's
// kind (the first child of "Card/Widgets" whose name starts with the event id). Collected event
// chips and handed-in order chips fly from the board into it; when a flight of a level-up lands,
// the reward screens may show. When the finished screen has run, the cell shrinks away.
// A caller may rely on this: every flight ends exactly once, also when the cell goes away first,
// and the input lock and the order-animation flag it takes are given back on every way out.
//   {"type": "SpecialEventCellView"}

#include <map>
#include <vector>

#include "core/visualisation_info.hpp"
#include "engine/anim/tween.hpp"
#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "state/records/profile.hpp"
#include "state/records/story.hpp"

namespace quorbel::qarn {

class SpecialEventCellWidget;

class SpecialEventCellView : public eng::Component {
public:
    using Info = signals::gamestate::VisualisationInfo;

    void load(const eng::Props& props) override;

    /// An enabled cell shows a widget and will receive the event's flights.
    static bool receiving();
    SpecialEventCellWidget* widget() const { return widget_.get(); }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    struct Pending {
        Info info;
        bool levelUp = false;
        bool handIn = false;
        std::vector<eng::Handle<eng::Node>> flights;
    };

    void refresh();
    void setShown(bool shown);
    void ReInitWidget();
    void ButtonClickHandler();
    eng::Task<> handIn();
    void PlayResFlightAnimation(const db::PlayerProfileDiff& diff, const Info& info);
    void PlayOrderCompleteVisualisation(const std::vector<Info>& infos);
    eng::Task<> fly(int id, std::vector<Info> infos);
    eng::Node* makeFlight(const Info& info);
    void release(int id);
    void releaseAll();
    void PlayDestroyAnimation();
    void boardCheck();

    eng::Handle<eng::Node> card_, widgets_;
    eng::Handle<eng::Button> button_;
    eng::Handle<SpecialEventCellWidget> widget_;
    eng::Handle<eng::RecyclingList> list_;
    db::orm::SpecialEvent row_;
    bool shown_ = false, receiving_ = false, handingIn_ = false, levelUpShown_ = false, awaitingRemoval_ = false;
    std::map<int, Pending> pending_;
    int nextFlight_ = 0;
    eng::Tween removal_;
    // Handles, not a count: a cell destroyed with its game (no hooks run then) drops out by itself.
    static inline std::vector<eng::Handle<SpecialEventCellView>> receivers_;
};

}  // namespace quorbel::qarn
