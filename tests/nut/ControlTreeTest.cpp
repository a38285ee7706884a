/*
 * Tests the control tree with recording doubles that append each call to a shared Log.
 * Construction appends each control to its parent's children in order. Destruction goes last to
 * first, resource release goes first to last, and drawing goes last to first while skipping
 * invisible subtrees. Repaint climbs only through visible levels, absolute positions sum the
 * offsets up to the root, and confirm, capture, focus and menu requests reach the root unchanged.
 */
#include <gtest/gtest.h>

#include <memory>

#include "RecordingContext.h"
#include "Recorders.h"

using namespace WispNUT;

namespace {

// root: a, box (x, y), c — built in that order.
struct Tree {
    Log log;
    std::unique_ptr<RecordingRoot> root = std::make_unique<RecordingRoot>(log);
    // Each child is built with new and taken over by its parent, and the root's unique_ptr owns
    // the whole tree. The member order fixes the build order, and so the child order.
    RecordingControl* a = new RecordingControl(log, "a", root.get(), 0, 0, 10, 10);
    RecordingContainer* box = new RecordingContainer(log, "box", root.get(), 20, 30, 100, 50);
    RecordingControl* x = new RecordingControl(log, "x", box, 1, 2, 10, 10);
    RecordingControl* y = new RecordingControl(log, "y", box, -4, 5, 10, 10);
    RecordingControl* c = new RecordingControl(log, "c", root.get(), 0, 0, 10, 10);
};

}  // namespace

TEST(ControlTree, ConstructionStoresTheGeometryAndAppendsToTheParent) {
    Tree tree;
    EXPECT_EQ(tree.box->parent, tree.root.get());
    EXPECT_EQ(tree.box->x, 20);
    EXPECT_EQ(tree.box->y, 30);
    EXPECT_EQ(tree.box->width, 100u);
    EXPECT_EQ(tree.box->height, 50u);
    EXPECT_TRUE(tree.box->enabled);
    EXPECT_TRUE(tree.box->visible);
    EXPECT_EQ(tree.box->hoverChild, nullptr);

    std::vector<Control*> rootChildren, boxChildren;
    for (const auto& child : tree.root->children) rootChildren.push_back(child.get());
    for (const auto& child : tree.box->children) boxChildren.push_back(child.get());
    EXPECT_EQ(rootChildren, (std::vector<Control*>{tree.a, tree.box, tree.c}));
    EXPECT_EQ(boxChildren, (std::vector<Control*>{tree.x, tree.y}));

    // With no parent and both trailing flags false, the control starts disabled and invisible.
    Control hidden(nullptr, -1, -2, 3, 4, false, false);
    EXPECT_EQ(hidden.parent, nullptr);
    EXPECT_FALSE(hidden.enabled);
    EXPECT_FALSE(hidden.visible);
}

// The root logs first, then its children last to first, and each container finishes its own
// children before the next sibling.
TEST(ControlTree, DestroyingAContainerDestroysItsChildrenLastFirst) {
    Tree tree;
    tree.root.reset();
    EXPECT_EQ(tree.log, (Log{"root:destroyed", "c:destroyed", "box:destroyed", "y:destroyed", "x:destroyed",
                             "a:destroyed"}));
}

TEST(ControlTree, ReleasingResourcesVisitsChildrenFirstToLast) {
    Tree tree;
    tree.root->releaseResources();
    EXPECT_EQ(tree.log, (Log{"root:releaseResources", "a:releaseResources", "box:releaseResources",
                             "x:releaseResources", "y:releaseResources", "c:releaseResources"}));
}

TEST(ControlTree, DrawingPaintsVisibleChildrenLastToFirstSoTheFirstEndsOnTop) {
    Tree tree;
    RecordingContext context;
    context.render(*tree.root);
    EXPECT_EQ(tree.log, (Log{"root:draw", "c:draw", "box:draw", "y:draw", "x:draw", "a:draw"}));

    // An invisible child is not drawn, nor is anything inside an invisible container.
    tree.log.clear();
    // Hiding c drops it, and hiding box drops box together with x and y.
    tree.c->visible = false;
    tree.box->visible = false;
    context.render(*tree.root);
    EXPECT_EQ(tree.log, (Log{"root:draw", "a:draw"}));
}

// A repaint reaches the root only if the control and every container above it are visible.
TEST(ControlTree, RepaintClimbsToTheRootThroughVisibleLevelsOnly) {
    struct Case {
        const char* what;
        bool leafVisible, boxVisible;
        Log expected;
    };
    const std::vector<Case> cases = {
        {"all visible", true, true, {"root:repaint"}},
        {"invisible leaf", false, true, {}},
        {"invisible container", true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tree tree;
        tree.x->visible = c.leafVisible;
        tree.box->visible = c.boxVisible;
        tree.x->repaint();
        EXPECT_EQ(tree.log, c.expected);
    }
}

// Worked sums: y is box (20,30) plus (-4,5), giving (16,35). deep is (20,30) + (7,-9) + (3,3),
// giving (30,24). A null control gives (0,0).
TEST(ControlTree, AbsolutePositionsAddUpThePositionsToTheRoot) {
    Tree tree;
    auto* inner = new Container(tree.box, 7, -9, 40, 40);
    auto* deep = new Control(inner, 3, 3, 1, 1);
    struct Case {
        const char* what;
        const Control* control;
        int32_t x, y;
    };
    for (const Case& c : {Case{"none", nullptr, 0, 0}, Case{"root", tree.root.get(), 0, 0},
                          Case{"box", tree.box, 20, 30}, Case{"x", tree.x, 21, 32}, Case{"y", tree.y, 16, 35},
                          Case{"deep", deep, 30, 24}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(absoluteX(c.control), c.x);
        EXPECT_EQ(absoluteY(c.control), c.y);
    }
}

// Each request from x is logged by the root with x's name, and the root's answer comes back
// unchanged. The menu logs its own calls and its destruction.
TEST(ControlTree, RequestsFromDeepInTheTreeReachTheRootUnchanged) {
    Tree tree;
    Container& parent = *tree.x->parent;
    for (bool answer : {true, false}) {
        SCOPED_TRACE(answer);
        tree.root->answer = answer;
        bool ok = false;
        tree.x->confirm("Wisp Arp", "Sure?", [&] { ok = true; });
        EXPECT_EQ(ok, answer);
        EXPECT_EQ(parent.hasCapture(tree.x), answer);
        EXPECT_EQ(parent.isMenuOpenFor(tree.x), answer);
        // The root answers the reserved request with its own hasCapture.
        EXPECT_EQ(parent.hasCaptureReserved(tree.x), answer);
    }
    parent.setCapture(tree.x);
    parent.setCapture(nullptr);
    parent.setFocus(tree.y);
    std::unique_ptr<Menu> menu(parent.createMenu(tree.x));
    ASSERT_NE(menu, nullptr);
    menu->addItem("&Copy", 3, true, false);
    menu->addSeparator();
    menu->show(32, 144, MenuAlign::RightEdge);
    menu.reset();

    EXPECT_EQ(tree.log, (Log{"root:confirm(Wisp Arp,Sure?)", "root:hasCapture(x)", "root:isMenuOpenFor(x)",
                             "root:hasCapture(x)", "root:confirm(Wisp Arp,Sure?)", "root:hasCapture(x)",
                             "root:isMenuOpenFor(x)", "root:hasCapture(x)", "root:setCapture(x)",
                             "root:setCapture(null)", "root:setFocus(y)", "root:createMenu(x)",
                             "menu:addItem(&Copy,3,true,false)", "menu:addSeparator", "menu:show(32,144,right-edge)",
                             "menu:destroyed"}));
}

// With a plain Container as root, confirm never runs its callback, queries answer false and
// createMenu returns null.
TEST(ControlTree, ATreeWithoutAWindowAnswersRequestsNeutrally) {
    Container root(nullptr, 0, 0, 100, 100);
    auto* box = new Container(&root, 10, 10, 50, 50);
    auto* leaf = new Control(box, 0, 0, 5, 5);
    box->setCapture(leaf);
    box->setFocus(leaf);
    leaf->repaint();
    bool ok = false;
    leaf->confirm("caption", "text", [&] { ok = true; });
    EXPECT_FALSE(ok);
    EXPECT_FALSE(box->hasCapture(leaf));
    EXPECT_FALSE(box->hasCaptureReserved(leaf));
    EXPECT_EQ(box->createMenu(leaf), nullptr);
    EXPECT_FALSE(box->isMenuOpenFor(leaf));
}
