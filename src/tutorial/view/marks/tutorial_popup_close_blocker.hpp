#pragma once
// Kept for includes not yet moved: the popup's close blocker lives in core/popups/.
#include "core/popups/tutorial_popup_close_blocker.hpp"
