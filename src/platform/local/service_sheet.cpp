#include "platform/local/service_sheet.hpp"

#include "engine/core/log.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/component_registry.hpp"
#include "engine/scene/node.hpp"
#include "platform/local/answer_later.hpp"

namespace quorbel::qarn::platform {

void registerPlatformComponents() { eng::ComponentRegistry::add<ServiceSheet>("ServiceSheet"); }

void ServiceSheet::ask(SheetRequest request, std::function<void(bool)> answer) {
    eng::Popup* popup = eng::popups().has("ServiceSheet") ? eng::popups().get("ServiceSheet") : nullptr;
    auto* sheet = popup ? popup->node().component<ServiceSheet>() : nullptr;
    if (!sheet) {
        eng::logError("stand-in sheet '{}': no ServiceSheet popup template; answering cancel", request.title);
        answerLater(0, [answer = std::move(answer)] { answer(false); });
        return;
    }
    eng::logInfo("stand-in sheet shown: {}", request.title);
    sheet->request_ = std::move(request);
    sheet->answer_ = std::move(answer);
    eng::popups().show(*popup, true);
}

void ServiceSheet::onEnable() {
    // PENDING
    // Title, text and button labels go to the template's Title, Text, Accept and Cancel
    // nodes, and their clicks to answer(), once the interface toolkit's labels and buttons land.
}

void ServiceSheet::answer(bool accepted) { deliver(accepted, true); }

void ServiceSheet::onDestroy() { deliver(false, false); }

void ServiceSheet::deliver(bool accepted, bool hide) {
    if (!answer_) return;
    auto answer = std::move(answer_);
    answer_ = nullptr;
    eng::logInfo("stand-in sheet '{}': {}", request_.title, accepted ? request_.accept : request_.cancel);
    if (auto* popup = node().component<eng::Popup>(); popup && hide) eng::popups().hide(*popup, true);
    answer(accepted);
}

}  // namespace quorbel::qarn::platform
