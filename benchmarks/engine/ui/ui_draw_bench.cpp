// Cost of the interface pass each frame: layout and gathering the quads of a screen of list rows (a panel, an icon,
// a label and a priced button each), with the real font's metrics and no GL.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/ui_glyph_font.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_sprites.h"
#include "engine/ui/ui_text.h"

namespace {

using namespace engine;

// Builds one canvas with a column of list rows, then times laying it out and turning it into a
// mesh. The tree stays unchanged between iterations, so the loop measures a repeated pass over a
// still screen. Font and sprites are prepared once, outside the timing. The font is looked up
// beside the executable, so the working directory does not matter, but the assets folder must be
// there.
std::filesystem::path FontFile() {
    return std::filesystem::canonical("/proc/self/exe").parent_path() / "assets" / "fonts" / "LeagueSpartan-Bold.otf";
}

SceneObject& Child(World& world, SceneObject& parent, const char* name, Vec2 size) {
    SceneObject& o = world.CreateObject(name, &parent.transform());
    o.AddBehaviour<UiRect>().SetSizeDelta(size);
    return o;
}

void BM_UiFrame(benchmark::State& state) {
    // The images keep plain pointers into this set, so it is declared before the world and
    // outlives it.
    auto sprites = UiSpriteSet::Generate();
    render::UiGlyphFont font(FontFile(), 56, 5);
    World world;
    UiEventSystem ui(world);
    SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddBehaviour<Canvas>();
    canvas.AddBehaviour<UiRect>();
    SceneObject& column = Child(world, canvas, "Column", {1000, 1800});
    column.AddBehaviour<VerticalLayoutGroup>().spacing = 10;
    // Ten rows need 10 * 120 + 9 * 10 = 1290 units and fit the column's 1800; forty need 5190 and
    // run far past it.
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject& row = Child(world, column, "Row", {0, 120});
        row.AddBehaviour<UiImage>().sprite = &sprites->Get("panel_plain");
        row.GetBehaviour<UiImage>()->type = UiImage::Type::Sliced;
        Child(world, row, "Icon", {100, 100}).AddBehaviour<UiImage>().sprite = &sprites->Get("icon_star");
        auto& label = Child(world, row, "Label", {500, 80}).AddBehaviour<UiText>();
        label.text = "Row <color=#FF8800>" + std::to_string(i) + "</color>";
        label.bestFit = true;
        SceneObject& button = Child(world, row, "Buy", {240, 100});
        button.AddBehaviour<UiImage>().sprite = &sprites->Get("button");
        button.AddBehaviour<UiButton>();
        Child(world, button, "Price", {150, 70}).AddBehaviour<UiText>().text = "1,250";
    }
    UiMesh mesh;
    for (auto _ : state) {
        ui.Layout({540, 960});
        BuildUiMesh(world, &font, sprites.get(), mesh);
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    // Read after the loop, these describe the last mesh built and show how much geometry the
    // timing stands for.
    state.counters["quads"] = static_cast<double>(mesh.quadCount());
    state.counters["batches"] = static_cast<double>(mesh.batches.size());
}
BENCHMARK(BM_UiFrame)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
