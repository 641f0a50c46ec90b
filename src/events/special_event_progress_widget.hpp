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

/// One event kind's progress in the overview, as "done/of" and a bar: StarFallNight's experience
/// starts again at each level, so it counts from zero to the next threshold; the other kinds'
/// adds up, so theirs counts from the current level's threshold to the next.
///   {"type": "SpecialEventProgressView"}
class SpecialEventProgressView : public eng::Component {
public:
    static constexpr const char* STARFALL_NIGHT = "StarFallNight";

    void load(const eng::Props& props) override;
    /// Shows `row`'s progress; nothing without a configuration or past the last level.
    void Init(const db::orm::SpecialEvent& row);

private:
    db::orm::SpecialEvent _specialEventORM;
    eng::Handle<eng::Label> expValueLabel;
    eng::Handle<eng::Slider> expProgress;
};

}  // namespace quorbel::qarn
