/*
 * Keeps a resource counter in step with the flights that feed it. A profile change signal goes
 * through the subclass's shouldGetThisResource, is queued in the indicator animation, and then
 * starts the flight its kind calls for; whatever did not fly is released at once. Separately,
 * SetIndicatorValue sets a goal and onUpdate moves the displayed number towards it frame by frame.
 * Flight starts are passed around as screen points and converted only in makeFlight.
 */
#include "core/hud/a_indicator_widget.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/board_queries.hpp"
#include "core/board_view_queries.hpp"
#include "core/hud/resource_flight_animation.hpp"
#include "core/sound_system.hpp"
#include "core/ui/interaction.hpp"
#include "core/visualisation_signals.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/label.hpp"
#include "state/config/field.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn {

using signals::gamestate::VisInfoType;

namespace {
constexpr float kCountSeconds = 0.5f;  // how long the number takes to count to a new value
}

void AIndicatorWidget::load(const eng::Props& props) {
    uiButton = &eng::bindChild<eng::Button>(node(), props.get<std::string>("button", ""));
    valueLabel_ = &eng::bindChild<eng::Label>(node(), props.get<std::string>("valueLabel", "Value"));
    indicatorAnimation_ =
        &eng::bindChild<Animations::IndicatorGetResourceAnimation>(node(), props.get<std::string>("target", "Icon"));
    resourceParticles = props.get<std::string>("resourceParticles", "");
    // The four special flights fall back to resourceParticles, so a template that names just that
    // one uses it for each of them. An empty name passes the check below and turns that flight
    // off.
    shopResourceParticles = props.get<std::string>("shopResourceParticles", resourceParticles);
    popupParticles = props.get<std::string>("popupParticles", resourceParticles);
    totemFlightParticles = props.get<std::string>("totemFlightParticles", resourceParticles);
    buildingResourceParticles = props.get<std::string>("buildingResourceParticles", resourceParticles);
    for (const auto* name : {&resourceParticles, &shopResourceParticles, &popupParticles, &totemFlightParticles,
                             &buildingResourceParticles})
        if (!name->empty() && !eng::templates().has(*name))
            props.fail("resourceParticles", "names no template " + *name);
}

void AIndicatorWidget::onEnable() {
    if (auto* b = uiButton.get()) click_ = b->onClick.connect([this] { ButtonClickHandler(); });
    listen<signals::RequestPlayerProfileChangeVisualisationSignal>(
        [this](const db::PlayerProfileDiff& d, const Info& i) {
            RequestPlayerProfileChangeVisualisationSignalHandler(d, i);
        });
}

void AIndicatorWidget::onDisable() { click_.reset(); }

eng::Node* AIndicatorWidget::FlightAnimationTargetTransform() const {
    return indicatorAnimation_ ? &indicatorAnimation_->node() : nullptr;
}

void AIndicatorWidget::SetIndicatorValue(int value, bool instant) {
    target_ = value;
    // The first number a counter gets is shown as it is, not counted up from zero.
    if (instant || !hasValue_) {
        hasValue_ = true;
        shown_ = static_cast<float>(value);
        countSpeed_ = 0;
    } else {
        // The speed is chosen so that the whole distance takes kCountSeconds: from 100 to 150 it
        // is 50 / 0.5 = 100 per second. The floor of 1 keeps a tiny remainder moving: 0.1 left
        // would give 0.2 per second and is raised to 1.
        countSpeed_ = std::max(1.f, std::abs(static_cast<float>(value) - shown_) / kCountSeconds);
    }
    redraw();
}

// The profile already includes gains whose flights have not landed, so the pending part is taken
// off: 120 with 50 pending rests at 70, and 30 with 50 pending gives -20, shown as 0. A profile
// value that is itself negative is not clamped.
int AIndicatorWidget::restingValue(int profileValue) const {
    // A spend while a gain is still flying can leave less than the flight carries; the number
    // then waits at zero for the flight instead of showing a debt the save does not have.
    const int value = profileValue - indicatorAnimation_->pending();
    return value < 0 && profileValue >= 0 ? 0 : value;
}

void AIndicatorWidget::onUpdate(float dt) {
    const float goal = static_cast<float>(target_);
    // The exact float comparison works because the last step below assigns the goal itself instead
    // of adding up to it.
    if (shown_ == goal) return;
    const float step = countSpeed_ * dt;
    // A step that would reach or pass the goal lands on it, so a long frame cannot overshoot. At
    // 100 per second and a dt of 0.02 the step is 2: from 147 it goes to 149, then to 150.
    shown_ = std::abs(goal - shown_) <= step ? goal : shown_ + (goal > shown_ ? step : -step);
    redraw();
}

std::string AIndicatorWidget::format(int value) const { return fmt::format("{}", value); }

void AIndicatorWidget::redraw() {
    // The shown number is fractional while counting; rounding to nearest means 149.6 already reads
    // 150.
    if (auto* l = valueLabel_.get()) l->setText(format(static_cast<int>(std::lround(shown_))));
}

void AIndicatorWidget::ButtonClickHandler() {
    SoundSystem::PlaySound("common_Click_Sound");
    ShowDialog();
}

void AIndicatorWidget::RequestPlayerProfileChangeVisualisationSignalHandler(const db::PlayerProfileDiff& diff,
                                                                            const Info& info) {
    if (!shouldGetThisResource(diff, info)) return;
    // The input is off from before the flight sets off; the flight then holds it until it lands.
    std::optional<Interaction::InputHold> beforeFlight;
    // This hold lasts until the handler returns, past the switch, so there is no gap before a
    // flight that takes its own hold.
    if (info.shouldBlockInputDuringVis) beforeFlight.emplace();
    // Queued before any flight is made, so the change is already there when a flight or
    // ReleaseUnflown asks for it.
    indicatorAnimation_->EnqueueResource(diff, info);
    switch (info.type) {
        case VisInfoType::collectResource:
        case VisInfoType::seLevelComplete:
            PlayParticles(info);
            break;
        case VisInfoType::sellChip:
            PlaySellParticles(info);
            break;
        case VisInfoType::shopAnimation:
            PlayShopParticles(info, diff);
            break;
        case VisInfoType::popupAnimation:
            PlayPopupParticles(info, diff);
            break;
        case VisInfoType::orderCompleteCoinsAnimation:
            PlayOrderCompleteParticles(info, diff);
            break;
        case VisInfoType::totemFlightAnimation:
            PlayTotemFlightParticles(info);
            break;
        case VisInfoType::collectBuildingResource:
            PlayBuildingCollectResourceParticles(info, diff);
            break;
        default:
            break;
    }
    // A change that nothing flies (no flight for its kind, or none could be made) is shown now.
    indicatorAnimation_->ReleaseUnflown();
}

std::pair<glm::vec2, int> AIndicatorWidget::GetVisualizationValues(const Info& info) const {
    // No board to start from: the flight starts at the screen's centre.
    return BoardStartAndLevel(info, screenPointOfTarget() * glm::vec2(1.f, 0.5f));
}

std::pair<glm::vec2, int> AIndicatorWidget::BoardStartAndLevel(const Info& info, glm::vec2 noBoard) {
    int level = 1;
    // The configuration is checked before the chip is looked up; with no configuration or no such
    // chip the level stays 1.
    if (auto* chip = AppInfo::conf() ? AppInfo::getChipConfig(info.propTypeTextID) : nullptr) level = chip->level;
    auto* board = AppInfo::cameraMerge();
    // The view is asked for only while a current board exists; otherwise, or without the merge
    // camera, the caller's fallback point is returned.
    auto* view = BoardQueries::current() ? app::InjectService::Get<BoardViewQueries>() : nullptr;
    if (!board || !view) {
        eng::logInfo("flight of {} starts without a board", info.propTypeTextID);
        return {noBoard, level};
    }
    const auto w = view->getChipTileWorldPos(info.tilePos);
    // The view gives the cell's origin corner, so half a unit on each axis moves the start to the
    // middle: a corner at (3, 4) starts from (3.5, 4.5).
    return {board->worldToScreen({w.x + 0.5f, w.y + 0.5f}), level};
}

glm::vec2 AIndicatorWidget::screenPointOfTarget() const {
    auto* canvas = node().componentInParent<eng::Canvas>();
    if (!canvas || !indicatorAnimation_) return {0, 0};
    return canvas->rootCanvas().worldToScreen(indicatorAnimation_->node().worldPosition());
}

// Null means that nothing flies: an empty name, no canvas above, or a template without the flight
// component. The callers test for it, and the queued change is then left to ReleaseUnflown.
Animations::ResourceFlightAnimation* AIndicatorWidget::makeFlight(const std::string& templateName,
                                                                  glm::vec2 screenPoint) {
    if (templateName.empty()) return nullptr;
    auto* canvas = node().componentInParent<eng::Canvas>();
    if (!canvas) return nullptr;
    const auto& root = canvas->rootCanvas();
    auto& flight = eng::templates().instantiate(templateName, root.node());
    flight.setWorldPosition(root.screenToWorld(screenPoint));
    return flight.component<Animations::ResourceFlightAnimation>();
}

void AIndicatorWidget::levelFlight(const std::string& templateName, glm::vec2 screenPoint, int level, bool blockInput) {
    if (auto* f = makeFlight(templateName, screenPoint)) f->PlayAnimation(level, *indicatorAnimation_, blockInput);
}

void AIndicatorWidget::amountFlight(const std::string& templateName, glm::vec2 screenPoint, int amount) {
    if (auto* f = makeFlight(templateName, screenPoint)) f->PlayAnimationByResAmount(amount, *indicatorAnimation_);
}

void AIndicatorWidget::PlayParticles(const Info& info) {
    const auto [start, level] = GetVisualizationValues(info);
    levelFlight(resourceParticles, start, level, info.shouldBlockInputDuringVis);
    PlaySfx();
}

void AIndicatorWidget::PlayTotemFlightParticles(const Info& info) {
    const auto [start, level] = GetVisualizationValues(info);
    levelFlight(totemFlightParticles, start, level, info.shouldBlockInputDuringVis);
    PlaySfx();
}

void AIndicatorWidget::PlayShopParticles(const Info& info, const db::PlayerProfileDiff&) {
    int level = 1;
    if (auto* chip = AppInfo::conf() ? AppInfo::getChipConfig(info.propTypeTextID) : nullptr) level = chip->level;
    // Here worldPos is passed on as a screen point with no camera conversion, and this flight
    // never blocks input itself.
    levelFlight(shopResourceParticles, {info.worldPos.x, info.worldPos.y}, level, false);
    PlaySfx();
}

void AIndicatorWidget::PlayPopupParticles(const Info& info, const db::PlayerProfileDiff& diff) {
    // One amount is flown, the first non-zero of energy, coins and gems: a change of 0 energy, 20
    // coins and 5 gems flies 20.
    const int amount = diff.energy != 0 ? diff.energy : (diff.coins != 0 ? diff.coins : diff.gems);
    amountFlight(popupParticles, {info.worldPos.x, info.worldPos.y}, amount);
}

void AIndicatorWidget::PlayBuildingCollectResourceParticles(const Info& info, const db::PlayerProfileDiff& diff) {
    glm::vec2 start{info.worldPos.x, info.worldPos.y};
    // A building's position is in the map's world, so the map camera turns it into a screen point;
    // without that camera the raw values are used.
    if (auto* map = AppInfo::cameraMeta()) start = map->worldToScreen(start);
    amountFlight(buildingResourceParticles, start, diff.energy);
    PlaySfx();
}

}  // namespace quorbel::qarn
