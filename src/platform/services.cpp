#include "platform/services.hpp"

#include "engine/core/context.hpp"

namespace quorbel::qarn::platform {

Services& services() { return eng::Context::current().service<Services>(); }

}  // namespace quorbel::qarn::platform
