#pragma once
// A pool of floating hint views for one canvas (board, map, overlay or interface). The first
// pool of a kind to be created serves that kind until it is destroyed. Positions given to a
// pool are local points of its own node; views are made from the pool's template, never
// destroyed while it lives, and reused first inactive first.

#include <glm/vec2.hpp>

#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::tutorial {

class TextHintMessage;

class TextHintMessagePoolingObjects : public eng::Component {
public:
    enum class Kind { MERGE = 0, META = 1, OVERLAY = 2, UI = 3 };

    Kind kind = Kind::MERGE;
    std::string _pooledObj;  // template of a view
    bool _willGrow = true;
    int initialCount = 2;

    /// The pool serving a kind, or null.
    static TextHintMessagePoolingObjects* I(Kind kind);

    /// An idle view (made when none is idle and the pool may grow), or null.
    TextHintMessage* GetPooledObject();
    /// A screen point (pixels, y up) as a local point of the pool.
    glm::vec2 screenToLocal(glm::vec2 screen) const;
    /// The overlay pool's place for story task hints, as a local point of the pool.
    glm::vec2 targetLocal() const;

    const std::vector<eng::Handle<TextHintMessage>>& pooled() const { return _pooledObjects; }

    void load(const eng::Props& props) override;

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    TextHintMessage* grow();

    std::vector<eng::Handle<TextHintMessage>> _pooledObjects;
    std::string targetPosName_;
    eng::Handle<eng::Node> targetPos;
};

}  // namespace quorbel::qarn::tutorial
