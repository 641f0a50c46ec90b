#include "engine/assets/assets.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <unordered_map>

#include "engine/async/scheduler.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/props.hpp"

namespace eng {
namespace {

constexpr std::string_view kPlaceholder = "sprites/chipsSprites/_dummy";
constexpr double kLoadBudgetSeconds = 0.004;    // rasterising per frame for asynchronous loads
constexpr double kUploadBudgetSeconds = 0.001;  // making textures of pictures drawn aside, per frame
// A picture drawn aside is copied into its texture this many pixels at a time, so that a large
// one is spread over frames instead of overshooting a frame's budget.
constexpr int kUploadBandPixels = 1 << 16;
constexpr float kSmallestRaster = 8;
constexpr float kLargestRaster = 4096;
// Pictures nobody holds stay cached, for a zoom or a screen that comes back, up to this many
// texture pixels (4 bytes each); beyond it the least recently used go.
constexpr std::size_t kCachePixelBudget = std::size_t(4) << 20;
// How often the cache looks for pictures let go since, while pictures are drawn aside.
constexpr std::uint64_t kTrimEveryFrames = 30;

/// The value of attribute `name` in the tag text `tag`, quoted with ' or ".
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // Whole names only: "width" is not the tail of "stroke-width".
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        std::size_t i = at + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const char quote = tag[i];
        const std::size_t close = tag.find(quote, i + 1);
        if (close == std::string_view::npos) return std::nullopt;
        return tag.substr(i + 1, close - i - 1);
    }
    return std::nullopt;
}

/// Width and height of an SVG's root element, from width/height or else the viewBox. Read by
/// hand: every sprite passes through here once, and the scene's first frame meets hundreds.
std::optional<glm::vec2> svgSize(const std::string& text) {
    std::size_t open = text.find("<svg");
    while (open != std::string::npos && open + 4 < text.size() &&
           !std::isspace(static_cast<unsigned char>(text[open + 4])) && text[open + 4] != '>')
        open = text.find("<svg", open + 4);
    if (open == std::string::npos) return std::nullopt;
    const std::size_t close = text.find('>', open);
    if (close == std::string::npos) return std::nullopt;
    const std::string_view tag = std::string_view(text).substr(open, close - open + 1);
    auto number = [](std::string_view s) -> float {
        if (s.find('%') != std::string_view::npos) return 0;
        try {
            return std::stof(std::string(s));
        } catch (...) {
            return 0;
        }
    };
    glm::vec2 size{0, 0};
    if (auto w = attribute(tag, "width")) size.x = number(*w);
    if (auto h = attribute(tag, "height")) size.y = number(*h);
    if ((size.x <= 0 || size.y <= 0)) {
        if (auto vb = attribute(tag, "viewBox")) {
            std::string box(*vb);
            std::replace(box.begin(), box.end(), ',', ' ');
            std::istringstream in(box);
            float x = 0, y = 0, w = 0, h = 0;
            if (in >> x >> y >> w >> h) size = {w, h};
        }
    }
    if (size.x <= 0 || size.y <= 0) return std::nullopt;
    return size;
}

std::string readFile(const std::filesystem::path& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

/// Line and column (from 1) of byte `offset` in `text`.
std::pair<std::size_t, std::size_t> lineAndColumn(const std::string& text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

template <class Json>
Json parseJson(const std::string& text, const std::filesystem::path& path) {
    try {
        return Json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // nlohmann counts the byte it stopped at, one past the offending character.
        const auto [line, column] = lineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0);
        std::string why = e.what();
        if (auto at = why.find("syntax error"); at != std::string::npos) why = why.substr(at);
        throw ContentError(fmt::format("{}:{}:{}: malformed JSON: {}", path.string(), line, column, why));
    }
}

/// The surface's pixels as tightly packed RGBA; empty when it cannot be converted.
std::vector<std::uint32_t> rgbaPixels(SDL_Surface* surface, glm::ivec2& size) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return {};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * rgba->w,
                    static_cast<const char*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    size = {rgba->w, rgba->h};
    SDL_FreeSurface(rgba);
    return pixels;
}

/// Pixels ready for a texture, and what drawing them turned needs to know; made on any thread.
struct Prepared {
    TexturePixels pixels;
    std::shared_ptr<const SpriteReach> reach;
};

Prepared prepare(std::vector<std::uint32_t> rgba, glm::ivec2 size) {
    if (rgba.empty()) return {};
    auto reach = SpriteReach::measure(rgba, size);
    return {toTexturePixels(std::move(rgba), size), std::move(reach)};
}

Sprite spriteOf(TextureRef texture, const Prepared& prepared, glm::vec2 authored, std::string_view name) {
    if (!texture) return {};
    Sprite s;
    s.texture = std::move(texture);
    s.size = authored;
    s.name = std::string(name);
    s.reach = prepared.reach;
    return s;
}

Sprite fromPixels(std::vector<std::uint32_t> pixels, glm::ivec2 size, glm::vec2 authored, std::string_view name) {
    if (pixels.empty()) return {};
    const Prepared prepared = prepare(std::move(pixels), size);
    return spriteOf(renderer().createTexture(prepared.pixels), prepared, authored, name);
}

/// The cached picture of `name` nearest in size to `raster`: the smallest at least as large,
/// which draws as sharp, else the largest there is; none when none is cached.
template <class Sprites>
Sprite nearestCached(const Sprites& sprites, std::string_view name, glm::vec2 raster) {
    Sprite best;
    for (auto it = sprites.lower_bound(std::make_tuple(std::string(name), INT_MIN, INT_MIN));
         it != sprites.end() && std::get<0>(it->first) == name; ++it) {
        best = it->second.sprite;
        if (static_cast<float>(std::get<1>(it->first)) >= raster.x) break;
    }
    return best;
}

/// An SVG text drawn at `size`, as RGBA pixels; empty when it cannot be drawn. Safe on any thread.
std::vector<std::uint32_t> drawSvg(const std::string& bytes, glm::vec2 size, glm::ivec2& drawn) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, static_cast<int>(size.x), static_cast<int>(size.y));
    SDL_RWclose(rw);
    if (!surface) return {};
    auto pixels = rgbaPixels(surface, drawn);
    SDL_FreeSurface(surface);
    return pixels;
}

}  // namespace

struct Assets::Source {
    std::filesystem::path path;
    bool svg = true;
    std::shared_ptr<const std::string> bytes;  // the SVG text, kept for rasterising at other sizes
    glm::vec2 authored{0, 0};
    glm::vec4 border{0, 0, 0, 0};
};

/// Threads that draw SVGs while the frames go on. Jobs and results are plain data: a job holds a
/// copy of the SVG text, a result its pixels, already laid out as textures take them; textures
/// are made on the main thread only.
class Assets::Painters {
public:
    using Key = std::tuple<std::string, int, int>;
    using Result = Prepared;

    explicit Painters(unsigned count) {
        for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { work(); });
    }
    ~Painters() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }

    /// Queues the job unless it is queued, being drawn or drawn and not yet taken.
    void request(const Key& key, std::shared_ptr<const std::string> bytes) {
        {
            std::lock_guard lock(mutex_);
            if (!asked_.emplace(key).second) return;
            jobs_.push_back({key, std::move(bytes)});
        }
        wake_.notify_one();
    }
    /// One drawn result not yet taken, once; nullopt while none is ready.
    std::optional<std::pair<Key, Result>> takeAny() {
        std::lock_guard lock(mutex_);
        if (done_.empty()) return std::nullopt;
        auto node = done_.extract(done_.begin());
        asked_.erase(node.key());
        return std::make_pair(std::move(node.key()), std::move(node.mapped()));
    }
    /// Frees the pixels of a picture made into its texture on a painter's thread: giving a large
    /// buffer back to the system takes longer than a frame should spend on it.
    void discard(std::vector<std::uint32_t> pixels) {
        if (pixels.empty()) return;
        {
            std::lock_guard lock(mutex_);
            discarded_.push_back(std::move(pixels));
        }
        wake_.notify_one();
    }
    /// Jobs queued, being drawn, or drawn and not yet taken.
    std::size_t waiting() const {
        std::lock_guard lock(mutex_);
        return asked_.size();
    }

private:
    struct Job {
        Key key;
        std::shared_ptr<const std::string> bytes;
    };

    void work() {
        while (true) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty() || !discarded_.empty(); });
                if (stopping_) return;
                if (!discarded_.empty()) {
                    auto pixels = std::move(discarded_.back());
                    discarded_.pop_back();
                    lock.unlock();
                    continue;  // freed here, with the lock let go
                }
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            const glm::vec2 size(std::get<1>(job.key), std::get<2>(job.key));
            glm::ivec2 drawn{0, 0};
            auto rgba = drawSvg(*job.bytes, size, drawn);
            Result r = prepare(std::move(rgba), drawn);
            std::lock_guard lock(mutex_);
            done_.emplace(job.key, std::move(r));
        }
    }

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::set<Key> asked_;
    std::map<Key, Result> done_;
    std::vector<std::vector<std::uint32_t>> discarded_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

struct Assets::Cache {
    std::map<std::string, std::unique_ptr<Source>, std::less<>> sources;  // null: looked for, missing
    struct Entry {
        Sprite sprite;
        std::uint64_t used = 0;  // the frame it was last asked for
    };
    std::map<std::tuple<std::string, int, int>, Entry, std::less<>> sprites;
    std::set<std::string, std::less<>> reportedMissing;
    std::map<std::string, nlohmann::json, std::less<>> sliceTables;  // by folder; null when absent
    Sprite builtinPlaceholder;                                       // made on first need
    std::uint64_t budgetFrame = ~0ull;
    double budgetSpent = 0;
    std::uint64_t uploadFrame = ~0ull;
    double uploadSpent = 0;
    /// A picture drawn aside whose texture is being filled, band by band over frames.
    struct Upload {
        Painters::Key key;
        Painters::Result drawn;
        TextureRef texture;
        int rows = 0;  // copied so far
    };
    std::optional<Upload> upload;
};

Assets::Assets() : cache_(std::make_unique<Cache>()) {}
Assets::~Assets() = default;

Assets& assets() { return Context::current().service<Assets>(); }

void Assets::setContentRoot(std::filesystem::path root) {
    root_ = std::move(root);
    clear();
    cache_->sources.clear();
    cache_->sliceTables.clear();
    cache_->reportedMissing.clear();
}

void Assets::clear() {
    cache_->sprites.clear();
    cache_->upload.reset();
    cache_->builtinPlaceholder = {};
}

std::size_t Assets::cachedCount() const { return cache_->sprites.size(); }

Assets::CachedPixels Assets::cachedPixels() const {
    CachedPixels out;
    for (const auto& [key, entry] : cache_->sprites)
        if (const auto& texture = entry.sprite.texture)
            (texture.use_count() > 1 ? out.held : out.unheld) +=
                static_cast<std::size_t>(texture->width()) * texture->height();
    return out;
}

bool Assets::hasSprite(std::string_view name) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(resolve(std::string(name) + ".svg"), ec) ||
           std::filesystem::is_regular_file(resolve(std::string(name) + ".png"), ec);
}

const Assets::Source* Assets::locate(std::string_view name) {
    auto it = cache_->sources.find(name);
    if (it != cache_->sources.end()) return it->second.get();
    std::unique_ptr<Source> found;
    for (const char* ext : {".svg", ".png"}) {
        Source s;
        s.path = resolve(std::string(name) + ext);
        s.svg = std::string_view(ext) == ".svg";
        std::error_code ec;
        if (!std::filesystem::is_regular_file(s.path, ec)) continue;
        bool ok = false;
        std::string bytes = readFile(s.path, ok);
        if (!ok) continue;
        if (s.svg) {
            auto size = svgSize(bytes);
            if (!size) {
                // No usable width, height or viewBox: let the rasteriser decide.
                SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
                if (SDL_Surface* probe = IMG_LoadSVG_RW(rw)) {
                    size = glm::vec2(probe->w, probe->h);
                    SDL_FreeSurface(probe);
                }
                SDL_RWclose(rw);
            }
            if (!size) {
                logError("{}: not a picture SVG can draw", s.path.string());
                continue;
            }
            s.authored = *size;
            s.bytes = std::make_shared<const std::string>(std::move(bytes));
        }
        found = std::make_unique<Source>(std::move(s));
        break;
    }
    if (found) found->border = sliceBorder(name).value_or(glm::vec4(0));
    auto [slot, _] = cache_->sources.emplace(std::string(name), std::move(found));
    return slot->second.get();
}

namespace {

bool isSliceBorder(const nlohmann::json& v) {
    return v.is_array() && v.size() == 4 && std::all_of(v.begin(), v.end(), [](auto& x) { return x.is_number(); });
}

}  // namespace

void Assets::checkSliceTables() const {
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().filename() != "slices.json" || !it->is_regular_file(ec)) continue;
        const auto relative = std::filesystem::relative(it->path(), root_, ec).generic_string();
        const auto table = readJson(relative);
        if (!table.is_object())
            throw ContentError(fmt::format("{}: must be an object of sprite names", it->path().string()));
        for (const auto& [key, v] : table.items())
            if (!isSliceBorder(v))
                throw ContentError(
                    fmt::format("{}: key '{}' must be [left, bottom, right, top]", it->path().string(), key));
    }
}

std::optional<glm::vec4> Assets::sliceBorder(std::string_view name) {
    // The nearest slices.json above the sprite that names it.
    std::string folder(name);
    while (true) {
        const auto slash = folder.rfind('/');
        folder = slash == std::string::npos ? std::string() : folder.substr(0, slash);
        auto it = cache_->sliceTables.find(folder);
        if (it == cache_->sliceTables.end()) {
            const std::string file = folder.empty() ? "slices.json" : folder + "/slices.json";
            std::error_code ec;
            nlohmann::json table;
            if (std::filesystem::is_regular_file(resolve(file), ec)) table = readJson(file);
            it = cache_->sliceTables.emplace(folder, std::move(table)).first;
        }
        const std::string key(folder.empty() ? name : name.substr(folder.size() + 1));
        if (it->second.is_object() && it->second.contains(key)) {
            const auto& v = it->second.at(key);
            if (!isSliceBorder(v))
                throw ContentError(
                    fmt::format("{}: key '{}' must be [left, bottom, right, top]",
                                resolve(folder.empty() ? "slices.json" : folder + "/slices.json").string(), key));
            return glm::vec4(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>());
        }
        if (folder.empty()) return std::nullopt;
    }
}

glm::vec2 Assets::rasterSize(glm::vec2 authored, glm::vec2 pixels, RasterFit fit) {
    if (authored.x <= 0 || authored.y <= 0) return {0, 0};
    float scale = 1;
    if (pixels.x > 0 || pixels.y > 0) scale = std::max(pixels.x / authored.x, pixels.y / authored.y);
    const float longest = std::max(authored.x, authored.y) * scale;
    float target = std::max(1.f, std::round(longest));
    if (fit == RasterFit::Stepped) {
        // Steps of a quarter octave: at most 19% more pixels than asked, and few textures in all.
        target = kSmallestRaster;
        if (longest > kSmallestRaster) {
            const float steps = std::ceil(std::log2(longest / kSmallestRaster) * 4 - 1e-4f);
            target = std::ceil(kSmallestRaster * std::exp2(steps / 4));
        }
    }
    target = std::min(target, kLargestRaster);
    const float k = target / std::max(authored.x, authored.y);
    return {std::max(1.f, std::round(authored.x * k)), std::max(1.f, std::round(authored.y * k))};
}

Sprite Assets::rasterise(const Source& source, std::string_view name, glm::vec2 size) {
    std::vector<std::uint32_t> pixels;
    glm::ivec2 drawn{0, 0};
    glm::vec2 authored = source.authored;
    if (source.svg) {
        pixels = drawSvg(*source.bytes, size, drawn);
    } else if (SDL_Surface* surface = IMG_Load(source.path.string().c_str())) {
        authored = {surface->w, surface->h};
        pixels = rgbaPixels(surface, drawn);
        SDL_FreeSurface(surface);
    }
    if (pixels.empty()) {
        logError("{}: cannot be drawn: {}", source.path.string(), IMG_GetError());
        return {};
    }
    Sprite s = fromPixels(std::move(pixels), drawn, authored, name);
    s.border = source.border;
    return s;
}

Sprite Assets::placeholder(glm::vec2 pixels) {
    if (locate(kPlaceholder)) {
        if (Sprite s = sprite(kPlaceholder, pixels)) return s;
    }
    if (!cache_->builtinPlaceholder) {
        // A magenta and white checker: impossible to mistake for art.
        constexpr int n = 16;
        std::vector<std::uint32_t> pixelsRgba(n * n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const bool dark = ((x / 4) + (y / 4)) % 2 == 0;
                const std::uint8_t bytes[4] = {255, static_cast<std::uint8_t>(dark ? 0 : 255), 255, 255};
                std::memcpy(&pixelsRgba[y * n + x], bytes, 4);
            }
        Sprite s;
        s.texture = renderer().createTexture(n, n, pixelsRgba);
        s.size = {n * 8, n * 8};
        s.name = std::string(kPlaceholder);
        cache_->builtinPlaceholder = s;
    }
    return cache_->builtinPlaceholder;
}

Sprite Assets::sprite(std::string_view name, glm::vec2 pixels, RasterFit fit) {
    const Source* source = locate(name);
    if (!source) {
        if (cache_->reportedMissing.emplace(name).second)
            logWarning("missing sprite '{}' ({}): showing the placeholder", name, resolve(name).string());
        if (name == kPlaceholder) {
            if (!cache_->builtinPlaceholder) return placeholder(pixels);
            return cache_->builtinPlaceholder;
        }
        return placeholder(pixels);
    }
    const glm::vec2 raster = source->svg ? rasterSize(source->authored, pixels, fit) : glm::vec2(0, 0);
    const auto key = std::make_tuple(std::string(name), static_cast<int>(raster.x), static_cast<int>(raster.y));
    const std::uint64_t frame = clock().frameCount();
    auto it = cache_->sprites.find(key);
    if (it != cache_->sprites.end()) {
        it->second.used = frame;
        return it->second.sprite;
    }
    Sprite s;
    if (source->svg && painters_) {
        uploadDrawn();
        if (auto hit = cache_->sprites.find(key); hit != cache_->sprites.end()) {
            hit->second.used = frame;
            return hit->second.sprite;
        }
        if (const auto& upload = cache_->upload; !upload || upload->key != key) painters_->request(key, source->bytes);
        Sprite standIn = nearestCached(cache_->sprites, name, raster);
        standIn.provisional = true;
        return standIn;
    } else {
        s = rasterise(*source, name, raster);
    }
    if (!s) return placeholder(pixels);
    cache_->sprites.emplace(key, Cache::Entry{s, frame});
    trim();  // the new picture is held here, so it stays
    return s;
}

void Assets::uploadDrawn() {
    if (!painters_) return;
    // Making textures of what was drawn has its own small budget per frame, so a frame in which
    // many pictures arrive still takes its sixtieth of a second; the rest follow on later frames,
    // a large picture's rows too.
    const std::uint64_t frame = clock().frameCount();
    if (cache_->uploadFrame != frame) {
        cache_->uploadFrame = frame;
        cache_->uploadSpent = 0;
        if (frame % kTrimEveryFrames == 0) trim();
    }
    // The next band of rows of the picture being made; true once it is finished and cached (or
    // failed, and its placeholder cached).
    auto uploadBand = [this] {
        auto& upload = *cache_->upload;
        const auto& [name, width, height] = upload.key;
        const Source* of = locate(name);
        const TexturePixels& pixels = upload.drawn.pixels;
        bool failed = !of || pixels.pixels.empty();
        if (!failed) {
            const int band = std::max(1, kUploadBandPixels / std::max(1, pixels.size.x));
            if (!upload.texture) {
                upload.texture = renderer().createTexture(pixels, band);
                failed = !upload.texture;
            } else {
                renderer().fillRows(*upload.texture, pixels, upload.rows, band);
            }
            upload.rows += band;
            if (!failed && upload.rows < pixels.rows()) return false;
        }
        if (!of) return true;
        Sprite made = spriteOf(upload.texture, upload.drawn, of->authored, name);
        if (made) {
            made.border = of->border;
        } else {
            // The placeholder stands at that size for good, as when drawn at once.
            logError("{}: cannot be drawn", of->path.string());
            made = placeholder(glm::vec2(width, height));
            made.provisional = false;
        }
        // Made room for before it goes in: nobody holds it yet, and it must wait for its asker.
        trim();
        cache_->sprites.emplace(upload.key, Cache::Entry{std::move(made), clock().frameCount()});
        return true;
    };
    const auto start = std::chrono::steady_clock::now();
    while (cache_->uploadSpent + std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() <
           kUploadBudgetSeconds) {
        auto& upload = cache_->upload;
        if (!upload) {
            auto drawn = painters_->takeAny();
            if (!drawn) break;
            if (!locate(std::get<0>(drawn->first)) || cache_->sprites.contains(drawn->first)) continue;
            upload = Cache::Upload{std::move(drawn->first), std::move(drawn->second), nullptr, 0};
        }
        if (uploadBand()) {
            painters_->discard(std::move(upload->drawn.pixels.pixels));
            upload.reset();
        }
    }
    cache_->uploadSpent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

namespace {

// Pictures are large buffers of many sizes, made and freed all the time and many of them on the
// painters' threads: taken from the heap they would leave it in pieces, and the process would keep
// its peak for good. Buffers this large are mapped and given back one by one instead.
void mapLargeBuffersApart() {
#if defined(__GLIBC__)
    static const bool set = mallopt(M_MMAP_THRESHOLD, 128 * 1024) != 0;
    (void)set;
#endif
}

// The pixels of SDL's pictures (textures and surfaces) that are let go are kept a while for the
// next picture of about their size. A mapping made afresh faults in page by page as SDL clears
// it, and unmapping one changes page tables: for a map chunk's picture each costs more than
// copying the picture in, and in the middle of a frame (a zoom makes and drops hundreds). A kept
// buffer is only written over. At most kBudget bytes are kept: beyond it, and once kKeptFor has
// passed, the oldest are freed as others come back. A large buffer that no kept one serves first
// frees kept ones of as many bytes, so keeping never raises what the process holds at its peak.
// Every buffer still comes from SDL's own functions and goes back to them.
class KeptBuffers {
public:
    static constexpr std::size_t kSmallest = std::size_t(128) << 10;  // what the C library maps apart
    static constexpr std::size_t kBudget = std::size_t(32) << 20;
    static constexpr auto kKeptFor = std::chrono::seconds(3);

    /// Takes over SDL's allocations, once.
    static void install() {
        static const bool set = [] {
            auto& k = instance();
            SDL_GetMemoryFunctions(&k.malloc_, &k.calloc_, &k.realloc_, &k.free_);
            return SDL_SetMemoryFunctions(&allocate, &allocateZeroed, &reallocate, &release) == 0;
        }();
        (void)set;
    }

private:
    struct Kept {
        void* buffer;
        std::chrono::steady_clock::time_point since;
    };

    static KeptBuffers& instance() {
        static auto* kept = new KeptBuffers;  // never destroyed: SDL may free after exit began
        return *kept;
    }
    static void* SDLCALL allocate(std::size_t size) {
        auto& k = instance();
        if (size < kSmallest) return k.malloc_(size);
        std::vector<void*> freed;
        {
            std::lock_guard lock(k.mutex_);
            if (auto [buffer, capacity] = k.take(size); buffer) {
                k.sizes_.emplace(buffer, capacity);
                return buffer;
            }
            k.makeRoomFor(size, freed);
        }
        for (void* b : freed) k.free_(b);  // with the lock let go
        void* buffer = k.malloc_(size);
        if (buffer) {
            std::lock_guard lock(k.mutex_);
            k.sizes_.emplace(buffer, size);
        }
        return buffer;
    }
    static void* SDLCALL allocateZeroed(std::size_t count, std::size_t size) { return instance().calloc_(count, size); }
    static void* SDLCALL reallocate(void* buffer, std::size_t size) {
        auto& k = instance();
        if (!buffer) return allocate(size);
        std::lock_guard lock(k.mutex_);
        auto it = k.sizes_.find(buffer);
        void* moved = k.realloc_(buffer, size);
        if (!moved) return nullptr;
        if (it != k.sizes_.end()) k.sizes_.erase(it);
        if (size >= kSmallest) k.sizes_.emplace(moved, size);
        return moved;
    }
    static void SDLCALL release(void* buffer) {
        if (!buffer) return;
        auto& k = instance();
        std::vector<void*> freed;
        {
            std::lock_guard lock(k.mutex_);
            auto it = k.sizes_.find(buffer);
            if (it == k.sizes_.end()) {
                freed.push_back(buffer);
            } else {
                k.keep(buffer, it->second, freed);
                k.sizes_.erase(it);
            }
        }
        for (void* b : freed) k.free_(b);  // with the lock let go
    }

    /// A kept buffer of at least `size` bytes and not much more, with its size; null if none.
    std::pair<void*, std::size_t> take(std::size_t size) {
        auto it = kept_.lower_bound(size);
        if (it == kept_.end() || it->first > size + size / 4 + kSmallest / 2) return {nullptr, 0};
        const std::pair taken{it->second.buffer, it->first};
        bytes_ -= it->first;
        kept_.erase(it);
        return taken;
    }
    /// Hands the oldest kept buffers to `freed` until they make up `size` bytes, or none is left.
    void makeRoomFor(std::size_t size, std::vector<void*>& freed) {
        for (std::size_t room = 0; room < size && !kept_.empty();) room += dropOldest(freed);
    }
    void keep(void* buffer, std::size_t size, std::vector<void*>& freed) {
        const auto now = std::chrono::steady_clock::now();
        kept_.emplace(size, Kept{buffer, now});
        bytes_ += size;
        while (bytes_ > kBudget) dropOldest(freed);
        if (std::ranges::any_of(kept_, [&](const auto& k) { return now - k.second.since > kKeptFor; }))
            dropOldest(freed);
    }
    /// Hands the oldest kept buffer to `freed`; its size.
    std::size_t dropOldest(std::vector<void*>& freed) {
        auto it = std::ranges::min_element(kept_, {}, [](const auto& k) { return k.second.since; });
        const std::size_t size = it->first;
        bytes_ -= size;
        freed.push_back(it->second.buffer);
        kept_.erase(it);
        return size;
    }

    SDL_malloc_func malloc_ = nullptr;
    SDL_calloc_func calloc_ = nullptr;
    SDL_realloc_func realloc_ = nullptr;
    SDL_free_func free_ = nullptr;
    std::mutex mutex_;
    std::unordered_map<void*, std::size_t> sizes_;  // the large buffers SDL holds, as asked for
    std::multimap<std::size_t, Kept> kept_;         // by size
    std::size_t bytes_ = 0;
};

// What was drawn aside arrives even when no view asks again in the meantime, and what the views
// let go leaves the cache within half a second.
Task<> uploadEachFrame(Assets* assets, std::weak_ptr<void> alive) {
    for (;;) {
        co_await endOfFrame();
        if (alive.expired()) co_return;
        assets->uploadDrawn();
    }
}

}  // namespace

void Assets::setDrawingAside(bool aside) {
    if (aside && !painters_) {
        mapLargeBuffersApart();
        KeptBuffers::install();
        const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
        painters_ = std::make_unique<Painters>(std::min(3u, cores - 1));
        paintersAlive_ = std::make_shared<int>(0);
        spawn(uploadEachFrame(this, paintersAlive_));
    } else if (!aside) {
        painters_.reset();
        paintersAlive_.reset();
        cache_->upload.reset();
    }
}

std::size_t Assets::drawingAside() const { return painters_ ? painters_->waiting() + (cache_->upload ? 1 : 0) : 0; }

Assets::SynchronousScope::SynchronousScope(Assets& assets) : assets_(assets), painters_(std::move(assets.painters_)) {}

Assets::SynchronousScope::~SynchronousScope() {
    if (!assets_.painters_) assets_.painters_ = std::move(painters_);
}

void Assets::trim() {
    std::vector<decltype(cache_->sprites)::iterator> unheld;
    std::size_t pixels = 0;
    for (auto it = cache_->sprites.begin(); it != cache_->sprites.end(); ++it) {
        const auto& texture = it->second.sprite.texture;
        if (!texture || texture.use_count() > 1) continue;
        unheld.push_back(it);
        pixels += static_cast<std::size_t>(texture->width()) * texture->height();
    }
    if (pixels < kCachePixelBudget) return;
    std::sort(unheld.begin(), unheld.end(), [](auto a, auto b) { return a->second.used < b->second.used; });
    for (auto it : unheld) {
        if (pixels < kCachePixelBudget) break;
        const auto& texture = *it->second.sprite.texture;
        pixels -= static_cast<std::size_t>(texture.width()) * texture.height();
        cache_->sprites.erase(it);
    }
}

glm::vec2 Assets::authoredSize(std::string_view name) {
    if (const Source* source = locate(name)) {
        if (source->svg) return source->authored;
        return sprite(name).size;
    }
    return placeholder({0, 0}).size;
}

Task<Sprite> Assets::loadSprite(std::string name, glm::vec2 pixels) {
    Cache* cache = cache_.get();
    // Rasterising is spread over frames: each frame spends a small budget, and at least one load.
    co_await waitUntil([cache] {
        const std::uint64_t frame = clock().frameCount();
        if (cache->budgetFrame != frame) {
            cache->budgetFrame = frame;
            cache->budgetSpent = 0;
            return true;
        }
        return cache->budgetSpent < kLoadBudgetSeconds;
    });
    const auto start = std::chrono::steady_clock::now();
    Sprite s = sprite(name, pixels);
    cache->budgetSpent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    co_return s;
}

std::string Assets::readText(std::string_view relative) const {
    const auto path = resolve(relative);
    bool ok = false;
    std::string text = readFile(path, ok);
    if (!ok) throw ContentError(fmt::format("{}: cannot be read", path.string()));
    return text;
}

nlohmann::json Assets::readJson(std::string_view relative) const {
    return parseJson<nlohmann::json>(readText(relative), resolve(relative));
}

nlohmann::ordered_json Assets::readOrderedJson(std::string_view relative) const {
    return parseJson<nlohmann::ordered_json>(readText(relative), resolve(relative));
}

}  // namespace eng
