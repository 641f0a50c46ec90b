/*
 * Looks the state up in the current engine context at each call.
 */
#include "core/meta_init_progress.hpp"

#include "engine/core/context.hpp"

namespace quorbel::qarn::app {

MetaInitProgress& metaInitProgress() { return eng::Context::current().service<MetaInitProgress>(); }

}  // namespace quorbel::qarn::app
