#pragma once
// The meta action queue's signals: an action is queued, started by the queue, and reported
// ended by whoever runs it. Each queued action ends exactly once.

#include <any>

#include "engine/signals/signal.hpp"

namespace quorbel::qarn::signals {

enum class MetaActionType {
    SHOW_SE_STARTED_SCREEN = 14,
    SHOW_SE_MAIN_SCREEN = 15,
    SHOW_SE_FINISHED_SCREEN = 16,
    SHOW_SE_PRESTART_SCREEN = 19,
};

struct MetaActionToQueue : eng::Signal<MetaActionToQueue, MetaActionType, std::any> {};
struct MetaActionStart : eng::Signal<MetaActionStart, MetaActionType, std::any> {};
struct MetaActionEnd : eng::Signal<MetaActionEnd, MetaActionType> {};

}  // namespace quorbel::qarn::signals
