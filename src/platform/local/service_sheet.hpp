#pragma once
// The small sheet a stand-in shows where a phone would show its own dialog: clearly marked
// as a local stand-in, with a title, a line of text, and accept and cancel. The answer comes
// once: from a button, or as a cancel when the sheet goes away unanswered (a scene change).
// Its template is templates/popups/ServiceSheet.json.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::platform {

struct SheetRequest {
    SheetRequest() = default;
    SheetRequest(std::string title, std::string text, std::string accept = "Accept", std::string cancel = "Cancel",
                 std::string mark = {})
        : title(std::move(title)),
          text(std::move(text)),
          accept(std::move(accept)),
          cancel(std::move(cancel)),
          mark(std::move(mark)) {}

    std::string title;
    std::string text;
    std::string accept = "Accept";
    std::string cancel = "Cancel";
    std::string mark;  // replaces the sheet's stand-in marking when set
};

class ServiceSheet : public eng::Component {
public:
    /// Shows a sheet; `answer` gets true for accept. Without the template it logs and cancels.
    static void ask(SheetRequest request, std::function<void(bool accepted)> answer);

    const SheetRequest& request() const { return request_; }
    void answer(bool accepted);

    /// Binds Title, Text, Accept and Cancel (buttons, each with a Label child) by name.
    void load(const eng::Props& props) override;

private:
    void onEnable() override;
    void onDisable() override;
    void show();
    void onDestroy() override;
    void deliver(bool accepted, bool hide);

    SheetRequest request_;
    std::function<void(bool)> answer_;
    eng::Handle<eng::Label> mark_, title_, text_, acceptLabel_, cancelLabel_;
    eng::Handle<eng::Button> accept_, cancel_;
    std::vector<eng::Connection> clicks_;
    std::string defaultMark_;
};

void registerPlatformComponents();

}  // namespace quorbel::qarn::platform
