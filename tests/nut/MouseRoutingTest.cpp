/*
 * Tests how a container routes mouse events: it finds the child under the pointer, passes the
 * point on in that child's coordinates, returns the child's answer and keeps hoverChild current.
 * When the pointer moves to another child or off every child, the old hover child gets one
 * mouseLeave before anything else. routes() lets one test body run for every event kind. Each
 * route fixes its button and modifier arguments, so the line a recording child logs can be written
 * down in advance.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Recorders.h"

using namespace WispNUT;
using platform::MouseButton;

namespace {

// One routed mouse operation, called on a container at a window point.
struct Route {
    // Shown in the SCOPED_TRACE so a failure names the event kind.
    const char* name;
    std::function<bool(Container&, int32_t, int32_t)> call;
    const char* delivered;  // what a child at (10, 20) logs for the point (15, 27)
};

// Built once as a function-local static; the point (15, 27) minus the child origin (10, 20) gives
// the local (5, 7) in every expected line.
const std::vector<Route>& routes() {
    static const std::vector<Route> all = {
        {"mouseMove", [](Container& c, int32_t x, int32_t y) { return c.mouseMove(x, y, 2); }, "a:mouseMove(5,7,2)"},
        {"mouseDown", [](Container& c, int32_t x, int32_t y) { return c.mouseDown(x, y, MouseButton::Right, 1); },
         "a:mouseDown(5,7,right,1)"},
        {"mouseUp", [](Container& c, int32_t x, int32_t y) { return c.mouseUp(x, y, MouseButton::Middle, 3); },
         "a:mouseUp(5,7,middle,3)"},
        // The child keeps the default double click, a second press.
        {"doubleClick", [](Container& c, int32_t x, int32_t y) { return c.doubleClick(x, y, MouseButton::Left, 0); },
         "a:mouseDown(5,7,left,0)"},
        {"mouseWheel", [](Container& c, int32_t x, int32_t y) { return c.mouseWheel(x, y, -1.5f, 1); },
         "a:mouseWheel(5,7,-1.5,1)"},
    };
    return all;
}

}  // namespace

// Run for both answers, so the root must pass on the child's return value rather than a fixed one,
// and must set hoverChild for every event kind, not only moves.
TEST(MouseRouting, EventsReachTheChildInItsCoordinatesWithItsAnswer) {
    for (const Route& route : routes()) {
        for (bool answer : {true, false}) {
            SCOPED_TRACE(testing::Message() << route.name << " answered " << answer);
            Log log;
            RecordingRoot root(log);
            auto* a = new RecordingControl(log, "a", &root, 10, 20, 30, 30);
            a->answer = answer;
            EXPECT_EQ(route.call(root, 15, 27), answer);
            // Exactly one line: no mouseLeave or other call comes before the delivered event.
            EXPECT_EQ(log, Log{route.delivered});
            EXPECT_EQ(root.hoverChild, a);
        }
    }
}

// (112, 71) minus the frame origin (100, 50) is (12, 21), and minus the leaf origin (10, 20) is
// (2, 1).
TEST(MouseRouting, NestedContainersPassLocalCoordinatesDown) {
    Log log;
    RecordingRoot root(log);
    auto* frame = new RecordingContainer(log, "frame", &root, 100, 50, 80, 40);
    new RecordingControl(log, "leaf", frame, 10, 20, 5, 5);
    EXPECT_TRUE(root.mouseDown(112, 71, MouseButton::Left, 0));
    EXPECT_EQ(log, Log{"leaf:mouseDown(2,1,left,0)"});
}

// The first miss at (150, 80) is inside the root but outside "a", so "a" is left and hoverChild
// cleared; the second miss at (5, 5) then finds no hover child to leave.
TEST(MouseRouting, NoChildUnderThePointerAnswersFalseAndLeavesTheOldHoverChildOnce) {
    for (const Route& route : routes()) {
        SCOPED_TRACE(route.name);
        Log log;
        RecordingRoot root(log);
        new RecordingControl(log, "a", &root, 10, 20, 30, 30);
        EXPECT_TRUE(root.mouseMove(15, 27, 0));
        log.clear();

        EXPECT_FALSE(route.call(root, 150, 80));
        EXPECT_FALSE(route.call(root, 5, 5));
        EXPECT_EQ(log, Log{"a:mouseLeave"});
        EXPECT_EQ(root.hoverChild, nullptr);
    }
}

// "a" covers x 0 to 9 and "b" 10 to 19; moving within "a" sends no leave, and (11, 3) reaches "b"
// as (1, 3) only after "a" has left.
TEST(MouseRouting, MovingToAnotherChildLeavesTheFirstBeforeTheSecondHearsOfIt) {
    Log log;
    RecordingRoot root(log);
    new RecordingControl(log, "a", &root, 0, 0, 10, 10);
    auto* b = new RecordingControl(log, "b", &root, 10, 0, 10, 10);
    root.mouseMove(1, 1, 0);
    root.mouseMove(2, 2, 0);
    root.mouseMove(11, 3, 0);
    root.mouseDown(12, 3, MouseButton::Left, 0);
    EXPECT_EQ(log, (Log{"a:mouseMove(1,1,0)", "a:mouseMove(2,2,0)", "a:mouseLeave", "b:mouseMove(1,3,0)",
                        "b:mouseDown(2,3,left,0)"}));
    EXPECT_EQ(root.hoverChild, b);
}

// RecordingContainer logs its own leave before Container::mouseLeave passes it down the hover
// chain; the second call finds the chain cleared, so only the root logs it.
TEST(MouseRouting, LeavingTheTreeTravelsDownTheHoverChainOnce) {
    Log log;
    RecordingRoot root(log);
    auto* frame = new RecordingContainer(log, "frame", &root, 0, 0, 100, 100);
    new RecordingControl(log, "leaf", frame, 10, 10, 10, 10);
    root.mouseMove(15, 15, 0);
    log.clear();

    root.mouseLeave();
    root.mouseLeave();
    EXPECT_EQ(log, (Log{"root:mouseLeave", "frame:mouseLeave", "leaf:mouseLeave", "root:mouseLeave"}));
    EXPECT_EQ(root.hoverChild, nullptr);
    EXPECT_EQ(frame->hoverChild, nullptr);
}

// Both children get local (5, 5), since "b" starts at x 20; the frame logs no leave because the
// pointer stays inside it.
TEST(MouseRouting, LeavingOneNestedChildForAnotherStaysInsideTheContainer) {
    Log log;
    RecordingRoot root(log);
    auto* frame = new RecordingContainer(log, "frame", &root, 0, 0, 100, 100);
    new RecordingControl(log, "a", frame, 0, 0, 10, 10);
    new RecordingControl(log, "b", frame, 20, 0, 10, 10);
    root.mouseMove(5, 5, 0);
    root.mouseMove(25, 5, 0);
    EXPECT_EQ(log, (Log{"a:mouseMove(5,5,0)", "a:mouseLeave", "b:mouseMove(5,5,0)"}));
}

// The override's false must come back from the root, and no mouseDown may be logged; (12, 13)
// minus (10, 10) gives (2, 3).
TEST(MouseRouting, AControlOverridingDoubleClickReceivesItInsteadOfAPress) {
    struct DoubleClicker : RecordingControl {
        using RecordingControl::RecordingControl;
        bool doubleClick(int32_t x, int32_t y, MouseButton button, int32_t mods) override {
            write("doubleClick", x, y, button, mods);
            return false;
        }
    };
    Log log;
    RecordingRoot root(log);
    new DoubleClicker(log, "d", &root, 10, 10, 10, 10);
    EXPECT_FALSE(root.doubleClick(12, 13, MouseButton::Right, 1));
    EXPECT_EQ(log, Log{"d:doubleClick(2,3,right,1)"});
}
