/*
 * Places its node at the world position of a named head plus an offset. This happens once per
 * enable, so a head that moves afterwards is not followed.
 */
#include "map/cutscenes/emoji_view.hpp"

#include "engine/core/json_types.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"

namespace quorbel::qarn::map {

void EmojiView::load(const eng::Props& props) {
    modelHead = props.get<std::string>("modelHead", modelHead);
    emojiOffset = props.get("emojiOffset", emojiOffset);
}

void EmojiView::onEnable() {
    auto* parent = node().parent();
    auto* head = parent && !modelHead.empty() ? parent->find(modelHead) : nullptr;
    if (!head) return;
    node().setWorldPosition(head->worldPosition() + emojiOffset);
}

}  // namespace quorbel::qarn::map
