/*
 * Reads the tree of user-interface objects straight out of the game's memory and turns it into
 * lists with screen rectangles, lookups by class, button labels and log lines. A lookup starts at
 * FindGameInput, which leads to the top screen; CollectUiObjects goes down from there through
 * VisibleChildren and adds up the relative positions on the way. ScreenRectOf goes the other way,
 * from an object up through its parents. HideDeadMultiplayerButton alone changes the tree.
 */
#include "core/ui/screens/game_ui.h"

#include <span>

#include "common/text.h"
#include "core/game/current_game.h"
#include "core/platform/log.h"
#include "core/platform/memory_map.h"
#include "core/ui/menu/geometry.h"

namespace vantral {
namespace {

// The top screen is depth 0, so the deepest objects listed are at depth 12. The limit also ends a
// walk through children that lead back to themselves.
constexpr int kMaxDepth = 13;
// A count above this is taken for garbage, and the object then counts as childless; the list is
// not cut to the first 256.
constexpr int kMaxChildren = 256;
constexpr size_t kMaxLabelLength = 23;

constexpr Rect kDeadMultiplayerButton = RectAt(24, 211, 133, 24);
// An index into the virtual table whose address is the screen's uiClass.
constexpr int kRedrawMethod = 10;

struct GameUiRoot {
    uint32_t unknown[3];
    GameInput* input;
};

struct GameButton {
    GameUiObject object;
    uint8_t unknown[60];
    const char* label;
};
static_assert(sizeof(GameButton) == 104);

using ScreenMethod = void(GAME_METHOD*)(GameUiObject* screen);

// Covers the objects themselves, not what their pointers lead to, so each further pointer needs
// its own check.
template <typename Object>
bool IsReadable(const Object* first, size_t count = 1) {
    return first != nullptr && PlatformCheckMemory(first, count * sizeof(Object));
}

// The fields may hold anything, so the sums wrap.
int32_t Sum(int32_t first, int32_t second) {
    // Signed overflow would be undefined, so the addition is done unsigned: 2147483647 + 1 gives
    // -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(first) + static_cast<uint32_t>(second));
}

Point Offset(Point origin, Point by) { return {Sum(origin.x, by.x), Sum(origin.y, by.y)}; }

Rect RectOf(const GameUiObject& object, Point origin) {
    return {origin.x, origin.y, Sum(origin.x, object.size.width), Sum(origin.y, object.size.height)};
}

std::vector<GameUiObject*> VisibleChildren(const GameUiObject& object) {
    std::vector<GameUiObject*> children;
    // The range is tested first, since a negative count would turn into a huge size in IsReadable.
    if (object.childCount < 1 || object.childCount > kMaxChildren ||
        !IsReadable(object.children, object.childCount)) {
        return children;
    }
    for (GameUiObject* child : std::span(object.children, object.childCount)) {
        if (IsReadable(child) && child->visible != 0) {
            children.push_back(child);
        }
    }
    return children;
}

// `origin` is the object's own corner on the screen, not its parent's: a child at 10,20 in a
// parent at 100,50 is listed at 110,70. An invisible child takes its whole subtree out of the
// list.
void CollectUiObjects(GameUiObject& object, Point origin, int depth, std::vector<UiObjectRect>& list) {
    list.push_back({&object, RectOf(object, origin)});
    if (depth + 1 == kMaxDepth) {
        return;
    }
    for (GameUiObject* child : VisibleChildren(object)) {
        CollectUiObjects(*child, Offset(origin, child->position), depth + 1, list);
    }
}

}  // namespace

GameInput* FindGameInput() {
    const GameUiRoot* root = *PointerAt<const GameUiRoot*>(currentGameProfile->screenRootRef);
    GameInput* input = root != nullptr ? root->input : nullptr;
    return input != nullptr && input->topScreen != nullptr ? input : nullptr;
}

bool TopScreenIs(uint32_t uiClass) {
    const GameInput* input = FindGameInput();
    return input != nullptr && input->topScreen->uiClass == uiClass;
}

bool GameMissionScreenShown() { return TopScreenIs(currentGameProfile->missionScreenClass); }

bool GamePlanningScreenShown() { return TopScreenIs(currentGameProfile->planningScreenClass); }

std::vector<UiObjectRect> ListUiObjects() {
    std::vector<UiObjectRect> list;
    const GameInput* input = FindGameInput();
    if (input != nullptr && IsReadable(input->topScreen)) {
        CollectUiObjects(*input->topScreen, {}, 0, list);
    }
    return list;
}

std::vector<UiObjectRect> ListUiObjects(uint32_t uiClass) {
    std::vector<UiObjectRect> list = ListUiObjects();
    std::erase_if(list, [uiClass](const UiObjectRect& entry) { return entry.object->uiClass != uiClass; });
    return list;
}

GameUiObject* FindUiObject(uint32_t uiClass) {
    const std::vector<UiObjectRect> list = ListUiObjects(uiClass);
    return list.empty() ? nullptr : list.front().object;
}

Rect ScreenRectOf(const GameUiObject& object) {
    // Deeper than any real tree, yet an end to a chain of parents that runs in a circle.
    constexpr int kMaxAncestors = 64;
    Point origin;
    const GameUiObject* link = &object;
    // The topmost object's own position is not added, which agrees with ListUiObjects. An
    // unreadable parent ends the walk early with the sum so far.
    for (int depth = 0; depth < kMaxAncestors && IsReadable(link) && link->parent != nullptr; ++depth) {
        origin = Offset(origin, link->position);
        link = link->parent;
    }
    return RectOf(object, origin);
}

std::string ButtonLabel(const GameUiObject& button) {
    const auto* whole = reinterpret_cast<const GameButton*>(&button);
    std::string label;
    // Each character is checked before it is read, as the length is unknown. The terminating zero
    // lies below the space and so ends the label too.
    for (const char* next = IsReadable(whole) ? whole->label : nullptr;
         label.size() < kMaxLabelLength && IsReadable(next) && *next >= ' ' && *next <= '~'; ++next) {
        label += *next;
    }
    return label;
}

void LogUiObjects() {
    static std::vector<std::string> logged;
    std::vector<std::string> lines;
    for (const auto& [object, rect] : ListUiObjects()) {
        lines.push_back(FormatToString("%08x at %d,%d size %dx%d", object->uiClass, rect.left, rect.top,
                                       object->size.width, object->size.height));
    }
    if (lines == logged) {
        return;
    }
    LogPrintf("ui: %zu objects", lines.size());
    for (const std::string& line : lines) {
        LogPrintf("ui:   %s", line.c_str());
    }
    logged = std::move(lines);
}

void HideDeadMultiplayerButton() {
    if (!TopScreenIs(currentGameProfile->multiplayerScreenClass)) {
        return;
    }
    GameUiObject* screen = FindGameInput()->topScreen;
    for (GameUiObject* child : VisibleChildren(*screen)) {
        if (child->uiClass == currentGameProfile->buttonClass &&
            RectOf(*child, child->position) == kDeadMultiplayerButton) {
            // VisibleChildren skips the button from now on, so later calls do nothing unless the
            // game shows it again.
            child->visible = 0;
            PointerAt<ScreenMethod>(screen->uiClass)[kRedrawMethod](screen);
            LogOnce("deadmultiplayerbutton",
                    "menu: the Multiplayer screen's button of the defunct online service is hidden");
        }
    }
}

}  // namespace vantral
