/*
 * Swaps the current scene, either at once or through a coroutine spread over frames. Both routes
 * build a detached tree from a template and end in activate(), which retires the old root before
 * attaching the new one. The coroutine and its caller share one SceneLoad, which carries the
 * progress, the permission to activate and the error text.
 */
#include "engine/scene/scene_manager.hpp"

#include <fmt/format.h>

#include "engine/async/scheduler.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/scene/world.hpp"

namespace eng {

SceneLoad::~SceneLoad() = default;

namespace {

// The stages report these; the loading bar expects 0.9 while activation is held.
constexpr float parsedProgress = 0.3f;
constexpr float builtProgress = 0.6f;
constexpr float heldProgress = 0.9f;

}  // namespace

SceneManager& scenes() { return Context::current().service<SceneManager>(); }

std::string SceneManager::templateName(std::string_view scene) { return fmt::format("scenes/{}", scene); }

Node& SceneManager::loadNow(std::string_view name) {
    auto root = templates().build(templateName(name));
    Node& ref = *root;
    activate(std::move(root), std::string(name));
    return ref;
}

void SceneManager::activate(std::unique_ptr<Node> root, std::string name) {
    if (Node* old = current_.get()) {
        old->setActive(false);  // disable hooks run now, before the new scene's create hooks
        // Destruction waits for the end of the frame, so the disabled old root is still in the
        // tree while the new one attaches.
        old->destroy();
    }
    current_ = &world().root().addChild(std::move(root));
    currentName_ = std::move(name);
    logInfo("scene '{}' is active", currentName_);
}

void SceneManager::keepAcrossScenes(Node& node) {
    // A node already directly under the world root keeps its place among its siblings.
    if (node.parent() != &world().root()) node.setParent(world().root(), true);
}

struct SceneLoader {
    static Task<> run(std::shared_ptr<SceneLoad> load, SceneManager* manager) {
        const std::string templateName = SceneManager::templateName(load->name());
        try {
            co_await nextFrame();
            (void)templates().resolved(templateName);
            load->progress_ = parsedProgress;
            co_await nextFrame();
            load->built_ = templates().build(templateName);
            load->progress_ = builtProgress;
            co_await nextFrame();
            load->progress_ = heldProgress;
        } catch (const ContentError& e) {
            // The coroutine ends with done() still false and progress where it stood, so a caller
            // waiting on done() must also check error().
            load->error_ = e.what();
            logError("scene '{}' failed to load: {}", load->name(), e.what());
            co_return;
        }
        co_await waitUntil([load] { return load->allowed_; });
        manager->activate(std::move(load->built_), load->name());
        load->progress_ = 1;
        load->done_ = true;
    }
};

std::shared_ptr<SceneLoad> SceneManager::loadAsync(std::string name, bool holdActivation) {
    auto load = std::make_shared<SceneLoad>(std::move(name));
    if (!holdActivation) load->allowActivation();
    spawn(SceneLoader::run(load, this));
    return load;
}

}  // namespace eng
