/*
 * Tests the root container's hit search: childAt must return the child under a root point or null,
 * and hitTest must be true exactly where some child is found. Each test builds a RecordingRoot
 * with RecordingControl or RecordingContainer children, which join the tree by naming their parent
 * when constructed. The first test is table driven: every probe point is checked against one
 * child's rectangle under a SCOPED_TRACE naming the case and point. Later tests cover overlap
 * order, children that decline the hit, disabled or invisible children, and containers.
 */
#include <gtest/gtest.h>

#include <climits>

#include "Recorders.h"

using namespace WispNUT;

namespace {

// A probe in root coordinates and whether the case's child should be found there.
struct Point {
    int32_t x, y;
    bool inside;
};

// One child's position and size and the points to probe against it.
struct Case {
    const char* what;
    int32_t childX, childY;
    uint32_t width, height;
    std::vector<Point> points;
};

}  // namespace

// The child at (10, 20) sized 30 by 40 covers x 10 to 39 and y 20 to 59, so (39, 59) is its last
// inside point and (40, 20) and (10, 60) lie one past it.
TEST(HitSearch, LeftAndTopEdgesAreInsideRightBottomAndNegativeLocalPointsOutside) {
    const std::vector<Case> cases = {
        {"edges", 10, 20, 30, 40,
         {{10, 20, true}, {39, 59, true}, {40, 20, false}, {10, 60, false}, {9, 20, false}, {10, 19, false},
          {INT32_MIN, 20, false}, {10, INT32_MIN, false}}},
        {"child at a negative position", -5, -5, 10, 10,
         {{-5, -5, true}, {4, 4, true}, {-6, 0, false}, {0, -6, false}, {5, 0, false}}},
        // Compared signed, local -1 would be less than any width.
        {"widest child", 0, 0, UINT32_MAX, UINT32_MAX,
         {{-1, 5, false}, {5, -1, false}, {INT32_MAX, 5, true}, {0, 0, true}}},
        {"empty child", 3, 3, 0, 0, {{3, 3, false}}},
    };
    // Each case gets its own log and root, so earlier cases' children cannot overlap this one.
    for (const Case& c : cases) {
        Log log;
        RecordingRoot root(log);
        auto* child = new RecordingControl(log, "a", &root, c.childX, c.childY, c.width, c.height);
        for (const Point& p : c.points) {
            SCOPED_TRACE(testing::Message() << c.what << " at (" << p.x << ", " << p.y << ")");
            // Both queries must agree: the child where the point is inside, null and false
            // everywhere else.
            EXPECT_EQ(root.childAt(p.x, p.y), p.inside ? child : nullptr);
            EXPECT_EQ(root.hitTest(p.x, p.y), p.inside);
        }
    }
}

// "first" covers 0 to 49 and "second" 25 to 74, so (30, 30) lies in both and creation order
// decides.
TEST(HitSearch, TheFirstCreatedOfOverlappingChildrenIsHitFirst) {
    Log log;
    RecordingRoot root(log);
    auto* first = new RecordingControl(log, "first", &root, 0, 0, 50, 50);
    auto* second = new RecordingControl(log, "second", &root, 25, 25, 50, 50);
    EXPECT_EQ(root.childAt(30, 30), first);
    EXPECT_EQ(root.childAt(60, 60), second);
    EXPECT_EQ(root.childAt(10, 10), first);

    // A child whose own hit test declines lets the one below have the point.
    first->hits = false;
    // (30, 30) falls through to second; (10, 10) lies only in first, so nothing is found there.
    EXPECT_EQ(root.childAt(30, 30), second);
    EXPECT_EQ(root.childAt(10, 10), nullptr);
}

// Only the enabled and visible case lets "top" win; each other combination must reach the child
// created after it.
TEST(HitSearch, DisabledAndInvisibleChildrenAreSkipped) {
    struct Flags {
        bool enabled, visible;
        const char* expected;
    };
    for (const Flags& f : {Flags{true, true, "top"}, Flags{false, true, "below"}, Flags{true, false, "below"},
                           Flags{false, false, "below"}}) {
        Log log;
        RecordingRoot root(log);
        auto* top = new RecordingControl(log, "top", &root, 0, 0, 50, 50);
        new RecordingControl(log, "below", &root, 0, 0, 50, 50);
        top->enabled = f.enabled;
        top->visible = f.visible;
        SCOPED_TRACE(testing::Message() << "enabled " << f.enabled << ", visible " << f.visible);
        EXPECT_EQ(nameOf(root.childAt(10, 10)), f.expected);
    }
}

// The box covers the whole root, but inner covers only 10 to 29, so at (50, 50) the box declines
// and the search falls through to "below".
TEST(HitSearch, AContainerIsHitOnlyWhereOneOfItsChildrenIs) {
    Log log;
    RecordingRoot root(log);
    auto* box = new RecordingContainer(log, "box", &root, 0, 0, 100, 100);
    new RecordingControl(log, "inner", box, 10, 10, 20, 20);
    auto* below = new RecordingControl(log, "below", &root, 0, 0, 100, 100);

    // The box sits at (0, 0), so these root points are also box-local points.
    EXPECT_TRUE(box->hitTest(10, 10));
    EXPECT_FALSE(box->hitTest(50, 50));
    EXPECT_EQ(root.childAt(15, 15), box);
    EXPECT_EQ(root.childAt(50, 50), below);

    // An empty container is never hit.
    Log other;
    // A separate log and a root with no children; (0, 0) is inside its default 200 by 100
    // rectangle.
    RecordingRoot empty(other);
    EXPECT_FALSE(empty.hitTest(0, 0));
    EXPECT_EQ(empty.childAt(0, 0), nullptr);
}
