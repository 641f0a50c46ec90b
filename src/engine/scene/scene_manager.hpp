#pragma once
// Scenes are templates under templates/scenes/. One scene is current: its root is a child of
// the world root. Changing scene disables the old root at activation (its destroy hooks run
// at the end of that frame) and attaches the new one; nodes kept across scenes are moved
// beside the scene roots and so survive every change.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/handle.hpp"
#include "engine/scene/scene_load.hpp"

namespace eng {

class Node;

class SceneManager {
public:
    /// Builds and activates a scene at once (the first scene of a run).
    Node& loadNow(std::string_view name);
    /// Loads over the next frames; with `holdActivation` it waits at 0.9 until allowed.
    std::shared_ptr<SceneLoad> loadAsync(std::string name, bool holdActivation = false);

    /// The current scene's root, or nullptr.
    Node* current() const { return current_.get(); }
    const std::string& currentName() const { return currentName_; }

    /// Moves `node` out of the current scene so that it survives scene changes.
    void keepAcrossScenes(Node& node);

    static std::string templateName(std::string_view scene);

private:
    friend struct SceneLoader;
    void activate(std::unique_ptr<Node> root, std::string name);

    Handle<Node> current_;
    std::string currentName_;
};

SceneManager& scenes();  // the current context's scenes

}  // namespace eng
