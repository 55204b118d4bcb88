/*
 * Joins file, path and expectation into the text of what(), leaving out the "at" part when the
 * path is empty.
 */
#include "engine/scene/load_error.h"

namespace engine {

namespace {
std::string Compose(const std::string& file, const std::string& path, const std::string& expected) {
    std::string text = file;
    if (!path.empty())
        text += ": at " + path;
    return text + ": " + expected;
}
}  // namespace

// The base class is initialised first, so Compose reads the three strings before the members move
// them away.
LoadError::LoadError(std::string file, std::string path, std::string expected)
    : std::runtime_error(Compose(file, path, expected)),
      file_(std::move(file)),
      path_(std::move(path)),
      expected_(std::move(expected)) {}

}  // namespace engine
