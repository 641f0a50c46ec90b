/*
 * Builds popups from templates by name, puts them inactive under a canvas and tracks which one is
 * current and which wait in the queue. The stages of showing and hiding run in Popup: beginShow
 * and beginHide do the work, and beginHide calls back into forget, which takes the popup out of
 * both lists. Those lists hold handles only, as the node tree owns the popups, so purge drops dead
 * entries before the lists are read for a current or waiting popup.
 */
#include "engine/popup/popup_manager.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/popup/popup.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/scene/world.hpp"

namespace eng {

PopupManager& popups() { return Context::current().service<PopupManager>(); }

namespace {

/// The canvas node of that name in the live world, the one nearest the root: a scene on its
/// way out (destroyed at the end of this frame) no longer counts. Searched level by level, as
/// canvases sit near the root and the map's thousands of nodes lie deep below.
Node* findCanvas(Node& from, std::string_view name) {
    // Breadth first: `level` holds one depth of the tree and `next` gathers the one below. `from`
    // itself is not compared, and a destroyed node is passed over with everything under it.
    std::vector<Node*> level{&from}, next;
    while (!level.empty()) {
        for (Node* node : level)
            for (const auto& child : node->children()) {
                if (child->destroyed()) continue;
                if (child->name() == name) return child.get();
                next.push_back(child.get());
            }
        level.swap(next);
        next.clear();
    }
    return nullptr;
}

}  // namespace

std::string_view canvasName(TargetCanvas target) {
    switch (target) {
        case TargetCanvas::AppCanvas:
            return "AppCanvas";
        case TargetCanvas::PopupsCanvas:
            return "PopupsCanvas";
        case TargetCanvas::Default:
            break;
    }
    return "";
}

void PopupManager::refresh() {
    registry_.clear();
    for (const auto& name : templates().namesIn("popups")) {
        const auto slash = name.rfind('/');
        // Keyed by the part after the last slash: "popups/shop/Offer" is found as "Offer". Without
        // a slash, npos + 1 wraps to 0 and the whole name is the key. Of two templates with the
        // same last part, the later one wins.
        registry_[name.substr(slash + 1)] = name;
    }
    scanned_ = true;
}

bool PopupManager::has(std::string_view name) {
    if (!scanned_) refresh();
    return registry_.contains(name);
}

Popup* PopupManager::get(std::string_view name) {
    if (!has(name)) {
        logWarning("no popup named '{}'", name);
        return nullptr;
    }
    const auto& templateName = registry_.find(name)->second;
    auto root = templates().build(templateName);
    auto* popup = root->component<Popup>();
    if (!popup)
        throw ContentError(fmt::format("{}: key 'components' has no Popup", TemplateLibrary::fileOf(templateName)));
    // Switched off before it joins the tree, so it arrives inactive; beginShow switches it on.
    root->setActive(false);
    Node* parent = findCanvas(world().root(), popup->canvasName());
    if (!parent) {
        logWarning("popup '{}': no canvas named '{}'", name, popup->canvasName());
        parent = scenes().current() ? scenes().current() : &world().root();
    }
    parent->addChild(std::move(root));
    return popup;
}

void PopupManager::setTargetCanvas(Popup& popup, TargetCanvas target) {
    if (target == TargetCanvas::Default) return;
    const auto name = canvasName(target);
    if (Node* canvas = findCanvas(world().root(), name))
        popup.node().setParent(*canvas, false);
    else
        logWarning("popup '{}': no canvas named '{}'", popup.popupName(), name);
}

// Leaves current_ alone: a popup shown only this way is not current until setCurrent is called for
// it.
void PopupManager::show(Popup& popup, bool instant) { popup.beginShow(instant); }

Popup* PopupManager::showIfNotShown(std::string_view name, bool instant) {
    if (Popup* p = current(); p && p->popupName() == name) return p;
    // Checked before hideCurrent, so an unknown name leaves the current popup on screen.
    if (!has(name)) return get(name);  // logs the unknown name
    hideCurrent(true);
    Popup* fresh = get(name);
    show(*fresh, instant);
    setCurrent(*fresh);
    return fresh;
}

void PopupManager::enqueue(Popup& popup, bool instant) {
    queue_.push_back({&popup, instant});
    // Shows the first popup still waiting, which may be an earlier one than this.
    if (!current()) showNextQueued();
}

bool PopupManager::showNextQueued() {
    purge();
    if (current()) return false;
    for (auto& q : queue_) {
        Popup* p = q.popup.get();
        if (p->state() != Popup::State::Made) continue;
        // Made current before it is shown, so listeners of showStarted already find it through
        // current(). Such a listener may hide it, and forget then erases from queue_, so the loop
        // must not go on after show.
        setCurrent(*p);
        show(*p, q.instant);
        return true;
    }
    return false;
}

std::size_t PopupManager::waitingInQueue() {
    purge();
    return static_cast<std::size_t>(std::count_if(
        queue_.begin(), queue_.end(), [](const Queued& q) { return q.popup->state() == Popup::State::Made; }));
}

void PopupManager::hide(Popup& popup, bool instant) { popup.beginHide(instant); }

void PopupManager::hideCurrent(bool instant) {
    if (Popup* p = current()) hide(*p, instant);
}

Popup* PopupManager::current() {
    purge();
    // Made counts as well as visible, since showNextQueued makes a popup current before it shows
    // it.
    for (auto it = current_.rbegin(); it != current_.rend(); ++it)
        if ((*it)->visible() || (*it)->state() == Popup::State::Made) return it->get();
    return nullptr;
}

void PopupManager::setCurrent(Popup& popup) {
    // Erased first, so a popup is listed once and moves to the newest place.
    std::erase_if(current_, [&](const Handle<Popup>& h) { return h == &popup; });
    current_.emplace_back(&popup);
}

// beginHide calls this before it dispatches hideStarted, so listeners there no longer see the
// popup as current. A shown popup keeps its queue entry until now, which is why the queue's
// readers test for Made.
void PopupManager::forget(Popup& popup) {
    std::erase_if(current_, [&](const Handle<Popup>& h) { return h == &popup; });
    std::erase_if(queue_, [&](const Queued& q) { return q.popup == &popup; });
}

void PopupManager::purge() {
    // A popup whose node is on its way out (a scene change) counts as gone already.
    auto gone = [](const Handle<Popup>& h) { return !h || h->node().destroyed(); };
    std::erase_if(current_, gone);
    std::erase_if(queue_, [&](const Queued& q) { return gone(q.popup); });
}

}  // namespace eng
