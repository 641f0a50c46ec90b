/*
 * Turns a layout into a map source scene, the way back from the MapSource export. FromLayout()
 * makes one object per element with its components and marker children, hangs each under its
 * parent in a group of the right start kind, and writes the tree as JSON. Objects are owned by the
 * map of made ones until they are placed and by their parent's children after that; the other
 * pointers merely refer to them. Positions become offsets from the parent in write().
 */
#include "devtools/map_source/map_source_scene.hpp"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/assets.hpp"
#include "map/map.hpp"
#include "map/map_sprites.hpp"
#include "state/config/config_store.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::devtools {
namespace {

using json = nlohmann::ordered_json;

/// One object of the scene being laid out; positions are kept in world units until written.
struct SceneObject {
    std::string name;
    glm::vec2 world{0, 0};
    json components = json::array();
    // Held by pointer so that an object keeps its address when the list grows or the object is
    // moved into the tree; groups and the references from add() rely on it.
    std::vector<std::unique_ptr<SceneObject>> children;
    /// Elements under this object fall in a start or later group already (an element's own
    /// kind); the scene's element root is in none.
    bool grouped = false;
    bool start = true;
    std::map<bool, SceneObject*> groups;

    SceneObject& add(std::string childName, glm::vec2 at) {
        auto& c = *children.emplace_back(std::make_unique<SceneObject>());
        c.name = std::move(childName);
        c.world = at;
        return c;
    }
    /// The group under this object for elements of the other start kind, made on first use.
    SceneObject& group(bool isStart) {
        // A START element's START child hangs directly under it; a NOT_START child goes into a
        // "Later" group, made once and found again in groups.
        if (grouped && isStart == start) return *this;
        if (auto it = groups.find(isStart); it != groups.end()) return *it->second;
        // The group stands where its holder stands, so write() gives it no position and its
        // elements keep their offsets from the holder.
        auto& g = add(isStart ? "Start" : "Later", world);
        g.components.push_back({{"type", "MapSourceElement"}, {"typeConfig", isStart ? "START" : "NOT_START"}});
        g.grouped = true;
        g.start = isStart;
        groups[isStart] = &g;
        return g;
    }
};

/// Layouts are authored to a thousandth of a unit; the scene carries no float noise beyond it.
double rounded(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

json vec(glm::vec2 v) { return json::array({rounded(v.x), rounded(v.y)}); }

json write(const SceneObject& o, glm::vec2 parentWorld) {
    json j;
    j["name"] = o.name;
    // A child at (12, 4) in a parent at (10, 4) is written as [2, 0]; one at the parent's own
    // place gets no position.
    if (o.world != parentWorld) j["position"] = vec(o.world - parentWorld);
    if (!o.components.empty()) j["components"] = o.components;
    if (!o.children.empty()) {
        auto& kids = j["children"] = json::array();
        for (const auto& c : o.children) kids.push_back(write(*c, o.world));
    }
    return j;
}

/// The picture the map draws for an element, or nothing for a folder or a plain sign.
std::string spriteOf(const map::MapElementConfig& e) {
    // The stored name comes first; an empty one is what the exporter leaves for a building with
    // its own picture, found here by id.
    if (!e.SpriteFilename.empty()) return map::MapSprites::layoutSprite(e.SpriteFilename);
    if (std::string own = "sprites/buildings/" + e.TextId; eng::assets().hasSprite(own)) return own;
    return {};
}

void furnish(SceneObject& o, const map::MapElementConfig& e, bool building) {
    // The exporter takes an object without components for a folder, so a folder must get none.
    if (e.IsFolder) return;
    o.components.push_back({{"type", building ? "BuildingView" : "DecorationView"}});
    if (const auto sprite = spriteOf(e); !sprite.empty()) {
        json r{{"type", "SpriteRenderer"}, {"sprite", sprite}};
        if (e.Size.x > 0 && e.Size.y > 0) r["size"] = vec(e.Size);
        if (e.SortingOrder != 0) r["sortingOrder"] = e.SortingOrder;
        o.components.push_back(r);
    }
}

void addPoints(SceneObject& o, const map::MapElementConfig& e) {
    // A point that falls on the element is left out, since the exporter reads a missing marker as
    // the element's position.
    if (e.IconPosition != e.Position) o.add("TaskIcon", e.IconPosition).components.push_back({{"type", "TaskIcon"}});
    if (e.EffectPosition != e.Position) o.add("EffectPosition", e.EffectPosition);
    if (e.TextHintPosition != e.Position) o.add("TextHintPosition", e.TextHintPosition);
    if (e.useClickAreaRect) {
        const auto& r = e.clickAreaRect;
        // The pivot is the middle, so the object stands at the centre: a rectangle from (2, 2) to
        // (6, 4) gives (4, 3) with size (4, 2).
        auto& area = o.add("ClickArea", r.center());
        area.components.push_back({{"type", "MapElementClickArea"}});
        area.components.push_back({{"type", "SpriteRenderer"},
                                   {"sprite", "sprites/ui/fx/solid"},
                                   {"size", vec(r.size())},
                                   {"pivot", vec({0.5f, 0.5f})},
                                   {"color", json::array({1, 1, 1, 0.25})}});
    }
    if (e.CameraConfig) {
        const auto& c = *e.CameraConfig;
        json step{{"type", "MapCameraAction"},
                  {"duration", rounded(c.Duration)},
                  {"needChangePos", c.NeedChangePos},
                  {"needChangeZoom", c.NeedChangeZoom},
                  {"zoom", rounded(c.Zoom)}};
        if (c.Ease != eng::Ease::Unset) step["ease"] = map::MapConfig::easeName(c.Ease);
        // The step carries no position: the exporter takes it from where this object stands.
        o.add("Camera", c.Position).components.push_back(step);
    }
}

}  // namespace

nlohmann::ordered_json MapSourceScene::FromLayout(const map::MapConfig& layout, const db::ConfigStore* content) {
    // Without content the set is empty and each element that is no folder is written as a
    // DecorationView.
    std::set<std::string> buildings;
    if (content)
        for (const auto& h : content->hierarchyBuildings.all())
            for (const auto* b : h->buildings)
                if (b) buildings.insert(b->textID);

    SceneObject root;
    root.name = "MapSource";
    root.components.push_back({{"type", "MapSource"},
                               {"mapFinal", map::Map::LAYOUT_FILE},
                               {"version", layout.Version},
                               {"chunkSize", vec(layout.ChunkSize)},
                               {"chunkLayers", layout.ChunkLayers}});
    // The component above names none of these objects, so they must bear the default names in
    // MapSource.
    root.add("BorderLeftBottom", layout.BorderLeftBottom);
    root.add("BorderRightTop", layout.BorderRightTop);
    root.add("CameraStart", layout.CameraStart);
    auto& elements = root.add("Elements", {0, 0});

    std::map<std::string, std::unique_ptr<SceneObject>> made;
    for (const auto& e : layout.Elements) {
        auto o = std::make_unique<SceneObject>();
        o->name = e.TextId;
        o->world = e.Position;
        o->grouped = true;
        o->start = e.IsStartConfig;
        furnish(*o, e, buildings.contains(e.TextId));
        addPoints(*o, e);
        made[e.TextId] = std::move(o);
    }
    std::map<std::string, SceneObject*> placed;
    std::set<std::string> placing;
    // Parents are placed before their children, whatever the layout's order; a parent in a cycle
    // (a layout the game refuses) leaves its child at the top.
    std::function<SceneObject*(const map::MapElementConfig&)> place = [&](const map::MapElementConfig& e) {
        if (auto it = placed.find(e.TextId); it != placed.end()) return it->second;
        placing.insert(e.TextId);
        SceneObject* holder = &elements;
        // placing holds the ids on the current chain of calls. With A under B and B under A,
        // placing A goes on to B, finds A in the set, puts B at the top and then A under B.
        if (const auto* parent = layout.find(e.ParentTextId); parent && !placing.contains(parent->TextId))
            holder = place(*parent);
        auto& group = holder->group(e.IsStartConfig);
        auto& o = *group.children.emplace_back(std::move(made.at(e.TextId)));
        placing.erase(e.TextId);
        placed[e.TextId] = &o;
        return &o;
    };
    for (const auto& e : layout.Elements) place(e);
    return write(root, {0, 0});
}

}  // namespace quorbel::qarn::devtools
