/*
 * Links the language buttons to the engine's localisation. A click goes from the button through
 * the callback installed in onStart to the popup's SelectLanguage, which switches and remembers
 * the language and then redraws the buttons from the language now in force.
 */
#include "core/popups/change_language_popup.hpp"

#include "core/popups/settings_popup.hpp"
#include "core/sound_system.hpp"
#include "engine/locale/localisation.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"

namespace quorbel::qarn::ui {

void LanguageButton::load(const eng::Props& props) {
    langName = props.require<std::string>("langName");
    activeButtonSprite = props.get<std::string>("activeButtonSprite", activeButtonSprite);
    inactiveButtonSprite = props.get<std::string>("inactiveButtonSprite", inactiveButtonSprite);
    indicatorObject_ = &eng::bindNode(node(), "Indicator");
}

void LanguageButton::onCreate() { button_ = node().component<eng::Button>(); }

// The click connection lasts from enable to disable, so a disabled button does not react and
// enabling it again does not connect it twice.
void LanguageButton::onEnable() {
    if (auto* b = button_.get()) click_ = b->onClick.connect([this] { SelectLanguage(); });
}

void LanguageButton::onDisable() { click_.reset(); }

void LanguageButton::setSelected(bool isSelected) {
    // The current language's button cannot be pressed, so it cannot be chosen again by a click.
    if (auto* b = button_.get()) b->interactable = !isSelected;
    if (auto* mark = indicatorObject_.get()) mark->setActive(isSelected);
    if (auto* img = node().component<eng::Image>())
        img->setSprite(isSelected ? activeButtonSprite : inactiveButtonSprite);
}

void LanguageButton::SelectLanguage() {
    SoundSystem::PlaySound("common_Click_Sound");
    if (selectLanguageAction) selectLanguageAction(langName);
}

void ChangeLanguagePopup::load(const eng::Props& props) {
    PopupClosing::load(props);
    eng::bindChild<eng::Button>(node(), "CloseButton");
    std::vector<LanguageButton*> found;
    node().componentsInChildren(found, true);
    for (auto* b : found) languageButtons_.emplace_back(b);
}

void ChangeLanguagePopup::onStart() {
    for (auto& b : languageButtons_)
        if (auto* button = b.get())
            button->selectLanguageAction = [this](const std::string& name) { SelectLanguage(name); };
    // Marks the current language before the first click; until then the buttons have only their
    // template's look.
    RenderButtons();
}

void ChangeLanguagePopup::RenderButtons() {
    const auto& current = eng::localisation().language();
    for (auto& b : languageButtons_)
        if (auto* button = b.get()) button->setSelected(button->langName == current);
}

void ChangeLanguagePopup::SelectLanguage(const std::string& langName) {
    auto& l = eng::localisation();
    // Choosing the language already in force neither reloads nor stores it, but the buttons are
    // still redrawn.
    if (l.language() != langName) {
        l.setLanguage(langName);
        l.rememberLanguage();
    }
    RenderButtons();
}

void ChangeLanguagePopup::OnClickClose() {
    // Closing comes first because Show hides the current popup at once unless that popup already
    // reports that it is closing.
    PopupClosing::OnClickClose();
    SettingsPopup::Show(true, true, TargetCanvases::Default);
}

}  // namespace quorbel::qarn::ui
