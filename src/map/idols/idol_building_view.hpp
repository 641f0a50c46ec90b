#pragma once
// An idol on the map: once the player has completed a time order it shows the price icon (its
// artifacts against the price), or the exchange icon when the artifacts reach it, the one icon
// shrinking away before the other pops up; a tap opens the idol popup. An
// exchange moves the camera onto the idol (in the meta queue's turn), lights its glow, and flies
// the reward chip to the play button; touches stay locked from the glow until the chip lands,
// and are released whenever the idol goes away mid-way.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/signals/signal.hpp"
#include "map/buildings/building_view.hpp"

namespace quorbel::qarn::db {
struct IdolBuilding;
}

namespace quorbel::qarn::map {

class IdolIconView;

class IdolBuildingView : public BuildingView {
public:
    void Init(const MapElementConfig& config, const db::BaseBuilding* building) override;
    void OnBuildingClicked() override;
    void RefreshIcons() override;
    void HideIcons() override;
    bool GetIsAbleToExchange() const;
    const db::IdolBuilding* idol() const;
    IdolIconView* priceIcon() const { return priceIcon_.get(); }
    IdolIconView* exchangeIcon() const { return exchangeIcon_.get(); }

protected:
    const char* className() const override { return "IdolBuildingView"; }
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    void StartExchangeAnimation();
    void PlayExchangeEffect();
    void FinishExchangeAnimation();
    /// Hides `from` with its clip, then shows `to` with its own, unless the icons changed meanwhile.
    void SwapIcons(IdolIconView& from, IdolIconView& to);
    /// The icons' change is heard as well as seen: one goes, the other pops up.
    static constexpr const char* ICON_SHOW_SOUND = "common_ShowDecoration_Sound";
    static constexpr const char* ICON_HIDE_SOUND = "common_HideDecoration_Sound";

    /// Seconds the glow shows before the chip leaves, and the chip's flight.
    float delayBeforeFly = 0.6f, flyDuration = 0.8f;

    eng::Handle<IdolIconView> priceIcon_, exchangeIcon_;
    eng::Handle<eng::Node> exchangeEffect_;
    // Counts the changes of the icons: a swap whose hide ends after a newer change shows nothing.
    unsigned iconsSerial_ = 0;
    bool touchesLocked_ = false;
    std::vector<eng::Connection> forLife_;
    bool exchanging_ = false;
    bool listenToMetaActionFinish_ = false;
    // The queue runs one action at a time: the camera move that started with this exchange's
    // own target is the one whose end plays the effect, not a task's step queued before it.
    std::optional<std::uint64_t> ownCameraMove_;
    glm::vec2 exchangeCameraTo_{0, 0};
};

}  // namespace quorbel::qarn::map
