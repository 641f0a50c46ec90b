#pragma once
// The two popups of the online services that the launch shows: no network connection, and an
// update required (a forced update, or a save written by a newer game).

namespace quorbel::qarn::services {

class NoInternetPopup {
public:
    /// Shows the no-network popup unless it is the popup already shown.
    static void ShowIfNeeded();
};

class UpdateRequiredPopup {
public:
    /// The popup whose button opens the store page.
    static void Show(bool hideCurrentVisiblePopup, bool instantAction);
};

}  // namespace quorbel::qarn::services
