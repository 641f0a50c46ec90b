#pragma once
// What an event's screen shows of the event: one view per event kind on each screen, all on the
// SpecialEventView base. A screen shows the first child of its "Views" whose name starts with the
// event id and lets that view fill itself from the event's saved row and its levels; the screen
// keeps its own title, clock and buttons. A view finds its parts by name, each optional:
// "Progress" (a Slider with a "Label"), "Rewards" ("Reward0", "Reward1", ...), "RewardsBar"
// (a RewardsProgressBar), "Required" ("Item0", "Item1"), "Constellations" (a ConstellationWidget),
// "CharacterDone" and "CharacterNotReady".
//   {"type": "StarFallNightMainView"}

#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "state/records/story.hpp"

namespace quorbel::qarn {

class ConstellationWidget;
class SpecialEventPopup;
class SpecialEventsSystem;
struct EventLevel;
namespace db::propSO {
struct SpecialEvent;
}

class SpecialEventView : public eng::Component {
public:
    /// Fills the view for `row` on `popup`; a row whose event has no configuration shows nothing.
    virtual void Init(const db::orm::SpecialEvent& row, SpecialEventPopup& popup);

protected:
    /// The configuration of the shown event, or none.
    const db::propSO::SpecialEvent* definition() const;
    /// The level entry of `key`, or none past the last.
    const EventLevel* levelAt(std::int32_t key) const;
    /// The highest level key: the event's last level.
    std::int32_t lastLevel() const;
    bool lastLevelReached() const;
    /// The bar shows `done` of `of` (clamped to full) and its label "done/of" in whole numbers.
    void setProgress(double done, double of) const;
    /// The bar counts levels: `reached` of the event's last.
    void setLevelProgress(std::int32_t reached) const;
    /// The pictures of `chips` in the slots "<prefix>0", "<prefix>1", ... of `group`; an empty id
    /// leaves its slot hidden and the next chip keeps its own slot.
    void showChips(const std::string& group, const std::string& prefix, const std::vector<std::string>& chips) const;
    void showRewards(const EventLevel* level) const;
    /// The bar of every level's rewards, `level` reached.
    void showRewardsBar(std::int32_t level) const;

    db::orm::SpecialEvent _specialEventORM;
    eng::Handle<SpecialEventPopup> popup_;
};

/// The main screen: the next level's rewards and the bar of every level's rewards; each kind
/// counts its progress its own way. Past the last level the bar counts levels.
class SpecialEventMainView : public SpecialEventView {
public:
    void Init(const db::orm::SpecialEvent& row, SpecialEventPopup& popup) override;

protected:
    /// The progress towards `next`, the level after the row's.
    virtual void showProgress(const EventLevel& next) const = 0;
};

/// Its experience starts again at each level: the bar counts from zero to the next threshold (a
/// surplus is not shown). Its constellation lights a star per chip collected; shown as the
/// level's reward screen, the completed constellation plays its flourish, and a tap moves on to
/// the next level's constellation.
class StarFallNightMainView final : public SpecialEventMainView {
public:
    void Init(const db::orm::SpecialEvent& row, SpecialEventPopup& popup) override;
    /// The reward screen's tap: the next level's constellation, progress, rewards and bar.
    void SetNextLevelValues(const db::orm::SpecialEvent& fresh);

private:
    void showProgress(const EventLevel& next) const override;
    ConstellationWidget* constellations() const;
};

/// Its experience adds up over the levels: the bar counts from the current level's threshold to
/// the next.
class BeachChillOutMainView final : public SpecialEventMainView {
private:
    void showProgress(const EventLevel& next) const override;
};

/// An order per level: the bar counts levels, and the chips the next level asks for are shown.
class MagicLightsMainView final : public SpecialEventMainView {
public:
    void Init(const db::orm::SpecialEvent& row, SpecialEventPopup& popup) override;

private:
    void showProgress(const EventLevel& next) const override;
};

/// The start screen; BeachChillOut's shows only its pictures.
class SpecialEventStartView : public SpecialEventView {};

/// StarFallNight's and MagicLights' start screens count the levels reached.
class StarFallNightStartView final : public SpecialEventStartView {
public:
    void Init(const db::orm::SpecialEvent& row, SpecialEventPopup& popup) override;
};
class MagicLightsStartView final : public SpecialEventStartView {
public:
    void Init(const db::orm::SpecialEvent& row, SpecialEventPopup& popup) override;
};

/// The finished screen; BeachChillOut's shows only its pictures.
class SpecialEventFinishedView : public SpecialEventView {
protected:
    /// The levels reached, the last counted once it is paid, and the character who is done or
    /// not yet ready.
    void showOutcome() const;
};

class StarFallNightFinishedView final : public SpecialEventFinishedView {
public:
    void Init(const db::orm::SpecialEvent& row, SpecialEventPopup& popup) override;
};
class MagicLightsFinishedView final : public SpecialEventFinishedView {
public:
    void Init(const db::orm::SpecialEvent& row, SpecialEventPopup& popup) override;
};

/// A level's reward screen: the chips that level pays, which fly to the bottom panel.
class SpecialEventRewardView : public SpecialEventView {
public:
    void Init(const db::orm::SpecialEvent& row, SpecialEventPopup& popup) override;
};

}  // namespace quorbel::qarn
