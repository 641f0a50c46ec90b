#pragma once
// Registers the drawing components with the component registry under their class names
// (Camera, SpriteRenderer, RadialFill, Tilemap, Mask, CutOut, GroupAlpha, SortingGroup,
// GlobalLight). Call once at start-up; calling again is harmless.

namespace eng {

void registerRenderComponents();

}  // namespace eng
