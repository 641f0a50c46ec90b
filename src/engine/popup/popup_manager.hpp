#pragma once
// The popup framework: popups by name from templates/popups/, one current popup, a queue.
// A caller may rely on this: every get() makes a fresh instance (inactive, under its canvas)
// that is destroyed once hidden; current() reads as none once that instance is hidden or
// destroyed, also by a scene change, and falls back to the popup that was current before.
// The queue shows its head only when nothing is current; it does not advance by itself when
// that popup hides: the owner of the game's flow calls showNextQueued().

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.hpp"

namespace eng {

class Popup;

/// Where a popup is shown: the canvas node of that exact name, or (Default) the template's.
enum class TargetCanvas : std::int32_t { AppCanvas = 0, PopupsCanvas = 1, Default = 2 };

class PopupManager {
public:
    /// Reads the names of the popup templates again.
    void refresh();
    bool has(std::string_view name);

    /// A fresh instance of the named popup, not yet shown; nullptr when there is no such popup.
    Popup* get(std::string_view name);
    /// Moves a popup under the canvas named by `target` (nothing for Default).
    void setTargetCanvas(Popup& popup, TargetCanvas target);

    /// Shows at once, beside whatever is visible.
    void show(Popup& popup, bool instant);
    /// The current popup when it is the named one; otherwise hides the current one at once and
    /// shows a fresh instance of the named one as current. nullptr when there is no such popup.
    Popup* showIfNotShown(std::string_view name, bool instant);
    /// Adds to the queue; shown at once (and made current) when nothing is current.
    void enqueue(Popup& popup, bool instant);
    /// Shows the first queued popup not yet shown, if nothing is current; true when it did.
    bool showNextQueued();
    /// Queued popups still waiting to be shown (the shown head does not count).
    std::size_t waitingInQueue();

    void hide(Popup& popup, bool instant);
    void hideCurrent(bool instant);

    /// The current visible popup, or nullptr.
    Popup* current();
    void setCurrent(Popup& popup);

private:
    friend class Popup;
    struct Queued {
        Handle<Popup> popup;
        bool instant;
    };
    void forget(Popup& popup);
    void purge();

    std::map<std::string, std::string, std::less<>> registry_;  // popup name -> template
    bool scanned_ = false;
    std::vector<Handle<Popup>> current_;  // most recent last
    std::vector<Queued> queue_;
};

PopupManager& popups();  // the current context's popups
std::string_view canvasName(TargetCanvas target);

}  // namespace eng
