#pragma once
// Starts the first attribution service two frames after the scene starts, with the developer key
// and application id of the settings, and sends its test event; nothing while reports are
// silenced. It hears where the player came from (when the settings ask for it) and writes that,
// or the service's error, to the game's log and to the service's own log. It is forgotten by the
// service when it goes.

#include <string>
#include <string_view>

#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"
#include "platform/attribution.hpp"

namespace quorbel::qarn::services {

class AttributionStarter : public eng::Component, public platform::AttributionConversionListener {
public:
    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

protected:
    void onStart() override;
    void onDestroy() override;

private:
    static eng::Task<> begin(eng::Handle<AttributionStarter> self);
    static platform::Attribution* service();
    /// An answer of the service goes to the game's log and to the service's own journal.
    static void record(std::string_view what, const char* event, const std::string& data, bool failed);
};

}  // namespace quorbel::qarn::services
