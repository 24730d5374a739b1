/*
 * Builds small layout trees, lets the layout groups and size fitters run, and compares the
 * resulting rectangles with sums worked out by hand. Children mostly start as 1x1 boxes, so a
 * correct final size can only have come from the layout pass. Some tests force the pass on one
 * root with ForceRebuildLayoutImmediate. Others change a property and call Tick, which shows that
 * marked layouts wait for the next frame. World rectangles have y pointing up, so stacking from
 * the top means subtracting from the top edge.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/UI/ContentSizeFitter.h"
#include "engine/UI/GridLayoutGroup.h"
#include "engine/UI/HorizontalLayoutGroup.h"
#include "engine/UI/LayoutElement.h"
#include "engine/UI/LayoutUtility.h"
#include "engine/UI/Text.h"
#include "engine/UI/VerticalLayoutGroup.h"

namespace UITest {
namespace {

class LayoutTest : public UIFixture {};

// Attaches a LayoutElement that gives the group its sizes to work with. The flexible sizes default
// to -1, and a child left at that default takes no part of any surplus: "Fixed" below stays at its
// preferred 100 while its siblings grow.
LayoutElement* Element(RectTransform* rt, float prefW, float prefH, float flexW = -1.0f,
                       float flexH = -1.0f) {
    auto* e = rt->gameObject()->AddComponent<LayoutElement>();
    e->SetPreferredWidth(prefW);
    e->SetPreferredHeight(prefH);
    e->SetFlexibleWidth(flexW);
    e->SetFlexibleHeight(flexH);
    return e;
}

TEST_F(LayoutTest, VerticalGroupWithSpacingAndAFitterMatchesHandComputedRectangles) {
    // A panel anchored to the canvas's top-left corner, pivot at its top-left, grown by a fitter.
    RectTransform* panel = Rect("Panel", root, {0, 1}, {0, 1}, {0, 1}, {100, -200}, {0, 0});
    auto* group = Add<VerticalLayoutGroup>(panel);
    group->SetPadding({10, 20, 30, 40});  // left, right, top, bottom
    group->SetSpacing(5);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    auto* fitter = Add<ContentSizeFitter>(panel);
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);

    RectTransform* a = Box("A", {}, {1, 1}, panel);
    RectTransform* b = Box("B", {}, {1, 1}, panel);
    RectTransform* c = Box("C", {}, {1, 1}, panel);
    Element(a, 200, 50);
    Element(b, 300, 70);
    Element(c, 100, 20);
    RectTransform* hidden = Box("Hidden", {}, {1, 1}, panel);
    // The element is large on purpose. If the inactive child were counted, the panel would be 10 +
    // 900 + 20 = 930 wide and 220 + 5 + 900 = 1125 high.
    Element(hidden, 900, 900);
    hidden->gameObject()->SetActive(false);

    // No frame is ticked in this test, so this call alone has to size the panel through its fitter
    // and place the children inside it.
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);

    // Width: 10 + max(200, 300, 100) + 20 = 330. Height: 30 + 50 + 5 + 70 + 5 + 20 + 40 = 220.
    EXPECT_NEAR(panel->rect().width, 330, 1e-3f);
    EXPECT_NEAR(panel->rect().height, 220, 1e-3f);
    // The panel's top-left sits at canvas (-540 + 100, 960 - 200) = (-440, 760), i.e. screen (100, 1720).
    ExpectRect(WorldRect(panel), 100, 1500, 330, 220, "panel");
    // Children: left padding 10, stacked from the top padding 30 with spacing 5, each its
    // preferred size (no force expand, child control on).
    ExpectRect(WorldRect(a), 110, 1720 - 30 - 50, 200, 50, "a");
    // The offset 85 is the top padding 30 plus a's height 50 plus one spacing of 5. For c it grows
    // by 70 + 5 to 160, so c's lower edge is at 1540, and the bottom padding of 40 ends exactly at
    // the panel's lower edge, 1500.
    ExpectRect(WorldRect(b), 110, 1720 - 85 - 70, 300, 70, "b");
    ExpectRect(WorldRect(c), 110, 1720 - 160 - 20, 100, 20, "c");
}

TEST_F(LayoutTest, FlexibleChildrenShareTheSurplusAndForceExpandFillsAcross) {
    RectTransform* row = Box("Row", {}, {600, 100});
    auto* group = Add<HorizontalLayoutGroup>(row);
    group->SetSpacing(10);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(true);
    RectTransform* fixed = Box("Fixed", {}, {1, 1}, row);
    RectTransform* one = Box("One", {}, {1, 1}, row);
    RectTransform* two = Box("Two", {}, {1, 1}, row);
    Element(fixed, 100, 40);
    Element(one, 50, 40, 1);
    Element(two, 50, 40, 3);
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // Surplus 600 - (100 + 50 + 50 + 20) = 380, shared 1:3.
    EXPECT_NEAR(fixed->rect().width, 100, 1e-3f);
    // One of four flexible shares is 380 / 4 = 95, and three are 285. The whole row then adds up
    // to 100 + 10 + 145 + 10 + 335 = 600, with nothing left over.
    EXPECT_NEAR(one->rect().width, 50 + 95, 1e-3f);
    EXPECT_NEAR(two->rect().width, 50 + 285, 1e-3f);
    // The preferred height is only 40, so the full 100 can come only from the force expand across
    // the row.
    EXPECT_NEAR(one->rect().height, 100, 1e-3f) << "force expand fills the height";
    const float left = WorldRect(row).x;
    EXPECT_NEAR(WorldRect(one).x, left + 110, 1e-3f);
    EXPECT_NEAR(WorldRect(two).x, left + 110 + 145 + 10, 1e-3f);
}

TEST_F(LayoutTest, ChildAlignmentPlacesContentThatDoesNotFill) {
    RectTransform* column = Box("Column", {}, {400, 400});
    auto* group = Add<VerticalLayoutGroup>(column);
    // With force expand off on both axes the item keeps its preferred 100x50, which leaves 300
    // across and 350 down for the alignment to distribute.
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    group->SetChildAlignment(TextAnchor::LowerRight);
    RectTransform* item = Box("Item", {}, {1, 1}, column);
    Element(item, 100, 50);
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    const Engine::Rect outer = WorldRect(column);
    // Lower right means the item shares the column's right edge and, as y points up, its smallest
    // y.
    ExpectRect(WorldRect(item), outer.xMax() - 100, outer.y, 100, 50);
}

TEST_F(LayoutTest, GridFillsRowsFromTheStartCorner) {
    RectTransform* grid = Box("Grid", {}, {330, 1000});
    auto* g = Add<GridLayoutGroup>(grid);
    g->SetCellSize({100, 50});
    g->SetSpacing({10, 5});
    RectTransform* cells[5];
    for (int i = 0; i < 5; ++i) cells[i] = Box("Cell" + std::to_string(i), {}, {1, 1}, grid);
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    const Engine::Rect outer = WorldRect(grid);
    // Three columns fit in 330 (3 * 100 + 2 * 10); rows from the top.
    ExpectRect(WorldRect(cells[0]), outer.x, outer.yMax() - 50, 100, 50);
    // The third column starts after two steps of 100 + 10. A fourth would need 430, so cell 3
    // wraps to the second row, whose lower edge is 50 + 5 + 50 = 105 below the top.
    ExpectRect(WorldRect(cells[2]), outer.x + 220, outer.yMax() - 50, 100, 50);
    ExpectRect(WorldRect(cells[3]), outer.x, outer.yMax() - 105, 100, 50);
    // Five cells in three columns make two rows, so the preferred height is also 105, far below
    // the grid's actual 1000.
    EXPECT_NEAR(LayoutUtility::GetPreferredHeight(grid), 105, 1e-3f);
}

TEST_F(LayoutTest, MarkedLayoutsRebuildOnceInTheNextFrame) {
    RectTransform* panel = Box("Panel", {}, {0, 0});
    auto* fitter = Add<ContentSizeFitter>(panel);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto* group = Add<VerticalLayoutGroup>(panel);
    group->SetChildForceExpandHeight(false);
    RectTransform* item = Box("Item", {}, {1, 1}, panel);
    LayoutElement* e = Element(item, 10, 30);
    Tick();
    EXPECT_NEAR(panel->rect().height, 30, 1e-3f);
    e->SetPreferredHeight(80);
    EXPECT_NEAR(panel->rect().height, 30, 1e-3f) << "not before the frame's layout pass";
    // Changing the child's element queues one rebuild and leaves the rectangle alone. The count
    // has to be read before the next Tick, which empties the queue.
    EXPECT_EQ(LayoutRebuilder::pendingCount(), 1);
    Tick();
    EXPECT_NEAR(panel->rect().height, 80, 1e-3f);
    EXPECT_EQ(LayoutRebuilder::pendingCount(), 0);

    // Adding a child re-lays out too.
    Element(Box("More", {}, {1, 1}, panel), 10, 20);
    // No spacing was set on the group, so the two children stack to 80 + 20 = 100.
    Tick();
    EXPECT_NEAR(panel->rect().height, 100, 1e-3f);
}

TEST_F(LayoutTest, IgnoredChildrenKeepTheirRectangles) {
    RectTransform* column = Box("Column", {}, {400, 400});
    Add<VerticalLayoutGroup>(column);
    RectTransform* free = Box("Free", {77, 88}, {10, 10}, column);
    // The flag is set before the first rebuild, so the group has had no chance to move the child
    // away from (77, 88).
    Element(free, 100, 100)->SetIgnoreLayout(true);
    RectTransform* placed = Box("Placed", {}, {1, 1}, column);
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    EXPECT_EQ(free->anchoredPosition(), Vector2(77, 88));
    // This child has no LayoutElement, so its width of 400 comes from the group's default settings
    // stretching it across the column.
    EXPECT_NEAR(placed->rect().width, 400, 1e-3f);
}

TEST_F(LayoutTest, TextPreferredSizeDrivesAFitter) {
    RectTransform* label = Box("Label", {}, {0, 0});
    auto* text = Add<Text>(label);
    text->SetFontSize(40);
    text->SetText("Hello");
    auto* fitter = Add<ContentSizeFitter>(label);
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Tick();
    EXPECT_NEAR(label->rect().width, text->preferredWidth(), 1e-3f);
    // The comparison above would also hold if both widths were zero, so this lower bound proves
    // that the text was really measured.
    EXPECT_GT(label->rect().width, 80.0f);
    const float one = label->rect().height;
    text->SetText("Hello\nWorld");
    Tick();
    // A second line should roughly double the height. The factor 1.9 leaves some slack, so the
    // test doesn't depend on exact line metrics.
    EXPECT_GT(label->rect().height, one * 1.9f);
}

}  // namespace
}  // namespace UITest
