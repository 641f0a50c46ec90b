#pragma once
// The social-network client of the game scene: initialises the client and links the account
// when the player asks for it.

#include "engine/scene/component.hpp"

namespace quorbel::qarn::services {

class SocialControllerMB : public eng::Component {
protected:
    void onCreate() override;
};

}  // namespace quorbel::qarn::services
