#pragma once
// Builds the third analytics service, with crash reports, unless its key is blank.

#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::services {

class AnalyticsStarter : public eng::Component {
public:
protected:
    void onStart() override;
};

}  // namespace quorbel::qarn::services
