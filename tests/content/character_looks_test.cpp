// The allies and the hero's rides read from the game's high camera, which sees them mostly from above and behind:
// each shows something of its own there (the golem's glowing core and moss, the tiger's white ruffs and black
// stripes, the bot's gold crest, the warden's violet crystals), its face shows from above and in front, and the
// sizes that tell them apart hold (the warden towers over the hero, the wolf is no small lump, the pig's head and
// back show around its rider).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/platform/assets.h"
#include "engine/render/box_model.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/model_asset.h"
#include "engine/render/model_icon.h"
#include "engine/render/render_test_support.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace {

using namespace engine::render;

using Pick = std::function<bool(float r, float g, float b)>;

constexpr IconView kAboveBehind{160.0f, 50.0f, 0.06f};
constexpr IconView kAboveFront{20.0f, 55.0f, 0.06f};

BoxModel Load(const std::string& name) {
    const auto assets = engine::FindAssetsFolder();
    EXPECT_TRUE(assets);
    return LoadBoxModel(*assets / "models" / (name + ".model"));
}

// Share of the drawn figure, seen from `view`, whose colour `pick` takes.
float Share(BoxModel box, const IconView& view, const Pick& pick) {
    engine::render::testing::Context();
    Renderer renderer;
    const std::string name = box.name;
    ModelAsset model(std::move(box));
    Material material(name);
    material.SetTexture(model.atlas());
    RenderTexture target(160, 160);
    RenderModelIcon(renderer, model, material, target, view);
    const Image picture = target.ReadPixels();
    int figure = 0, picked = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = picture.pixel(x, y);
            if (p[3] == 0)
                continue;
            ++figure;
            picked += pick(p[0], p[1], p[2]) ? 1 : 0;
        }
    return figure > 0 ? static_cast<float>(picked) / static_cast<float>(figure) : 0.0f;
}

// The model's head alone, framed to fill the picture, so a face is weighed against the head that carries it.
BoxModel HeadOf(BoxModel model) {
    const int head = model.FindPart("head");
    EXPECT_GE(head, 0) << model.name << " has no head";
    ModelPart part = model.parts.at(static_cast<std::size_t>(std::max(head, 0)));
    part.parent = -1;
    model.parts = {part};
    return model;
}

struct Extent {
    engine::Vec3 low{1e9f}, high{-1e9f};
};

// The model's extent in metres (the loader has scaled it), optionally of one part's own boxes only.
Extent Measure(const BoxModel& model, const std::string& onlyPart = "") {
    Extent e;
    for (const ModelPart& part : model.parts) {
        if (!onlyPart.empty() && part.name != onlyPart)
            continue;
        for (const ModelBox& box : part.boxes) {
            const engine::Vec3 centre = part.pivot + box.offset;
            e.low = glm::min(e.low, centre - box.size * 0.5f);
            e.high = glm::max(e.high, centre + box.size * 0.5f);
        }
    }
    return e;
}

// Colour families, lit and shaded as the renderer draws them.
bool Glow(float r, float g, float b) {
    return b > 170 && g > 150 && r < 0.75f * b;
}
bool Moss(float r, float g, float b) {
    return g > 110 && g > 1.3f * r && g > 1.3f * b;
}
bool Dark(float r, float g, float b) {
    return r < 60 && g < 60 && b < 60;
}
bool White(float r, float g, float b) {
    return r > 200 && g > 190 && b > 170;
}
bool Gold(float r, float g, float b) {
    return r > 170 && g > 120 && b < 0.45f * r;
}
bool Violet(float r, float g, float b) {
    return b > 1.15f * g && r > 1.1f * g && b > 90;
}

// A mark a model shows from one side: the share of its drawn pixels of one colour, at least.
struct MarkCase {
    const char* model;
    const char* mark;
    Pick pick;
    float least;
};

// The warden's eyes, a burning yellow.
bool BurningYellow(float r, float g, float b) {
    return r > 200 && g > 170 && b < 0.75f * r;
}

TEST(CharacterLooks, EachShowsItsOwnMarkFromAboveAndBehind) {
    const MarkCase cases[] = {
        {"bot_golem", "the glow of its core", Glow, 0.02f},
        {"bot_golem", "moss on its head and shoulders", Moss, 0.04f},
        {"animal_tiger", "white cheek ruffs and chin", White, 0.04f},
        {"animal_tiger", "black stripes", Dark, 0.08f},
        {"bot_warrior", "its gold crest", Gold, 0.03f},
        {"hero_warden", "violet stone and crystals", Violet, 0.5f},
        {"hero_warden", "crystal spikes", Glow, 0.05f},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(std::string(c.model) + ": " + c.mark);
        EXPECT_GE(Share(Load(c.model), kAboveBehind, c.pick), c.least);
    }
}

TEST(CharacterLooks, FacesShowFromAboveAndInFront) {
    const MarkCase cases[] = {
        {"bot_golem", "glowing eyes under its brow", Glow, 0.04f},
        {"hero_warden", "burning yellow eyes", BurningYellow, 0.02f},
        {"animal_tiger", "a white muzzle and brow spots", White, 0.08f},
        {"animal_wolf", "a white muzzle", White, 0.1f},
        {"animal_wolf", "dark eyes and nose", Dark, 0.02f},
        {"hero_pig", "dark eyes", Dark, 0.015f},
        {"bot_warrior", "dark eyes and brows", Dark, 0.02f},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(std::string(c.model) + ": " + c.mark);
        EXPECT_GE(Share(HeadOf(Load(c.model)), kAboveFront, c.pick), c.least);
    }
}

// The play camera mostly sees an ally's head from above and behind, where a face on its front is hidden: the eyes
// show at the top-front of the head too (on its crown or through the brow's top), so it still looks ahead.
TEST(CharacterLooks, EyesShowFromAboveAndBehind) {
    const MarkCase cases[] = {
        {"bot_golem", "glowing eyes through the brow and a crest of crystals", Glow, 0.12f},
        {"hero_warden", "burning yellow eyes through the brow", BurningYellow, 0.047f},
        {"animal_tiger", "yellow-green eyes on the crown",
         [](float r, float g, float b) { return g > 150 && g > r && r > 0.6f * g && b < 0.6f * g; }, 0.01f},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(std::string(c.model) + ": " + c.mark);
        EXPECT_GE(Share(HeadOf(Load(c.model)), kAboveBehind, c.pick), c.least);
    }
}

// The play camera looks down from high above, and the trader's wide hat hides his face from there: what tells him is
// on top. The hat carries a gold coin on its crown, its brim a gold rim and stitches, a tall red feather stands out
// of it, and his white beard juts out past the brim.
TEST(CharacterLooks, TheTradersMarksReadFromHighAbove) {
    constexpr IconView kHighAbove{160.0f, 80.0f, 0.06f};
    constexpr IconView kHighInFront{20.0f, 70.0f, 0.06f};
    EXPECT_GE(Share(Load("trader"), kHighAbove, Gold), 0.08f) << "the coin on the trader's hat";
    EXPECT_GE(Share(Load("trader"), kHighInFront, White), 0.05f) << "the trader's beard past the brim";
    EXPECT_GE(Share(Load("trader"), kHighAbove, Gold), 0.2f) << "the gold rim and stitches of the brim";
    EXPECT_GE(Share(Load("trader"), kHighAbove,
                    [](float r, float g, float b) { return r > 150 && g < 0.5f * r && b < 0.5f * r; }),
              0.02f)
        << "the red feather in his hat";
}

// Enemies face the play camera from high above. The archer's deep red hood and cloak filled that view as one red
// block: its hood's pale trim and the white fletching of the arrows in its quiver show there.
TEST(CharacterLooks, TheArchersHoodAndArrowsReadFromHighAbove) {
    constexpr IconView kHighInFront{20.0f, 70.0f, 0.06f};
    EXPECT_GE(Share(Load("enemy_archer"), kHighInFront, White), 0.06f) << "the hood's trim and the arrows' fletching";
}

// The spider, seen from above on the forest's dark floor, is a plum body with red marks rather than a dark lump.
TEST(CharacterLooks, TheSpiderIsNoDarkLumpFromAbove) {
    EXPECT_LE(Share(Load("enemy_spider"), {20.0f, 60.0f, 0.06f}, Dark), 0.25f) << "near-black share of the spider";
}

TEST(CharacterLooks, SizesTellThemApart) {
    const BoxModel hero = Load("hero_knight");
    const Extent knight = Measure(hero);
    const Extent warden = Measure(Load("hero_warden"));
    EXPECT_GE(warden.high.y, 1.8f * knight.high.y) << "the warden stands near twice the hero's height";

    const Extent wolf = Measure(Load("animal_wolf"));
    EXPECT_GE(wolf.high.z - wolf.low.z, knight.high.y * 1.3f)
        << "the wolf, nose to tail, is well longer than the hero is tall";
    EXPECT_GE(wolf.high.y, knight.high.y * 0.65f) << "and its ears reach the hero's shoulders";

    // The rider sits on the saddle in the pig's middle and hides it from the camera above and behind: the pig's head
    // must be held up above its back and out in front of the rider's, and its body show to both sides and behind.
    const BoxModel pig = Load("hero_pig");
    const Extent pigHead = Measure(pig, "head");
    const Extent riderHead = Measure(hero, "head");
    const Extent pigBody = Measure(pig, "body");
    const Extent riderBody = Measure(hero, "body");
    EXPECT_GE(pigHead.high.y - pigBody.high.y, 0.3f) << "the pig holds its head up above its back";
    EXPECT_GE(pigHead.high.z - riderHead.high.z, 0.5f) << "and half a metre out in front of the rider's";
    EXPECT_GE(pigBody.high.x - riderBody.high.x, 0.12f) << "its back shows beside the rider";
    EXPECT_GE(riderBody.low.z - pigBody.low.z, 0.35f) << "and its rump behind";
}

}  // namespace
