/*
 * Fills the points of a rewards bar with chip pictures and marks how far the player has come.
 * Loading collects the picture slots and the two markers; DressBar then finds each level's point
 * by name, gives it that level's chips and switches on the tick or the glow. It has to run after
 * the bar has made its points, since it only looks them up.
 */
#include "events/special_event_reward_point.hpp"

#include "board/view/chip_sprites.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "events/special_events_system.hpp"

namespace quorbel::qarn {

void SpecialEventRewardPoint::load(const eng::Props&) {
    // Slots are numbered from 0 and the first missing number ends the list, so a gap would cut off
    // the slots after it.
    for (int i = 0;; ++i) {
        auto* image = node().find(fmt::format("Rewards/Frame{0}/Reward{0}", i));
        if (!image) break;
        rewardsList_.emplace_back(&eng::bindChild<eng::Image>(node(), fmt::format("Rewards/Frame{0}/Reward{0}", i)));
    }
    activeImage_ = &eng::bindNode(node(), "Active");
    completeImage_ = &eng::bindNode(node(), "Complete");
}

void SpecialEventRewardPoint::SetRewards(const std::vector<std::string>& chips) {
    int shown = 0;
    for (std::size_t i = 0; i < rewardsList_.size(); ++i) {
        auto* image = rewardsList_[i].get();
        if (!image) continue;
        // An empty chip name counts as no chip: its picture and frame are hidden like those of a
        // slot beyond the list.
        const bool used = i < chips.size() && !chips[i].empty();
        image->node().setActive(used);
        if (auto* frame = image->node().parent()) frame->setActive(used);
        if (!used) continue;
        image->setSprite(ChipSprites::tileSprite(chips[i]));
        ++shown;
    }
    // A single chip stands in the middle of its point rather than at the first of two places.
    if (shown == 1 && !rewardsList_.empty())
        if (auto* image = rewardsList_.front().get())
            if (auto* rt = image->node().parent() ? image->node().parent()->component<eng::RectTransform>() : nullptr)
                rt->setAnchoredPosition({0, 0});
}

// Only ever switches the glow on; nothing in this class takes it off again, and the same holds for
// the tick.
void SpecialEventRewardPoint::SetActivePoint() {
    if (auto* n = activeImage_.get()) n->setActive(true);
}

void SpecialEventRewardPoint::SetCompletePoint() {
    if (auto* n = completeImage_.get()) n->setActive(true);
}

namespace {

// The newest point of that name: the bar's earlier points are still there until the frame ends.
eng::Node* newestPoint(const eng::Node& bar, int key) {
    // Each match replaces the one before, so the last child of that name is kept, and one under
    // "StarPoint" goes before one under "RewardsGroup".
    eng::Node* found = nullptr;
    const auto name = fmt::format("Point{}", key);
    for (const auto* group : {bar.find("RewardsGroup"), bar.find("StarPoint")})
        if (group)
            for (const auto& child : group->children())
                if (child->name() == name) found = child.get();
    return found;
}

}  // namespace

void SpecialEventRewardPoint::DressBar(eng::Node& bar, const std::vector<EventLevel>& levels, int level) {
    for (const auto& l : levels) {
        if (l.key < 1) continue;
        auto* point = newestPoint(bar, l.key);
        auto* view = point ? point->component<SpecialEventRewardPoint>() : nullptr;
        if (!view) continue;
        view->SetRewards(l.rewards);
        // At level 2, points 1 and 2 get the tick, point 3 the glow and point 4 neither.
        if (level >= l.key)
            view->SetCompletePoint();
        else if (l.key == level + 1)
            view->SetActivePoint();
    }
}

}  // namespace quorbel::qarn
