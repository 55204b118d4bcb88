#pragma once
// Finding the game's assets folder and reading text files from it.
//
// Promise: a missing or malformed asset stops with an AssetError that names the file, the place inside it and what
// was expected there, in one line such as "assets/levels/a.json: line 3, column 7: expected a number".

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class AssetError : public std::runtime_error {
public:
    AssetError(std::filesystem::path file, std::string place, std::string expected);

    // The place of a byte offset in `text`, as line and column, both counted from 1.
    static AssetError AtOffset(const std::filesystem::path& file, std::string_view text, std::size_t offset,
                               std::string expected);

    const std::filesystem::path& file() const { return file_; }
    const std::string& place() const { return place_; }
    const std::string& expected() const { return expected_; }

private:
    std::filesystem::path file_;
    std::string place_;
    std::string expected_;
};

// The folder holding the running executable.
std::filesystem::path ExecutableFolder();

// The first "assets" folder found next to `executableFolder` or in one of the folders above it, else `fallback` when
// that folder exists.
std::optional<std::filesystem::path> FindAssetsFolder(const std::filesystem::path& executableFolder,
                                                      const std::filesystem::path& fallback = {});
// The same from the running executable, with the source tree's assets folder of the build as the fallback.
std::optional<std::filesystem::path> FindAssetsFolder();

// The whole file as text; throws AssetError when it is missing or cannot be read.
std::string ReadTextFile(const std::filesystem::path& file);

}  // namespace engine
