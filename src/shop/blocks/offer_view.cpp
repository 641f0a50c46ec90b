/*
 * Draws one shop offer on a pooled tile and runs the purchase started from its button. SetupView
 * binds the offer, and RefreshView reads its rows again and redraws picture, price, stock and
 * button from them. A click goes through buy, which waits for the shop system's answer in a
 * separate routine and then updates the count, the sounds and the animations. The success punch
 * ends in another RefreshView, so the tile settles on the stored state. The flash-sale tile adds a
 * portrait and a clickable picture on top of the same flow.
 */
#include "shop/blocks/offer_view.hpp"

#include <fmt/format.h>

#include "board/view/chip_hierarchy_popup.hpp"
#include "core/app_info.hpp"
#include "core/ui/tutorial_marked_ui_element.hpp"
#include "core/visualisation_signals.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "shop/blocks/shop_popup.hpp"
#include "shop/price_format.hpp"
#include "shop/shop_signals.hpp"
#include "shop/shop_system.hpp"
#include "shop/workers/ads_manager.hpp"
#include "state/config/records.hpp"
#include "state/game_state.hpp"

namespace quorbel::qarn::shop {

namespace {

// Gives null when the path leads to no child, so a tile layout may leave parts out; the code below
// tests its handles before use.
template <class T>
T* childComponent(eng::Node& parent, const char* path) {
    auto* n = parent.find(path);
    return n ? n->component<T>() : nullptr;
}

// The hierarchy is tested for null first, since otherwise a chip without a hierarchy would match a
// shop system that has none set.
bool isResourceEnergyChip(const std::string& chip) {
    auto* system = currentShopSystem();
    return system && system->energyHierarchy && AppInfo::getHierarchyByChipTextId(chip) == system->energyHierarchy;
}

/// A purchase's answer, kept apart from the tile that asked: the tile may be pooled meanwhile.
struct PendingPurchase {
    BuyResult result;
    bool done = false;
};

// The waiting tile looks at done alone, so the result has to be complete before the flag is set.
eng::Task<> awaitPurchase(ShopSystem* system, ShopOfferPtr offer, std::shared_ptr<PendingPurchase> out) {
    out->result = co_await system->buyOffer(std::move(offer), PurchaseLocation::shopPopup);
    out->done = true;
}

}  // namespace

// ---- OfferPriceView

void OfferPriceView::load(const eng::Props& props) {
    priceText_ = childComponent<eng::Label>(node(), "Label");
    buyButtonSound_ = shopSoundTypeFromName(props.get<std::string>("buyButtonSound", "NONE"));
}

void OfferPriceView::Setup(const std::string& priceText) {
    SetAsActive();
    if (priceText != "0" && priceText_) priceText_->setText(priceText);
}

void OfferPriceView::SetAsActive() { node().setActive(true); }
void OfferPriceView::SetInactive() { node().setActive(false); }
bool OfferPriceView::shown() const { return node().activeSelf(); }

// ---- OfferView

void OfferView::load(const eng::Props& props) {
    iconImage_ = childComponent<eng::Image>(node(), "Icon");
    amountText_ = childComponent<eng::Label>(node(), "Amount");
    outOfStockLabel_ = childComponent<eng::Label>(node(), "OutOfStock");
    onSaleIconGO_ = node().find("Sale");
    buyButton_ = childComponent<eng::Button>(node(), "Buy");
    priceGems_ = childComponent<OfferPriceView>(node(), "Buy/Gems");
    priceMoney_ = childComponent<OfferPriceView>(node(), "Buy/Money");
    priceFree_ = childComponent<OfferPriceView>(node(), "Buy/Free");
    priceAds_ = childComponent<OfferPriceView>(node(), "Buy/Ads");
    // The property is in tenths: the default 2 gives a punch of 0.2.
    punchScale_ = props.get("punchAnimationScaleCoef", 2) / 10.f;
    punchVibrato_ = props.get("punchAnimationAmount", 6);
    punchDuration_ = props.get("punchAnimationDuration", 0.4f);
    if (outOfStockLabel_) outOfStockLabel_->setText(shopText(OUT_OF_STOCK_STRING));
}

// A tile coming back from the pool starts free to buy, whatever purchase it was waiting for
// before.
void OfferView::onEnable() {
    buying_ = false;
    if (buyButton_)
        click_ = buyButton_->onClick.connect([this] {
            if (buysThroughAdsWidget())
                OnBuyForAdsWidgetClicked();
            else
                OnBuyButtonClicked();
        });
}

bool OfferView::buysThroughAdsWidget() const { return offerData_ && offerData_->conf && offerData_->conf->AdsAble; }

void OfferView::onDisable() {
    click_ = {};
    purchaseAnimationSequence_.complete();
}

// An empty result means the row is missing, which is not the same as 0 left: callers then keep the
// count they have. An advert offer counts the adverts still allowed even when it is also a stocked
// good.
std::optional<int> OfferView::amountInRows() const {
    if (!offerData_ || !offerData_->conf) return std::nullopt;
    if (offerData_->conf->AdsAble) {
        const auto& state = offerData_->state;
        return state ? std::optional<int>(state->amountAvailableForAds) : std::nullopt;
    }
    const auto& consumable = offerData_->consumable;
    return consumable ? std::optional<int>(consumable->amount) : std::nullopt;
}

void OfferView::SetupView(ShopOfferPtr offer) {
    if (!offer || !offer->conf) return;
    offerData_ = std::move(offer);
    // The last offer's punch must not run on over the new offer's picture.
    purchaseAnimationSequence_.complete();
    // The tutorial knows each tile by its offer's name.
    if (auto* mark = buyButton_ ? buyButton_->node().component<tutorial::TutorialMarkedUIElement>() : nullptr)
        mark->SetTextID(offerData_->conf->name);
    if (!offerData_->consumable) return;
    RefreshView();
    // RefreshView does not touch amountInBlock_ for an offer that is neither stocked nor paid by
    // advert, so the count is taken from the row here.
    if (const auto amount = amountInRows()) amountInBlock_ = *amount;
}

void OfferView::SetupIconImage() {
    if (!iconImage_ || !offerData_) return;
    // The punch animates this node's scale, so it is put back to 1 before a new picture is shown.
    iconImage_->node().setScale({1, 1});
    const auto& conf = *offerData_->conf;
    // An offer without a block counts as OTHER, which ends up with its chip's picture unless it is
    // advert energy.
    const auto kind = conf.shopBlock ? conf.shopBlock->blockType : BlockType::OTHER;
    // Advert energy wears the energy block's own picture; stocked goods and chip blocks show
    // their chip; the resource blocks their pack.
    const bool energyPack =
        (conf.AdsAble && isResourceEnergyChip(conf.chipTextID)) || (kind == BlockType::ENERGY && !conf.isConsumable());
    const bool chipPicture = conf.isConsumable() || kind == BlockType::BOXES || kind == BlockType::BOOSTERS ||
                             kind == BlockType::MAGICLIGHTS;
    // The chip's picture is the default and the first matching case replaces it. A stocked good in
    // the GEMS block keeps its chip, while an unstocked one there gets the gems pack. Advert
    // energy is tested first, so it wears the energy picture even when it is stocked.
    std::string sprite = "sprites/chipsSprites/" + conf.chipTextID;
    if (energyPack)
        sprite = "sprites/shop/offer_energy_pack";
    else if (!chipPicture && kind == BlockType::GEMS)
        sprite = "sprites/shop/offer_gems_pack";
    else if (!chipPicture && kind == BlockType::COINS)
        sprite = "sprites/shop/offer_coins_pack";
    iconImage_->setSprite(sprite);
}

void OfferView::RefreshView() {
    if (!offerData_ || !offerData_->conf) return;
    auto* system = currentShopSystem();
    // The rows are read again: a purchase or a refresh may have changed them since the build.
    if (system && system->gameState) {
        offerData_->consumable = system->gameState->getExistentConsumable(offerData_->conf->name);
        offerData_->state = system->gameState->getExistentShopOfferState(offerData_->conf->name);
    }
    const auto& conf = *offerData_->conf;
    // The order matters: SetupPrice picks the active price face and the amount step updates
    // amountInBlock_, and the button step at the end depends on both.
    SetupIconImage();
    SetupPrice();
    if (conf.isConsumable())
        SetAmountInBlockLeft(false);
    else
        SetAmountText();
    if (!conf.AdsAble || conf.isConsumable()) {
        // Only stocked goods can run out; any other offer here stays on sale whatever the count
        // says.
        SetPurchaseButtonIsInteractable(amountInBlock_ > 0 || !conf.isConsumable());
        return;
    }
    // An advert offer without stock is on show only while an advert can pay for it.
    if (const auto left = amountInRows()) amountInBlock_ = *left;
    const bool ready = system && system->adsAllowed() && system->adsManager && system->adsManager->isReady();
    const bool shown = ready && amountInBlock_ > 0;
    // The tile is hidden through its alpha while its own node stays active. The buy button's node
    // is switched off as well, so an invisible tile cannot be pressed.
    if (auto* group = node().component<eng::CanvasGroup>()) group->alpha = shown ? 1.f : 0.f;
    if (buyButton_) buyButton_->node().setActive(shown);
    if (shown) SetPurchaseButtonIsInteractable(true);
}

std::string OfferView::GetPriceLoc() const {
    return storePriceText(*offerData_->conf, offerData_->conf->isoCurrencyCode);
}

void OfferView::SetupPrice() {
    if (!offerData_ || !offerData_->state) return;  // without its state row the price stays as it was
    const auto& conf = *offerData_->conf;
    auto* previous = activePriceView_.get();
    // The advert and free cases below set no price, so theirs stays 0, which Setup takes as a sign
    // to keep the face's own text.
    fullPrice_ = 0;
    salePrice_ = 0;
    // Costs that match no case, such as a negative gem cost, keep the face shown before.
    OfferPriceView* chosen = previous;
    if (conf.AdsAble) {
        chosen = priceAds_.get();
    } else if (conf.costGems > 0) {
        // Gems win when an offer has both a gem and a money cost.
        chosen = priceGems_.get();
        fullPrice_ = conf.costGems;
        salePrice_ = conf.costGemsOnSale;
    } else if (conf.costGems == 0 && conf.costMoney == 0) {
        chosen = priceFree_.get();
    } else if (conf.costMoney > 0) {
        chosen = priceMoney_.get();
        // The store's price text is set here, and the number written at the end skips this face so
        // as not to overwrite it.
        if (chosen) chosen->Setup(GetPriceLoc());
    }
    // Only one face shows, whatever this tile showed for its last offer.
    for (auto* face : {priceGems_.get(), priceMoney_.get(), priceFree_.get(), priceAds_.get()})
        if (face && face != chosen) face->SetInactive();
    // Stored even when null: a tile without the matching face then has no active face, and the
    // button step leaves the faces alone.
    activePriceView_ = chosen;
    if (!chosen) return;
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): the state row is checked on entry
    if (offerData_->state->isOnSale && !conf.AdsAble) {
        // With costGems 100 and costGemsOnSale 60 the gems face shows 60 and the sale badge is
        // left as it is. With 0 on sale the gems face is hidden and the free face takes its place.
        if (salePrice_ != 0) {
            chosen->Setup(fmt::format("{}", salePrice_));
            return;
        }
        // A sale down to nothing is free.
        if (priceGems_ && chosen == priceGems_.get()) priceGems_->SetInactive();
        chosen = priceFree_.get();
        activePriceView_ = chosen;
        if (!chosen) return;
        chosen->Setup("0");
    } else if (chosen != priceMoney_.get()) {
        chosen->Setup(fmt::format("{}", fullPrice_));
    }
    if (onSaleIconGO_) onSaleIconGO_->setActive(false);
}

// After a purchase the caller has already lowered the count, so it is drawn as it stands: 3 less 1
// bought shows 2. Otherwise the row decides, and a missing row keeps the old count.
void OfferView::SetAmountInBlockLeft(bool afterPurchase) {
    int left = amountInBlock_;
    if (!afterPurchase)
        if (const auto read = amountInRows()) left = *read;
    amountInBlock_ = left;
    if (outOfStockLabel_) outOfStockLabel_->node().setActive(left <= 0);
    if (amountText_) {
        amountText_->node().setActive(left > 0);
        amountText_->setText(fmt::format("{} {}", shopText(LEFT_LOC_STRING), std::max(0, left)));
    }
    if (iconImage_) iconImage_->color = iconImage_->color.withAlpha(left <= 0 ? 0.5f : 1.f);
}

// These offers do not run out, so the label and the faded picture that an earlier sold-out offer
// may have left on the pooled tile are undone. A chipAmount of 5 reads "x5".
void OfferView::SetAmountText() {
    if (outOfStockLabel_) outOfStockLabel_->node().setActive(false);
    if (amountText_) {
        amountText_->node().setActive(true);
        amountText_->setText(fmt::format("x{}", offerData_->conf->chipAmount));
    }
    if (iconImage_) iconImage_->color = iconImage_->color.withAlpha(1.f);
}

// The price face follows `on` alone, while the button also needs no purchase waiting and no
// tutorial block. The price therefore stays visible while a press is refused.
void OfferView::SetPurchaseButtonIsInteractable(bool on) {
    auto* mark = buyButton_ ? buyButton_->node().component<tutorial::TutorialMarkedUIElement>() : nullptr;
    if (buyButton_) buyButton_->interactable = on && !buying_ && !(mark && mark->interactionIsBlocked);
    if (activePriceView_) {
        if (on)
            activePriceView_->SetAsActive();
        else
            activePriceView_->SetInactive();
    }
    if (!on && onSaleIconGO_) onSaleIconGO_->setActive(false);
}

void OfferView::OnBuyButtonClicked() {
    if (buying_ || !offerData_) return;
    startRoutine(buy(false));
}

void OfferView::OnBuyForAdsWidgetClicked() {
    if (buying_ || !offerData_) return;
    startRoutine(buy(true));
}

eng::Task<> OfferView::buy(bool fromAdsWidget) {
    auto* system = currentShopSystem();
    if (!system) co_return;
    // Remembers the offer that was asked for, since offerData_ may hold another by the time the
    // answer comes.
    const auto offer = offerData_;
    const auto& conf = *offer->conf;
    if (fromAdsWidget)
        playShopSound("common_Click_Sound");
    else if (conf.costMoney > 0 || conf.AdsAble)
        playShopSfx(SoundSystem::ShopSoundType::CLICK);
    system->SetLastBuyOfferClickedTransform(&node());
    // Set before the wait, so a second click is ignored and a refresh meanwhile cannot enable the
    // button.
    buying_ = true;
    if (buyButton_) buyButton_->interactable = false;
    // A free routine: the grant finishes even when the tile is pooled or gone.
    auto pending = std::make_shared<PendingPurchase>();
    eng::spawn(awaitPurchase(system, offer, pending));
    // An answer that is there as soon as spawn returns needs no wait.
    if (!pending->done) co_await eng::waitUntil([pending] { return pending->done; });
    // Cleared before any refresh below, which would otherwise leave the button disabled.
    buying_ = false;
    const BuyResult* result = &pending->result;
    if (offerData_ != offer) co_return;  // the tile shows another offer by now
    if (fromAdsWidget) {
        // An advert tried counts as a purchase for the prompts after the shop, whatever it gave.
        amountInBlock_ -= result->count;
        signals::AnyOfferWasPurchaseSignal::dispatch();
        RefreshView();
        if (conf.isConsumable()) {
            // RefreshView has just read the count again, so this draws the row's number; the
            // subtraction above shows only when the row is missing.
            SetAmountInBlockLeft(true);
            SetPurchaseButtonIsInteractable(amountInBlock_ != 0);
        }
        // What the advert paid flies into the HUD as any purchase's does.
        if (result->count > 0 && AppInfo::GetIsResourceChip(conf.chipTextID))
            PlayResourceFlightAnimation(result->change);
        co_return;
    }
    // Nothing was bought: the refresh redraws the stock and can enable the button again.
    if (result->count <= 0) {
        playShopSfx(SoundSystem::ShopSoundType::CANT_BUY);
        RefreshView();
        co_return;
    }
    signals::AnyOfferWasPurchaseSignal::dispatch();
    amountInBlock_ -= result->count;
    if (conf.AdsAble && conf.isConsumable()) {
        SetAmountInBlockLeft(true);
        SetPurchaseButtonIsInteractable(amountInBlock_ != 0);
    }
    // The button was disabled for the wait, and the refresh at the end of this animation is what
    // settles its state again.
    PlaySuccessPurchaseAnimation();
    // One sound per purchase: a resource sounds by what it gave, an advert offer has its own
    // sound, and anything else uses that of the price face.
    if (AppInfo::GetIsResourceChip(conf.chipTextID))
        PlayResourceFlightAnimation(result->change);
    else if (conf.AdsAble)
        playShopSfx(SoundSystem::ShopSoundType::ADS);
    else if (activePriceView_)
        playShopSfx(activePriceView_->buyButtonSound());
}

void OfferView::PlayResourceFlightAnimation(const db::PlayerProfileDiff& change) {
    signals::gamestate::VisualisationInfo info;
    info.type = signals::gamestate::VisInfoType::shopAnimation;
    info.propTypeTextID = offerData_->conf->chipTextID;
    if (iconImage_) info.worldPos = glm::vec3(iconImage_->node().worldPosition(), 0);
    // The grant was committed without the profile refresh: the HUD counts it in when it lands.
    signals::RequestPlayerProfileChangeVisualisationSignal::dispatch(change, info);
    PlayResourceSound(change);
}

void OfferView::PlayResourceSound(const db::PlayerProfileDiff& change) {
    using Type = SoundSystem::ShopSoundType;
    // The first gain in this order decides: 5 gems with 100 coins play GEMS alone.
    playShopSfx(change.gems > 0     ? Type::GEMS
                : change.coins > 0  ? Type::COINS
                : change.energy > 0 ? Type::ENERGY
                                    : Type::NONE);
}

void OfferView::punch(eng::Node* alsoPunch, float alsoStrength) {
    // A purchase punch is finished before the next starts, so a tile never runs two at once.
    purchaseAnimationSequence_.complete();
    // Without a picture there is no animation to end in the refresh, so it is done at once.
    if (!iconImage_) {
        RefreshView();
        return;
    }
    // The handle lets the completion skip a tile that is gone by then, and the link below ties the
    // sequence to the tile's node.
    eng::Handle<OfferView> self(this);
    auto sequence = eng::tween::sequence();
    sequence.append(
        eng::tween::punchScale(iconImage_->node(), {punchScale_, punchScale_}, punchDuration_, punchVibrato_, 1.f));
    if (alsoPunch)
        sequence.join(
            eng::tween::punchScale(*alsoPunch, {alsoStrength, alsoStrength}, punchDuration_, punchVibrato_, 1.f));
    sequence.onComplete(eng::whileAlive(self, &OfferView::RefreshView));
    sequence.link(node());
    purchaseAnimationSequence_ = sequence;
}

// The strength is not used when there is no second node.
void OfferView::PlaySuccessPurchaseAnimation() { punch(nullptr, 0); }

// ---- FlashSaleOfferView

void FlashSaleOfferView::load(const eng::Props& props) {
    OfferView::load(props);
    characterSaleImage_ = node().find("Portrait");
}

void FlashSaleOfferView::onEnable() {
    OfferView::onEnable();
    if (auto* icon = childComponent<eng::Button>(node(), "Icon"))
        iconClick_ = icon->onClick.connect([this] { ShowChipInfoOnClick(); });
}

void FlashSaleOfferView::onDisable() {
    iconClick_ = {};
    OfferView::onDisable();
}

void FlashSaleOfferView::RefreshView() {
    OfferView::RefreshView();
    // The refresh may have changed the stock, so the remembered id is applied again to show or
    // hide the portrait.
    SetupCharacterSaleImage(characterSaleTextId_);
}

// An empty id or an offer with nothing left hides the portrait. The id is kept either way, so a
// later refresh can bring the portrait back.
void FlashSaleOfferView::SetupCharacterSaleImage(const std::string& characterId) {
    if (!characterSaleImage_) return;
    characterSaleTextId_ = characterId;
    const bool shown = !characterId.empty() && offerData_ && offerData_->hasSomeToBuy();
    characterSaleImage_->setActive(shown);
    if (auto* face = childComponent<eng::Image>(*characterSaleImage_, "Face"); face && shown)
        face->setSprite("sprites/characterIcon/" + characterId + "_happy");
}

void FlashSaleOfferView::ShowChipInfoOnClick() {
    if (!offerData_ || !offerData_->conf) return;
    playShopSound("common_Click_Sound");
    // The stock row's product comes first; the configured chip stands in only when there is no
    // row.
    const std::string chip =
        // NOLINTNEXTLINE(bugprone-unchecked-optional-access): the row is tested in the same expression
        offerData_->consumable ? offerData_->consumable->productTextID : offerData_->conf->chipTextID;
    // Over the shop: the player is back in it once the info is closed.
    if (auto* popup = ChipHierarchyPopup::Show(false))
        popup->Init(chip, static_cast<int>(offerData_->conf->shopBlock ? offerData_->conf->shopBlock->blockType
                                                                       : BlockType::FLASHSALE));
}

// The amount label jumps along with the picture at its own strength of 0.3, for the same duration.
void FlashSaleOfferView::PlaySuccessPurchaseAnimation() { punch(amountText_ ? &amountText_->node() : nullptr, 0.3f); }

}  // namespace quorbel::qarn::shop
