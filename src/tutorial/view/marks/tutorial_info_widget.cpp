/*
 * Shows one step's character message, from waiting for its turn to destroying its own node.
 * Setup() fills in the portrait and text and starts showRoutine(), which waits until nothing is in
 * the way and then calls Show(). A step's end leads to Hide() if the message has shown, or
 * straight to destruction if it is still waiting. Meanwhile the late update keeps the canvas above
 * or below popups, and a signal can move the message beside a hint.
 */
#include "tutorial/view/marks/tutorial_info_widget.hpp"

#include "core/assets/sprite_manager.hpp"
#include "core/game_mode_selector.hpp"
#include "core/tutorial_step_config.hpp"
#include "core/util/util.hpp"
#include "engine/anim/sequence.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/context.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "tutorial/tutorial_signals.hpp"
#include "tutorial/tutorial_system.hpp"
#include "tutorial/view/marks/tutorial_info_message_parent.hpp"
#include "tutorial/view/tutorial_view_access.hpp"

namespace quorbel::qarn::tutorial {

void TutorialInfoWidget::load(const eng::Props& props) {
    ySpacingOnMerge = props.get("ySpacingOnMerge", ySpacingOnMerge);
}

void TutorialInfoWidget::onCreate() {
    content_ = &eng::bindNode(node(), "Content");
    characterImage = &eng::bindChild<eng::Image>(node(), "Content/Character");
    animatedLettersText = &eng::bindChild<eng::Label>(node(), "Content/Bubble/Text");
    group_ = node().component<eng::CanvasGroup>();
    canvas_ = node().component<eng::Canvas>();
    // The canvas's own order is kept as the value to go back to once no related popup is showing.
    if (auto* canvas = canvas_.get()) sortingOrder_ = canvas->sortingOrder;
    // The message exists while it waits for its turn, so it stays transparent until Show() fades
    // it in.
    if (auto* g = group_.get()) g->alpha = 0;
    using namespace signals;
    conns_.push_back(
        TutorialStepDeactivatedTutorialSignal::connect([this](const TutorialStepConfig*) { onStepEnded(); }));
    // Switching the tutorial off removes the message at once, without the hide animation.
    conns_.push_back(DeactivateTutorialSignal::connect([this] { node().destroy(); }));
    conns_.push_back(AskToPlaceInfoWidgetOnMergeSignal::connect([this](glm::vec3 at) { SetPositionOnMerge(at); }));
}

void TutorialInfoWidget::Setup(const std::string& characterTextID, const std::string& messageTextID, bool meta,
                               const TutorialStepConfig& config) {
    // The address is kept, not a copy, and showRoutine() looks for that same address among the
    // running steps. The config must therefore outlive the widget's use of it.
    _tutorialStepConfig = &config;
    _textLocId = messageTextID;
    isMeta = meta;
    if (auto* img = characterImage.get()) img->setSprite(app::SpriteManager::GetCharacterSprite(characterTextID));
    if (auto* text = animatedLettersText.get()) text->setText(util::localizeOrSrc(messageTextID));
    // A place chosen before this widget existed is picked up here; later ones arrive through the
    // signal connected in onCreate().
    if (auto at = infoWidgetPlace()) SetPositionOnMerge(*at);
    startRoutine(showRoutine());
}

bool TutorialInfoWidget::onOwnScreen() const {
    return isMeta ? GameModeSelector::IsShowMeta() : GameModeSelector::IsShowMerge();
}

bool TutorialInfoWidget::blockedByPopup() {
    auto* popup = eng::popups().current();
    if (!popup) return false;
    const auto& name = popup->popupName();
    return name != STOREHOUSE_POPUP_NAME && name != SHOP_POPUP_NAME && name != IDOL_POPUP_NAME;
}

// Each wait tests its own condition, one after another, and an earlier condition may change during
// a later wait. That is why the screen is tested again at the end: the player may have switched
// while a popup was open.
eng::Task<> TutorialInfoWidget::showRoutine() {
    while (!onOwnScreen()) co_await eng::nextFrame();
    while (metaActionsBusy()) co_await eng::nextFrame();
    while (blockedByPopup()) co_await eng::nextFrame();
    while (anyTutorial() && anyTutorial()->tutorialInfoAnimationIsPlaying()) co_await eng::nextFrame();
    while (!onOwnScreen()) co_await eng::nextFrame();
    // A step that ended meanwhile shows nothing.
    const auto active = activeStepConfigs();
    // The match is by address, not by text id.
    if (std::find(active.begin(), active.end(), _tutorialStepConfig) == active.end()) {
        node().destroy();
        co_return;
    }
    Show();
    while (showIsPlaying) co_await eng::nextFrame();
}

// The fade takes 0.25 s and the scaling 0.35 s side by side, so showIsPlaying lasts 0.35 s. The
// shown signal goes out 0.5 s after the start, about 0.15 s after the animation ends. Without the
// canvas group or the content node nothing is played and shown_ stays false.
void TutorialInfoWidget::Show() {
    auto* g = group_.get();
    auto* content = content_.get();
    if (!g || !content) return;
    showIsPlaying = true;
    shown_ = true;
    content->setScale(0.7f);
    auto s = eng::tween::sequence();
    s.append(eng::tween::fade(*g, 1, 0.25f)).join(eng::tween::scale(*content, 1.0f, 0.35f).setEase(eng::Ease::OutBack));
    // The callback holds a handle, so it does nothing if the widget is gone when the sequence
    // completes.
    s.onComplete([h = eng::Handle<TutorialInfoWidget>(this)] {
        if (h) h->OnShowFinished();
    });
    anim_ = s.link(*this);
    eng::tween::delayedCall(0.5f, [] { signals::TutorialInfoWindowShownSignal::dispatch(); }).link(*this);
}

void TutorialInfoWidget::OnShowFinished() { showIsPlaying = false; }

void TutorialInfoWidget::onLateUpdate(float dt) {
    // Over the shop, storehouse or idol popup it speaks about, or the one its place names; below
    // every other popup. Looked up a few times a second: popups open with an animation. The
    // canvas draws at its own order whatever canvas it sits in, so its order is set here.
    auto* canvas = canvas_.get();
    // The counter starts at 1, above the 0.2 s limit, so the first update with a canvas sets the
    // order without delay.
    sinceSortCheck_ += dt;
    if (!canvas || sinceSortCheck_ < 0.2f) return;
    sinceSortCheck_ = 0;
    auto shown = [](std::string_view name) {
        auto* popup = eng::world().root().findTail(name);
        return popup && popup->activeInHierarchy();
    };
    bool over = shown(STOREHOUSE_POPUP_NAME) || shown(SHOP_POPUP_NAME) || shown(IDOL_POPUP_NAME);
    // The place is looked for on the direct parent, so a message put deeper below it would not see
    // its overPopup.
    const auto* place = node().parent() ? node().parent()->component<TutorialInfoMessageParent>() : nullptr;
    if (place && !place->overPopup.empty() && shown(place->overPopup)) over = true;
    // With the default values, a canvas of order 13 rises to 35 while such a popup shows and
    // returns to 13 on the first check after it closes.
    canvas->sortingOrder = over ? overPopupSortingOrder : sortingOrder_;
}

// shown_ is set when the show animation starts, so a message still fading in is hidden with an
// animation, while one still waiting has nothing to fade and is destroyed.
void TutorialInfoWidget::onStepEnded() {
    if (node().destroyed()) return;
    if (shown_)
        Hide(false);
    else
        node().destroy();
}

// The instant form switches the node off but does not destroy it. The animated form fades and
// shrinks the message for 0.2 s, and OnHideFinished() then destroys the node.
void TutorialInfoWidget::Hide(bool instantHide) {
    if (instantHide) {
        node().setActive(false);
        return;
    }
    auto* g = group_.get();
    auto* content = content_.get();
    // Another step ending during the hide must not start the animation again.
    if (!g || !content || hidePlaying_) return;
    setHidePlaying(true);
    auto s = eng::tween::sequence();
    s.append(eng::tween::fade(*g, 0, 0.2f)).join(eng::tween::scale(*content, 0.85f, 0.2f));
    s.onComplete([h = eng::Handle<TutorialInfoWidget>(this)] {
        if (h) h->OnHideFinished();
    });
    anim_ = s.link(*this);
}

void TutorialInfoWidget::OnHideFinished() {
    setHidePlaying(false);
    node().destroy();
}

// Dispatches on a change alone, so the several places that clear the flag send a single false
// between them. The flag is stored before the dispatch, so a listener that leads back here finds
// the new value.
void TutorialInfoWidget::setHidePlaying(bool playing) {
    if (hidePlaying_ == playing) return;
    hidePlaying_ = playing;
    signals::TutorialInfoWidgetAnimationPlayingSignal::dispatch(playing);
}

// A widget disabled during its hide may not reach OnHideFinished(), so the flag is cleared here
// too. No signal is sent while the world is shutting down.
void TutorialInfoWidget::onDisable() {
    if (!eng::world().shuttingDown()) setHidePlaying(false);
}

void TutorialInfoWidget::onDestroy() {
    conns_.clear();
    if (!eng::world().shuttingDown()) setHidePlaying(false);
}

// The node is put at the world point first, just to read that point in its parent's coordinates.
// The x is then dropped and the spacing added to y: a local point of (120, -60) with the default
// spacing of 40 ends at (0, -20).
void TutorialInfoWidget::SetPositionOnMerge(glm::vec3 position) {
    auto& rt = eng::rectOf(node());
    rt.setPivot({0.5f, 0.2f});
    node().setWorldPosition({position.x, position.y});
    const auto local = node().position();
    placeAt(node(), {0, local.y + ySpacingOnMerge});
}

}  // namespace quorbel::qarn::tutorial
