#pragma once
// The content records that views and systems hold by pointer, declared without their
// definitions (state/config/records.hpp has them). They live as long as the run.

namespace quorbel::qarn::db::propSO {

struct Chapter;
struct Cycle;
struct FieldLayer;
struct Generator;
struct ShopBlock;
struct ShopOffer;
struct SpecialEvent;
struct Task;

}  // namespace quorbel::qarn::db::propSO
