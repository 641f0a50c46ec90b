#pragma once

#include <unistd.h>
// Engine tests that draw: a fresh context on the manual clock with a headless 540x960
// renderer and the fixture content folder.

#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/assets/assets.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/component_registry.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "support/engine_fixture.hpp"

namespace test {

/// A flat rectangle of `size` world units around its node, for pixel checks.
class FlatRect : public eng::Drawable {
public:
    glm::vec2 size{1, 1};
    eng::Color color = eng::Color::white();
    void draw(eng::DrawTarget& t) override {
        const glm::vec2 p = node().worldPosition();
        t.drawRect({p - size * 0.5f, p + size * 0.5f}, color);
    }
};

inline std::filesystem::path sourceDir() {
    const char* dir = std::getenv("QARN_SOURCE_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::path(QARN_SOURCE_DIR);
}

class RenderTest : public EngineTest {
protected:
    RenderTest() {
        eng::useHeadlessRenderer({540, 960});
        eng::assets().setContentRoot(sourceDir() / "tests/engine/fixtures/content");
    }

    /// RGBA bytes of one pixel of a PNG file.
    static std::array<int, 4> pixelAt(const std::filesystem::path& png, int x, int y) {
        SDL_Surface* raw = IMG_Load(png.string().c_str());
        EXPECT_NE(raw, nullptr) << IMG_GetError();
        if (!raw) return {};
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        std::array<int, 4> out{p[0], p[1], p[2], p[3]};
        SDL_FreeSurface(s);
        return out;
    }

    /// Adds a registered component to a new node, read from template properties.
    static eng::Component& place(eng::Node& parent, const char* name, glm::vec2 at, const char* type,
                                 const nlohmann::json& props) {
        auto& node = parent.createChild(name);
        node.setPosition(at);
        auto& c = eng::ComponentRegistry::create(type, node, "scene.json");
        c.load(eng::Props(props, std::string("scene.json: ") + name));
        return c;
    }

    static std::filesystem::path outDir() {
        // One folder per test process: parallel runs must not read each other's pictures.
        auto dir = std::filesystem::temp_directory_path() / ("qarn-render-tests-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir;
    }
};

}  // namespace test
