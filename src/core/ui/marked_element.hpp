#pragma once
// The marked interface element as the tutorial's step engine drives it. Views below the tutorial
// carry it through `TutorialMarkedUIElement`, so it stands below them.

#include <string>

#include "engine/fwd.hpp"

namespace quorbel::qarn::tutorial {

/// An interface element the tutorial can block, hide and light by its id.
class MarkedElement {
public:
    virtual ~MarkedElement() = default;
    virtual const std::string& markedUIElementTextId() const = 0;
    virtual void SetIsInteractable(bool interactable) = 0;
    virtual void SetIsHidden(bool hidden) = 0;
    /// The node a player touches for this element, when it has one.
    virtual eng::Node* markedNode() const { return nullptr; }
};

}  // namespace quorbel::qarn::tutorial
