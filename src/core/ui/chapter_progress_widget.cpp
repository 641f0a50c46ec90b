/*
 * Binds a bar and a label in load and fills both once in onStart from the current chapter, so
 * progress made later does not show until the widget starts anew.
 */
#include "core/ui/chapter_progress_widget.hpp"

#include <fmt/format.h>

#include "core/app_info.hpp"
#include "core/util/util.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::ui {

void ChapterProgressWidget::load(const eng::Props& props) {
    chapterProgress = &eng::bindChild<eng::Slider>(node(), props.get<std::string>("bar", "Bar"));
    chapterLabel = &eng::bindChild<eng::Label>(node(), props.get<std::string>("label", "Label"));
}

void ChapterProgressWidget::onStart() {
    const auto* chapter = AppInfo::getCurrentChapterSO();
    if (!chapter) {
        chapterLabel->setText(util::localizeOrSrc("label_ToBeContinued"));
        chapterProgress->setValue(0.f, false);
        return;
    }
    // The translated label_Chapter is itself a format string, hence fmt::runtime: "Chapter {}"
    // with 3 becomes "Chapter 3", then ": " and the name. A malformed placeholder in a translation
    // throws here, at run time.
    chapterLabel->setText(
        fmt::format("{}: {}", fmt::format(fmt::runtime(util::localizeOrSrc("label_Chapter")), chapter->chapterNumber()),
                    util::localizeOrSrc(chapter->name + "_name")));
    chapterProgress->setValue(AppInfo::GetCurrentChapterProgress(false), false);
}

}  // namespace quorbel::qarn::ui
