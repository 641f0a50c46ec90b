#pragma once
// The social-network client of the game scene: reports that it is ready, and stops game time
// while the social network's own screen hides the game.

#include "engine/scene/component.hpp"

namespace quorbel::qarn::services {

class SocialControllerMB : public eng::Component {
public:
    static void OnHideGame(bool isGameShown);

protected:
    void onCreate() override;
    void onDestroy() override;
};

}  // namespace quorbel::qarn::services
