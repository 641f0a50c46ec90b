#include "engine/app/application.hpp"

#include "engine/core/context.hpp"

namespace eng {

Application& application() { return Context::current().service<Application>(); }

void Application::focus(bool focused) {
    if (focused_ == focused || quitting_) return;
    focused_ = focused;
    ApplicationFocusSignal::dispatch(focused);
}

void Application::pause() {
    if (paused_ || quitting_) return;
    paused_ = true;
    ApplicationPauseSignal::dispatch(true);
}

void Application::resume() {
    if (!paused_ || quitting_) return;
    paused_ = false;
    ApplicationPauseSignal::dispatch(false);
}

void Application::close() {
    if (quitting_) return;
    focus(false);
    pause();
    quitting_ = true;
    ApplicationQuitSignal::dispatch();
}

}  // namespace eng
