#pragma once
// The addressable asset catalogue: keys (a file's name without folder and extension, and its path
// under sprites/ or templates/ without extension) located to content names. The loading screen starts
// its initialisation, which indexes the content over a few frames; lookups made before it is done
// wait for it. The first key of a name, in path order, wins.

#include <map>
#include <optional>
#include <string>

#include "engine/async/task.hpp"

namespace quorbel::qarn::app {

class AssetCatalogue {
public:
    enum class Kind { Sprite, Template };
    struct Location {
        Kind kind;
        std::string name;  // "sprites/buildings/market_01", "map/elements/jetty"
    };

    /// The current context's catalogue.
    static AssetCatalogue& instance();

    /// Starts indexing the content (once; later calls do nothing).
    void initialise();
    bool valid() const { return started_; }
    bool done() const { return done_; }
    /// Share of the indexing done, 0 to 100.
    int percentComplete() const { return percent_; }

    /// Where the key is, once indexed; waits for the indexing first.
    eng::Task<std::vector<Location>> locate(std::string key);

private:
    static eng::Task<> index(AssetCatalogue* self);
    void indexFolder(const std::string& folder, Kind kind);

    bool started_ = false, done_ = false;
    int percent_ = 0;
    std::multimap<std::string, Location> keys_;
};

}  // namespace quorbel::qarn::app
