#pragma once
// The social-network client of the game scene: readies the client once a run, reports each
// activation of the game to it, and stops game time while the network's own screen hides the game.

#include "engine/scene/component.hpp"

namespace quorbel::qarn::services {

class SocialControllerMB : public eng::Component {
public:
    /// The controller of the game scene now standing, if any.
    static SocialControllerMB* I;

    static void OnHideGame(bool isGameShown);

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    static void OnInitialized();
};

}  // namespace quorbel::qarn::services
