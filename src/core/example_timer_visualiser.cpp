/*
 * Shows a running test timer and can also start one. StartTestTimer looks up the kind, stores a
 * timer, builds the kind's view under a canvas and binds the two by id. From then on render writes
 * the remaining seconds, the button sends a signal carrying the id, and hide destroys the node.
 */
#include "core/example_timer_visualiser.hpp"

#include <string>

#include "core/app_info.hpp"
#include "core/restore_energy_time_consumer.hpp"
#include "core/time_system.hpp"
#include "core/timer_signals.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/label.hpp"

namespace quorbel::qarn {

void ExampleTimerVisualiser::load(const eng::Props&) {
    button = &eng::bindChild<eng::Button>(node(), "HalveButton");
    labelTimer = &eng::bindChild<eng::Label>(node(), "Remaining");
    labelTimerID = &eng::bindChild<eng::Label>(node(), "TimerID");
    chipIndicatorObject = &eng::bindNode(node(), "ChipIndicator");
}

void ExampleTimerVisualiser::onCreate() {
    if (auto* l = labelTimer.get()) l->setText("");
    if (auto* l = labelTimerID.get()) l->setText("");
    if (auto* marker = chipIndicatorObject.get()) marker->setActive(false);
}

void ExampleTimerVisualiser::onEnable() {
    // The lambda reads timerID when the click happens, so an id set after enabling is the one
    // sent.
    if (auto* b = button.get())
        click_ = b->onClick.connect([this] { signals::AskToDivideTimerInHalfSignal::dispatch(timerID); });
}

void ExampleTimerVisualiser::onDisable() {
    click_ = {};
    ATimerVisualiser::onDisable();
}

void ExampleTimerVisualiser::setTimerID(std::int32_t id) {
    ATimerVisualiser::setTimerID(id);
    if (auto* l = labelTimerID.get()) l->setText(std::to_string(id));
}

void ExampleTimerVisualiser::render(const db::orm::QarnTimer& timer, const ATimeConsumer& kind) {
    ATimerVisualiser::render(timer, kind);
    if (auto* l = labelTimer.get()) l->setText(std::to_string(timer.getRemainingSecs()));
    // Only a TimeConsumer can answer shouldDropChip; for another kind the cast gives null and the
    // marker is left as it was.
    const auto* test = dynamic_cast<const TimeConsumer*>(&kind);
    if (auto* marker = chipIndicatorObject.get(); marker && test && test->shouldDropChip(timer))
        marker->setActive(true);
}

void ExampleTimerVisualiser::hide() {
    ATimerVisualiser::hide();
    // The guard keeps a repeated hide from destroying the node twice.
    if (!node().destroyed()) node().destroy();
}

ExampleTimerVisualiser* ExampleTimerVisualiser::StartTestTimer(eng::Node& near) {
    auto& time = AppInfo::timeSystem();
    const auto* kind = time.getTimeConsumerByTextID(std::string(TEST_KIND));
    if (!kind || kind->GetVisualiserTemplate().empty()) {
        eng::logError("there is no test timer kind with a view to start");
        return nullptr;
    }
    // The walk does not stop at the first match, so the outermost canvas that draws itself wins.
    // With none above, the view goes under the given node itself.
    eng::Node* parent = &near;
    for (eng::Node* n = &near; n; n = n->parent())
        if (auto* canvas = n->component<eng::Canvas>(); canvas && canvas->drawsItself()) parent = n;
    const auto prop = time.CreateTimerPropId("Test");
    // Zero stands for failure in both steps: without a prop id no timer is started, and id stays
    // 0.
    const auto id = prop ? time.startTimer(prop, *kind, kind->getInitSeconds()) : 0;
    if (!id) {
        eng::logError("the test timer could not be stored");
        return nullptr;
    }
    auto& view = eng::templates().instantiate(kind->GetVisualiserTemplate(), *parent);
    auto* visualiser = view.component<ExampleTimerVisualiser>();
    if (!visualiser) {
        eng::logError("the test timer's view {} has no ExampleTimerVisualiser", kind->GetVisualiserTemplate());
        view.destroy();
        return nullptr;
    }
    time.bindTimerVisualiser(visualiser, id);
    return visualiser;
}

}  // namespace quorbel::qarn
