// The frame benchmark: a busy screen (500 sprites, 50 labels, 100 sprites moving) at 540x960
// on the software renderer, timed over many frames. Prints the update and draw times as a
// table. Options: --frames N, --content-dir DIR, --shot FILE.png (the last frame).

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bench_stats.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/app/frame_step.hpp"
#include "engine/app/headless_loop.hpp"
#include "engine/assets/assets.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/component_registry.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/register_ui.hpp"

namespace {

using bench::Clock;
using bench::ms;
using bench::Stats;
constexpr int kSprites = 500;
constexpr int kLabels = 50;
constexpr int kMoving = 100;
constexpr float kPixelsPerUnit = 54;  // 540 pixels across ten world units

/// Every SVG under the content's sprite folders, as sprite names, a few dozen at most.
std::vector<std::string> spriteNames(const std::filesystem::path& root) {
    // The result is capped at 40 names, and the folder order decides which come first: chips, then
    // icons, then whatever else lies under sprites.
    std::vector<std::string> names;
    std::error_code ec;
    for (const char* folder : {"sprites/chipsSprites", "sprites/ui/icons", "sprites"}) {
        // A missing folder is skipped through the error code instead of throwing, so a content
        // tree without sprites gives an empty list, which main handles.
        if (!std::filesystem::is_directory(root / folder, ec)) continue;
        for (auto& e : std::filesystem::recursive_directory_iterator(root / folder, ec)) {
            if (e.path().extension() != ".svg") continue;
            // The name is the path below the root without its extension: sprites/ui/icons/a.svg
            // becomes sprites/ui/icons/a.
            auto rel = std::filesystem::relative(e.path(), root).replace_extension().generic_string();
            // The last folder contains the first two, so their files turn up again and have to be
            // dropped here.
            if (std::find(names.begin(), names.end(), rel) == names.end()) names.push_back(rel);
            if (names.size() >= 40) return names;
        }
    }
    return names;
}

/// Adds an interface canvas with `count` short labels (counters, timers, names) over the
/// screen. Returns how many it made.
int addLabels(eng::Node& parent, int count, eng::Random& random) {
    // The types are registered first because the labels below are created by type name.
    eng::registerUiComponents();
    // Components are created by name and loaded from JSON properties instead of having their
    // fields set directly.
    auto add = [](eng::Node& n, const char* type, const nlohmann::json& props) {
        eng::ComponentRegistry::create(type, n, "bench").load(eng::Props(props, std::string("bench.") + type));
    };
    auto& canvas = parent.createChild("hud");
    add(canvas, "Canvas", {{"mode", "overlay"}});
    const char* texts[] = {"Level 12", "1 250", "03:59", "x3", "Order", "+25", "Lighthouse", "99+"};
    for (int i = 0; i < count; ++i) {
        auto& label = canvas.createChild(fmt::format("label{}", i));
        add(label, "RectTransform",
            {{"size", {320, 80}}, {"position", {random.range(-380.f, 380.f), random.range(-880.f, 880.f)}}});
        // Texts repeat after eight, so label 9 reads "1 250" again. Even labels get an outline,
        // which makes 25 of the 50.
        add(label, "Label",
            {{"text", texts[i % 8]},
             {"fontSize", 44},
             {"color", "#3A2A1A"},
             {"outlineColor", "#FFFFFF"},
             {"outlineWidth", i % 2 == 0 ? 3 : 0}});
    }
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    int frameCount = 600;
    std::filesystem::path content = std::filesystem::path(QARN_SOURCE_DIR) / "content";
    std::filesystem::path shot;
    // Keys and values are taken two at a time; an unknown key is skipped with its value, and a
    // last key without one is ignored. The frame count is at least 10, so the halved loop further
    // down still gets 5 samples.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--frames")
            frameCount = std::max(10, std::atoi(argv[i + 1]));
        else if (key == "--content-dir")
            content = argv[i + 1];
        else if (key == "--shot")
            shot = argv[i + 1];
    }
    eng::setConsoleLevel(eng::LogLevel::Warning);
    eng::Context ctx;
    ctx.clock.useManual(eng::Clock::WallTime{std::chrono::hours(24 * 365 * 56)});
    eng::HeadlessLoop loop({540, 960});
    eng::assets().setContentRoot(content);
    auto names = spriteNames(content);
    // Without any SVG in the chosen content the fixtures stand in. The asset root has to move
    // along with the names, or they would be looked up in the wrong tree; the printed heading
    // tells which folder was used.
    if (names.empty()) {
        content = std::filesystem::path(QARN_SOURCE_DIR) / "tests/engine/fixtures/content";
        eng::assets().setContentRoot(content);
        names = spriteNames(content);
    }

    auto& root = ctx.world->root();
    auto& cameraNode = root.createChild("camera");
    auto& camera = cameraNode.addComponent<eng::Camera>();
    // Half the view's height in world units: 960 / 54 / 2 is about 8.89, so the view is about 17.8
    // units high and 10 wide.
    camera.size = 960 / kPixelsPerUnit / 2;
    camera.clearColor = eng::Color::hex(0xCFEFF5);
    auto& scene = root.createChild("scene");
    camera.addRoot(scene);

    auto& random = ctx.random;
    const eng::Rect view = camera.visibleWorld();
    // The sprites are the scene's only children and are added in index order. The movement check
    // below relies on this when it takes child i for sprite i.
    for (int i = 0; i < kSprites; ++i) {
        auto& node = scene.createChild(fmt::format("sprite{}", i));
        node.setPosition({random.range(view.min.x, view.max.x), random.range(view.min.y, view.max.y)});
        auto& sprite = node.addComponent<eng::SpriteRenderer>();
        const std::string& name = names[static_cast<std::size_t>(i) % names.size()];
        sprite.setSprite(name);
        const glm::vec2 authored = eng::assets().authoredSize(name);
        // The longer side becomes 1.2 units and the proportions stay: a 200 by 100 picture ends up
        // 1.2 by 0.6, and 1.2 x 54 is 64.8 pixels.
        sprite.setSize(authored * (1.2f / std::max(authored.x, authored.y)));  // about 65 pixels, a board chip
        // Orders 0 to 6 are spread over the sprites, so drawing has layers to sort.
        sprite.sortingOrder = i % 7;
        if (i < kMoving) {
            // The target lies up to 2 units away on each axis and may fall outside the view.
            const glm::vec2 to = node.position() + glm::vec2(random.range(-2.f, 2.f), random.range(-2.f, 2.f));
            eng::tween::move(node, to, random.range(0.5f, 2.f)).setLoops(-1, eng::LoopType::Yoyo);
        }
    }
    const int labels = addLabels(root, kLabels, random);

    // Warm up: every picture rasterised once for its size.
    for (int i = 0; i < 30; ++i) {
        eng::runFrame(1.0 / 60, true);
    }

    // Start positions are taken after the warm-up, so the count of moved sprites speaks for the
    // measured frames alone.
    std::vector<glm::vec2> before;
    before.reserve(kMoving);
    for (int i = 0; i < kMoving; ++i) before.push_back(scene.children()[static_cast<std::size_t>(i)]->position());

    Stats update, draw, total, updateOnly, rasterise, plainLabels;
    // The steps are spelled out here instead of calling runFrame so that drawing can be timed
    // apart. For each frame, update and draw add up to the whole: endFrame is counted with the
    // update.
    for (int i = 0; i < frameCount; ++i) {
        const auto t0 = Clock::now();
        eng::World::guarded("input", [] { eng::input().frame(); });
        ctx.world->update(1.0 / 60);
        const auto t1 = Clock::now();
        eng::renderer().renderFrame();
        const auto t2 = Clock::now();
        ctx.world->endFrame();
        const auto t3 = Clock::now();
        update.add(ms(t1 - t0) + ms(t3 - t2));
        draw.add(ms(t2 - t1));
        total.add(ms(t3 - t0));
    }
    // The same frame with no label outlined: an outline draws each letter eight more times.
    std::vector<eng::Label*> allLabels;
    root.componentsInChildren(allLabels);
    // The outlines are not restored, so the update-only frames and a screenshot come after this
    // change. That is why the outlined frames are timed first.
    for (eng::Label* l : allLabels) l->outlineWidth = 0;
    for (int i = 0; i < frameCount / 2; ++i) {
        // The update runs before the timer starts, so only renderFrame is measured. Half the frame
        // count is used: 300 samples for 600 frames.
        eng::runFrame(1.0 / 60, false);
        const auto t0 = Clock::now();
        eng::renderer().renderFrame();
        plainLabels.add(ms(Clock::now() - t0));
    }

    int moved = 0;
    // Positions are compared exactly, and each sprite that differs from its start adds one. A
    // sprite whose tween is right back at its start at this moment would not count.
    for (int i = 0; i < kMoving; ++i)
        moved += scene.children()[static_cast<std::size_t>(i)]->position() != before[static_cast<std::size_t>(i)];
    for (int i = 0; i < frameCount; ++i) {
        const auto t0 = Clock::now();
        eng::runFrame(1.0 / 60, false);
        updateOnly.add(ms(Clock::now() - t0));
    }
    // One 128-pixel sprite rasterised from SVG, uncached each time.
    for (int i = 0; i < 50; ++i) {
        // Clearing before each timer start forces a real rasterisation and keeps the clearing
        // itself out of the sample. The loop comes after the frame timings because it empties the
        // cache they were warmed up for.
        eng::assets().clear();
        const auto t0 = Clock::now();
        eng::assets().sprite(names[static_cast<std::size_t>(i) % names.size()], {128, 128});
        rasterise.add(ms(Clock::now() - t0));
    }
    if (!shot.empty()) eng::renderer().saveScreenshot(shot);

    fmt::print(
        "Frame benchmark: {} sprites ({} kinds from {}), {} labels (every other one outlined), {} sprites\n"
        "moving by tweens;",
        kSprites, names.size(), content.string(), labels, kMoving);
    fmt::print(" 540x960, software renderer, {} frames each; {} of the {} tweened sprites moved.\n\n", frameCount,
               moved, kMoving);
    fmt::print("| phase (ms)                      | median |  mean  |  p95   |  max   |\n");
    fmt::print("|---------------------------------|--------|--------|--------|--------|\n");
    // Stats is taken by non-const reference because at() sorts the samples in place. A fraction of
    // 1.0 is clamped to the last index and so gives the maximum; for the 50 rasterised sprites
    // 0.95 picks index 47, the third slowest.
    auto row = [](const char* name, Stats& s) {
        fmt::print("| {:<31} | {:6.3f} | {:6.3f} | {:6.3f} | {:6.3f} |\n", name, s.at(0.5), s.mean(), s.at(0.95),
                   s.at(1.0));
    };
    row("update (input, world, end)", update);
    row("draw (collect, sort, raster)", draw);
    row("whole frame", total);
    row("draw, no label outlined", plainLabels);
    row("update without drawing", updateOnly);
    row("one SVG rasterised at 128 px", rasterise);
    // The timings are only reported: slow figures do not change the exit status.
    return 0;
}
