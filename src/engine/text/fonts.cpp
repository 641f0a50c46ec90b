/*
 * Turns a font name and pixel size into an open font, reusing what it has already found, read or
 * opened. A request checks the open fonts first, then locates the file, takes its shared bytes and
 * builds the font from them. The three caches are keyed by name, by path, and by name with size.
 */
#include "engine/text/fonts.hpp"

#include <algorithm>
#include <fstream>

#include "engine/assets/assets.hpp"
#include "engine/core/context.hpp"
#include "engine/scene/props.hpp"
#include "engine/text/font.hpp"

namespace eng {

// Both are defined here because destroying the unique_ptr<Font> entries needs the complete Font
// type, which the header only declares.
Fonts::Fonts() = default;
Fonts::~Fonts() = default;

Fonts& fonts() { return Context::current().service<Fonts>(); }

// The order is the priority: added folders, then the content's own, then the system's.
std::vector<std::filesystem::path> Fonts::searchFolders() const {
    std::vector<std::filesystem::path> out = folders_;
    out.push_back(assets().resolve("fonts"));
    out.emplace_back("/usr/share/fonts/truetype");
    return out;
}

// Tries the file directly in each folder before walking its subfolders. Only hits are remembered:
// a missing font is searched for again on every call, while a found one keeps its path even if a
// folder is added later.
std::filesystem::path Fonts::locate(std::string_view name) const {
    if (auto it = located_.find(name); it != located_.end()) return it->second;
    const std::string file = std::string(name) + ".ttf";
    std::error_code ec;
    for (const auto& folder : searchFolders()) {
        if (std::filesystem::exists(folder / file, ec)) return located_[std::string(name)] = folder / file;
        if (!std::filesystem::is_directory(folder, ec)) continue;
        // The error_code forms keep an unreadable folder from throwing; its walk ends and the next
        // folder is tried.
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->path().filename() == file) return located_[std::string(name)] = it->path();
    }
    return {};
}

bool Fonts::exists(std::string_view name) const { return !locate(name).empty(); }

std::shared_ptr<const std::string> Fonts::contentsOf(const std::filesystem::path& file, std::string_view name) {
    if (auto it = contents_.find(file); it != contents_.end()) return it->second;
    // Read whole in one go: taken a character at a time, reading a font's file cost more than
    // opening all of its sizes from it.
    std::error_code error;
    const auto length = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    std::string bytes(error ? 0 : static_cast<std::size_t>(length), '\0');
    if (error || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        throw ContentError(fmt::format("font '{}' ({}): cannot be read", name, file.string()));
    auto shared = std::make_shared<const std::string>(std::move(bytes));
    contents_.emplace(file, shared);
    return shared;
}

Font& Fonts::get(std::string_view name, int pixelSize) {
    // Clamped before the key is made, so sizes 600 and 512 share one font.
    pixelSize = std::clamp(pixelSize, 1, 512);
    const auto key = std::make_pair(std::string(name), pixelSize);
    auto it = open_.find(key);
    if (it != open_.end()) return *it->second;
    const auto file = locate(name);
    if (file.empty()) {
        std::string where;
        for (const auto& f : searchFolders()) where += (where.empty() ? "" : ", ") + f.string();
        throw ContentError(fmt::format("font '{}' not found (looked for {}.ttf in {})", name, name, where));
    }
    auto font = std::make_unique<Font>(contentsOf(file, name), file, pixelSize, std::string(name));
    Font& ref = *font;
    // The map holds pointers, so references already handed out stay good as more fonts are opened.
    open_.emplace(key, std::move(font));
    return ref;
}

}  // namespace eng
