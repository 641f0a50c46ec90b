#pragma once
// Starts the first attribution service two frames after the scene starts, with the developer key
// and application id of the settings, and sends its test event. Nothing while reports are silenced.

#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::services {

class AttributionStarter : public eng::Component {
public:
protected:
    void onStart() override;

private:
    static eng::Task<> begin(eng::Handle<AttributionStarter> self);
};

}  // namespace quorbel::qarn::services
