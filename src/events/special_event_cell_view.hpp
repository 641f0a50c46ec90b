#pragma once
// The task bar's cell of a running event. The bar gives it a record for each started event that
// is not finished (after the pocket and the ready cell, before the orders), and the cell shows the
// widget of that event's kind (the first child of "Card/Widgets" whose name starts with the event
// id). Collected event chips and handed-in order chips fly from the board into it; when a flight
// of a level-up lands, the reward screens may show. When the finished screen has run, or the
// event ended at its last level, the cell plays its hide and the bar drops it.
// A caller may rely on this: every flight ends exactly once, also when the cell goes away first,
// and the input lock and the order-animation flag it takes are given back on every way out.
//   {"type": "SpecialEventCellView"}

#include <map>
#include <optional>
#include <vector>

#include "core/ui/interaction.hpp"
#include "core/visualisation_info.hpp"
#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "meta/task_bar/event_flight_receiver.hpp"
#include "meta/task_bar/task_bar_cell_view.hpp"
#include "state/records/profile.hpp"
#include "state/records/story.hpp"

namespace quorbel::qarn {

class SpecialEventCellWidget;

class SpecialEventCellView : public mg::TaskBarCellView, public mg::EventFlightReceiver {
public:
    using Info = signals::gamestate::VisualisationInfo;

    void load(const eng::Props& props) override;
    void SetData(mg::TaskBarCellDataPtr data, mg::TaskBarScrollController* bar) override;
    void PlayDestroyAnimation() override;
    void OnDestroyAnimationFinished() override;

    /// Some enabled cell shows a widget and will receive the event's flights.
    static bool receiving();
    bool isReceiving() const override { return receiving_; }
    SpecialEventCellWidget* widget() const { return widget_.get(); }
    /// The collected chip's flight from the board into the widget's indicator.
    void PlayResFlightAnimation(const db::PlayerProfileDiff& diff, const Info& info) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    struct Pending {
        Info info;
        bool levelUp = false;
        bool handIn = false;
        std::vector<eng::Handle<eng::Node>> flights;
        std::optional<Interaction::InputHold> hold;  // the input, held while this flight is in the air
    };

    void refresh();
    void showRecord();
    void setShown(bool shown);
    void ReInitWidget();
    void ButtonClickHandler();
    eng::Task<> handIn();
    void PlayOrderCompleteVisualisation(const std::vector<Info>& infos);
    eng::Task<> fly(int id, std::vector<Info> infos);
    eng::Node* makeFlight(const Info& info);
    void release(int id);
    void landed(int id);
    void releaseAll();
    void boardCheck();
    void reloadBar();

    eng::Handle<eng::Node> card_, widgets_;
    eng::Handle<eng::Button> button_;
    eng::Handle<SpecialEventCellWidget> widget_;
    db::orm::SpecialEvent row_;
    bool shown_ = false, receiving_ = false, handingIn_ = false, levelUpShown_ = false, awaitingRemoval_ = false,
         enabled_ = false;
    std::map<int, Pending> pending_;
    std::optional<Interaction::InputHold> handInHold_;  // the input, held from an order's hand-in to its last chip
    int nextFlight_ = 0;
    // Handles, not a count: a cell destroyed with its game (no hooks run then) drops out by itself.
    static inline std::vector<eng::Handle<SpecialEventCellView>> receivers_;
};

}  // namespace quorbel::qarn
