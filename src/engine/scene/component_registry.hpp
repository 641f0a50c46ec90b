#pragma once
// Component types by name, so templates can name them. Each module registers its types from
// one function called at start-up (static initialisers would be dropped by the linker).
//   eng::ComponentRegistry::add<Sprite>("Sprite");

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Component;
class Node;

class ComponentRegistry {
public:
    using Factory = std::function<Component&(Node&)>;

    template <class T>
    static void add(std::string name);
    static void addFactory(std::string name, Factory factory);

    /// Adds a component of the named type to `node`; ContentError naming `where` if unknown.
    static Component& create(std::string_view name, Node& node, std::string_view where);
    static bool knows(std::string_view name);
    static std::vector<std::string> names();
};

}  // namespace eng

#include "engine/scene/node.hpp"

template <class T>
void eng::ComponentRegistry::add(std::string name) {
    addFactory(std::move(name), [](Node& n) -> Component& { return n.addComponent<T>(); });
}
