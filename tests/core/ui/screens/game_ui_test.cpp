/*
 * Checks how the game's own screen objects are listed and how the pointer jumps between buttons.
 * The listing tests build a small tree by hand, with broken pointers and a loop, since the walk
 * reads memory that belongs to the game. The navigation tests use plain rectangles: one function
 * picks which of them can be reached, the other where the pointer goes next.
 */
#include "core/ui/screens/game_ui.h"

#include <array>

#include "core/ui/menu/geometry.h"
#include "core/ui/screens/navigation.h"
#include "tests/core/ui/support/fake_game.h"

namespace vantral {
namespace {

using GameUiTest = FakeGameTest;

TEST_F(GameUiTest, ListsWhatIsVisibleAndReadable) {
    GameUiObject button{.uiClass = profile.buttonClass, .size = {30, 10}, .position = {1, 2}, .visible = 1};
    GameUiObject hidden;
    // A null pointer, an unreadable address and a hidden object are all passed over, which leaves
    // the screen, the panel and the button.
    std::array<GameUiObject*, 4> children = {nullptr, PointerAt<GameUiObject>(0x1230), &hidden, &button};
    GameUiObject panel{.parent = &screen,
                       .position = {100, 200},
                       .visible = 1,
                       .childCount = 4,
                       .children = children.data()};
    GameUiObject* top = &panel;
    hidden.visible = 0;
    button.parent = &panel;
    screen.position = {7, 7};
    screen.childCount = 1;
    screen.children = &top;

    ASSERT_EQ(ListUiObjects().size(), 3U);
    // The button's place is added to the panel's, 100 + 1 and 200 + 2. The screen's own (7, 7)
    // isn't counted.
    EXPECT_EQ(ListUiObjects(profile.buttonClass).at(0).rect, RectAt(101, 202, 30, 10));
    EXPECT_EQ(ScreenRectOf(button), RectAt(101, 202, 30, 10));
    // So high a count is taken as damaged, and none of the panel's children are read; the array
    // really holds only four.
    panel.childCount = 300;
    EXPECT_EQ(ListUiObjects().size(), 2U);
}

TEST_F(GameUiTest, ATreeThatRunsInACircleComesToAnEnd) {
    GameUiObject* self = &screen;
    screen = {.parent = self, .size = {5, 5}, .visible = 1, .childCount = 1, .children = &self};
    // The screen is its own child, so only the limit on depth ends the walk, after 13 entries.
    // Working out its place follows the parents and must end too.
    EXPECT_EQ(ListUiObjects().size(), 13U);
    EXPECT_EQ(ScreenRectOf(screen), RectAt(0, 0, 5, 5));
}

TEST(Navigation, PrefersWhatLiesStraightAhead) {
    const std::vector<Rect> targets = {RectAt(0, 0, 100, 20), RectAt(0, 100, 100, 20),
                                       RectAt(130, 30, 6, 20)};
    const PointF first{99, 10};
    const PointF second{99, 110};
    const PointF narrow{133, 40};
    const struct {
        PointF from;
        Direction direction;
        std::optional<PointF> to;
    } cases[] = {
        {first, Direction::kDown, second},     {second, Direction::kUp, first},
        {first, Direction::kRight, narrow},    {narrow, Direction::kLeft, first},
        {first, Direction::kUp, std::nullopt}, {{50, 400}, Direction::kDown, second},
    };
    for (const auto& [from, direction, to] : cases) {
        EXPECT_EQ(NextPointerPosition(targets, from, direction), to) << from.x << "," << from.y;
    }
}

TEST(Navigation, LeavesOutButtonsThatAreCoveredOrTiny) {
    const Rect ours = RectAt(0, 0, 50, 50);
    // The first button is wholly covered by our rectangle and the second is only two units wide.
    // The third is half covered and stays in the list.
    const std::vector<Rect> buttons = {RectAt(0, 0, 50, 20), RectAt(60, 0, 2, 20), RectAt(40, 0, 20, 20)};
    EXPECT_THAT(NavigationTargets({{ours}, false}, buttons), testing::ElementsAre(ours, buttons[2]));
    // With the flag set, the game's own buttons are left out altogether, even the one that could
    // still be reached.
    EXPECT_THAT(NavigationTargets({{ours}, true}, buttons), testing::ElementsAre(ours));
}

}  // namespace
}  // namespace vantral
