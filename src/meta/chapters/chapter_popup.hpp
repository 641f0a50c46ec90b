#pragma once
// The chapter screens: "chapter N starts" with its title, and "chapter N complete" with the energy
// it paid (already credited; the screen only shows it) or "to be continued" after the last one.
// The popup holds its queue action and ends it when disabled, however it was closed.

#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"
#include "meta/meta_action_lease.hpp"
#include "state/config/records.hpp"

namespace eng {
class Button;
class Label;
}  // namespace eng

namespace quorbel::qarn::mg {

class ChapterPopup : public eng::Component {
public:
    void load(const eng::Props& props) override;
    void onEnable() override;
    void onDisable() override;

    void Init(const db::propSO::Chapter& chapter, bool finished, bool isLast, MetaActionLease lease);

private:
    MetaActionLease lease_;
    eng::Label* heading_ = nullptr;
    eng::Label* title_ = nullptr;
    eng::Label* reward_ = nullptr;
    eng::Button* ok_ = nullptr;
    eng::Connection click_;
};

/// Shows the chapter screens for the meta queue; an unshowable screen ends its action at once.
class ChaptersSystem;

class ChapterScreens {
public:
    explicit ChapterScreens(const ChaptersSystem& chapters);

private:
    eng::Connection start_;
};

}  // namespace quorbel::qarn::mg
