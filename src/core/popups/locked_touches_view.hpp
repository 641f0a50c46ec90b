#pragma once
// The full-screen blocker shown while touches are locked. It starts unlocked; the lock is one
// flag, so one unlock releases every lock.

#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::ui {

class LockedTouchesView : public eng::Component {
public:
    bool IsLocked() const { return isLocked_; }
    /// Whether the scene's blocker holds touches now (false when the scene has none).
    static bool SceneIsLocked();
    void load(const eng::Props& props) override;

protected:
    void onCreate() override;
    void onEnable() override;

private:
    void lock();
    void unlock();
    std::string blockerPath_ = "DisabledTouches";
    eng::Handle<eng::Node> _disabledTouchesObject;
    bool isLocked_ = false;
};

}  // namespace quorbel::qarn::ui
