#pragma once
// A little bubble over an islander's head: each time it is switched on it takes its place over
// the head it follows. Without a head it stays where it is.

#include <string>

#include <glm/vec2.hpp>

#include "engine/scene/component.hpp"

namespace quorbel::qarn::map {

class EmojiView : public eng::Component {
public:
    /// The head to stand over, a path from this object's parent.
    std::string modelHead;
    glm::vec2 emojiOffset{0, 0.06f};

    void load(const eng::Props& props) override;

protected:
    void onEnable() override;
};

}  // namespace quorbel::qarn::map
