// The map's touch camera on the manual clock: a fling glides and slows down, the view never
// leaves the border, the zoom stays in its range, and a finger that barely moved is a tap.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <memory>
#include <string>

#include "core/inject_service.hpp"
#include "engine/anim/animation_library.hpp"
#include "engine/anim/animator.hpp"
#include "engine/assets/assets.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/screen.hpp"
#include "map/camera/map_camera.hpp"
#include "map/camera/map_camera_controller.hpp"
#include "support/engine_fixture.hpp"

namespace {

namespace map = quorbel::qarn::map;

class CameraTest : public test::EngineTest {
protected:
    void SetUp() override {
        eng::screen().setSize({540, 960});
        auto& n = root().createChild("MetaCamera");
        camera = &n.addComponent<eng::Camera>();
        camera->size = 9.6f;
        controller = &n.addComponent<map::MapCameraController>();
        // A map three views wide and two high.
        controller->Init(*camera, eng::Rect{{-16.2f, -19.2f}, {16.2f, 19.2f}});
        mapCamera = &n.addComponent<map::MapCamera>();
    }
    glm::vec2 at() const { return camera->node().position(); }
    /// A drag of the finger by `by` pixels over `steps` frames.
    void drag(glm::vec2 from, glm::vec2 by, int steps, bool lift = true) {
        controller->pointerDown(0, from);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            controller->pointerMove(0, from + by * (float(i) / steps));
            frames(1);
        }
        if (lift) controller->pointerUp(0, from + by);
    }
    eng::Camera* camera = nullptr;
    map::MapCameraController* controller = nullptr;
    map::MapCamera* mapCamera = nullptr;
};

TEST_F(CameraTest, AFlingGlidesOnSlowingByTheInertiaFactorUntilItStops) {
    drag({270, 480}, {-200, 0}, 4);  // the map follows the finger: the camera moves right
    const float lifted = at().x;
    EXPECT_GT(lifted, 0.5f);
    frames(1);
    const float first = at().x - lifted;
    frames(1);
    const float second = at().x - lifted - first;
    EXPECT_GT(first, 0.02f);
    EXPECT_NEAR(second / first, 0.85f, 0.01f);
    frames(120);
    EXPECT_FALSE(controller->isGliding());
    const float rest = at().x;
    frames(10);
    EXPECT_FLOAT_EQ(at().x, rest) << "the glide has ended";
}

TEST_F(CameraTest, TheViewStaysInsideTheBorderWhateverTheDrag) {
    drag({270, 480}, {-5000, 5000}, 10);
    frames(200);
    const float halfWidth = camera->size * 540.0f / 960.0f;
    EXPECT_NEAR(at().x, 16.2f - halfWidth, 1e-3f);
    EXPECT_NEAR(at().y, -19.2f + camera->size, 1e-3f);
    // Zoomed far out the view is wider than the map: it is held between the swapped bounds.
    controller->wheel({270, 480}, 100);
    EXPECT_FLOAT_EQ(controller->GetCurrentZoom(), 0.5f);
    EXPECT_GE(at().x, -16.2f + camera->size * 540.0f / 960.0f - 1e-3f);
    EXPECT_LE(at().x, 16.2f);
    controller->wheel({270, 480}, -100);
    EXPECT_FLOAT_EQ(controller->GetCurrentZoom(), 8.0f);
}

TEST_F(CameraTest, AFingerThatBarelyMovedIsATapAtItsStart) {
    std::vector<glm::vec2> taps;
    auto c = controller->TapEvent.connect([&](glm::vec2 p) { taps.push_back(p); });
    drag({100, 100}, {9, 0}, 2);
    drag({300, 300}, {10, 0}, 2);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], glm::vec2(100, 100));
}

TEST_F(CameraTest, TwoFingersPinchAboutTheirCentreWithoutPanning) {
    const glm::vec2 before = at();
    controller->pointerDown(1, {170, 480});
    controller->pointerDown(2, {370, 480});
    frames(1);
    for (int i = 1; i <= 10; ++i) {
        controller->pointerMove(1, {170.0f - 10 * i, 480});
        controller->pointerMove(2, {370.0f + 10 * i, 480});
        frames(1);
    }
    EXPECT_GT(controller->GetCurrentZoom(), 1.2f);
    EXPECT_NEAR(glm::distance(at(), before), 0.0f, 0.05f) << "spread about the screen's centre";
}

TEST_F(CameraTest, ThreeFingersNeitherPanNorZoomNorTap) {
    int taps = 0;
    auto c = controller->TapEvent.connect([&](glm::vec2) { ++taps; });
    const glm::vec2 before = at();
    for (int f = 0; f < 3; ++f) controller->pointerDown(f, {170.0f + 100 * f, 480});
    frames(1);
    for (int i = 1; i <= 10; ++i) {
        for (int f = 0; f < 3; ++f) controller->pointerMove(f, {170.0f + 100 * f - 20 * i, 480.0f + 10 * i * f});
        frames(1);
    }
    frames(30);
    EXPECT_EQ(at(), before);
    EXPECT_FLOAT_EQ(controller->GetCurrentZoom(), 1.0f);
    controller->pointerUp(0, {0, 480});
    controller->pointerUp(1, {100, 580});
    EXPECT_EQ(taps, 0) << "the fingers lifted were never a single touch";
}

TEST_F(CameraTest, AHeldCameraNeitherFollowsNorGlidesButScriptedMovesStillRun) {
    controller->setMoveEnabled(false);
    drag({270, 480}, {-200, 0}, 4);
    frames(10);
    EXPECT_EQ(at(), glm::vec2(0, 0));
    int ended = 0;
    auto c = controller->MoveEndEvent.connect([&] { ++ended; });
    controller->ToPosition({2, 3}, true, 0.5f, eng::Ease::Linear);
    controller->ToPosition({4, -3}, true, 0.5f, eng::Ease::Linear);  // the newer move alone ends
    frames(60);
    EXPECT_NEAR(glm::distance(at(), glm::vec2(4, -3)), 0.0f, 1e-3f);
    EXPECT_EQ(ended, 1);
}

TEST_F(CameraTest, OnlyTheNewerScriptedMoveCompletesAndAReplacedQueueStepIsLetGo) {
    frames(1);
    int older = 0, newer = 0;
    // A queue step's completion owns its lease: letting the completion go ends the step.
    auto lease = std::make_shared<int>(0);
    std::weak_ptr<int> held = lease;
    mapCamera->MoveTo({2, 3}, true, 0.5f, eng::Ease::Linear, [&older, lease] { ++older; });
    lease.reset();
    frames(10);
    mapCamera->MoveTo({4, -3}, true, 0.5f, eng::Ease::Linear, [&] { ++newer; });
    EXPECT_TRUE(held.expired()) << "the replaced completion is dropped, never kept waiting";
    frames(60);
    EXPECT_EQ(older, 0);
    EXPECT_EQ(newer, 1);
    EXPECT_NEAR(glm::distance(at(), glm::vec2(4, -3)), 0.0f, 1e-3f);

    // Any animated move's end runs what is pending: here the tutorial's centring.
    mapCamera->MoveTo({1, 1}, true, 0.5f, eng::Ease::Linear, [&] { ++newer; });
    controller->ToPosition({-2, 1}, true, 0.3f, eng::Ease::Linear);
    frames(40);
    EXPECT_EQ(newer, 2);
    EXPECT_NEAR(glm::distance(at(), glm::vec2(-2, 1)), 0.0f, 1e-3f);

    // A jump completes at once, unclamped, and leaves nothing pending for the next move's end.
    int jumped = 0;
    mapCamera->MoveTo({40, 0}, false, 0, eng::Ease::Linear, [&] { ++jumped; });
    EXPECT_EQ(jumped, 1);
    EXPECT_FALSE(mapCamera->hasPendingMove());
    EXPECT_FLOAT_EQ(at().x, 40.0f) << "outside the border: a jump is not clamped";
    controller->ToPosition({0, 0}, true, 0.2f, eng::Ease::Linear);
    frames(30);
    EXPECT_EQ(jumped, 1);
}

TEST_F(CameraTest, AShakeMovesOnlyThePictureAndStopsWhenTheCutsceneEndsIt) {
    eng::assets().setContentRoot(std::string(QARN_SOURCE_ROOT) + "/content");
    auto& shake = camera->node().createChild(map::MapCamera::SHAKE_NODE);
    shake.addComponent<eng::Animator>().setController(eng::animations().controller("map/camera_shake"));
    frames(2);
    const glm::vec2 rest = at();
    mapCamera->StartShake();
    float widest = 0;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        widest = std::max(widest, glm::distance(at(), rest));  // as drawn
        mapCamera->TakeShakeOff();                             // as the map does before each frame's moves
        EXPECT_NEAR(glm::distance(at(), rest), 0.0f, 1e-4f) << "pans, clamps and moves never build on the shake";
    }
    EXPECT_GT(widest, 0.1f);
    mapCamera->EndShake();
    frames(2);
    for (int i = 0; i < 10; ++i) {
        frames(1);
        EXPECT_NEAR(glm::distance(at(), rest), 0.0f, 1e-4f) << "still";
        mapCamera->TakeShakeOff();
    }
}

}  // namespace

// Views reach the map's camera controller through the registry for as long as it lives, and
// never through a controller that has gone.
TEST_F(CameraTest, TheControllerIsInTheRegistryWhileItLives) {
    using quorbel::qarn::app::InjectService;
    EXPECT_EQ(InjectService::Get<map::MapCameraController>(), controller);
    auto& other = root().createChild("OtherCamera").addComponent<map::MapCameraController>();
    EXPECT_EQ(InjectService::Get<map::MapCameraController>(), &other) << "a later controller replaces the earlier";
    controller->destroy();
    frames(1);
    EXPECT_EQ(InjectService::Get<map::MapCameraController>(), &other) << "the gone one does not take the newer with it";
    other.node().destroy();
    frames(1);
    EXPECT_EQ(InjectService::Get<map::MapCameraController>(), nullptr);
    controller = nullptr;
}
