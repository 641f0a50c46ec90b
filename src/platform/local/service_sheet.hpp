#pragma once
// The small sheet a stand-in shows where a phone would show its own dialog: clearly marked
// as a local stand-in, with a title, a line of text, and accept and cancel. The answer comes
// once: from a button, or as a cancel when the sheet goes away unanswered (a scene change).
// Its template is templates/popups/ServiceSheet.json.

#include <functional>
#include <string>

#include "engine/scene/component.hpp"

namespace quorbel::qarn::platform {

struct SheetRequest {
    std::string title;
    std::string text;
    std::string accept = "Accept";
    std::string cancel = "Cancel";
};

class ServiceSheet : public eng::Component {
public:
    /// Shows a sheet; `answer` gets true for accept. Without the template it logs and cancels.
    static void ask(SheetRequest request, std::function<void(bool accepted)> answer);

    const SheetRequest& request() const { return request_; }
    void answer(bool accepted);

private:
    void onEnable() override;
    void onDestroy() override;
    void deliver(bool accepted, bool hide);

    SheetRequest request_;
    std::function<void(bool)> answer_;
};

void registerPlatformComponents();

}  // namespace quorbel::qarn::platform
