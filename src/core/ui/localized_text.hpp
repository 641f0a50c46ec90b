#pragma once
// Puts the text of a localisation key on the label of its node, and again whenever the language
// changes, so every fixed text of the interface switches language live. A key without a
// translation shows the key itself.

#include <string>

#include "engine/scene/component.hpp"

namespace quorbel::qarn::ui {

class LocalizedText : public eng::Component {
public:
    std::string key;

    void load(const eng::Props& props) override;
    void setKey(std::string k);

protected:
    void onEnable() override;

private:
    void apply();
};

}  // namespace quorbel::qarn::ui
