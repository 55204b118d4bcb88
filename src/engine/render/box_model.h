#pragma once
// Box models: characters, props and buildings made of boxes with small pixel patterns, grouped in named parts that
// clips move. Read from a hand-editable text file (see assets/models/README.md for the format).
//
// Promise: ParseBoxModel either returns a complete model (every part's parent exists and comes before it, every
// pattern is rectangular and uses only palette keys) or throws BoxModelError naming the file, the line and what
// was expected there.

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/render_error.h"

namespace engine::render {

class BoxModelError : public RenderError {
public:
    BoxModelError(const std::string& file, int line, const std::string& what);
    const std::string& file() const { return file_; }
    int line() const { return line_; }

private:
    std::string file_;
    int line_;
};

enum class BoxFace { Front, Back, Left, Right, Top, Bottom };  // +z, -z, -x, +x, +y, -y
inline constexpr int kBoxFaceCount = 6;

// A small grid of colours, rows from the top as the face is seen from outside.
struct PixelPattern {
    int width = 1;
    int height = 1;
    std::vector<Color> texels = std::vector<Color>(1, Color{1, 1, 1, 1});
};

struct ModelBox {
    Vec3 size{1};
    Vec3 offset{0};  // the box centre relative to its part's pivot
    std::array<PixelPattern, kBoxFaceCount> faces;
};

struct ModelPart {
    std::string name;
    int parent = -1;  // index of the parent part, -1 for a root
    Vec3 pivot{0};    // in model space, where clips rotate the part
    std::vector<ModelBox> boxes;
};

// Another model drawn as part of this one ("use <model> at x y z"), shifted by `at` (in metres).
struct ModelUse {
    std::string model;
    Vec3 at{0};
    int line = 0;
};

struct BoxModel {
    std::string name;
    float scale = 1.0f / 16.0f;  // metres per model unit
    std::vector<ModelPart> parts;
    std::vector<ModelUse> uses;  // left to LoadBoxModel, which reads them from beside the file

    int FindPart(std::string_view partName) const;
};

BoxModel ParseBoxModel(std::string_view text, const std::string& fileName);
// Also brings in the models the file uses (each of their parts named "<model>/<part>"), so none is left in `uses`.
BoxModel LoadBoxModel(const std::filesystem::path& path);

}  // namespace engine::render
