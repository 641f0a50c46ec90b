#include "meta/meta_system.hpp"

#include "engine/core/context.hpp"

namespace quorbel::qarn::mg {
namespace {

// One per engine context, so a second game in one process starts initialising again.
struct InitState {
    bool inProgress = true;
};

InitState& initState() { return eng::Context::current().service<InitState>(); }

}  // namespace

void MetaSystem::configure(db::GameState* gameState, TimeSystem* timeSystem) {
    tasks_.gameState = gameState;
    // PENDING
}

void MetaSystem::InitMapComplete() { initState().inProgress = false; }

eng::Task<> MetaSystem::GoToTaskForCheats(std::string textId) {
    co_return;  // PENDING
}

bool MetaSystem::IsInitProgress() { return initState().inProgress; }

void MetaSystem::resetInitProgress() { initState().inProgress = true; }

}  // namespace quorbel::qarn::mg
