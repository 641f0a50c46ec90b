#include "map/decoration_view.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/particle_system.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/async/task.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "map/map_sprites.hpp"

namespace quorbel::qarn::map {

std::vector<DecorationEffectData> decorationEffectsOf(const eng::Props& props, const char* key) {
    std::vector<DecorationEffectData> out;
    if (!props.has(key)) return out;
    const auto& list = props.json().at(key);
    if (!list.is_array()) props.fail(key, "wants a list of {keys, template}");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const eng::Props entry(list[i], fmt::format("{}.{}[{}]", props.where(), key, i));
        DecorationEffectData d;
        d.Keys = entry.require<std::vector<std::string>>("keys");
        d.Template = entry.require<std::string>("template");
        if (!eng::templates().has(d.Template)) entry.fail("template", "names no template");
        out.push_back(std::move(d));
    }
    return out;
}

namespace {

eng::Task<> clearLater(eng::Handle<eng::Node> effect, float seconds) {
    co_await eng::delay(seconds);
    if (auto* n = effect.get()) n->destroy();
}

}  // namespace

void DecorationView::load(const eng::Props& props) { effects = decorationEffectsOf(props, "effects"); }

void DecorationView::Init(const MapElementConfig& config, const db::BaseBuilding* building) {
    BaseMapElementView::Init(config, building);
    if (config.IsFolder || config.SpriteFilename.empty()) return;
    auto* sr = node().component<eng::SpriteRenderer>();
    if (!sr) sr = &node().addComponent<eng::SpriteRenderer>();
    sr->setSprite(MapSprites::layoutSprite(config.SpriteFilename));
    if (config.Size.x > 0) sr->setSize(config.Size);
    sr->sortingOrder = config.SortingOrder;
}

void DecorationView::StartShowAnimation(const std::string& trigger) { PlayEffect(trigger); }

void DecorationView::StartHideAnimation(const std::string& trigger) { PlayEffect(trigger); }

void DecorationView::EndShowWithoutAnimation() {
    BaseMapElementView::EndShowWithoutAnimation();
    RemoveEffect();
}

void DecorationView::EndHideWithoutAnimation() {
    // The effect does not stand under the view, so a view that dies with its hide leaves it to end.
    RemoveEffect();
    BaseMapElementView::EndHideWithoutAnimation();
}

void DecorationView::PlayEffect(const std::string& trigger) {
    RemoveEffect();
    const auto it = std::ranges::find_if(
        effects, [&](const DecorationEffectData& d) { return std::ranges::find(d.Keys, trigger) != d.Keys.end(); });
    if (it == effects.end() || !node().parent()) return;
    // Beside the view, not under it: the view's own clip scales it away, the effect keeps its size.
    auto& effect = eng::templates().instantiate(it->Template, *node().parent());
    effect.setWorldPosition(node().worldPosition());
    effect.setDepth(node().depth() + 0.5f);
    effectGO_ = &effect;
}

void DecorationView::RemoveEffect() {
    auto* effect = effectGO_.get();
    effectGO_ = nullptr;
    if (!effect) return;
    // A burst still in the air stops emitting; whatever plays finishes on its own and is cleared
    // after its time, on the global scheduler, so a map hidden meanwhile leaves nothing behind.
    if (auto* particles = effect->componentInChildren<eng::ParticleSystem>()) particles->stop();
    eng::spawn(clearLater(effect, EFFECT_SECONDS));
}

}  // namespace quorbel::qarn::map
