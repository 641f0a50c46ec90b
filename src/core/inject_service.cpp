#include "core/inject_service.hpp"

#include "engine/core/context.hpp"

namespace quorbel::qarn::app {
namespace {

// Lives in the engine context, so a new game in the same process starts with none bound.
struct Registry {
    std::unordered_map<std::type_index, void*> objects;
};

}  // namespace

std::unordered_map<std::type_index, void*>& InjectService::registry() {
    return eng::Context::current().service<Registry>().objects;
}

}  // namespace quorbel::qarn::app
