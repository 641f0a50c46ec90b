#pragma once
// A place for an icon outside the shop and its looks, its child views: Init picks the one whose
// name starts with the offer's name, else the default one (named by "defaultView", "Default"
// unless the template says otherwise), shows that one and puts the others away.

#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"

namespace quorbel::qarn::shop {

template <class Look>
class OfferIconPlace : public eng::Component {
public:
    void load(const eng::Props& props) override {
        const auto fallback = props.get<std::string>("defaultView", "Default");
        for (const auto& child : node().children())
            if (auto* view = child->template component<Look>()) {
                if (child->name() == fallback)
                    defaultView = view;
                else
                    offerIconViews.emplace_back(view);
            }
    }

    void Show() {
        if (!_offerIconView || (node().activeSelf() && _offerIconView->IsActive() && !_offerIconView->hiding())) return;
        node().setActive(true);
        _offerIconView->node().setActive(true);
        _offerIconView->Show();
    }

    void Hide() {
        if (_offerIconView)
            _offerIconView->Hide();
        else
            node().setActive(false);
    }

    bool IsActive() const { return _offerIconView && _offerIconView->IsActive(); }

protected:
    /// Picks the look for the offer of this name, the only one left active; null (logged) when
    /// there is none.
    Look* chooseLook(const std::string& offerName) {
        Look* view = nullptr;
        for (const auto& look : offerIconViews)
            if (!view && look && !offerName.empty() && look->node().name().starts_with(offerName)) view = look.get();
        if (!view) view = defaultView.get();
        if (!view) {
            eng::logError("icon {}: no look for {}", node().name(), offerName);
            return nullptr;
        }
        for (const auto& look : offerIconViews)
            if (look && look.get() != view) look->node().setActive(false);
        if (defaultView && defaultView.get() != view) defaultView->node().setActive(false);
        _offerIconView = view;
        return view;
    }

    std::vector<eng::Handle<Look>> offerIconViews;
    eng::Handle<Look> defaultView;
    eng::Handle<Look> _offerIconView;
};

}  // namespace quorbel::qarn::shop
