#pragma once
// A character's words for one tutorial step: the portrait and a speech bubble. A caller may rely
// on this: it shows only on its own screen, after meta actions, behind no popup other than the
// shop, storehouse and idol ones, and never while another message is still hiding; it is gone
// once any step ends (hiding first when it showed), and a message whose step ended before it
// could show never shows. The hiding flag it reports is always cleared again, even when the
// widget goes away mid-hide.

#include <glm/vec3.hpp>

#include <string>
#include <vector>

#include "engine/anim/tween_handle.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"
#include "tutorial/tutorial_guidance.hpp"

namespace quorbel::qarn::tutorial {

struct TutorialStepConfig;

class TutorialInfoWidget : public eng::Component, public InfoMessage {
public:
    static constexpr const char* STOREHOUSE_POPUP_NAME = "StorehouseQarnPopup";
    static constexpr const char* SHOP_POPUP_NAME = "ShopPopup";
    static constexpr const char* IDOL_POPUP_NAME = "IdolPopup";

    float ySpacingOnMerge = 40;
    /// Its canvas's order while the popup it belongs with is shown.
    int overPopupSortingOrder = 35;
    bool showIsPlaying = false;
    bool isMeta = false;

    void Setup(const std::string& characterTextID, const std::string& messageTextID, bool isMeta,
               const TutorialStepConfig& config) override;
    void Show();
    void Hide(bool instantHide);
    void SetPositionOnMerge(glm::vec3 position);

    /// Showing or shown now (for checks and the harness).
    bool shown() const { return shown_; }
    const std::string& textLocId() const { return _textLocId; }
    const TutorialStepConfig* stepConfig() const { return _tutorialStepConfig; }

    void load(const eng::Props& props) override;

protected:
    void onCreate() override;
    void onDisable() override;
    void onLateUpdate(float dt) override;
    void onDestroy() override;

private:
    eng::Task<> showRoutine();
    void OnShowFinished();
    void OnHideFinished();
    void onStepEnded();
    bool onOwnScreen() const;
    static bool blockedByPopup();
    void setHidePlaying(bool playing);

    eng::Handle<eng::Image> characterImage;
    eng::Handle<eng::Label> animatedLettersText;
    eng::Handle<eng::CanvasGroup> group_;
    eng::Handle<eng::Node> content_;
    eng::Handle<eng::Canvas> canvas_;
    int sortingOrder_ = 13;
    float sinceSortCheck_ = 1;
    const TutorialStepConfig* _tutorialStepConfig = nullptr;
    std::string _textLocId;
    bool shown_ = false;
    bool hidePlaying_ = false;
    eng::TweenHandle anim_;
    std::vector<eng::Connection> conns_;
};

}  // namespace quorbel::qarn::tutorial
