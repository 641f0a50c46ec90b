/*
 * Tries each kind of colour holder in turn and wraps the first match in a getter and setter that
 * capture the component's pointer, so the order of the casts decides for a component that fits
 * more than one.
 */
#include "engine/anim/color_access.hpp"

#include "engine/anim/tintable.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"

namespace eng {

std::optional<ColorAccess> colorAccessOf(Component& c) {
    if (auto* t = dynamic_cast<Tintable*>(&c))
        return ColorAccess{[t] { return t->tint(); }, [t](Color v) { t->setTint(v); }};
    if (auto* g = dynamic_cast<Graphic*>(&c))
        return ColorAccess{[g] { return g->color; }, [g](Color v) { g->color = v; }};
    // Groups only have an alpha: their colour reads as white.
    if (auto* cg = dynamic_cast<CanvasGroup*>(&c))
        return ColorAccess{[cg] { return Color::white().withAlpha(cg->alpha); }, [cg](Color v) { cg->alpha = v.a; }};
    return std::nullopt;
}

}  // namespace eng
