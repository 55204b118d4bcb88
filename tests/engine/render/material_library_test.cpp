// Named materials: read from text, found by name through the asset resolvers, and refused with the place of the
// fault when the text is wrong.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/assets.h"
#include "engine/render/material.h"
#include "engine/render/material_library.h"
#include "engine/resources/asset_resolvers.h"

namespace {

using engine::render::Material;
using engine::render::MaterialLibrary;

TEST(MaterialLibraryTest, AMaterialIsFoundByNameAndItsCopyKeepsTheTint) {
    MaterialLibrary library;
    // The tint leaves out its alpha and the colour gives one, so both forms are read.
    library.LoadMaterial(R"({"name": "gold", "tint": [1, 0.8, 0.2], "color": [1, 1, 1, 0.5]})", "gold.material.json");
    library.LoadMaterial(R"({"name": "glow", "shader": "unlit"})", "glow.material.json");
    engine::AssetResolvers resolvers;
    library.RegisterWith(resolvers);

    // The cast itself checks nothing; it relies on the lookup being made with typeid(Material) in
    // the same call.
    auto* gold = static_cast<Material*>(resolvers.Find(typeid(Material), "gold"));
    ASSERT_NE(gold, nullptr);
    // Three channels are read as opaque: the missing alpha becomes 1.
    EXPECT_EQ(gold->tint(), (engine::Color{1, 0.8f, 0.2f, 1}));
    EXPECT_EQ(gold->color(), (engine::Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(library.Find("glow")->shader(), engine::render::ShaderKind::Unlit);
    // A material that gives no tint gets white.
    EXPECT_EQ(library.Find("glow")->tint(), (engine::Color{1, 1, 1, 1}));
    // An unknown name yields null rather than an exception.
    EXPECT_EQ(resolvers.Find(typeid(Material), "silver"), nullptr);

    // A renderer's own copy may flash its colour; the tint, the look, goes with the copy and stays.
    auto copy = gold->Clone();
    copy->SetColor({1, 0, 0, 1});
    EXPECT_EQ(copy->tint(), gold->tint());
    // Still the colour read from the text: the clone holds its own, so flashing one renderer's
    // copy leaves the shared material alone.
    EXPECT_EQ(gold->color(), (engine::Color{1, 1, 1, 0.5f}));
}

TEST(MaterialLibraryTest, BrokenTextNamesTheFileAndThePlace) {
    MaterialLibrary library;
    struct Case {
        const char* text;
        const char* expected;
    };
    // One case for each kind of refusal: a required key left out, a value outside the known words,
    // a channel out of range (2 where 1 is the most), and a key the format does not have. Where a
    // key is at fault, the message gives its path, such as /tint.
    for (const Case& c : std::vector<Case>{
             {R"({"tint": [1, 1, 1]})", "expected a key \"name\""},
             {R"({"name": "a", "shader": "metal"})", "/shader: expected \"lit\" or \"unlit\""},
             {R"({"name": "a", "tint": [2, 1, 1]})", "/tint: expected colour channels between 0 and 1"},
             {R"({"name": "a", "texture": "x"})", "/texture: expected no such key"},
         }) {
        try {
            library.LoadMaterial(c.text, "a.material.json");
            ADD_FAILURE() << "loaded: " << c.text;
        } catch (const engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
    // Three of the four texts carry a valid name, yet none may be left behind: a refused text adds
    // nothing to the library.
    EXPECT_EQ(library.count(), 0);
}

TEST(MaterialLibraryTest, ShippedMaterialsLoad) {
    MaterialLibrary library;
    // Found from this source file's own path, three folders up to the root and then into assets,
    // so the test needs the source tree in place when it runs.
    library.LoadFolder(std::filesystem::path(__FILE__).parent_path() / "../../../assets/materials");
    for (const char* name : {"armor_leather", "armor_iron", "armor_gold", "armor_diamond", "armor_netherite"})
        EXPECT_NE(library.Find(name), nullptr) << name;
}

}  // namespace
