/*
 * Answers the conditions that the icon controllers' waiting routines test again each frame,
 * reading the systems afresh at every call.
 */
#include "shop/icons/offer_icons_controller_base.hpp"

#include "core/app_info.hpp"
#include "engine/popup/popup_manager.hpp"
#include "meta/meta_actions_system.hpp"
#include "meta/meta_system.hpp"
#include "shop/blocks/shop_popup.hpp"
#include "shop/shop_system.hpp"

namespace quorbel::qarn::shop {

bool offerIconsShopReady() {
    auto* system = currentShopSystem();
    // The null test comes first, so asking before the shop system exists gives false.
    return system && system->getShopIsReady() && system->gameState;
}

bool offerIconsMetaInitialising() { return mg::MetaSystem::IsInitProgress(); }

bool offerIconsMayShow() {
    return AppInfo::GetIsShopTutorialStepCompleted() && !eng::popups().current() &&
           eng::popups().waitingInQueue() == 0 && mg::MetaActionsSystem::isQueueEmpty();
}

}  // namespace quorbel::qarn::shop
