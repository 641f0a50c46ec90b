/*
 * Fills the component registry with one call per drawing type, pairing the class, given as
 * template argument, with a name written out as a string. The two are independent, so renaming a
 * class leaves its registered name as it was. A new type needs its own include and call here.
 */
#include "engine/render/render_components.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/cut_out.hpp"
#include "engine/render/global_light.hpp"
#include "engine/render/group_alpha.hpp"
#include "engine/render/mask.hpp"
#include "engine/render/radial_fill.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/tilemap.hpp"
#include "engine/scene/component_registry.hpp"

namespace eng {

void registerRenderComponents() {
    ComponentRegistry::add<Camera>("Camera");
    ComponentRegistry::add<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::add<RadialFill>("RadialFill");
    ComponentRegistry::add<Tilemap>("Tilemap");
    ComponentRegistry::add<Mask>("Mask");
    ComponentRegistry::add<CutOut>("CutOut");
    ComponentRegistry::add<GroupAlpha>("GroupAlpha");
    ComponentRegistry::add<SortingGroup>("SortingGroup");
    ComponentRegistry::add<GlobalLight>("GlobalLight");
}

}  // namespace eng
