#pragma once
// The one error of loading data: a scene, a template, a config or a resource that cannot be used as it stands.
//
// Promise: what() reads "<file>: at <path>: <expected>", where the path is the place inside the file ("children[2].
// behaviours[0].speed"; empty for the file as a whole) and `expected` says what the loader wanted and found.

#include <stdexcept>
#include <string>

namespace engine {

class LoadError : public std::runtime_error {
public:
    LoadError(std::string file, std::string path, std::string expected);

    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    const std::string& expected() const { return expected_; }

private:
    std::string file_;
    std::string path_;
    std::string expected_;
};

}  // namespace engine
