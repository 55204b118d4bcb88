/*
 * Builds a complete popup in a World, with title, currency pills, progress bar, radial timer,
 * slider, scrolling list and buttons, and hands back pointers to the parts a caller may want to
 * drive. Every rectangle below the canvas is made by Builder::Element, directly or through Fill
 * and Icon, and then gets its image, text or control added as a behaviour. Parents are created
 * before their children because Element needs the parent object. The layout is plain numbers that
 * depend on each other, so moving one block usually means adjusting its neighbours.
 */
#include "sample_panel.h"

#include <string>

#include "engine/ui/layout_group.h"
#include "engine/ui/ui_rect.h"

namespace engine::testing {

namespace {

constexpr Color kCream{1.0f, 0.95f, 0.86f, 1};
constexpr Color kInk{0.33f, 0.22f, 0.16f, 1};
constexpr Color kBlue{0.25f, 0.56f, 0.98f, 1};
constexpr Color kGreen{0.36f, 0.82f, 0.28f, 1};
constexpr Color kRed{0.96f, 0.33f, 0.3f, 1};
constexpr Color kOrange{1.0f, 0.62f, 0.16f, 1};

// Keeps references only, so it must not outlive the world and sprite set; BuildSamplePanel uses it
// as a local.
struct Builder {
    World& world;
    UiSpriteSet& sprites;

    // `size` is added to the span between the anchors. With equal anchors it is the size itself;
    // with stretched ones a negative value shrinks: -240 in a parent 920 wide gives 680.
    SceneObject& Element(const char* name, SceneObject& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                         Vec2 position, Vec2 size) {
        SceneObject& o = world.CreateObject(name, &parent.transform());
        auto& r = o.AddBehaviour<UiRect>();
        r.SetAnchorMin(anchorMin);
        r.SetAnchorMax(anchorMax);
        r.SetPivot(pivot);
        r.SetAnchoredPosition(position);
        r.SetSizeDelta(size);
        return o;
    }
    // Stretched over the parent, inset by `inset` on every side.
    SceneObject& Fill(const char* name, SceneObject& parent, float inset = 0) {
        return Element(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
    }
    UiImage& Image(SceneObject& o, const char* sprite, Color color, UiImage::Type type = UiImage::Type::Sliced) {
        auto& image = o.AddBehaviour<UiImage>();
        // The image keeps a pointer, so the sprite has to stay valid for as long as the image uses
        // it.
        image.sprite = &sprites.Get(sprite);
        image.color = color;
        image.type = type;
        return image;
    }
    UiText& Text(SceneObject& o, std::string text, float size, Color color = {1, 1, 1, 1}, bool outline = true) {
        auto& t = o.AddBehaviour<UiText>();
        t.text = std::move(text);
        t.fontSize = size;
        t.color = color;
        t.outline = outline;
        t.bestFit = true;
        // The lower limit for best fit follows the requested size: a title of 96 may go down to
        // 48.
        t.minSize = size * 0.5f;
        return t;
    }
    SceneObject& Icon(const char* name, SceneObject& parent, const char* sprite, Vec2 anchor, Vec2 position,
                      float size) {
        // One point serves as both anchors, so an icon keeps its size however the parent
        // stretches.
        SceneObject& o = Element(name, parent, anchor, anchor, {0.5f, 0.5f}, position, {size, size});
        auto& image = Image(o, sprite, {1, 1, 1, 1}, UiImage::Type::Simple);
        image.preserveAspect = true;
        // Icons sit on top of buttons and must not take the presses meant for them.
        image.raycastTarget = false;
        return o;
    }
    UiButton& Button(SceneObject& o, Color color) {
        Image(o, "button", color);
        return o.AddBehaviour<UiButton>();
    }
};

}  // namespace

SamplePanel BuildSamplePanel(World& world, UiSpriteSet& sprites) {
    Builder b{world, sprites};
    SamplePanel out;
    SceneObject& canvasObject = world.CreateObject("Canvas");
    canvasObject.AddBehaviour<Canvas>();
    canvasObject.AddBehaviour<UiRect>();
    out.canvas = &canvasObject;

    // A veil over the game behind the popup.
    SceneObject& veil = b.Fill("Veil", canvasObject);
    b.Image(veil, "white", {0.05f, 0.07f, 0.16f, 0.45f}, UiImage::Type::Simple);

    // The panel keeps a fixed width and takes the height the screen leaves; the list absorbs the difference.
    SceneObject& shadow = b.Element("Shadow", canvasObject, {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, -60}, {980, -250});
    b.Image(shadow, "shadow", {1, 1, 1, 0.55f});
    SceneObject& panel = b.Element("Panel", canvasObject, {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, -40}, {920, -300});
    b.Image(panel, "panel", kCream);
    out.panel = &panel;

    // With the pivot on its top edge the ribbon rises 60 above the panel and reaches 110 down into
    // it.
    SceneObject& ribbon = b.Element("Ribbon", panel, {0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {-240, 170});
    b.Image(ribbon, "button", kBlue);
    SceneObject& title = b.Element("Title", ribbon, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 10}, {-100, -40});
    UiText& titleText = b.Text(title, "Trader", 96);
    titleText.shadow = true;

    SceneObject& close = b.Element("Close", panel, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-60, 30}, {120, 124});
    out.closeButton = &b.Button(close, kRed);
    b.Icon("Cross", close, "icon_cross", {0.5f, 0.5f}, {0, 6}, 70);

    // Currency pills.
    auto pill = [&](const char* name, float x, const char* icon, const char* amount) {
        SceneObject& p = b.Element(name, panel, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {x, -150}, {330, 90});
        b.Image(p, "pill", {0.2f, 0.17f, 0.24f, 0.82f});
        // At 110 the icon is taller than the 90 of the pill and sticks out 10 above and below. Its
        // right edge is at 18 + 55 = 73, clear of the amount, which starts at 95.
        b.Icon("Icon", p, icon, {0, 0.5f}, {18, 0}, 110);
        SceneObject& t = b.Element("Amount", p, {0, 0}, {1, 1}, {0.5f, 0.5f}, {40, 2}, {-110, -10});
        b.Text(t, amount, 58);
    };
    pill("Gold", -190, "icon_coin", "1,250");
    pill("Gems", 190, "icon_gem", "36");

    SceneObject& description = b.Element("Description", panel, {0, 1}, {1, 1}, {0.5f, 1}, {0, -265}, {-120, 160});
    out.description = &b.Text(description,
                              "Make your <color=#2B8CFF>hero</color> faster and strike "
                              "<size=66><color=#FF7A00>+25%</color></size> harder!",
                              52, kInk, false);

    // Progress: a star, a sunken track and a fill that keeps its rounded start.
    SceneObject& progress = b.Element("Progress", panel, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {90, -455}, {620, 70});
    b.Image(progress, "pill_track", {0.36f, 0.27f, 0.22f, 1});
    SceneObject& fill = b.Fill("Fill", progress, 8);
    UiImage& fillImage = b.Image(fill, "pill", kGreen, UiImage::Type::Filled);
    // 0.65 is 13 / 20, the same as the label below; the two are set separately and have to be
    // changed together.
    fillImage.SetFillAmount(0.65f);
    out.progress = &fillImage;
    SceneObject& count = b.Element("Count", progress, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 2}, {0, -8});
    b.Text(count, "13/20", 48);
    b.Icon("Star", progress, "icon_star", {0, 0.5f}, {-10, 4}, 120);

    // A radial timer beside the bar.
    SceneObject& timer = b.Element("Timer", panel, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {-365, -490}, {100, 100});
    b.Image(timer, "circle", {0.36f, 0.27f, 0.22f, 1}, UiImage::Type::Simple);
    SceneObject& sweep = b.Fill("Sweep", timer, 9);
    UiImage& sweepImage = b.Image(sweep, "circle", kOrange, UiImage::Type::Filled);
    sweepImage.fillMethod = FillMethod::Radial360;
    // For a radial fill, origin 2 is the top.
    sweepImage.fillOrigin = 2;
    sweepImage.SetFillAmount(0.7f);
    out.timer = &sweepImage;

    // A slider with a pill track, a fill and a knob.
    SceneObject& sliderObject = b.Element("Slider", panel, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {80, -575}, {660, 84});
    auto& slider = sliderObject.AddBehaviour<UiSlider>();
    SceneObject& track = b.Element("Track", sliderObject, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-20, 40});
    b.Image(track, "pill_track", {0.36f, 0.27f, 0.22f, 1});
    SceneObject& sliderFill = b.Fill("Fill", track, 6);
    b.Image(sliderFill, "pill", kBlue).raycastTarget = false;
    SceneObject& handleArea = b.Fill("Handle Area", sliderObject, 0);
    // Narrows the area to 660 - 60 = 600. A handle 84 wide, centred on either end of it, reaches
    // 42 - 30 = 12 past the slider.
    handleArea.GetBehaviour<UiRect>()->SetSizeDelta({-60, 0});
    SceneObject& handle = b.Element("Handle", handleArea, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {84, 0});
    b.Image(handle, "knob", {1, 1, 1, 1}, UiImage::Type::Simple);
    slider.fillRect = sliderFill.GetBehaviour<UiRect>();
    slider.handleRect = handle.GetBehaviour<UiRect>();
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    // Set last, once the rectangles and the range are in place; 7 in 0 to 10 is 70 percent of the
    // way.
    slider.SetValueWithoutNotify(7);
    out.slider = &slider;
    // A child of the panel, not of the slider, lined up by hand with the slider's middle: -575 -
    // 42 = -617.
    b.Icon("Heart", panel, "icon_heart", {0.5f, 1}, {-365, -617}, 96);

    // The list: a masked viewport and a column of rows that fits its height to them.
    SceneObject& listFrame = b.Element("List", panel, {0, 0}, {1, 1}, {0.5f, 1}, {0, -680}, {-80, -880});
    // These calls replace the pivot, position and size given to Element. The centred pivot is what
    // makes half the difference of the two margins the right offset.
    listFrame.GetBehaviour<UiRect>()->SetPivot({0.5f, 0.5f});
    // Stretched between y = 230 from the bottom and 680 from the top.
    listFrame.GetBehaviour<UiRect>()->SetAnchoredPosition({0, (230 - 680) * 0.5f});
    // In a panel 1620 high the list is 1620 - 910 = 710 high and spans 230 to 940 from the bottom.
    listFrame.GetBehaviour<UiRect>()->SetSizeDelta({-80, -(230 + 680)});
    b.Image(listFrame, "panel_plain", {0.9f, 0.83f, 0.72f, 1});
    SceneObject& viewport = b.Fill("Viewport", listFrame, 14);
    viewport.AddBehaviour<RectMask>();
    b.Image(viewport, "white", {1, 1, 1, 0}, UiImage::Type::Simple);  // catches drags between rows
    // Pinned to the viewport's top with the pivot there, so the height fitted to the rows grows
    // downwards. Six rows need 6 * 150 + 5 * 14 + 16 = 986.
    SceneObject& content = b.Element("Content", viewport, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto& column = content.AddBehaviour<VerticalLayoutGroup>();
    column.spacing = 14;
    column.padding = {8, 8, 8, 8};
    column.fitHeight = true;
    auto& scroll = listFrame.AddBehaviour<UiScrollRect>();
    scroll.content = content.GetBehaviour<UiRect>();
    scroll.viewport = viewport.GetBehaviour<UiRect>();
    out.list = &scroll;

    // `icon` is a sprite name for UiSpriteSet; `price` is display text, comma included, and is not
    // parsed.
    struct Row {
        const char* icon;
        const char* name;
        const char* price;
        bool locked;
    };
    const Row rows[] = {{"icon_star", "Speed", "120", false},  {"icon_heart", "Aura", "250", false},
                        {"icon_coin", "Magnet", "400", false}, {"icon_gem", "Area strike", "15", false},
                        {"icon_play", "Glider", "900", true},  {"icon_lock", "Golem", "2,000", true}};
    for (const Row& row : rows) {
        // Position and width are left at 0 for the column to settle; only the height of 150 is
        // chosen here.
        SceneObject& r = b.Element(row.name, content, {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 150});
        b.Image(r, "panel_plain", {1, 0.99f, 0.96f, 1});
        // Relies on firstRow starting out null; later rows leave it alone.
        if (out.firstRow == nullptr)
            out.firstRow = &r;
        SceneObject& iconBack = b.Element("IconBack", r, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {80, 0}, {118, 118});
        b.Image(iconBack, "circle", {0.93f, 0.86f, 0.74f, 1}, UiImage::Type::Simple);
        b.Icon("Icon", r, row.icon, {0, 0.5f}, {80, 4}, 96);
        // Starts 160 from the left and ends 460 - 160 = 300 short of the right edge. The buy
        // button takes up 18 + 250 = 268 there, which leaves a gap of 32.
        SceneObject& name = b.Element("Name", r, {0, 0}, {1, 1}, {0, 0.5f}, {160, 0}, {-460, -30});
        UiText& nameText = b.Text(name, row.name, 56, kInk, false);
        nameText.align = TextAlign::Left;
        SceneObject& buy = b.Element("Buy", r, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-18, 2}, {250, 116});
        // A locked row still gets its button, greyed and not interactable, so all rows share one
        // layout.
        UiButton& buyButton = b.Button(buy, row.locked ? Color{0.75f, 0.75f, 0.8f, 1} : kGreen);
        buyButton.interactable = !row.locked;
        b.Icon("Coin", buy, "icon_coin", {0, 0.5f}, {58, 6}, 72);
        SceneObject& price = b.Element("Price", buy, {0, 0}, {1, 1}, {0.5f, 0.5f}, {36, 8}, {-110, -36});
        b.Text(price, row.price, 54);
    }

    // Its top is at 50 + 150 = 200 from the panel's bottom, 30 below the list, which starts at
    // 230.
    SceneObject& big = b.Element("Continue", panel, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 50}, {560, 150});
    out.bigButton = &b.Button(big, kGreen);
    // The label is 560 - 160 = 400 wide and shifted right by 40, so it starts at 120, just where
    // the play icon ends (80 + 40).
    SceneObject& label = b.Element("Label", big, {0, 0}, {1, 1}, {0.5f, 0.5f}, {40, 10}, {-160, -40});
    b.Text(label, "Continue", 68).shadow = true;
    b.Icon("Play", big, "icon_play", {0, 0.5f}, {80, 8}, 80);
    return out;
}

}  // namespace engine::testing
