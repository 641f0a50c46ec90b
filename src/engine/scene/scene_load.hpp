#pragma once
// One asynchronous scene load, shared by the loader and whoever shows its progress. Progress
// climbs over frames and stops at 0.9 while activation is held; once activation is allowed
// the old scene goes, the new one attaches, progress reads 1 and done() turns true.

#include <memory>
#include <string>

namespace eng {

class Node;

class SceneLoad {
public:
    explicit SceneLoad(std::string name) : name_(std::move(name)) {}
    ~SceneLoad();

    const std::string& name() const { return name_; }
    float progress() const { return progress_; }
    bool done() const { return done_; }
    /// Set when the scene's template was bad; the load then never finishes.
    const std::string& error() const { return error_; }

    bool activationAllowed() const { return allowed_; }
    void allowActivation() { allowed_ = true; }

private:
    friend struct SceneLoader;
    std::string name_;
    float progress_ = 0;
    bool done_ = false;
    bool allowed_ = false;
    std::string error_;
    std::unique_ptr<Node> built_;
};

}  // namespace eng
