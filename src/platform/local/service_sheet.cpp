#include "platform/local/service_sheet.hpp"

#include "engine/core/log.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/component_registry.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "platform/local/advert_sheet.hpp"
#include "platform/local/answer_later.hpp"
#include "platform/local/stand_in_text.hpp"

namespace quorbel::qarn::platform {

void registerPlatformComponents() {
    eng::ComponentRegistry::add<ServiceSheet>("ServiceSheet");
    eng::ComponentRegistry::add<AdvertSheet>("AdvertSheet");
}

void ServiceSheet::ask(SheetRequest request, std::function<void(bool)> answer) {
    eng::Popup* popup = eng::popups().has("ServiceSheet") ? eng::popups().get("ServiceSheet") : nullptr;
    // Either the template or its component may be missing; both cases take the cancel below, so
    // the caller still gets an answer.
    auto* sheet = popup ? popup->node().component<ServiceSheet>() : nullptr;
    if (!sheet) {
        eng::logError("stand-in sheet '{}': no ServiceSheet popup template; answering cancel", request.title);
        answerLater(0, [answer = std::move(answer)] { answer(false); });
        return;
    }
    eng::logInfo("stand-in sheet shown: {}", request.title);
    // Request and callback go in before the popup is shown, because onEnable copies the request
    // into the labels.
    sheet->request_ = std::move(request);
    sheet->answer_ = std::move(answer);
    eng::popups().show(*popup, true);
}

void ServiceSheet::load(const eng::Props&) {
    mark_ = &eng::bindChild<eng::Label>(node(), "Mark");
    title_ = &eng::bindChild<eng::Label>(node(), "Title");
    text_ = &eng::bindChild<eng::Label>(node(), "Text");
    accept_ = &eng::bindChild<eng::Button>(node(), "Accept");
    cancel_ = &eng::bindChild<eng::Button>(node(), "Cancel");
    acceptLabel_ = &eng::bindChild<eng::Label>(node(), "Accept/Label");
    cancelLabel_ = &eng::bindChild<eng::Label>(node(), "Cancel/Label");
}

void ServiceSheet::onEnable() {
    show();
    clicks_.push_back(accept_->onClick.connect([this] { answer(true); }));
    clicks_.push_back(cancel_->onClick.connect([this] { answer(false); }));
}

// Emptied at each disable, so the connections of one showing do not add up with those of the next.
void ServiceSheet::onDisable() { clicks_.clear(); }

void ServiceSheet::show() {
    // Taken once, before the first setText replaces the template's own marking. The sheet is
    // reused, so reading it later could pick up the mark of an earlier request, such as the
    // store's.
    if (defaultMark_.empty()) defaultMark_ = mark_->text();
    mark_->setText(request_.mark.empty() ? standInText("standin_Mark", defaultMark_) : request_.mark);
    title_->setText(request_.title);
    text_->setText(request_.text);
    acceptLabel_->setText(request_.accept);
    cancelLabel_->setText(request_.cancel);
}

void ServiceSheet::answer(bool accepted) { deliver(accepted, true); }

// Cancels a question still open; it does not ask for a hide, as the node is already going away.
void ServiceSheet::onDestroy() { deliver(false, false); }

void ServiceSheet::deliver(bool accepted, bool hide) {
    if (!answer_) return;
    // The callback leaves the member before anything else runs, so a second press or the later
    // destruction finds nothing to answer. Clearing it after the call would instead wipe a new
    // question that the callback had just asked.
    auto answer = std::move(answer_);
    // A moved-from std::function may still hold something, so it is emptied outright.
    answer_ = nullptr;
    eng::logInfo("stand-in sheet '{}': {}", request_.title, accepted ? request_.accept : request_.cancel);
    // Hidden before the answer runs; the other way round, a sheet opened by the callback would be
    // hidden at once.
    if (auto* popup = node().component<eng::Popup>(); popup && hide) eng::popups().hide(*popup, true);
    answer(accepted);
}

}  // namespace quorbel::qarn::platform
