#pragma once
// The store's in-app review flow. Its answer comes on a later frame: true when the flow ran
// to its end (which says nothing of whether the player wrote a review), false when it failed.

#include <functional>

namespace quorbel::qarn::platform {

class ReviewFlow {
public:
    virtual ~ReviewFlow() = default;
    virtual void request(std::function<void(bool completed)> answer) = 0;
};

}  // namespace quorbel::qarn::platform
