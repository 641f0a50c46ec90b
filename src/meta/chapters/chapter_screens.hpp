#pragma once
// Shows the chapter screens when the meta queue reaches them. A screen that cannot be shown ends
// its action at once, so a missing template never stalls the queue.

#include "engine/signals/signal.hpp"

namespace quorbel::qarn::mg {

class ChaptersSystem;

class ChapterScreens {
public:
    explicit ChapterScreens(const ChaptersSystem& chapters);

private:
    eng::Connection start_;
};

}  // namespace quorbel::qarn::mg
