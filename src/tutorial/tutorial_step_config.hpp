#pragma once
// The authored steps are configuration the folders below the tutorial read too; they live in
// core.

#include "core/tutorial_step_config.hpp"
