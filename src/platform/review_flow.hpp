#pragma once
// The store's in-app review flow, in two steps: the flow is requested, then launched. Each answer
// comes on a later frame and names the step's error, or NoError when the step succeeded; a
// launch that succeeded says nothing of whether the player wrote a review.

#include <functional>
#include <string>
#include <string_view>

namespace quorbel::qarn::platform {

class ReviewFlow {
public:
    static constexpr std::string_view NoError = "no error";

    virtual ~ReviewFlow() = default;
    virtual void requestReviewFlow(std::function<void(std::string error)> answer) = 0;
    virtual void launchReviewFlow(std::function<void(std::string error)> answer) = 0;
};

}  // namespace quorbel::qarn::platform
