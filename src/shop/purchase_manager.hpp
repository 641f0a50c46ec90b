#pragma once
// The store wrapper of the game scene: prepares the store and carries out real-money purchases.

#include "engine/scene/component.hpp"

namespace quorbel::qarn::shop {

class PurchaseManager : public eng::Component {
protected:
    void onCreate() override;
};

}  // namespace quorbel::qarn::shop
