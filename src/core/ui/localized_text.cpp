/*
 * Looks the key up afresh on each enable, key change and language change, so the label's text is
 * never kept here as a source.
 */
#include "core/ui/localized_text.hpp"

#include "core/util/util.hpp"
#include "engine/locale/localisation.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/label.hpp"

namespace quorbel::qarn::ui {

void LocalizedText::load(const eng::Props& props) { key = props.require<std::string>("key"); }

void LocalizedText::setKey(std::string k) {
    key = std::move(k);
    apply();
}

void LocalizedText::onEnable() {
    apply();
    listen<eng::LanguageChangedSignal>([this](const std::string&) { apply(); });
}

void LocalizedText::apply() {
    // An empty key clears the label without a lookup; a node without a label is left alone.
    if (auto* label = node().component<eng::Label>()) label->setText(key.empty() ? "" : util::localizeOrSrc(key));
}

}  // namespace quorbel::qarn::ui
