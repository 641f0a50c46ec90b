/*
 * Keeps one table from type name to factory, filled by addFactory and read by create(), which
 * throws ContentError for a name not in it.
 */
#include "engine/scene/component_registry.hpp"

#include <fmt/format.h>

#include <map>

#include "engine/scene/props.hpp"

namespace eng {
namespace {

std::map<std::string, ComponentRegistry::Factory, std::less<>>& table() {
    // Built on first use, so it exists whichever module registers first; std::less<> lets a
    // string_view be looked up without making a string.
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> t;
    return t;
}

}  // namespace

// Registering a name again replaces its earlier factory.
void ComponentRegistry::addFactory(std::string name, Factory factory) { table()[std::move(name)] = std::move(factory); }

Component& ComponentRegistry::create(std::string_view name, Node& node, std::string_view where) {
    auto it = table().find(name);
    if (it == table().end()) throw ContentError(fmt::format("{}: unknown component '{}'", where, name));
    return it->second(node);
}

bool ComponentRegistry::knows(std::string_view name) { return table().contains(name); }

std::vector<std::string> ComponentRegistry::names() {
    std::vector<std::string> out;
    for (auto& [k, v] : table()) out.push_back(k);
    return out;
}

}  // namespace eng
