#pragma once
// The common frame of the popups the map's buildings open, on the one popup base: shown over
// whatever popup is on screen, with a header (the building's name, level and picture) and the
// base's close button. A popup opened through `openPopup` is the current one, and is filled only
// once it is shown; `close` does nothing to a popup already closing.

#include <string>
#include <string_view>

#include "core/popups/base_popup.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/popup/popup.hpp"

namespace quorbel::qarn::map {

/// The header of a building popup: the building's localised name, its "Level N" and its
/// picture, each found by name below the popup and each allowed to be absent.
class BuildingPopupHeader {
public:
    void bind(eng::Node& popup, std::string_view container);
    void show(const std::string& textId);
    eng::Label* title() const { return title_.get(); }

private:
    eng::Handle<eng::Label> title_, level_;
    eng::Handle<eng::Image> image_;
};

template <class T>
class MapPopup : public ui::BasePopup<T> {
protected:
    /// Hides the popup on screen, shows T's popup and lets `init` fill it; nullptr when the
    /// popup has no template.
    template <class Init>
    static T* openPopup(bool instant, Init&& init) {
        T* self = ui::BasePopup<T>::Show(true, instant);
        if (self) init(*self);
        return self;
    }

    /// Binds "Title", "Level" and "BuildingImage" below `container`.
    void bindHeader(std::string_view container) { header_.bind(this->node(), container); }
    void showHeader(const std::string& textId) { header_.show(textId); }
    eng::Label* headerTitle() const { return header_.title(); }
    void close(bool instant = false) {
        auto* popup = this->popUp();
        if (!popup || !popup->visible()) return;
        if (instant)
            this->InstantHide();
        else
            this->PlayHideAnimation();
    }

private:
    BuildingPopupHeader header_;
};

}  // namespace quorbel::qarn::map
