#pragma once
// Small pieces the views are assembled from. Each is independent; a caller may rely on what the
// paragraph above it says.

#include <glm/vec2.hpp>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/graphic.hpp"

namespace quorbel::qarn::ui {

/// Puts an interface object just made from a template at a world point and keeps it there: its
/// first layout would otherwise put it back where its template anchors it.
void placeNewOnInterface(eng::Node& node, glm::vec2 world);

/// Puts an interface node at a point of its parent, whose rectangle is centred on its origin
/// (the first layout would otherwise move it to its anchored place).
void placeAt(eng::Node& node, glm::vec2 local);

/// Shows a progress bar's value through a table of fill fractions, one per whole value (the
/// nearest whole number, halves to even), so unevenly drawn bars read right.
class ProgressVisualisationCorrector : public eng::Component {
public:
    std::vector<float> levelsVisCorrection;
    void load(const eng::Props& props) override;
    /// The fill shown for `value`, or none when the table has no entry for it.
    static std::optional<float> corrected(const std::vector<float>& table, float value, float min, float max);
    void CorrectLevelVisValue(float value);
    float shownFill() const { return shown_; }

protected:
    void onCreate() override;

private:
    eng::Handle<eng::Slider> progressor;
    float shown_ = 0;
};

/// Bends the letters of its label along a curve, each letter turned to the curve's slope.
class CurvedTextWarp : public eng::Component {
public:
    /// (time, value) keys over the label's width, 0 to 1; straight lines between them.
    std::vector<std::pair<float, float>> VertexCurve{{0, 0}, {0.25f, 2.f}, {0.5f, 0}, {0.75f, 2.f}, {1, 0}};
    float CurveScale = 1.f;
    void load(const eng::Props& props) override;
    void WarpText();
    float curveAt(float t) const;

protected:
    void onStart() override { WarpText(); }
};

/// Scales a target between its 16:9 and its 20:9 size by the screen's aspect.
class AspectScaler : public eng::Component {
public:
    static constexpr float ASPECTRATIO_16_9 = 16.f / 9.f;
    static constexpr float ASPECTRATIO_20_9 = 20.f / 9.f;
    float scaleFor16_9 = 1.f, scaleFor20_9 = 0.9f;
    void load(const eng::Props& props) override;
    /// The scale for a screen of `height` over `width`.
    float scaleFor(float heightOverWidth) const;

protected:
    void onCreate() override;

private:
    std::string target_;
};

/// Puts drawables in their drawing order once, when started (the order a scene asks for).
class MaterialsRenderQueue : public eng::Component {
public:
    std::vector<std::string> targets;
    std::vector<int> renderMode;
    void load(const eng::Props& props) override;

protected:
    void onStart() override;
};

/// The hit area of an interface element: touches count only inside the box collider on its
/// node (the element's own picture then takes no touches itself). It draws nothing.
class ColliderRaycastFilter : public eng::Graphic {
public:
    bool IsRaycastLocationValid(glm::vec2 screenPoint, const eng::Camera& camera) const;
    bool hitLocal(glm::vec2 local) const override;
    void draw(eng::DrawTarget&) override {}
};

/// Base of the offer, event and piggy-bank icons: shown once until hidden.
class BaseIcon : public eng::Component {
public:
    bool IsActive() const { return isActive_; }
    void Show() {
        if (isActive_) return;
        PlayShowAnimation();
        isActive_ = true;
    }
    void Hide() {
        PlayHideAnimation();
        isActive_ = false;
    }
    virtual void PlayShowAnimation() {}
    virtual void PlayHideAnimation() {}

protected:
    /// For an icon put away without its animation.
    void setInactive() { isActive_ = false; }

private:
    bool isActive_ = false;
};

/// A pool of scene objects made from one template under one parent: popped objects are active,
/// pushed ones inactive (with autoDisable); the longest idle is reused first.
class ObjectsPool {
public:
    ObjectsPool(int capacity, std::string templateName, eng::Node& parent, bool autoDisable);
    eng::Node* Pop();
    void Push(eng::Node& obj);
    std::size_t idle() const { return list_.size(); }

private:
    eng::Node* make();
    std::vector<eng::Handle<eng::Node>> list_;
    std::string template_;
    eng::Handle<eng::Node> parent_;
    bool autoDisable_ = true;
};

}  // namespace quorbel::qarn::ui
