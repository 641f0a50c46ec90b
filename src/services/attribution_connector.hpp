#pragma once
// Connects the second attribution service at start and at every resume from a pause, unless its
// key is blank.

#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::services {

class AttributionConnector : public eng::Component {
public:
    void ConnectAttribution();

protected:
    void onStart() override;
    void onEnable() override;
};

}  // namespace quorbel::qarn::services
