/*
 * Shows, hides and fills a badge whose number label is looked up only when the props ask for one.
 */
#include "meta/aggregator/badge_view.hpp"

#include <fmt/format.h>

#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/label.hpp"

namespace quorbel::qarn::mg {

void BadgeView::load(const eng::Props& props) {
    _withNumber = props.get("withNumber", false);
    // Without withNumber the handle stays null, so SetNumber does nothing while Show and Hide
    // still work.
    if (_withNumber) _numberText = &eng::bindChild<eng::Label>(node(), "Number");
}

void BadgeView::SetNumber(int value) {
    if (auto* label = _numberText.get()) label->setText(fmt::format("{0}", value));
}

void BadgeView::Show() { node().setActive(true); }

void BadgeView::Hide() { node().setActive(false); }

}  // namespace quorbel::qarn::mg
