#pragma once
// The root of an interface tree. It scales a layout authored at a reference resolution
// (1080x1920) to the screen, lays out every rect transform below it in late update (so what
// is hit-tested is current) and again as it draws, and draws its graphics in tree order.
// An overlay canvas covers the screen in pixels above every world camera: it brings its own
// camera (depth 1000 + sorting order) and keep it out of world cameras' roots. A camera canvas
// fills the view of the named camera and is drawn by it at its sorting order; a world canvas
// sits in the world like a sprite. A nested canvas with overrideSorting is drawn (and
// hit-tested) at its own sorting order.

#include <glm/vec2.hpp>

#include <string>
#include <vector>

#include "engine/render/drawable.hpp"

namespace eng {

class Camera;
class Node;
class Props;
class RectTransform;

class Canvas : public Drawable {
public:
    enum class Mode { Overlay, Camera, World };

    Mode mode = Mode::Overlay;
    glm::vec2 referenceResolution{1080, 1920};
    /// 0 scales with the width, 1 with the height, between them a geometric blend.
    float matchWidthOrHeight = 0;
    /// For a nested canvas: draw at its own sorting order instead of inside its parent.
    bool overrideSorting = false;
    /// For a camera or world canvas: the camera's node, by name or path tail (unnamed: the
    /// world camera of lowest depth).
    std::string cameraName;
    static constexpr int kOverlayDepth = 1000;

    /// The camera that draws this canvas and converts its points (none for a world canvas
    /// whose camera is unknown).
    Camera* camera() const;

    /// Interface units to pixels.
    float scaleFactor() const;
    bool isRoot() const;
    /// The canvas that decides this one's mode and scale (itself when root).
    const Canvas& rootCanvas() const;
    /// Whether it draws on its own (a root, or nested with overrideSorting).
    bool drawsItself() const { return isRoot() || overrideSorting; }

    /// Fits the root rectangle to the screen and resolves every rectangle below it.
    void layout();
    /// The safe area in this canvas's local units (its rectangle's space).
    Rect safeArea() const;
    /// A screen point (pixels, y up) in this canvas's world space.
    glm::vec2 screenToWorld(glm::vec2 screen) const;
    /// A world point of this canvas's space back to screen pixels (y up).
    glm::vec2 worldToScreen(glm::vec2 world) const;

    /// Live canvases that draw themselves, bottom first in drawing order.
    static std::vector<Canvas*> drawingOrder();

    void draw(DrawTarget& target) override;
    /// Overlay canvases are drawn by the renderer after every camera, in screen pixels.
    bool overlay() const override { return rootCanvas().mode == Mode::Overlay; }
    void load(const eng::Props& props) override;

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onLateUpdate(float dt) override;

private:
    void fitToScreen(RectTransform& rt);
    void fitToCamera(RectTransform& rt, const Camera& camera);
    bool isForeignOverlayTarget(const DrawTarget& target) const;
    Camera& ownCamera();
    int cameraDepth() const;

    mutable Handle<Camera> camera_;
};

/// Resolves the rect transforms of `node`'s subtree inside `parentRect` (in `node`'s parent
/// space), running layout groups on the way down.
void layoutSubtree(Node& node, const Rect& parentRect);

}  // namespace eng
