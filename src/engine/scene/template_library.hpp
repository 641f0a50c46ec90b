#pragma once
// Templates are data: JSON node trees under content/templates/ that become node trees. A
// caller may rely on this: a tree is built detached, every component's load() runs, and only
// then is it attached, so created and enabled hooks run in tree order with all properties set;
// any bad data (malformed JSON, an unknown component, a bad include, style or override) is a
// ContentError naming the file and the key, thrown before anything is attached.
//
// A node:   { "name": "Play", "active": true, "position": [0, 120], "scale": 1, "rotation": 0,
//             "depth": 0, "components": [ { "type": "Image", "style": "button", "sprite": "..." } ],
//             "children": [ ... ] }
// An include: { "include": "ui/button", "name": "Play", "overrides": { "Label#Text.text": "Play",
//             "Icon.active": false } }  plus any node key, extra components and children.
// "type" names the component, so no component property may be called "type".
// Styles: named property sets in content/templates/styles.json (or the file's own "styles"),
// merged under a component's own properties; a style may name its own base "style".

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Node;

class TemplateLibrary {
public:
    TemplateLibrary();
    ~TemplateLibrary();

    /// The content folder; templates are read from its templates/ folder. Clears the cache.
    void setContentRoot(std::filesystem::path root);
    const std::filesystem::path& contentRoot() const;

    bool has(std::string_view name) const;
    /// Names of every template below templates/<folder>, e.g. "popups/SettingsPopup".
    std::vector<std::string> namesIn(std::string_view folder) const;
    /// The file of a template relative to the content folder, for messages.
    static std::string fileOf(std::string_view name);

    /// The template with includes, styles and overrides resolved; parsed once and cached.
    const nlohmann::json& resolved(std::string_view name);
    /// A detached, inactive-in-hierarchy tree with every component loaded; its root carries
    /// a TemplateInstance.
    std::unique_ptr<Node> build(std::string_view name);
    /// Builds the tree and attaches it as the last child of `parent`.
    Node& instantiate(std::string_view name, Node& parent);

    void clear();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

TemplateLibrary& templates();  // the current context's templates

}  // namespace eng
