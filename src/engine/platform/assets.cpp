/*
 * Finds the assets folder by climbing from the executable, and reads whole text files, reporting
 * trouble as an AssetError. The filesystem checks take an error code, so a path that cannot be
 * examined counts as absent instead of throwing.
 */
#include "engine/platform/assets.h"

#include <SDL.h>

#include <fmt/format.h>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;
namespace {

std::string Describe(const fs::path& file, const std::string& place, const std::string& expected) {
    if (place.empty())
        return fmt::format("{}: expected {}", file.string(), expected);
    return fmt::format("{}: {}: expected {}", file.string(), place, expected);
}

bool IsFolder(const fs::path& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

}  // namespace

AssetError::AssetError(fs::path file, std::string place, std::string expected)
    : std::runtime_error(Describe(file, place, expected)),
      file_(std::move(file)),
      place_(std::move(place)),
      expected_(std::move(expected)) {}

AssetError AssetError::AtOffset(const fs::path& file, std::string_view text, std::size_t offset, std::string expected) {
    offset = std::min(offset, text.size());
    int line = 1, column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return AssetError(file, fmt::format("line {}, column {}", line, column), std::move(expected));
}

fs::path ExecutableFolder() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) {
        std::error_code ec;
        return fs::current_path(ec);
    }
    // SDL hands over the string, so it is copied before being freed.
    fs::path folder(base);
    SDL_free(base);
    return folder;
}

std::optional<fs::path> FindAssetsFolder(const fs::path& executableFolder, const fs::path& fallback) {
    std::error_code ec;
    // Resolves links and dots first, so that each parent_path below is a real step up.
    fs::path folder = fs::weakly_canonical(executableFolder, ec);
    if (ec)
        folder = executableFolder;
    // From /a/b/bin this tries /a/b/bin/assets, /a/b/assets, /a/assets and /assets, and the
    // nearest wins.
    while (!folder.empty()) {
        if (IsFolder(folder / "assets"))
            return folder / "assets";
        // A root folder is its own parent; without this check the climb would never end there.
        if (folder == folder.parent_path())
            break;
        folder = folder.parent_path();
    }
    if (IsFolder(fallback))
        return fallback;
    return std::nullopt;
}

std::optional<fs::path> FindAssetsFolder() {
#ifdef FLAGSTEAD_SOURCE_ASSETS_DIR
    return FindAssetsFolder(ExecutableFolder(), FLAGSTEAD_SOURCE_ASSETS_DIR);
#else
    return FindAssetsFolder(ExecutableFolder());
#endif
}

std::string ReadTextFile(const fs::path& file) {
    std::error_code ec;
    // A folder of that name is turned away here too.
    if (!fs::is_regular_file(file, ec))
        throw AssetError(file, "", "a file here, but there is none");
    // Binary mode keeps line endings as stored, so offsets into the text match the file.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw AssetError(file, "", "a readable file");
    std::stringstream text;
    // An empty file sets the fail state on text, since nothing was inserted, but str() still gives
    // an empty string.
    text << in.rdbuf();
    if (in.bad())
        throw AssetError(file, "", "a readable file");
    return text.str();
}

}  // namespace engine
