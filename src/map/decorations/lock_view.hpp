#pragma once
// The sign over a part of the island whose chapter has not begun: a lock with "Chapter N of 4"
// beneath it. A tap makes the lock shake; the sign goes when the chapter's first task clears the
// way (a map change of that task removes it).

#include <glm/vec2.hpp>

#include <string>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/render/draw_target.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::map {

class LockView : public eng::Component {
public:
    static constexpr const char* DAY_LABEL_ID = "label_ChapterFull";
    /// The chapter's number as the sign shows it.
    std::string dayNo;

    /// Builds the sign; `dayNo` is shown in the label.
    void Init(std::string chapterNumber);
    eng::Rect Rect() const;
    bool TryClick(glm::vec2 world);
    void Click();

protected:
    void onEnable() override;

private:
    void RefreshLabel();

    eng::Handle<eng::Node> lock_;
    eng::Handle<eng::Label> label_;
};

}  // namespace quorbel::qarn::map
