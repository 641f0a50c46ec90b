/*
 * Resolves a template key to a node, and turns a failed lookup into a ContentError that names the
 * template file, or the node's path when no TemplateInstance is found.
 */
#include "engine/scene/bind.hpp"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <memory>

#include "engine/scene/props.hpp"
#include "engine/scene/template_instance.hpp"

namespace eng {
namespace {

std::string readableName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && name ? name.get() : type.name();
    // Cuts the namespaces: "eng::Button" becomes "Button".
    const auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace

Node& bindNode(Node& from, std::string_view path) {
    if (path.empty()) return from;
    // find() goes first, so a match from the top of the path wins over a tail match deeper down.
    if (auto* n = from.find(path)) return *n;
    if (auto* n = from.findTail(path)) return *n;  // "Accept/Label" anywhere below
    throw ContentError(
        fmt::format("{}: key '{}' names no child of '{}'", TemplateInstance::fileOf(from), path, from.path()));
}

void failMissingComponent(const Node& from, std::string_view path, const std::type_info& type) {
    throw ContentError(fmt::format("{}: key '{}' has no {} component (under '{}')", TemplateInstance::fileOf(from),
                                   path.empty() ? from.name() : path, readableName(type), from.path()));
}

std::string TemplateInstance::fileOf(const Node& node) {
    if (auto* t = node.componentInParent<TemplateInstance>()) return t->file();
    return node.path();
}

}  // namespace eng
