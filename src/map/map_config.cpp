/*
 * Turns the layout JSON into a MapConfig and back, and checks it in two stages. fromJson refuses
 * malformed values and builds the id index; validate is a separate call that checks the records
 * against each other and, when given, against the game content. Both report through fail, which
 * throws at the first problem. Lookups go through an index of positions in Elements, so Init has
 * to run again after records are added or reordered.
 */
#include "map/map_config.hpp"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/assets.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/template_library.hpp"
#include "state/config/config_store.hpp"

namespace quorbel::qarn::map {
namespace {

using nlohmann::json;

// Builds messages such as "map.json: 'tower'.Position: wants [x, y]". LayoutError is not a json
// exception, so one thrown inside fromJson passes its catch blocks with the precise place intact.
[[noreturn]] void fail(const std::string& file, const std::string& where, const std::string& why) {
    throw LayoutError(fmt::format("{}: {}: {}", file, where, why));
}

// Only an absent key gives the fallback; a key that is present but null, of another length or not
// numeric is refused.
glm::vec2 vec2(const std::string& file, const std::string& where, const json& j, const char* key,
               glm::vec2 fallback = {0, 0}) {
    if (!j.contains(key)) return fallback;
    const auto& v = j.at(key);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        fail(file, where + "." + key, "wants [x, y]");
    return {v[0].get<float>(), v[1].get<float>()};
}

// Absent keys take the defaults given here, and an absent Ease leaves the record's own default. A
// value of the wrong type throws a json exception, which fromJson turns into a LayoutError.
MapCameraConfig cameraStep(const std::string& file, const std::string& where, const json& j) {
    MapCameraConfig c;
    c.Enabled = j.value("Enabled", false);
    c.Duration = j.value("Duration", 0.0f);
    c.NeedChangeZoom = j.value("NeedChangeZoom", false);
    c.NeedChangePos = j.value("NeedChangePos", true);
    c.Zoom = j.value("Zoom", 1.0f);
    c.Position = vec2(file, where, j, "Position");
    if (j.contains("Ease")) {
        auto e = eng::easeByName(j.at("Ease").get<std::string>());
        if (!e) fail(file, where + ".Ease", "unknown ease");
        c.Ease = *e;
    }
    return c;
}

using ordered = nlohmann::ordered_json;

/// Layouts are authored to a thousandth of a unit; the file keeps no float noise beyond it.
double rounded(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

// Rounding in double matters for the text: 0.1f widened to double is about 0.1000000015, and
// rounding it to thousandths lets the file say 0.1.
ordered point(glm::vec2 v) { return ordered::array({rounded(v.x), rounded(v.y)}); }

}  // namespace

// The enum's numeric value is the index into this table, so the names must stay in the order of
// eng::Ease. A value past the end gives "unset".
std::string MapConfig::easeName(eng::Ease e) {
    static constexpr std::array<const char*, 32> names{
        "unset",        "linear",    "inSine",     "outSine",    "inOutSine", "inQuad",    "outQuad",
        "inOutQuad",    "inCubic",   "outCubic",   "inOutCubic", "inQuart",   "outQuart",  "inOutQuart",
        "inQuint",      "outQuint",  "inOutQuint", "inExpo",     "outExpo",   "inOutExpo", "inCirc",
        "outCirc",      "inOutCirc", "inBack",     "outBack",    "inOutBack", "inElastic", "outElastic",
        "inOutElastic", "inBounce",  "outBounce",  "inOutBounce"};
    const auto i = static_cast<std::size_t>(e);
    return i < names.size() ? names[i] : "unset";
}

namespace {

ordered cameraJson(const MapCameraConfig& c) {
    ordered j;
    j["Enabled"] = c.Enabled;
    j["NeedChangePos"] = c.NeedChangePos;
    j["Position"] = point(c.Position);
    j["Duration"] = rounded(c.Duration);
    j["NeedChangeZoom"] = c.NeedChangeZoom;
    j["Zoom"] = rounded(c.Zoom);
    if (c.Ease != eng::Ease::Unset) j["Ease"] = MapConfig::easeName(c.Ease);
    return j;
}

ordered elementJson(const MapElementConfig& e) {
    ordered j;
    j["TextId"] = e.TextId;
    j["ParentTextId"] = e.ParentTextId;
    j["SpriteFilename"] = e.SpriteFilename;
    j["Position"] = point(e.Position);
    j["IconPosition"] = point(e.IconPosition);
    j["EffectPosition"] = point(e.EffectPosition);
    j["TextHintPosition"] = point(e.TextHintPosition);
    j["Size"] = point(e.Size);
    j["SortingOrder"] = e.SortingOrder;
    j["IsStartConfig"] = e.IsStartConfig;
    j["IsFolder"] = e.IsFolder;
    if (e.CameraConfig) j["CameraConfig"] = cameraJson(*e.CameraConfig);
    // The file holds corner and size where the record holds two corners. The rectangle is written
    // only when it is in use, so one kept with the flag off does not reach the file.
    if (e.useClickAreaRect) {
        const auto& r = e.clickAreaRect;
        j["useClickAreaRect"] = true;
        j["clickAreaRect"] =
            ordered::array({rounded(r.min.x), rounded(r.min.y), rounded(r.size().x), rounded(r.size().y)});
    }
    return j;
}

}  // namespace

std::string MapConfig::toJson() const {
    ordered j;
    j["Version"] = Version;
    j["BorderLeftBottom"] = point(BorderLeftBottom);
    j["BorderRightTop"] = point(BorderRightTop);
    j["ChunkSize"] = point(ChunkSize);
    j["ChunkLayers"] = ChunkLayers;
    j["CameraStart"] = point(CameraStart);
    // ordered_json keeps its keys in a vector, so adding another key to j could move the array and
    // leave this reference dangling. Elements therefore stays the last key.
    auto& elements = j["Elements"] = ordered::array();
    for (const auto& e : Elements) elements.push_back(elementJson(e));
    return j.dump(1) + "\n";
}

MapConfig MapConfig::load(const std::string& relativePath) {
    const auto j = eng::assets().readJson(relativePath);
    // Dumped back to text so that files and in-memory layouts pass through the same checks.
    return fromJson(relativePath, j.dump());
}

MapConfig MapConfig::fromJson(const std::string& file, const std::string& text) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::parse_error& e) {
        fail(file, "layout", e.what());
    }
    if (!j.is_object()) fail(file, "layout", "wants an object");
    MapConfig c;
    try {
        c.Version = j.value("Version", 1);
        c.BorderLeftBottom = vec2(file, "layout", j, "BorderLeftBottom");
        c.BorderRightTop = vec2(file, "layout", j, "BorderRightTop");
        c.ChunkSize = vec2(file, "layout", j, "ChunkSize", c.ChunkSize);
        c.CameraStart = vec2(file, "layout", j, "CameraStart");
        if (j.contains("ChunkLayers")) c.ChunkLayers = j.at("ChunkLayers").get<std::vector<std::string>>();
        for (const auto& e : j.value("Elements", json::array())) {
            MapElementConfig m;
            m.TextId = e.value("TextId", std::string());
            const std::string where = "'" + m.TextId + "'";
            // The id is the index key and the name used in later errors, so an empty one is
            // refused before the other fields are read.
            if (m.TextId.empty()) fail(file, "Elements", "an element without TextId");
            m.ParentTextId = e.value("ParentTextId", std::string());
            m.SpriteFilename = e.value("SpriteFilename", std::string());
            // Read before the three points below, which fall back to it. They are map positions in
            // their own right, not offsets from it.
            m.Position = vec2(file, where, e, "Position");
            m.IconPosition = vec2(file, where, e, "IconPosition", m.Position);
            m.EffectPosition = vec2(file, where, e, "EffectPosition", m.Position);
            m.TextHintPosition = vec2(file, where, e, "TextHintPosition", m.Position);
            m.Size = vec2(file, where, e, "Size");
            m.SortingOrder = e.value("SortingOrder", 0);
            m.IsStartConfig = e.value("IsStartConfig", false);
            m.IsFolder = e.value("IsFolder", false);
            if (e.contains("CameraConfig"))
                m.CameraConfig = cameraStep(file, where + ".CameraConfig", e.at("CameraConfig"));
            m.useClickAreaRect = e.value("useClickAreaRect", false);
            if (e.contains("clickAreaRect")) {
                const auto r = e.at("clickAreaRect").get<std::vector<float>>();
                if (r.size() != 4) fail(file, where + ".clickAreaRect", "wants [x, y, width, height]");
                // [1, 2, 3, 4] becomes the corners (1, 2) and (4, 6).
                m.clickAreaRect = eng::Rect{{r[0], r[1]}, {r[0] + r[2], r[1] + r[3]}};
            }
            c.Elements.push_back(std::move(m));
        }
    } catch (const json::exception& e) {
        // Catches wrong types met by value, at and get; the message names the file but not the
        // element.
        fail(file, "layout", e.what());
    }
    if (c.ChunkSize.x <= 0 || c.ChunkSize.y <= 0) fail(file, "ChunkSize", "must be above zero");
    // The index stores positions rather than pointers, so it stays valid when the config is copied
    // or moved.
    c.Init();
    return c;
}

// Needs the index from Init, because the parent walk uses find. With null content only the
// layout's own consistency is checked.
void MapConfig::validate(const std::string& file, const db::ConfigStore* content) const {
    std::set<std::string> ids;
    for (const auto& e : Elements) ids.insert(e.TextId);
    // Sorted per axis, so the border test works even when the two corners are given the wrong way
    // round. A position exactly on the border passes.
    const glm::vec2 lo = glm::min(BorderLeftBottom, BorderRightTop), hi = glm::max(BorderLeftBottom, BorderRightTop);
    for (const auto& e : Elements) {
        const std::string where = "'" + e.TextId + "'";
        if (!e.ParentTextId.empty() && !ids.contains(e.ParentTextId))
            fail(file, where + ".ParentTextId", fmt::format("no element '{}'", e.ParentTextId));
        // Walks up from each element and fails on the first id met twice: if A's parent is B and
        // B's is A, the walk from A sees B, then A again. An element that is its own parent fails
        // on the first step. The walk ends where find returns null.
        std::set<std::string> seen{e.TextId};
        for (const auto* p = find(e.ParentTextId); p; p = find(p->ParentTextId))
            if (!seen.insert(p->TextId).second) fail(file, where + ".ParentTextId", "the parents form a cycle");
        if (e.Position.x < lo.x || e.Position.x > hi.x || e.Position.y < lo.y || e.Position.y > hi.y)
            fail(file, where + ".Position", "outside the border");
    }
    if (!content) return;
    // Every building level and every element a task changes needs its place on the map.
    for (const auto& h : content->hierarchyBuildings.all())
        for (const auto* b : h->buildings)
            if (b && !ids.contains(b->textID))
                fail(file, "Elements", fmt::format("no element for building '{}'", b->textID));
    for (const auto& t : content->tasks.all()) {
        for (const auto& m : t->MapElements)
            if (!m.TextId.empty() && !ids.contains(m.TextId))
                fail(file, "Elements", fmt::format("no element '{}' for task '{}'", m.TextId, t->name));
        // A marker that stands on a building needs that building on the map, and an object a
        // task brings onto the map needs its template.
        if (!t->relatedElement.empty() && !ids.contains(t->relatedElement))
            fail(file, "Elements",
                 fmt::format("no element '{}' to carry the marker of task '{}'", t->relatedElement, t->name));
        // Asks the template library, so the templates have to be registered before validate is
        // called with content.
        if (!t->onMapTemplate.empty() && !eng::templates().has(t->onMapTemplate))
            fail(file, "Elements",
                 fmt::format("no template '{}' for the on-map object of task '{}'", t->onMapTemplate, t->name));
    }
}

// With a repeated id both records stay in Elements, but lookups reach only the later one.
void MapConfig::Init() {
    for (std::size_t i = 0; i < Elements.size(); ++i) elementsMap_[Elements[i].TextId] = i;
}

// The pointer leads into Elements and is good only until that vector grows or is reordered.
const MapElementConfig* MapConfig::find(const std::string& textId) const {
    auto it = elementsMap_.find(textId);
    return it == elementsMap_.end() ? nullptr : &Elements[it->second];
}

// An unknown id gets a record in missing_, apart from Elements, so find still returns null for it
// and toJson does not write it. Each such call resets the record, losing edits made through an
// earlier reference.
MapElementConfig& MapConfig::GetElementConfig(const std::string& textId) {
    if (auto it = elementsMap_.find(textId); it != elementsMap_.end()) return Elements[it->second];
    eng::logError("MapConfig: Not find position for '{}'", textId);
    auto& bare = missing_[textId];
    bare = MapElementConfig{};
    bare.TextId = textId;
    return bare;
}

}  // namespace quorbel::qarn::map
