#pragma once
// The idol's exchange, in the idol's own content: each idol has a content template whose name
// starts with the idol's name, laid into the popup when it opens. One exchange per showing: a
// second click (or one while the popup closes) pays nothing more. An idol without content shows
// only the dimmed overlay.

#include <string>
#include <vector>

#include "core/popups/base_popup.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/signals/signal.hpp"

namespace quorbel::qarn::db {
struct IdolBuilding;
}

namespace quorbel::qarn::map {

class IdolPopupView;

class IdolPopup : public ui::BasePopup<IdolPopup> {
public:
    static constexpr const char* NAME = "IdolPopup";
    static constexpr std::string_view className = NAME;
    /// Content templates, one per idol level; the first whose name starts with the idol's wins.
    std::vector<std::string> _idolPopupViews;
    /// The tutorial step that explains the idol; its end closes the popup at once.
    std::string step_41_meta_ildolInfo = "step_41_meta_idolInfo";
    /// Shows a fresh popup for the idol; nullptr when there is no such popup.
    static IdolPopup* open(const db::IdolBuilding& idol);

    void load(const eng::Props& props) override;
    void Init(const db::IdolBuilding& idol);
    void OnClickExchangeButton();
    bool isCollectedAward() const { return collected_; }
    IdolPopupView* content() const { return content_.get(); }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void close();

    const db::IdolBuilding* idol_ = nullptr;
    bool collected_ = false;
    eng::Handle<IdolPopupView> content_;
    eng::Connection closeClick_;
};

}  // namespace quorbel::qarn::map
