#pragma once
// A component as one of its kinds, for the walks that look for a kind on every node of a frame
// (drawables, canvases, layout, hit tests). A plain dynamic_cast compares the names of the types
// it passes, letter by letter, on every miss, and the frames make tens of thousands of them; here
// the answer for each concrete type of component is remembered, so a miss costs one lookup.

#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/scene/component.hpp"

namespace eng {

/// `c` as a `C` (a kind of component or an interface a component has), or nullptr when it is not
/// one: what dynamic_cast<C*>(c) gives.
template <class C, class From>
    requires std::is_base_of_v<Component, std::remove_cv_t<From>>
C* componentAs(From* c) {
    if (!c) return nullptr;
    using Plain = std::remove_cv_t<C>;
    // Whether each concrete type of component is a C; a type is known by its type_info's address,
    // and one type seen under two addresses merely takes two entries.
    static thread_local std::unordered_map<const std::type_info*, bool> known;
    const std::type_info* type = &typeid(*c);
    auto it = known.find(type);
    if (it == known.end())
        it = known.emplace(type, dynamic_cast<const Plain*>(static_cast<const Component*>(c)) != nullptr).first;
    if (!it->second) return nullptr;
    if constexpr (std::is_base_of_v<Component, Plain> && requires { static_cast<C*>(c); })
        return static_cast<C*>(c);
    else
        return dynamic_cast<C*>(c);
}

}  // namespace eng
