#include "core/assets/asset_catalogue.hpp"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/core/context.hpp"

namespace quorbel::qarn::app {

namespace fs = std::filesystem;

AssetCatalogue& AssetCatalogue::instance() { return eng::Context::current().service<AssetCatalogue>(); }

void AssetCatalogue::initialise() {
    if (started_) return;
    started_ = true;
    eng::spawn(index(this));
}

eng::Task<> AssetCatalogue::index(AssetCatalogue* self) {
    co_await eng::nextFrame();
    self->indexFolder("sprites", Kind::Sprite);
    self->percent_ = 50;
    co_await eng::nextFrame();
    self->indexFolder("templates", Kind::Template);
    self->percent_ = 100;
    self->done_ = true;
}

void AssetCatalogue::indexFolder(const std::string& folder, Kind kind) {
    const fs::path root = eng::assets().contentRoot();
    const fs::path base = root / folder;
    std::error_code ec;
    if (!fs::is_directory(base, ec)) return;
    const char* extension = kind == Kind::Sprite ? ".svg" : ".json";
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == extension) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    // The iterator's paths begin with `base` as written, so the relative path is plain text
    // work: asking the file system for each of hundreds of files held up a frame of the start.
    for (const auto& f : files) {
        auto relative = f.lexically_relative(kind == Kind::Sprite ? root : base).replace_extension();
        const Location at{kind, relative.generic_string()};
        keys_.emplace(f.stem().string(), at);
        // Also by its path under the folder, which names it alone where two folders share a name.
        if (auto under = f.lexically_relative(base).replace_extension().generic_string();
            under.find('/') != std::string::npos)
            keys_.emplace(std::move(under), at);
    }
}

eng::Task<std::vector<AssetCatalogue::Location>> AssetCatalogue::locate(std::string key) {
    if (!done_) {
        initialise();
        co_await eng::waitUntil([this] { return done_; });
    }
    std::vector<Location> found;
    auto [from, to] = keys_.equal_range(key);
    for (auto it = from; it != to; ++it) found.push_back(it->second);
    co_return found;
}

}  // namespace quorbel::qarn::app
