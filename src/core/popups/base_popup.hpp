#pragma once
// The base of every popup of the game: T is the popup's own class and its template is the popup
// registered under T's class name. A caller may rely on this: Show and ShowWithQueue return the
// new instance's T or nullptr when there is no such popup; a popup closes once however often its
// close is asked for, its buttons are inert while it hides, and every popup dispatches
// StartNextAction(false) once it has hidden, so the popup queue or the meta action queue goes on.
// A family of popups that share more than this (the screens of one feature) passes its own
// common class, itself a PopupClosing, as Base.

#include <string_view>
#include <vector>

#include "core/popups/popup_closing.hpp"
#include "engine/core/handle.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/node.hpp"

namespace quorbel::qarn::ui {

template <class T, class Base = PopupClosing>
class BasePopup : public Base {
public:
    using TargetCanvases = eng::TargetCanvas;

    /// Shows a new instance at once.
    static T* Show(bool hideCurrentVisiblePopup = true, bool instantAction = true,
                   TargetCanvases targetCanvas = TargetCanvases::Default) {
        auto& popups = eng::popups();
        if (hideCurrentVisiblePopup) popups.hideCurrent(true);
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
        eng::Popup* popup = make();
        if (!popup) return nullptr;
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
    static inline eng::Handle<T> instance_;
};

}  // namespace quorbel::qarn::ui
