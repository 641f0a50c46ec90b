#pragma once
// The language choice: one button per language; choosing one switches every text at once and is
// remembered on the device. Closing it returns to a fresh settings popup.

#include <functional>
#include <string>
#include <vector>

#include "core/popups/base_popup.hpp"
#include "engine/fwd.hpp"

namespace quorbel::qarn::ui {

/// One language of the choice: inert and marked while it is the current one.
class LanguageButton : public eng::Component {
public:
    std::string langName;
    std::string activeButtonSprite = "sprites/ui/buttons/tab_active";
    std::string inactiveButtonSprite = "sprites/ui/buttons/tab_idle";
    std::function<void(const std::string&)> selectLanguageAction;

    void load(const eng::Props& props) override;
    void setSelected(bool isSelected);
    void SelectLanguage();

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    eng::Handle<eng::Button> button_;
    eng::Handle<eng::Node> indicatorObject_;
    eng::Connection click_;
};

class ChangeLanguagePopup : public BasePopup<ChangeLanguagePopup> {
public:
    static constexpr std::string_view className = "ChangeLanguagePopup";

    void load(const eng::Props& props) override;
    void RenderButtons();
    void SelectLanguage(const std::string& langName);
    void OnClickClose() override;
    const std::vector<eng::Handle<LanguageButton>>& languageButtons() const { return languageButtons_; }

protected:
    void onStart() override;

private:
    std::vector<eng::Handle<LanguageButton>> languageButtons_;
};

}  // namespace quorbel::qarn::ui
