/*
 * Turns template JSON files into node trees in two stages. Resolution reads a file, expands its
 * includes and styles, fills in default node fields and applies overrides, which gives one plain
 * JSON tree. Building creates nodes and components from that tree and then loads the component
 * properties. Raw documents, resolved trees and shared styles are cached, so repeated builds reuse
 * the resolved tree until clear() or setContentRoot() drops it. Content that fails a check ends in
 * a ContentError that names the file.
 */
#include "engine/scene/template_library.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/context.hpp"
#include "engine/core/json_types.hpp"
#include "engine/scene/component_registry.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_instance.hpp"

namespace eng {

using nlohmann::json;

namespace {

// A node with a key outside this set is refused, so a misspelt key is reported instead of being
// ignored. "comment" and "//" pass the check and have no effect. "styles" is accepted separately,
// at the root of a template.
const std::set<std::string, std::less<>> nodeKeys = {"name",     "active",    "position",   "scale",
                                                     "rotation", "depth",     "components", "children",
                                                     "include",  "overrides", "comment",    "//"};
// The fields an override without '#' may set. Components and children are left out, so an override
// cannot replace those lists whole.
const std::set<std::string, std::less<>> nodeFields = {"name", "active", "position", "scale", "rotation", "depth"};

[[noreturn]] void fail(std::string_view file, std::string_view key, std::string_view problem) {
    throw ContentError(fmt::format("{}: key '{}' {}", file, key, problem));
}

/// Objects merge key by key; anything else is replaced by the overlay.
void mergeInto(json& base, const json& overlay) {
    // Lists count as "anything else": {"a":1,"b":[1,2]} overlaid with {"b":[3]} gives
    // {"a":1,"b":[3]}. A null in the overlay is stored as a value and does not delete the key.
    if (!base.is_object() || !overlay.is_object()) {
        base = overlay;
        return;
    }
    for (auto it = overlay.begin(); it != overlay.end(); ++it) {
        if (base.contains(it.key()))
            mergeInto(base[it.key()], it.value());
        else
            base[it.key()] = it.value();
    }
}

std::string lineAndColumn(const std::string& text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < std::min(byte, text.size()); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return fmt::format("line {}, column {}", line, column);
}

std::string joinKey(std::string_view parent, std::string_view child) {
    if (parent.empty()) return std::string(child);
    return fmt::format("{}.{}", parent, child);
}

std::vector<std::string> split(std::string_view text, char by) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // The <= keeps an empty last piece: "a/" gives "a" and "", and an empty text gives one empty
    // piece.
    while (start <= text.size()) {
        const auto at = text.find(by, start);
        const auto end = at == std::string_view::npos ? text.size() : at;
        out.emplace_back(text.substr(start, end - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return out;
}

}  // namespace

struct TemplateLibrary::Impl {
    struct Raw {
        json doc;
        std::string file;
    };

    std::filesystem::path root;
    // Resolving an include adds entries while a reference to the including document is still in
    // use. std::map keeps such references valid on insertion; a container that moves its elements
    // would not.
    std::map<std::string, Raw, std::less<>> raw;
    std::map<std::string, json, std::less<>> resolved;
    std::optional<json> sharedStyles;
    std::vector<std::string> resolving;  // include chain, to refuse cycles

    std::filesystem::path templatesDir() const { return root / "templates"; }

    // Reads and parses a template once, then serves it from `raw`. A missing file is reported at
    // the including key when there is one, otherwise under its own file name. A failed read or
    // parse caches nothing, so a later call tries the file again.
    const Raw& load(std::string_view name, std::string_view includer, std::string_view includerKey) {
        if (auto it = raw.find(name); it != raw.end()) return it->second;
        const std::string file = fileOf(name);
        std::ifstream in(root / file, std::ios::binary);
        if (!in) {
            if (!includer.empty()) fail(includer, includerKey, fmt::format("names a missing template '{}'", name));
            throw ContentError(fmt::format("{}: no such template", file));
        }
        std::stringstream buffer;
        buffer << in.rdbuf();
        const std::string text = buffer.str();
        Raw r{json(), file};
        try {
            r.doc = json::parse(text);
        } catch (const json::parse_error& e) {
            throw ContentError(fmt::format("{}: malformed JSON at {}", file, lineAndColumn(text, e.byte)));
        }
        if (!r.doc.is_object()) throw ContentError(fmt::format("{}: a template is a JSON object", file));
        return raw.emplace(std::string(name), std::move(r)).first->second;
    }

    const json& styles() {
        if (!sharedStyles) {
            // Set before the file is looked for, so a missing styles.json is remembered as an
            // empty set of styles until clear().
            sharedStyles = json::object();
            if (std::filesystem::exists(templatesDir() / "styles.json")) {
                const auto& r = load("styles", "", "");
                sharedStyles = r.doc;
            }
        }
        return *sharedStyles;
    }

    /// The properties of a named style with its bases merged under it.
    json style(const json& local, std::string_view name, std::string_view file, std::string_view key, int depth = 0) {
        // Bases are followed with depth + 1, so a loop ends here instead of exhausting the stack.
        // A chain of 17 styles (depth 0 to 16) passes and an 18th fails, whether or not it loops.
        if (depth > 16) fail(file, key, fmt::format("style '{}' names its bases in a circle", name));
        const json* found = nullptr;
        // A style in the template hides a shared one of the same name completely; the two are not
        // merged. Bases are looked up the same way, so a shared style can pick up a base defined
        // in the template.
        if (local.is_object() && local.contains(name))
            found = &local.at(name);
        else if (styles().contains(name))
            found = &styles().at(name);
        if (!found || !found->is_object()) fail(file, key, fmt::format("names an unknown style '{}'", name));
        json out = json::object();
        if (found->contains("style")) out = stylesOf(local, found->at("style"), file, key, depth + 1);
        json own = *found;
        // Dropped from the copy so that the list of bases does not end up among the component's
        // properties.
        own.erase("style");
        mergeInto(out, own);
        return out;
    }

    // Merges the styles in list order, so later names win: with a = {"size":10,"bold":true} and b
    // = {"size":12}, ["a","b"] gives size 12 and bold true.
    json stylesOf(const json& local, const json& names, std::string_view file, std::string_view key, int depth = 0) {
        json out = json::object();
        if (names.is_string()) {
            mergeInto(out, style(local, names.get<std::string>(), file, key, depth));
        } else if (names.is_array()) {
            for (const auto& n : names) {
                if (!n.is_string()) fail(file, key, "must name styles");
                mergeInto(out, style(local, n.get<std::string>(), file, key, depth));
            }
        } else {
            fail(file, key, "must name a style or a list of styles");
        }
        return out;
    }

    // Brings a component entry into a fixed shape of type, enabled, where and props. Styles go in
    // first and the entry's own keys over them; the keys with a meaning of their own are erased
    // beforehand, so the rest is all properties. `where` keeps the file and node path for errors
    // raised at load time, long after this text was read, for example "templates/menu.json:
    // menu/ok#Button".
    json resolveComponent(const json& in, const json& localStyles, std::string_view file, const std::string& key,
                          const std::string& nodePath) {
        if (!in.is_object()) fail(file, key, "must be an object");
        if (!in.contains("type") || !in.at("type").is_string()) fail(file, joinKey(key, "type"), "is missing");
        const std::string type = in.at("type").get<std::string>();
        json props = json::object();
        if (in.contains("style")) props = stylesOf(localStyles, in.at("style"), file, joinKey(key, "style"));
        json own = in;
        own.erase("type");
        own.erase("style");
        own.erase("enabled");
        mergeInto(props, own);
        bool enabled = true;
        if (in.contains("enabled")) {
            if (!in.at("enabled").is_boolean()) fail(file, joinKey(key, "enabled"), "must be true or false");
            enabled = in.at("enabled").get<bool>();
        }
        return json{{"type", type},
                    {"enabled", enabled},
                    {"where", fmt::format("{}: {}#{}", file, nodePath, type)},
                    {"props", std::move(props)}};
    }

    /// Nodes below nodes, includes counted: no scene of the game comes near it, and a deeper
    /// tree would run every walk over the scene out of stack.
    static constexpr int MAX_NESTING = 128;
    int nesting = 0;

    // Produces the complete form of one node. It starts from the included template's tree or from
    // defaults, replaces the fields given here, appends components and children after the included
    // ones, and applies overrides last, so that they can also reach what was just appended. The
    // path is formed after setFields because the node may rename what it includes.
    json resolveNode(const json& in, const json& localStyles, std::string_view file, const std::string& key,
                     const std::string& parentPath) {
        // Counts this call in and, through the destructor, out again even when a check below
        // throws. Without that, each caught error would leave less depth for the templates
        // resolved afterwards.
        struct Nest {
            int& n;
            explicit Nest(int& count) : n(++count) {}
            ~Nest() { --n; }
        } nest(nesting);
        if (nesting > MAX_NESTING)
            fail(file, key.empty() ? "(root)" : key, fmt::format("nests nodes more than {} deep", MAX_NESTING));
        if (!in.is_object()) fail(file, key.empty() ? "(root)" : key, "must be a node object");
        for (auto it = in.begin(); it != in.end(); ++it)
            if (!nodeKeys.contains(it.key()) && !(key.empty() && it.key() == "styles"))
                fail(file, joinKey(key, it.key()), "is not a node key");

        json out;
        if (in.contains("include")) {
            const auto& inc = in.at("include");
            if (!inc.is_string()) fail(file, joinKey(key, "include"), "must name a template");
            // Assignment copies the cached tree, so the changes below stay with this node and do
            // not reach other users of the template. "file" belongs to a whole template, and
            // resolveTemplate() sets it again for the including one.
            out = resolveTemplate(inc.get<std::string>(), file, joinKey(key, "include"));
            out.erase("file");
        } else {
            out = json{{"name", "node"}, {"active", true}, {"position", {0, 0}},          {"scale", {1, 1}},
                       {"rotation", 0},  {"depth", 0},     {"components", json::array()}, {"children", json::array()}};
        }
        setFields(out, in, file, key);
        const std::string path =
            parentPath.empty() ? out["name"].get<std::string>() : parentPath + "/" + out["name"].get<std::string>();

        if (in.contains("components")) {
            const auto& list = in.at("components");
            if (!list.is_array()) fail(file, joinKey(key, "components"), "must be a list");
            for (std::size_t i = 0; i < list.size(); ++i)
                out["components"].push_back(resolveComponent(
                    list[i], localStyles, file, fmt::format("{}[{}]", joinKey(key, "components"), i), path));
        }
        if (in.contains("children")) {
            const auto& list = in.at("children");
            if (!list.is_array()) fail(file, joinKey(key, "children"), "must be a list");
            for (std::size_t i = 0; i < list.size(); ++i)
                out["children"].push_back(
                    resolveNode(list[i], localStyles, file, fmt::format("{}[{}]", joinKey(key, "children"), i), path));
        }
        if (in.contains("overrides")) {
            const auto& o = in.at("overrides");
            if (!o.is_object()) fail(file, joinKey(key, "overrides"), "must be an object");
            // JSON objects keep their keys sorted here, so overrides run in key order and not in
            // the order written. "#Text" therefore runs before "#Text.size", and the narrower one
            // wins.
            for (auto it = o.begin(); it != o.end(); ++it)
                applyOverride(out, it.key(), it.value(), file, joinKey(joinKey(key, "overrides"), it.key()));
        }
        return out;
    }

    // Copies the fields present in `in` and leaves the others as they are: over an included node
    // with scale [2,2], {"position":[5,0]} changes the position alone. Each conversion is a trial
    // whose result is dropped; it reports a wrong type here, with file and key, before makeNode()
    // converts the stored value.
    static void setFields(json& out, const json& in, std::string_view file, const std::string& key) {
        auto check = [&](const char* field, auto convert) {
            if (!in.contains(field)) return;
            try {
                convert(in.at(field));
            } catch (const json::exception&) {
                fail(file, joinKey(key, field), "has the wrong type");
            }
            out[field] = in.at(field);
        };
        check("name", [](const json& v) { (void)v.get<std::string>(); });
        check("active", [](const json& v) { (void)v.get<bool>(); });
        check("position", [](const json& v) { (void)v.get<glm::vec2>(); });
        check("scale", [](const json& v) { (void)v.get<glm::vec2>(); });
        check("rotation", [](const json& v) { (void)v.get<float>(); });
        check("depth", [](const json& v) { (void)v.get<float>(); });
    }

    /// "Label/Icon#Text.text" sets a component property below the included root;
    /// "Label.active" sets a node key; "#Button.sound" addresses the root's component.
    void applyOverride(json& tree, const std::string& path, const json& value, std::string_view file,
                       const std::string& key) {
        // A '#' separates the node path from the component part. Without one, the last dot
        // separates the field, so dots in node names still work: "a.b/c.active" addresses the node
        // "a.b/c" and its field "active".
        const auto hash = path.find('#');
        std::string nodePath, rest;
        if (hash != std::string::npos) {
            nodePath = path.substr(0, hash);
            rest = path.substr(hash + 1);
        } else {
            const auto dot = path.rfind('.');
            if (dot == std::string::npos) fail(file, key, "must be 'child.key' or 'child#Component.key'");
            nodePath = path.substr(0, dot);
            rest = path.substr(dot + 1);
        }
        json* node = &tree;
        // An empty path stays on the root. Otherwise the walk starts at the root's children, so
        // the root's own name is not part of the path. Among siblings with equal names the first
        // one is taken.
        if (!nodePath.empty()) {
            for (const auto& segment : split(nodePath, '/')) {
                json* next = nullptr;
                for (auto& child : (*node)["children"])
                    if (child["name"] == segment) {
                        next = &child;
                        break;
                    }
                if (!next) fail(file, key, fmt::format("names no child '{}'", nodePath));
                node = next;
            }
        }
        if (hash == std::string::npos) {
            if (!nodeFields.contains(rest)) fail(file, key, fmt::format("'{}' is not a node key", rest));
            json fields = json{{rest, value}};
            setFields(*node, fields, file, key);
            return;
        }
        // The first dot ends the component type, and later dots lead into nested objects:
        // "Text.font.size" gives the type "Text" and the steps "font" and "size".
        const auto dot = rest.find('.');
        const std::string type = rest.substr(0, dot);
        json* component = nullptr;
        for (auto& c : (*node)["components"])
            if (c["type"] == type) {
                component = &c;
                break;
            }
        if (!component) fail(file, key, fmt::format("names no component '{}'", type));
        json* target = &(*component)["props"];
        if (dot != std::string::npos) {
            for (const auto& part : split(rest.substr(dot + 1), '.')) {
                // A missing or plain value on the way becomes an object, so an override can add
                // nested properties the template did not set. A plain value found there is lost.
                if (!target->is_object()) *target = json::object();
                target = &(*target)[part];
            }
            *target = value;
        } else {
            if (!value.is_object()) fail(file, key, "must be an object of properties");
            mergeInto(*target, value);
        }
    }

    const json& resolveTemplate(std::string_view name, std::string_view includer = "",
                                std::string_view includerKey = "") {
        if (auto it = resolved.find(name); it != resolved.end()) return it->second;
        // A template on this chain is still being resolved and has no cached tree yet, so meeting
        // it again means a cycle: if a includes b and b includes a, the error names the include
        // key in b. Including one template twice side by side passes, since it has left the chain
        // by then.
        if (std::find(resolving.begin(), resolving.end(), name) != resolving.end())
            fail(includer, includerKey, fmt::format("includes '{}' inside itself", name));
        const Raw& r = load(name, includer, includerKey);
        resolving.emplace_back(name);
        // Removes the name on every way out. If it stayed after an exception, the next request for
        // the same template would be reported as a cycle.
        struct Pop {
            std::vector<std::string>& v;
            ~Pop() { v.pop_back(); }
        } pop{resolving};
        // These styles serve the nodes written in this file. An included template is resolved with
        // its own styles, so its cached tree does not depend on who includes it.
        const json localStyles = r.doc.value("styles", json::object());
        json tree = resolveNode(r.doc, localStyles, r.file, "", "");
        tree["file"] = r.file;
        return resolved.emplace(std::string(name), std::move(tree)).first->second;
    }

    using Loads = std::vector<std::pair<Component*, const json*>>;

    // Creates the nodes and components depth first and notes each component with its JSON entry in
    // `loads`, without loading properties yet. Fields are read with at() and no fallback because
    // resolveNode() has filled them all in.
    static std::unique_ptr<Node> makeNode(const json& tree, Loads& loads) {
        auto node = std::make_unique<Node>(tree.at("name").get<std::string>());
        node->setActive(tree.at("active").get<bool>());
        node->setPosition(tree.at("position").get<glm::vec2>());
        node->setScale(tree.at("scale").get<glm::vec2>());
        node->setRotation(tree.at("rotation").get<float>());
        node->setDepth(tree.at("depth").get<float>());
        for (const auto& c : tree.at("components")) {
            const auto& where = c.at("where").get_ref<const std::string&>();
            Component& component = ComponentRegistry::create(c.at("type").get<std::string>(), *node, where);
            if (!c.at("enabled").get<bool>()) component.setEnabled(false);
            loads.emplace_back(&component, &c);
        }
        for (const auto& child : tree.at("children")) node->addChild(makeNode(child, loads));
        return node;
    }
};

TemplateLibrary::TemplateLibrary() : impl_(std::make_unique<Impl>()) {}
TemplateLibrary::~TemplateLibrary() = default;

TemplateLibrary& templates() { return Context::current().service<TemplateLibrary>(); }

void TemplateLibrary::setContentRoot(std::filesystem::path root) {
    // The caches are keyed by template name alone, so entries from the old folder would otherwise
    // answer for the new one.
    clear();
    impl_->root = std::move(root);
}

const std::filesystem::path& TemplateLibrary::contentRoot() const { return impl_->root; }

std::string TemplateLibrary::fileOf(std::string_view name) { return fmt::format("templates/{}.json", name); }

// A document already read counts even if its file has since gone. True does not mean that the
// content parses.
bool TemplateLibrary::has(std::string_view name) const {
    return impl_->raw.contains(name) || std::filesystem::is_regular_file(impl_->root / fileOf(name));
}

// Lists templates in the folder and its subfolders by names that build() accepts:
// templates/popups/Settings.json becomes "popups/Settings". A missing folder gives an empty list.
// Directory order is unspecified, hence the sort.
std::vector<std::string> TemplateLibrary::namesIn(std::string_view folder) const {
    std::vector<std::string> out;
    const auto dir = impl_->templatesDir() / folder;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        auto rel = std::filesystem::relative(entry.path(), impl_->templatesDir()).replace_extension();
        out.push_back(rel.generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

const json& TemplateLibrary::resolved(std::string_view name) { return impl_->resolveTemplate(name); }

// The whole tree exists before the first load() runs, so a component can already find its siblings
// and children there. `loads` points into the cached tree, so the caches must not be cleared
// during this call. If a load throws, the unfinished tree is freed with `root`.
std::unique_ptr<Node> TemplateLibrary::build(std::string_view name) {
    const json& tree = resolved(name);
    Impl::Loads loads;
    auto root = Impl::makeNode(tree, loads);
    // Marks the built root alone; nodes that came in through an include count as part of this
    // template. The marker is not in `loads`, so load() is not called on it.
    root->addComponent<TemplateInstance>(std::string(name), tree.at("file").get<std::string>());
    for (auto& [component, entry] : loads) {
        const Props props(entry->at("props"), entry->at("where").get<std::string>());
        try {
            component->load(props);
        } catch (const ContentError&) {
            // Already carries its location, so it passes unchanged; other exceptions get the
            // component's `where` put in front.
            throw;
        } catch (const std::exception& e) {
            throw ContentError(fmt::format("{}: {}", props.where(), e.what()));
        }
    }
    return root;
}

// The parent is touched after build() has succeeded, so a bad template leaves it unchanged.
Node& TemplateLibrary::instantiate(std::string_view name, Node& parent) { return parent.addChild(build(name)); }

// References obtained from resolved() are invalid after this.
void TemplateLibrary::clear() {
    impl_->raw.clear();
    impl_->resolved.clear();
    impl_->sharedStyles.reset();
}

}  // namespace eng
