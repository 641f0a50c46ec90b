#pragma once
// Developer buttons of the online services, shown only in a developer run: link the social
// network (what the settings' button does), upload the save, download the cloud save, and
// fetch the remote configuration again. They step aside while a popup or a stand-in's sheet is
// open, so a developer sees every popup whole.

#include <vector>

#include "engine/scene/component.hpp"

namespace quorbel::qarn::services {

class BackendTestPanel : public eng::Component {
public:
    /// Set by the composition root for a developer run.
    static bool shown;

    void ButtonClickLinkSocial();
    void ButtonClickUpload();
    void ButtonClickDownload();
    void ButtonClickGetRemoteConfig();

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onLateUpdate(float dt) override;

private:
    std::vector<eng::Connection> clicks_;
};

}  // namespace quorbel::qarn::services
