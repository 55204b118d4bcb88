#pragma once
// Layout groups place the active children of an element in a column or a grid, in sibling order.
// They set the children's anchors to the upper left and write their positions (and sizes where they control them)
// before the children are laid out, so a child's own anchors are overridden while it is in a group.

#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/object.h"
#include "engine/scene/behaviour.h"

namespace engine {

class UiRect;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    void Bind(FieldBinder& binder);
};

class LayoutGroup : public Behaviour {
public:
    Padding padding;
    // Grows the element's own height to fit its children, as scroll contents need (keep its pivot at the top).
    bool fitHeight = false;
    // With fitHeight, for scroll contents: the window round the scroll view takes no more height than the contents
    // need, so that a list shorter than the view closes up under its last row instead of leaving an empty foot.
    // The window's height as the template sets it is the most it takes; the view (this element's parent) must
    // stretch with the window's height.
    Ref<UiRect> fitWindow;

    void Bind(FieldBinder& binder) override;

    virtual void Arrange(UiRect& self) = 0;

protected:
    unsigned hooks() const override { return kNone; }
    // The active children with a rectangle, in sibling order, listed again at each arrangement into a list the
    // group keeps, so that arranging allocates nothing once the list has grown.
    const std::vector<UiRect*>& ActiveChildRects(UiRect& self);
    // Gives the element the height of its contents from the next layout on, and the window its share of that.
    void FitContents(UiRect& self, float height);

private:
    std::vector<UiRect*> activeChildren_;
    float tallestWindow_ = -1.0f;
};

class VerticalLayoutGroup final : public LayoutGroup {
public:
    float spacing = 0;
    bool controlChildWidth = true;  // children take the inner width
    // Horizontal placement of children that keep their own width: 0 left, 0.5 centre, 1 right.
    float childAlignment = 0.5f;

    void Bind(FieldBinder& binder) override;

    void Arrange(UiRect& self) override;
};

class GridLayoutGroup final : public LayoutGroup {
public:
    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing{0.0f, 0.0f};
    int columns = 0;  // 0: as many as fit the width
    bool centre = true;
    // A row that is not full is centred on its own width too, so that a row with children switched off closes up
    // around the middle instead of leaving holes.
    bool centreShortRows = false;
    // Above the cell's width: a row that is not full widens its cells up to this width, so that one or two cards
    // left in a row share its room instead of standing thin in the middle of an empty panel. 0 keeps every cell
    // its own width.
    float widestShortRowCell = 0.0f;

    void Bind(FieldBinder& binder) override;

    void Arrange(UiRect& self) override;
};

}  // namespace engine
