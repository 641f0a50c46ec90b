#pragma once
// Kept for includes not yet moved: the meta action queue's vocabulary is in core, below the
// views that queue actions and hear them run.
#include "core/meta_action_type.hpp"
