// Where everything lies in the window, in units that the UI scale turns into pixels. Drawing and
// hit-testing read the same table.
#pragma once

#include <array>
#include <cstddef>

namespace vantral {

// Gives every widget a fixed box, kind and label in one table, and answers which widget lies under
// a point. InfoOf goes from a widget to its row, HitTestWidget from a point to the widget. Both
// work in unscaled units, so a mouse position must be divided by the UI scale first. The boxes are
// constants and nothing here knows whether a widget is enabled or covered, which callers have to
// check themselves.
struct Point {
    float x = 0;
    float y = 0;
};

// The right and bottom edges lie outside the box, so boxes that touch share no point. The first
// two language items span 342 to 366 and 366 to 390, and a point at 366 belongs to the second.
struct Box {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    [[nodiscard]] constexpr float Right() const { return x + width; }
    [[nodiscard]] constexpr float Bottom() const { return y + height; }
    [[nodiscard]] constexpr bool Contains(Point point) const {
        return point.x >= x && point.x < Right() && point.y >= y && point.y < Bottom();
    }
    // Takes the margin off all four sides: the log panel, 156 high, has 148 left with a margin of
    // 4.
    [[nodiscard]] constexpr Box Inset(float margin) const {
        return {x + margin, y + margin, width - 2 * margin, height - 2 * margin};
    }
};

// The form lies to the right of the picture, and is placed relative to the picture's width.
constexpr float kForm = 365;

// With kForm at 365 the window is 911 units wide, and the log panel ends at 895, which leaves the
// same 16 units free as on its left.
constexpr Box kWindowBox = {0, 0, kForm + 546, 600};
constexpr Box kPictureBox = {16, 10, kForm, 370};
constexpr Box kLogPanel = {16, 388, kForm + 514, 156};
constexpr Box kProgressBar = {16, 564, kForm + 300, 16};
constexpr float kLogMargin = 4;
constexpr float kFieldMargin = 4;

// The order must match the rows of widgetTable, since InfoOf takes the value less one as the
// index. A new widget needs its row at the same place. kNone has no row, and InfoOf throws for it
// because the index wraps round.
enum class Widget {
    kNone,
    kDestination,
    kBrowseDestination,
    kSource,
    kBrowseSource,
    kBrowseInstaller,
    kMigrateSaves,
    kMigratePlans,
    kInstallEagleWatch,
    kEagleWatchFolder,
    kBrowseEagleWatch,
    kLanguage,
    kEwMigrateSaves,
    kEwMigratePlans,
    kBuild,
    kCancel,
};

enum class WidgetKind { kTextField, kButton, kCheckBox, kCheckBoxOnRight, kDropDown };

struct WidgetInfo {
    Widget widget;
    WidgetKind kind;
    Box box;
    const char* label;
};

// clang-format off
inline constexpr std::array<WidgetInfo, 15> widgetTable = {{
    {Widget::kDestination,       WidgetKind::kTextField,       {kForm +  42,  82, 378, 24}, ""},
    {Widget::kBrowseDestination, WidgetKind::kButton,          {kForm + 430,  81,  90, 26}, "Browse..."},
    {Widget::kSource,            WidgetKind::kTextField,       {kForm +  42, 184, 278, 24}, ""},
    {Widget::kBrowseSource,      WidgetKind::kButton,          {kForm + 330, 183,  90, 26}, "Browse..."},
    {Widget::kBrowseInstaller,   WidgetKind::kButton,          {kForm + 430, 183,  90, 26}, "Installer..."},
    {Widget::kMigrateSaves,      WidgetKind::kCheckBox,        {kForm +  42, 214, 231, 22}, "Migrate saved campaigns"},
    {Widget::kMigratePlans,      WidgetKind::kCheckBox,        {kForm + 281, 214, 239, 22}, "Migrate custom plans"},
    {Widget::kInstallEagleWatch, WidgetKind::kCheckBoxOnRight, {kForm + 350, 292, 170, 22}, "Install Eagle Watch"},
    {Widget::kEagleWatchFolder,  WidgetKind::kTextField,       {kForm +  42, 318, 248, 24}, ""},
    {Widget::kBrowseEagleWatch,  WidgetKind::kButton,          {kForm + 300, 317,  90, 26}, "Browse..."},
    {Widget::kLanguage,          WidgetKind::kDropDown,        {kForm + 400, 318, 120, 24}, ""},
    {Widget::kEwMigrateSaves,    WidgetKind::kCheckBox,        {kForm +  42, 348, 231, 22}, "Migrate Eagle Watch campaigns"},
    {Widget::kEwMigratePlans,    WidgetKind::kCheckBox,        {kForm + 281, 348, 239, 22}, "Migrate Eagle Watch custom plans"},
    {Widget::kBuild,             WidgetKind::kButton,          {kForm + 340, 558,  90, 28}, "Build"},
    {Widget::kCancel,            WidgetKind::kButton,          {kForm + 440, 558,  90, 28}, "Cancel"},
}};
// clang-format on

constexpr const WidgetInfo& InfoOf(Widget widget) { return widgetTable.at(static_cast<size_t>(widget) - 1); }

// The open list of languages hangs below its drop-down, over whatever lies there.
constexpr Box LanguageItemBox(size_t index) {
    Box box = InfoOf(Widget::kLanguage).box;
    // Item 0 starts one row below the top of the drop-down, at 318 + 24 = 342, and item 1 at 366.
    box.y += box.height * static_cast<float>(index + 1);
    return box;
}

// The open language list is not in the table, so a point on one of its items yields whatever
// widget lies beneath. Test the list first.
constexpr Widget HitTestWidget(Point point) {
    for (const WidgetInfo& info : widgetTable) {
        if (info.box.Contains(point)) {
            return info.widget;
        }
    }
    return Widget::kNone;
}

}  // namespace vantral
