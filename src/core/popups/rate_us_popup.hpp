#pragma once
// Offered by the meta action queue after chosen story tasks: counts its showings, hands a "like"
// to the store's review flow and ends its meta action when it goes, whatever closed it.

#include "core/popups/base_popup.hpp"
#include "engine/fwd.hpp"

namespace quorbel::qarn::ui {

class RateUsPopup : public BasePopup<RateUsPopup> {
public:
    static constexpr std::string_view className = "RateUsPopup";
    static constexpr const char* LIKE = "like";
    static constexpr const char* DISLIKE = "dislike";
    static constexpr const char* LATER = "later";

    void load(const eng::Props& props) override;
    void OnClickLikeButtonHandler();
    void OnClickDislikeButtonHandler();
    void OnClickClose() override;
    int count = 0;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void RequestAndroidRateUsDialog();
    eng::Handle<eng::Button> likeButton, dislikeButton;
    std::vector<eng::Connection> clicks_;
};

/// Asks once for confirmation that the player supports the game; nothing in the game opens it.
class SupportGamePopup : public BasePopup<SupportGamePopup> {
public:
    static constexpr std::string_view className = "SupportGamePopup";
    void load(const eng::Props& props) override;
    void ConfirmButtonClickHandler();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    eng::Handle<eng::Button> continueButton;
    eng::Connection click_;
};

}  // namespace quorbel::qarn::ui
