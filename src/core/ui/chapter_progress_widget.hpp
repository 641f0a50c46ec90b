#pragma once
// A line of chapter progress for any screen: "Chapter N: name" over a bar of the chapter's story
// tasks done, drawn once when the screen starts; "To be continued..." with an empty bar when no
// chapter is in progress.

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::ui {

class ChapterProgressWidget : public eng::Component {
public:
    void load(const eng::Props& props) override;

protected:
    void onStart() override;

private:
    eng::Handle<eng::Slider> chapterProgress;
    eng::Handle<eng::Label> chapterLabel;
};

}  // namespace quorbel::qarn::ui
