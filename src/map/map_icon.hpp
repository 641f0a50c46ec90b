#pragma once
// Something on the story map the player taps to start it (a task's marker, for one). While
// enabled an icon is in the map's list of icons and looks at its badge again whenever a task
// completes; the badge (and its sparkle, where there is one) shows exactly while NeedShowBadge.

#include <glm/vec2.hpp>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/render/draw_target.hpp"
#include "engine/signals/signal.hpp"
#include "map/base_map_element_view.hpp"

namespace quorbel::qarn::map {

/// Base of the tappable icons on the map, with their registration and badge.
class MapIcon : public BaseMapElementView {
public:
    virtual void Click(bool withDelay) = 0;
    virtual bool NeedShowBadge() const = 0;
    /// Places the icon and shows its badge as it stands now.
    void InitPosition(glm::vec2 position);
    void SetPosition(glm::vec2 position);
    void Refresh() override;
    /// The icon's rectangle in the world, as it is drawn now.
    virtual eng::Rect CalculateRect() const = 0;
    eng::Rect Rect() const { return CalculateRect(); }
    /// Takes a tap at a world point inside the icon.
    virtual bool TryClick(glm::vec2 world);

protected:
    void onEnable() override;
    void onDisable() override;
    /// Draws the badge's state; the base shows or hides the badge and sparkle objects.
    virtual void ShowBadge(bool need);

    eng::Handle<eng::Node> badgeView_, particleAvailable_;

private:
    eng::Connection completed_;
};

}  // namespace quorbel::qarn::map
