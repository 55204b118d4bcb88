/*
 * Stacks a group's active children in a column or a grid, then, if asked, fits the group and a
 * window around it to the height they take. Arrange gathers the children, pins each to the upper
 * left and places it, and passes the total height to FitContents. Offsets count down from the top
 * while anchored positions count up, hence the minus signs. The child list is one buffer, refilled
 * at each gathering.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/ui_rect.h"

namespace engine {

const std::vector<UiRect*>& LayoutGroup::ActiveChildRects(UiRect& self) {
    activeChildren_.clear();
    SceneTransform& t = self.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        SceneObject& child = t.child(i).object();
        // An inactive child, or one without a UiRect, takes no slot, so those after it close up.
        if (!child.activeSelf())
            continue;
        if (auto* r = child.GetBehaviour<UiRect>())
            activeChildren_.push_back(r);
    }
    return activeChildren_;
}

namespace {

// Pins a child to the parent's upper left so that positions count down from the top.
void PinTopLeft(UiRect& child) {
    child.SetAnchors({0, 1}, {0, 1});
}

// Gives the element the height of its contents from the next layout on; a pivot at the top keeps the top edge
// in place, as scroll contents want.
void FitHeight(UiRect& self, float height) {
    // Adding the difference also works where anchors stretch the element: a delta of -40 at height
    // 300 becomes 160 for height 500.
    self.SetSizeDelta({self.sizeDelta().x, self.sizeDelta().y + height - self.size().y});
}

}  // namespace

void LayoutGroup::FitContents(UiRect& self, float height) {
    FitHeight(self, height);
    UiRect* view = self.parentRect();
    if (!fitWindow || view == nullptr)
        return;
    UiRect& window = *fitWindow;
    // Negative means not measured yet. The window's height at the first fit becomes its cap, so it
    // can shrink and grow back, but not beyond that.
    if (tallestWindow_ < 0)
        tallestWindow_ = window.size().y;
    // What the window holds besides the view (its title, its margins) keeps its height.
    const float besidesView = window.size().y - view->size().y;
    // With a window of 800 and a view of 600, contents of 300 ask for 500; contents of 900 ask for
    // 1100 and are held to 800.
    const float wanted = std::min(tallestWindow_, height + besidesView);
    if (std::abs(wanted - window.size().y) > 0.5f)
        window.SetSizeDelta({window.sizeDelta().x, window.sizeDelta().y + wanted - window.size().y});
}

void Padding::Bind(FieldBinder& b) {
    b.Field("left", left);
    b.Field("right", right);
    b.Field("top", top);
    b.Field("bottom", bottom);
}

void LayoutGroup::Bind(FieldBinder& b) {
    b.Field("padding", padding);
    b.Field("fitHeight", fitHeight);
    b.Optional("fitWindow", fitWindow, "left empty, only the contents fit their children");
}

void VerticalLayoutGroup::Bind(FieldBinder& b) {
    LayoutGroup::Bind(b);
    b.Field("spacing", spacing);
    b.Field("controlChildWidth", controlChildWidth);
    b.Field("childAlignment", childAlignment);
}

void GridLayoutGroup::Bind(FieldBinder& b) {
    LayoutGroup::Bind(b);
    b.Field("cellSize", cellSize);
    b.Field("spacing", spacing);
    b.Field("columns", columns);
    b.Field("centre", centre);
    b.Field("centreShortRows", centreShortRows);
    b.Field("widestShortRowCell", widestShortRowCell);
}

void VerticalLayoutGroup::Arrange(UiRect& self) {
    Vec2 size = self.size();
    float innerWidth = size.x - padding.left - padding.right;
    float y = padding.top;
    for (UiRect* child : ActiveChildRects(self)) {
        PinTopLeft(*child);
        float width = controlChildWidth ? innerWidth : child->sizeDelta().x;
        if (controlChildWidth)
            child->SetSizeDelta({innerWidth, child->sizeDelta().y});
        float height = child->sizeDelta().y;
        // Alignment shares out the spare width: 0 left, 0.5 middle, 1 right. A child given the
        // full inner width has none to share.
        float x = padding.left + (innerWidth - width) * childAlignment;
        const Vec2 pivot = child->pivot();
        // The position is that of the pivot: offset 10, height 40 and pivot 0.5 give -30.
        child->SetAnchoredPosition({x + width * pivot.x, -(y + height * (1.0f - pivot.y))});
        y += height + spacing;
    }
    if (fitHeight) {
        // The loop adds a spacing after the last child too, which comes off here unless nothing
        // was placed.
        float total = y - (y > padding.top ? spacing : 0.0f) + padding.bottom;
        FitContents(self, total);
    }
}

void GridLayoutGroup::Arrange(UiRect& self) {
    Vec2 size = self.size();
    float innerWidth = size.x - padding.left - padding.right;
    // A row of n cells has n - 1 gaps, so one spacing is added before dividing: width 320, cells
    // of 100 and gaps of 10 give 330 / 110 = 3. The minimum of one keeps perRow usable as a
    // divisor.
    int perRow = columns > 0
                     ? columns
                     : std::max(1, static_cast<int>(std::floor((innerWidth + spacing.x) / (cellSize.x + spacing.x))));
    const std::vector<UiRect*>& children = ActiveChildRects(self);
    int count = static_cast<int>(children.size());
    float rowWidth = static_cast<float>(perRow) * cellSize.x + static_cast<float>(perRow - 1) * spacing.x;
    // A row wider than the group starts at the left padding, not to the left of it.
    float startX = padding.left + (centre ? std::max(0.0f, (innerWidth - rowWidth) * 0.5f) : 0.0f);
    for (int i = 0; i < count; ++i) {
        UiRect& child = *children[static_cast<std::size_t>(i)];
        PinTopLeft(child);
        int column = i % perRow, row = i / perRow;
        const int inRow = std::min(perRow, count - row * perRow);
        float cellWidth = cellSize.x;
        // Two cells in a row 320 wide with a gap of 10 could take 155 each; a limit of 140 holds
        // them there. Requiring a limit above the cell width also keeps the clamp's bounds in
        // order.
        if (inRow < perRow && widestShortRowCell > cellSize.x)
            cellWidth = std::clamp((rowWidth - static_cast<float>(inRow - 1) * spacing.x) / static_cast<float>(inRow),
                                   cellSize.x, widestShortRowCell);
        child.SetSizeDelta({cellWidth, cellSize.y});
        float rowStart = startX;
        // Uses the row's own width after widening: two cells of 140 and a gap of 10 take 290,
        // leaving 15 either side of 320. Full rows pass through here too.
        if (centreShortRows) {
            const float width = static_cast<float>(inRow) * cellWidth + static_cast<float>(inRow - 1) * spacing.x;
            rowStart = padding.left + std::max(0.0f, (innerWidth - width) * 0.5f);
        }
        float x = rowStart + static_cast<float>(column) * (cellWidth + spacing.x);
        float y = padding.top + static_cast<float>(row) * (cellSize.y + spacing.y);
        const Vec2 pivot = child.pivot();
        child.SetAnchoredPosition({x + cellWidth * pivot.x, -(y + cellSize.y * (1.0f - pivot.y))});
    }
    if (fitHeight) {
        // Rounds up: 5 cells at 3 a row make 2 rows. With no children the height is the padding
        // alone.
        int rows = (count + perRow - 1) / perRow;
        float total = padding.top + padding.bottom + static_cast<float>(rows) * cellSize.y +
                      static_cast<float>(std::max(0, rows - 1)) * spacing.y;
        FitContents(self, total);
    }
}

}  // namespace engine
