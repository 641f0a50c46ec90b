/*
 * Shows one popup for an idol, lays that idol's content template into it and announces an accepted
 * exchange by signal. open shows the popup first and Init fills it afterwards, replacing whatever
 * content an earlier Init left. collected_ ties a showing together: enabling clears it, an
 * accepted exchange sets it, and disabling reports it to the statistics.
 */
#include "map/idols/idol_popup.hpp"

#include <algorithm>
#include <string_view>

#include "core/app_info.hpp"
#include "core/game_play_statistics.hpp"
#include "core/signals/tutorial_signals.hpp"
#include "core/tutorial_step_config.hpp"
#include "core/util/util.hpp"
#include "engine/core/log.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/button.hpp"
#include "map/idols/idol_popup_view.hpp"
#include "map/map_signals.hpp"
#include "map/map_tutorial_signals.hpp"
#include "state/config/records.hpp"
#include "state/game_state.hpp"

namespace quorbel::qarn::map {

IdolPopup* IdolPopup::open(const db::IdolBuilding& idol) {
    // During the idol's tutorial step the popup stands under the tutorial's marks.
    auto* self =
        Show(true, true, AppInfo::GetIdolTutorialIsActive() ? TargetCanvases::AppCanvas : TargetCanvases::PopupsCanvas);
    if (self) self->Init(idol);
    return self;
}

void IdolPopup::load(const eng::Props& props) {
    ui::PopupClosing::load(props);
    _idolPopupViews = props.get<std::vector<std::string>>("idolPopupViews", _idolPopupViews);
    // The present value is passed as the fallback, so a property missing from the props leaves the
    // member as it was.
    step_41_meta_ildolInfo = props.get<std::string>("idolInfoStep", step_41_meta_ildolInfo);
}

void IdolPopup::Init(const db::IdolBuilding& idol) {
    idol_ = &idol;
    // Dropped before the old content goes, so its close button can no longer close the popup being
    // filled for the new idol.
    closeClick_.reset();
    if (auto* old = content_.get()) {
        old->node().setActive(false);
        old->node().destroy();
    }
    content_ = nullptr;
    auto* popup = node().component<eng::Popup>();
    // The popup's own overlay and container serve until content is found; on either early return
    // below they stay in use.
    if (popup) popup->setOverlayAndContainer(node().find("Overlay"), node().find("Container"));
    // Only the part after the last slash is compared: for the id "sun", "popups/sunView" is read
    // as "sunView" and matches. A name without a slash is compared whole.
    const auto it = std::find_if(_idolPopupViews.begin(), _idolPopupViews.end(), [&](const std::string& name) {
        const auto slash = name.rfind('/');
        return std::string_view(name).substr(slash == std::string::npos ? 0 : slash + 1).starts_with(idol.textID);
    });
    if (it == _idolPopupViews.end()) {
        eng::logError("IdolPopup: no content for idol '{}'", idol.textID);
        return;
    }
    auto& copy = eng::templates().instantiate(*it, node());
    auto* view = copy.component<IdolPopupView>();
    if (!view) {
        eng::logError("IdolPopup: content '{}' has no IdolPopupView", *it);
        // The copy already hangs under the popup, so it has to be removed here; content_ stays
        // null.
        copy.destroy();
        return;
    }
    content_ = view;
    if (popup) popup->setOverlayAndContainer(view->overlay(), view->container());
    if (auto* button = view->closeButton()) closeClick_ = button->onClick.connect([this] { close(); });
    view->Init(idol, *this);
}

void IdolPopup::close() {
    if (auto* p = popUp(); p && p->visible()) PlayHideAnimation();
}

void IdolPopup::onEnable() {
    ui::PopupClosing::onEnable();
    collected_ = false;
    listen<signals::TutorialStepCompletedSignal>([this](const tutorial::TutorialStepConfig* step) {
        if (!step || step->textID != step_41_meta_ildolInfo) return;
        if (auto* p = popUp(); p && p->visible()) InstantHide();
    });
}

void IdolPopup::onDisable() {
    ui::PopupClosing::onDisable();
    // Without an Init there is no idol to report, but the tutorial signal below goes out either
    // way.
    if (idol_) services::GamePlayStatistics::IdolPopupClosed(idol_->textID, collected_);
    signals::IdolPopupCloseTutorialSignal::dispatch();
}

void IdolPopup::OnClickExchangeButton() {
    auto* gs = AppInfo::gameState();
    // The artifacts are counted again on the click because the view sets its button's state in
    // Init, and the count may have changed since. While the idol's tutorial is active no exchange
    // is accepted.
    if (collected_ || !idol_ || !gs || AppInfo::GetIdolTutorialIsActive()) return;
    if (gs->artifacts() < idol_->artifactPriceCount) return;
    // Set before the dispatch, so a second click is refused even if it comes while the listeners
    // run, and before close, so onDisable reports the exchange.
    collected_ = true;
    signals::ExchangeArtifactsFromIdolSignal::dispatch(idol_);
    close();
}

}  // namespace quorbel::qarn::map
