/*
 * Checks the text format for box models at three stages: ParseBoxModel turning text into parts,
 * BuildModelMesh turning parts into triangles, and LoadBoxModel reading a file together with the
 * models it uses. The good cases share kFigure, so the numbers expected of the parser, the mesh
 * and the merged model all trace back to that one text. The bad cases expect a BoxModelError whose
 * message holds a given fragment; those parsed from text must also blame the right line.
 */
#include <gtest/gtest.h>

#include "engine/engine_test_support.h"
#include "engine/render/box_model.h"
#include "engine/render/model_asset.h"

namespace engine::render {
namespace {

// Covers both layouts the parser takes: a box with its size and offset on one line or spread over
// several, and a face given one key or rows of keys up to its own 'end'. Changing a number here
// shifts the expected values in the parse, mesh and load tests.
constexpr const char* kFigure = R"(# a tiny figure
model figure
scale 0.5
palette
  r #ff0000
  b #0000ff80
end
part body
  pivot 0 2 0
  box size 2 2 2 offset 0 1 0
    face all r
    face front
      rb
      br
      rr
    end
  end
end
part head parent body
  pivot 0 4 0
  box
    size 2 2 2
    offset 0 1 0
    face top,bottom b   # both caps blue
  end
end
)";

TEST(BoxModel, ParsesPartsBoxesAndPatterns) {
    BoxModel model = ParseBoxModel(kFigure, "figure.model");
    EXPECT_EQ(model.name, "figure");
    // Stops the test here on a wrong count, since the lines below index into parts.
    ASSERT_EQ(model.parts.size(), 2U);
    EXPECT_EQ(model.parts[1].name, "head");
    EXPECT_EQ(model.parts[1].parent, 0);
    // Pivots are measured from the model's origin, not from the parent: 4 * 0.5 gives 2, although
    // the body's own pivot already sits at 1.
    EXPECT_EQ(model.parts[1].pivot, Vec3(0, 2, 0)) << "model units are scaled to metres";
    const ModelBox& box = model.parts[0].boxes.at(0);
    EXPECT_EQ(box.size, Vec3(1));
    EXPECT_EQ(box.offset, Vec3(0, 0.5f, 0));
    const PixelPattern& front = box.faces[static_cast<size_t>(BoxFace::Front)];
    // Width is the keys in a row and height the number of rows, so rb, br, rr make 2 by 3, and
    // texels[1] is the 'b' ending the first row.
    EXPECT_EQ(front.width, 2);
    EXPECT_EQ(front.height, 3);
    EXPECT_EQ(front.texels[1], (Color{0, 0, 1, 128 / 255.0f})) << "rows read left to right, alpha from #rrggbbaa";
    // Back is named nowhere, so its red comes from 'face all r'; the later 'face front' replaced
    // the front alone.
    EXPECT_EQ(box.faces[static_cast<size_t>(BoxFace::Back)].texels[0], (Color{1, 0, 0, 1}));
    // Bottom is the second name in 'top,bottom', so this fails if only the first of a comma list
    // is filled.
    EXPECT_EQ(model.parts[1].boxes[0].faces[static_cast<size_t>(BoxFace::Bottom)].texels[0].b, 1.0f);
}

TEST(BoxModel, MeshHasSixFacesABoxAndTagsParts) {
    BuiltModel built = BuildModelMesh(ParseBoxModel(kFigure, "figure.model"));
    // Two boxes, six faces each, two triangles a face: 24. The 2 by 3 pattern on the front adds no
    // triangles.
    EXPECT_EQ(built.mesh.triangleCount(), 2U * 6 * 2);
    EXPECT_EQ(built.mesh.vertices.front().part, 0);
    EXPECT_EQ(built.mesh.vertices.back().part, 1);
    Bounds bounds = built.mesh.bounds();
    // The offset places the box's centre relative to the pivot. The head spans 2 + 0.5 ± 0.5, so
    // its top is 3; the body spans 1 + 0.5 ± 0.5, so its bottom is 1.
    EXPECT_FLOAT_EQ(bounds.max().y, 3.0f);
    EXPECT_FLOAT_EQ(bounds.min().y, 1.0f);
}

struct BadModel {
    const char* text;
    // Counted from 1, as it appears in the message.
    int line;
    // A fragment of the message, not the whole of it.
    const char* expected;
};

// Names the case in test listings by its line and what is expected there.
void PrintTo(const BadModel& bad, std::ostream* out) {
    *out << "line " << bad.line << ": " << bad.expected;
}

class BoxModelErrors : public ::testing::TestWithParam<BadModel> {};

TEST_P(BoxModelErrors, NameFileLineAndWhatWasExpected) {
    const BadModel& bad = GetParam();
    try {
        ParseBoxModel(bad.text, "bad.model");
        FAIL() << "accepted: " << bad.text;
    } catch (const BoxModelError& error) {
        EXPECT_EQ(error.file(), "bad.model");
        EXPECT_EQ(error.line(), bad.line) << error.what();
        EXPECT_NE(std::string(error.what()).find(bad.expected), std::string::npos) << error.what();
        // Searching backwards from position 0 can match only at the start, so the message must
        // begin with the file and line, such as "bad.model:2: ".
        EXPECT_EQ(std::string(error.what()).rfind("bad.model:" + std::to_string(bad.line) + ": ", 0), 0U);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoxModelErrors,
    ::testing::Values(BadModel{"shape cube\n", 1, "expected 'model', 'scale', 'palette', 'part' or 'use'"},
                      BadModel{"use\n", 1, "'use <model>' or 'use <model> at <x> <y> <z>'"},
                      BadModel{"use a at 1 2\n", 1, "'use <model>' or 'use <model> at <x> <y> <z>'"},
                      BadModel{"use ../a\n", 1, "a model beside this one, found '../a'"},
                      BadModel{"# only a comment\n", 1, "at least one 'part'"},
                      BadModel{"part a\n  pivot 0 0\nend\n", 2, "pivot <x> <y> <z>"},
                      BadModel{"part a\n  pivot 0 x 0\nend\n", 2, "expected a number, found 'x'"},
                      BadModel{"part a\n  box offset 1 1 1\n  end\nend\n", 2, "'size'"},
                      BadModel{"part a\n  box size 1 0 1\n  end\nend\n", 2, "positive size"},
                      BadModel{"part a\n  box size 1 1 1\n", 2, "'end' closing the box opened on line 2"},
                      BadModel{"part a\nend\npart b parent c\nend\n", 3, "earlier part, found 'c'"},
                      BadModel{"part a\nend\npart a\nend\n", 3, "'a' is taken"},
                      BadModel{"palette\n  r red\nend\n", 2, "colour like #3a6fd8"},
                      BadModel{"palette\n  r #ff0000\nend\npart a\n box size 1 1 1\n  face front q\n end\nend\n", 6,
                               "palette key, found 'q'"},
                      BadModel{"palette\n  r #ff0000\nend\npart a\n box size 1 1 1\n  face up r\n end\nend\n", 6,
                               "found 'up'"},
                      BadModel{"palette\n  r #ff0000\nend\npart a\n box size 1 1 1\n  face front\n   rr\n   r\n"
                               "  end\n end\nend\n",
                               8, "row of 2 keys like the first, found 1"}));

// A model made of others: their parts come in under "<model>/<part>", parents kept, moved by the offset.
TEST(BoxModel, LoadBringsInTheModelsItUses) {
    const auto folder = testing::FreshFolder("box-model-use");
    testing::WriteFile(folder / "figure.model", kFigure);
    // With no 'scale' line the hat keeps the default unit, which differs from the dressed model's
    // 0.5, so mixing up the two scales would show in the brim's pivot.
    testing::WriteFile(folder / "hat.model", "part brim\n  pivot 1 0 0\n  box size 2 1 2\n  end\nend\n");
    testing::WriteFile(folder / "dressed.model", "scale 0.5\nuse figure\nuse hat at 0 6 0\n");
    const BoxModel model = LoadBoxModel(folder / "dressed.model");
    // Loading replaces each use with the parts it names, leaving none to resolve.
    EXPECT_TRUE(model.uses.empty());
    ASSERT_EQ(model.parts.size(), 3U);
    EXPECT_EQ(model.parts[0].name, "figure/body");
    EXPECT_EQ(model.parts[1].name, "figure/head");
    EXPECT_EQ(model.parts[1].parent, 0);
    EXPECT_EQ(model.parts[2].name, "hat/brim");
    // A part without a parent holds -1, and being brought in does not attach it to anything.
    EXPECT_EQ(model.parts[2].parent, -1);
    // The hat's own pivot (1/16 m a unit) plus the offset in the dressed model's units (half a metre each).
    EXPECT_EQ(model.parts[2].pivot, Vec3(1.0f / 16.0f, 3.0f, 0.0f));
    EXPECT_EQ(model.parts[2].boxes.size(), 1U);
    std::filesystem::remove_all(folder);
}

TEST(BoxModel, LoadRefusesAMissingOrEndlessUse) {
    const auto folder = testing::FreshFolder("box-model-use-bad");
    testing::WriteFile(folder / "lost.model", "use nowhere\n");
    // A model that uses itself is the shortest ring; without the check, loading it would never
    // end.
    testing::WriteFile(folder / "ring.model", "use ring\n");
    testing::WriteFile(folder / "figure.model", kFigure);
    testing::WriteFile(folder / "twice.model", "use figure\nuse figure\n");
    struct Case {
        const char* file;
        const char* expected;
    };
    for (const Case& bad :
         {Case{"lost", "expected a model 'nowhere' beside this one"}, Case{"ring", "models used one inside another"},
          Case{"twice", "expected 'figure' to be used once"}}) {
        try {
            LoadBoxModel(folder / (std::string(bad.file) + ".model"));
            // Records the failure without leaving the test, so the remaining cases still run and
            // the folder is still removed.
            ADD_FAILURE() << bad.file << " loaded";
        } catch (const BoxModelError& error) {
            EXPECT_NE(std::string(error.what()).find(bad.expected), std::string::npos) << error.what();
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine::render
