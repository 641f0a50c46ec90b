/*
 * Walks a scene tree and makes one layout record for each element in it. ExportScene() builds the
 * tree from a file and hands over to Export(), which reads the marker points and gets the elements
 * from GetElementsConfigs(); that runs ParseParent() over each root, and ParseTransform() fills a
 * record from the object, its helper children and its ancestors. _keys holds the ids met during
 * one walk, for the duplicate check. Export() calls Init() once the fields are filled.
 */
#include "devtools/map_source/map_source.hpp"

#include <algorithm>
#include <set>

#include "devtools/map_source/map_source_element.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/core/json_types.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "map/buildings/building_view.hpp"
#include "map/camera/map_camera_action.hpp"
#include "map/decorations/decoration_view.hpp"
#include "map/map_element_click_area.hpp"
#include "map/tasks/task_icon.hpp"
#include "state/config/config_store.hpp"

namespace quorbel::qarn::devtools {
namespace {

/// An element deeper than this under its roots is taken for a broken scene.
constexpr int MAX_ANCESTORS = 100;

template <class C>
const eng::Node* childWith(const eng::Node& object) {
    for (const auto& c : object.children())
        if (c->component<C>()) return c.get();
    return nullptr;
}

const eng::Node* childNamed(const eng::Node& object, std::string_view name) {
    for (const auto& c : object.children())
        if (c->name() == name) return c.get();
    return nullptr;
}

/// The layout's name for a sprite: a decoration by its bare name, anything else by its folder
/// under sprites/. A building drawn with its own picture names none: the map finds it by id.
std::string layoutName(const std::string& sprite, const std::string& textId) {
    // For the id "mill", "sprites/buildings/mill" gives an empty name, "sprites/buildings/barn"
    // gives "buildings/barn" and "sprites/decorations/oak" gives "oak".
    if (sprite == "sprites/buildings/" + textId) return {};
    std::string name = sprite.starts_with("sprites/") ? sprite.substr(8) : sprite;
    if (constexpr std::string_view deco = "decorations/"; name.starts_with(deco)) {
        auto bare = name.substr(deco.size());
        // A decoration in a subfolder keeps its folder: "decorations/park/oak" cut to "park/oak"
        // would read as a folder under sprites/.
        if (bare.find('/') == std::string::npos) return bare;
    }
    return name;
}

}  // namespace

void MapSource::load(const eng::Props& props) {
    MapFinal = props.get("mapFinal", MapFinal);
    ParentsObjects = props.get("parentsObjects", ParentsObjects);
    BorderLeftBottom = props.get("borderLeftBottom", BorderLeftBottom);
    BorderRightTop = props.get("borderRightTop", BorderRightTop);
    CameraStart = props.get("cameraStart", CameraStart);
    AddedHidenObjectsToConfig = props.get("addedHidenObjectsToConfig", AddedHidenObjectsToConfig);
    Version = props.get("version", Version);
    ChunkSize = props.get("chunkSize", ChunkSize);
    ChunkLayers = props.get("chunkLayers", ChunkLayers);
}

map::MapConfig MapSource::ExportScene(const std::filesystem::path& scene, const db::ConfigStore* content,
                                      std::string* mapFinal) {
    namespace fs = std::filesystem;
    if (!fs::is_regular_file(scene)) throw eng::ContentError(fmt::format("{}: no such file", scene.string()));
    // Templates are read from a content folder: the scene gets one of its own for the reading,
    // while its sprites still come from the game's content.
    const fs::path folder = fs::temp_directory_path() / fmt::format("qarn-map-source-{}", fs::hash_value(scene));
    fs::create_directories(folder / "templates");
    // The folder's name depends on the scene's path alone, so a copy from an earlier run may still
    // be there.
    fs::copy_file(scene, folder / "templates" / "map_source.json", fs::copy_options::overwrite_existing);
    const fs::path previous = eng::templates().contentRoot();
    // build() reads from the template library's current content root, so the switch is made just
    // for this one call.
    eng::templates().setContentRoot(folder);
    std::unique_ptr<eng::Node> tree;
    try {
        tree = eng::templates().build("map_source");
    } catch (const eng::ContentError& e) {
        eng::templates().setContentRoot(previous);
        fs::remove_all(folder);
        throw eng::ContentError(fmt::format("{}: {}", scene.string(), e.what()));
    }
    eng::templates().setContentRoot(previous);
    fs::remove_all(folder);
    auto* source = tree->component<MapSource>();
    if (!source) throw eng::ContentError(fmt::format("{}: the root has no MapSource", scene.string()));
    if (mapFinal) *mapFinal = source->MapFinal;
    return source->Export(content);
}

map::MapConfig MapSource::Export(const db::ConfigStore* content) {
    map::MapConfig c;
    c.Version = Version;
    c.ChunkSize = ChunkSize;
    c.ChunkLayers = ChunkLayers;
    c.BorderLeftBottom = Marker(BorderLeftBottom);
    c.BorderRightTop = Marker(BorderRightTop);
    c.CameraStart = Marker(CameraStart);
    c.Elements = GetElementsConfigs(content);
    c.Init();
    return c;
}

std::vector<map::MapElementConfig> MapSource::GetElementsConfigs(const db::ConfigStore* content) {
    // Without this a second export would report each element as a duplicate of the first.
    _keys.clear();
    // Starts as the names of the story tasks and loses each one that an element bears; what is
    // left is logged. Without content it stays empty and nothing is reported missing.
    std::set<std::string> tasksIds;
    if (content)
        for (const auto& t : content->tasks.all())
            if (!t->IsAutoComplete() && !t->isOrder() && !t->IsTimeOrder()) tasksIds.insert(t->name);
    std::vector<map::MapElementConfig> out;
    for (const auto& name : ParentsObjects) {
        if (const auto* root = node().find(name))
            ParseParent(*root, out);
        else
            eng::logError("MapSource: no root object '{}'", name);
    }
    for (const auto& e : out) tasksIds.erase(e.TextId);
    // Every story task needs a place of its name: its marker stands there.
    for (const auto& id : tasksIds) eng::logError("Missing on map taskId = {}", id);
    std::ranges::sort(out, {}, &map::MapElementConfig::TextId);
    return out;
}

// Adds an element's record before going down to its children. A root itself gets none, since the
// walk begins at its children.
void MapSource::ParseParent(const eng::Node& parent, std::vector<map::MapElementConfig>& out) {
    for (const auto& child : parent.children()) {
        // Leaving here drops the whole branch, not just this object.
        if (!AddedHidenObjectsToConfig && !Shown(*child)) continue;
        // An element's marker, points and tap area belong to it; they are read with it.
        if (child->component<map::TaskIcon>() || child->component<map::MapElementClickArea>() ||
            child->name() == "EffectPosition" || child->name() == "TextHintPosition")
            continue;
        auto record = ParseTransform(*child);
        // Groups, effects and camera steps belong to the elements around them.
        if (!child->component<MapSourceElement>() && !child->component<eng::ParticleSystem>() &&
            !child->component<map::MapCameraAction>()) {
            // A repeated id is reported but still exported, so out can hold two records with one
            // TextId.
            if (std::ranges::find(_keys, record.TextId) != _keys.end())
                eng::logError("Dublicate element textId = {}", record.TextId);
            _keys.push_back(record.TextId);
            out.push_back(std::move(record));
        }
        // What stands under a view is that view's own furniture, never an element.
        if (!child->component<map::BuildingView>() && !child->component<map::DecorationView>())
            ParseParent(*child, out);
    }
}

map::MapElementConfig MapSource::ParseTransform(const eng::Node& object) const {
    map::MapElementConfig e;
    e.TextId = object.name();
    e.Position = object.worldPosition();
    e.ParentTextId = ParentOf(object);
    // An object with no component of its own is a folder; MapSourceScene writes folders that way,
    // so they read back as folders.
    e.IsFolder = object.components().empty();
    if (const auto* sprite = object.component<eng::SpriteRenderer>()) {
        if (sprite->spriteName().empty())
            eng::logError("not find sprite for = {}", e.TextId);
        else
            e.SpriteFilename = layoutName(sprite->spriteName(), e.TextId);
        e.SortingOrder = sprite->sortingOrder;
        e.Size = sprite->size();
    }
    // Without its marker a point falls on the element itself, as the map reads a layout.
    const auto* icon = childWith<map::TaskIcon>(object);
    e.IconPosition = icon ? icon->worldPosition() : e.Position;
    const auto* effect = childNamed(object, "EffectPosition");
    e.EffectPosition = effect ? effect->worldPosition() : e.Position;
    const auto* hint = childNamed(object, "TextHintPosition");
    e.TextHintPosition = hint ? hint->worldPosition() : e.Position;
    if (const auto* area = childWith<map::MapElementClickArea>(object)) {
        e.useClickAreaRect = true;
        e.clickAreaRect = area->component<map::MapElementClickArea>()->GetClickAreaRect();
    }
    if (const auto* camera = childWith<map::MapCameraAction>(object)) {
        auto step = camera->component<map::MapCameraAction>()->Config;
        // The step's place is that of its object, whatever the component's own Config holds, and
        // being there at all switches it on.
        step.Position = camera->worldPosition();
        step.Enabled = true;
        e.CameraConfig = step;
    }
    // Starts at the object itself and stops at the nearest group, so a NOT_START group inside a
    // START one wins for what it holds. With no group above, the record's default stays.
    for (const eng::Node* n = &object; n; n = n->parent())
        if (const auto* group = n->component<MapSourceElement>()) {
            e.IsStartConfig = group->type == MapSourceElement::TypeConfig::START;
            break;
        }
    return e;
}

// Names the nearest ancestor that is no group: "mill" under a group under "yard" gives "yard". An
// element directly below a root, or with just groups between, gets an empty name and so stands at
// the top level. Skipped groups count towards the depth limit as well.
std::string MapSource::ParentOf(const eng::Node& object) const {
    int depth = 0;
    for (const eng::Node* p = object.parent(); p; p = p->parent()) {
        if (++depth > MAX_ANCESTORS) {
            eng::logError("Fail find parent for = {}", object.name());
            return {};
        }
        if (p->component<MapSourceElement>()) continue;
        return IsRoot(*p) ? std::string() : p->name();
    }
    return {};
}

bool MapSource::IsRoot(const eng::Node& object) const {
    if (&object == &node()) return true;
    // Both tests are needed: an element deeper down may bear the name of a root.
    return object.parent() == &node() && std::ranges::find(ParentsObjects, object.name()) != ParentsObjects.end();
}

bool MapSource::Shown(const eng::Node& object) const {
    // The scene's root is left out, so switching it off hides nothing; any other switched-off
    // ancestor hides the object.
    for (const eng::Node* n = &object; n && n != &node(); n = n->parent())
        if (!n->activeSelf()) return false;
    return true;
}

// Falls back to the origin, so a missing marker is logged and the export still ends with a layout.
glm::vec2 MapSource::Marker(const std::string& name) const {
    const auto* marker = node().find(name);
    if (!marker) {
        eng::logError("MapSource: no marker object '{}'", name);
        return {0, 0};
    }
    return marker->worldPosition();
}

}  // namespace quorbel::qarn::devtools
