#pragma once
// Marks the root of a node tree made from a template, so that a view binding its children
// can name the template file in its complaint. Added by TemplateLibrary, never by content.

#include <string>

#include "engine/scene/component.hpp"

namespace eng {

class Node;

class TemplateInstance : public Component {
public:
    TemplateInstance(std::string name, std::string file) : name_(std::move(name)), file_(std::move(file)) {}

    /// The template's name ("popups/SettingsPopup").
    const std::string& templateName() const { return name_; }
    /// The file it came from, relative to the content folder ("templates/popups/SettingsPopup.json").
    const std::string& file() const { return file_; }

    /// The template file that made `node` (the nearest marked ancestor), or its path when none did.
    static std::string fileOf(const Node& node);

private:
    std::string name_, file_;
};

}  // namespace eng
