#pragma once
// The base of every popup of the game: T is the popup's own class and its template is the popup
// registered under T's class name. A caller may rely on this: Show and ShowWithQueue return the
// new instance's T or nullptr when there is no such popup; a popup closes once however often its
// close is asked for, its buttons are inert while it hides, and every popup dispatches
// StartNextAction(false) once it has hidden, so the popup queue or the meta action queue goes on.
// A family of popups that shares more than this (the chapter screens) names its own common part as
// Base, which must itself stand on PopupClosing.

#include <string_view>
#include <type_traits>
#include <vector>

#include "core/popups/popup_closing.hpp"
#include "engine/core/handle.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/node.hpp"

namespace quorbel::qarn::ui {

template <class T, class Base = PopupClosing>
class BasePopup : public Base {
    static_assert(std::is_base_of_v<PopupClosing, Base>, "a popup's common part stands on PopupClosing");

public:
    using TargetCanvases = eng::TargetCanvas;

    /// Shows a new instance at once.
    static T* Show(bool hideCurrentVisiblePopup = true, bool instantAction = true,
                   TargetCanvases targetCanvas = TargetCanvases::Default) {
        auto& popups = eng::popups();
        if (hideCurrentVisiblePopup) HideCurrentUnlessClosing();
        eng::Popup* popup = make();
        if (!popup) return nullptr;
        popups.setTargetCanvas(*popup, targetCanvas);
        eng::Handle<eng::Popup> alive(popup);
        popups.show(*popup, instantAction);
        // An instant hide during show may already have destroyed it.
        if (!alive || alive->state() == eng::Popup::State::Hidden) return nullptr;
        popups.setCurrent(*popup);
        Base::announce(popup);
        return alive ? alive->node().template component<T>() : nullptr;
    }

    /// Puts a new instance into the popup queue; shown now when nothing else is current.
    static T* ShowWithQueue(bool instantAction = true) {
        return ShowWithQueue(instantAction, [](T&) {});
    }

    /// As above, with the new instance filled by `init` before it can show: for a popup whose
    /// content (and the container its show animates) is made from what it is given.
    template <class Init>
    static T* ShowWithQueue(bool instantAction, Init&& init) {
        eng::Popup* popup = make();
        if (!popup) return nullptr;
        if (T* own = popup->node().template component<T>()) init(*own);
        eng::Handle<eng::Popup> alive(popup);
        eng::popups().enqueue(*popup, instantAction);
        if (!alive) return nullptr;
        Base::announce(popup);
        return alive ? alive->node().template component<T>() : nullptr;
    }

    /// The current popup when it is one of this class, else a fresh one shown at once.
    static T* ShowIfNeeded() {
        if (eng::Popup* current = eng::popups().current())
            if (current->node().name().find(T::className) != std::string::npos)
                if (auto* own = current->node().template component<T>()) return own;
        return Show(true, true, TargetCanvases::Default);
    }

    /// Hides the live instance, animated, if there is one and it is active.
    static void HidePopup() {
        if (T* live = instance_.get(); live && live->node().activeInHierarchy()) live->Hide();
    }

    static T* instance() { return instance_.get(); }

protected:
    void onCreate() override {
        if (!instance_) instance_ = static_cast<T*>(this);
        Base::onCreate();
    }

private:
    static eng::Popup* make() { return eng::popups().get(T::className); }
    /// The current popup goes at once, unless it is already on its way out: cutting that short
    /// would stop its close, or the rewards it is still flying, half-way.
    static void HideCurrentUnlessClosing() {
        eng::Popup* current = eng::popups().current();
        if (!current) return;
        if (auto* closing = current->node().template component<PopupClosing>(); closing && closing->IsClosing()) return;
        eng::popups().hide(*current, true);
    }
    static inline eng::Handle<T> instance_;
};

}  // namespace quorbel::qarn::ui
