#pragma once
// The content folder and everything loaded from it: sprites rasterised from SVG for the size
// they are shown at (cached by name and size), text and JSON files, and asynchronous loads.
// Names are paths under content/ without extension ("sprites/chipsSprites/ropes_01").
// A missing sprite gives the placeholder "sprites/chipsSprites/_dummy" and a trace line.

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/async/task.hpp"
#include "engine/render/sprite.hpp"

namespace eng {

class Assets {
public:
    Assets();
    ~Assets();

    void setContentRoot(std::filesystem::path root);
    const std::filesystem::path& contentRoot() const { return root_; }
    std::filesystem::path resolve(std::string_view relative) const { return root_ / relative; }

    bool hasSprite(std::string_view name) const;
    /// `pixels` is the size the sprite will cover on screen; 0 means its authored size.
    Sprite sprite(std::string_view name, glm::vec2 pixels = {0, 0});
    /// The same, loaded over later frames.
    Task<Sprite> loadSprite(std::string name, glm::vec2 pixels = {0, 0});

    /// Whole file as text; ContentError naming the file if it can't be read.
    std::string readText(std::string_view relative) const;
    /// Parsed JSON; ContentError naming the file and the position if malformed.
    nlohmann::json readJson(std::string_view relative) const;

    void clear();  // drops every cached picture

private:
    struct Cache;
    std::filesystem::path root_;
    std::unique_ptr<Cache> cache_;
};

Assets& assets();  // the current context's assets

}  // namespace eng
