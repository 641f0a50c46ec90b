#pragma once
// The running event's progress in the tasks overview: the kind's view (the first child of
// "Views" whose name starts with the event id) with the experience towards the next level, as
// on the task-bar cell. It shows only while the first current event runs and is not finished;
// a tap opens the event's main screen.
//   {"type": "SpecialEventProgressWidget"}

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "state/records/story.hpp"

namespace quorbel::qarn {

class SpecialEventProgressWidget : public eng::Component {
public:
    void load(const eng::Props& props) override;
    /// Fills the kind's view from `row`.
    void Init(const db::orm::SpecialEvent& row);

protected:
    void onEnable() override;

private:
    void refresh();
    void showMain();

    db::orm::SpecialEvent row_;
    eng::Handle<eng::Node> content_, views_;
    eng::Handle<eng::Button> button_;
};

}  // namespace quorbel::qarn
