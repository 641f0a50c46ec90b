#pragma once
// Views bind the children of their template by name. A missing child or component is a
// ContentError naming the template file and the key, never a null to trip over later.
//   close_ = eng::bindChild<Button>(node(), "Content/CloseButton");

#include <string_view>
#include <typeinfo>

#include "engine/scene/node.hpp"

namespace eng {

/// The descendant at `path` below `from`: a path from a child ("a/b"), or a name or the tail
/// of a path at any depth ("Accept/Label"); "" is `from` itself.
Node& bindNode(Node& from, std::string_view path);

[[noreturn]] void failMissingComponent(const Node& from, std::string_view path, const std::type_info& type);

/// The component T on the descendant at `path` below `from`.
template <class T>
T& bindChild(Node& from, std::string_view path) {
    Node& n = bindNode(from, path);
    if (auto* c = n.component<T>()) return *c;
    failMissingComponent(from, path, typeid(T));
}

}  // namespace eng
