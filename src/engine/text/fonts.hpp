#pragma once
// Fonts by name ("Comfortaa-Bold", "Quicksand-Medium"), found as NAME.ttf in the content's
// fonts/ folder or among the system's TrueType fonts, and opened once per pixel size. A font
// that can't be found is a ContentError naming it and where it was looked for. Each file is read
// once; every size of it is opened from those bytes.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Font;

class Fonts {
public:
    Fonts();
    ~Fonts();

    static constexpr const char* kDefault = "Comfortaa-Bold";

    /// The font at `pixelSize` (clamped to 1..512).
    Font& get(std::string_view name, int pixelSize);
    std::filesystem::path locate(std::string_view name) const;
    bool exists(std::string_view name) const;
    /// Extra folders searched before the system's.
    void addFolder(std::filesystem::path folder) { folders_.push_back(std::move(folder)); }

private:
    std::vector<std::filesystem::path> searchFolders() const;
    std::shared_ptr<const std::string> contentsOf(const std::filesystem::path& file, std::string_view name);

    std::vector<std::filesystem::path> folders_;
    mutable std::map<std::string, std::filesystem::path, std::less<>> located_;
    std::map<std::filesystem::path, std::shared_ptr<const std::string>> contents_;
    std::map<std::pair<std::string, int>, std::unique_ptr<Font>> open_;
};

Fonts& fonts();  // the current context's fonts

}  // namespace eng
