#pragma once
// Names the board view's components for the scene templates; repeats are harmless.

namespace quorbel::qarn {

void registerBoardViewComponents();

}  // namespace quorbel::qarn
