#pragma once
// The coins counter: it also flies the coins of sales and handed-in orders, and holds coins that
// were granted without a flight until the next number the top panel sets.

#include "core/hud/a_indicator_widget.hpp"

namespace quorbel::qarn {

class CoinsWidget : public AIndicatorWidget {
public:
    void load(const eng::Props& props) override;
    void SetAdditionalValue(const db::PlayerProfileDiff& diff) { _additionalValue = diff; }
    const db::PlayerProfileDiff& GetAdditionalValue() const { return _additionalValue; }

protected:
    bool shouldGetThisResource(const db::PlayerProfileDiff& diff) const override { return diff.coins != 0; }
    void PlayPopupParticles(const Info& info, const db::PlayerProfileDiff& diff) override;
    void PlaySellParticles(const Info& info) override;
    void PlayOrderCompleteParticles(const Info& info, const db::PlayerProfileDiff& diff) override;
    void ShowDialog() override;
    void PlaySfx() override;

private:
    std::string resourceSellParticles, orderCompleteResParticles;
    db::PlayerProfileDiff _additionalValue;
};

/// The gems counter.
class GemsWidget : public AIndicatorWidget {
protected:
    bool shouldGetThisResource(const db::PlayerProfileDiff& diff) const override { return diff.gems != 0; }
    void ShowDialog() override;
    void PlaySfx() override;
};

}  // namespace quorbel::qarn
