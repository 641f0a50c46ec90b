#include "map/decorations/decoration_view.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/assets/resources_manager.hpp"
#include "core/ui/cutscene_helpers.hpp"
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

void DecorationView::load(const eng::Props& props) { effects = decorationEffectsOf(props, "effects"); }

void DecorationView::Init(const MapElementConfig& config, const db::BaseBuilding* building) {
    BaseMapElementView::Init(config, building);
    if (config.IsFolder || config.SpriteFilename.empty()) return;
    auto* sr = node().component<eng::SpriteRenderer>();
    if (!sr) sr = &node().addComponent<eng::SpriteRenderer>();
    if (config.Size.x > 0) sr->setSize(config.Size);
    sr->sortingOrder = config.SortingOrder;
    startRoutine(LoadSprite(MapSprites::layoutSprite(config.SpriteFilename)));
}

eng::Task<> DecorationView::LoadSprite(std::string layoutSprite) {
    // The catalogue knows the picture by its path under sprites/; one it lacks is still drawn
    // from the layout's own name.
    constexpr std::string_view folder = "sprites/";
    const auto key = layoutSprite.starts_with(folder) ? layoutSprite.substr(folder.size()) : layoutSprite;
    const auto found = co_await app::ResourcesManager::GetSpriteAsync(key);
    if (auto* sr = node().component<eng::SpriteRenderer>()) sr->setSprite(found.value_or(layoutSprite));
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
    // Placed before it joins the map: a burst that starts as it comes alive is emitted where
    // the node stands then, and world-space particles stay there.
    eng::Node& parent = *node().parent();
    auto built = eng::templates().build(it->Template);
    built->setPosition(parent.worldToLocalPoint(node().worldPosition()));
    built->setDepth(node().depth() + 0.5f);
    auto& effect = parent.addChild(std::move(built));
    effectGO_ = &effect;
}

void DecorationView::RemoveEffect() {
    auto* effect = effectGO_.get();
    effectGO_ = nullptr;
    if (!effect) return;
    // A burst still in the air stops emitting; whatever plays finishes on its own and the effect
    // then removes itself, even from a map hidden meanwhile.
    if (auto* particles = effect->componentInChildren<eng::ParticleSystem>()) particles->stop();
    effect->addComponent<ui::AutoDestroyObject>()._delay = EFFECT_SECONDS;
}

}  // namespace quorbel::qarn::map
