/*
 * Paints the whole window anew from the SetupForm on each call of DrawSetupWindow. Widgets are
 * drawn by kind from widgetTable, and their looks follow from the form's IsEnabled, focus, pressed
 * and pointer. Drawing is not entirely passive: the text fields and the log work out their
 * scrolling here, because only the painter knows the fonts' measures. Later drawing covers earlier
 * drawing, so the order of the steps matters.
 */
#include "setup/window/form_painter.h"

#include "embedded/BoldTypeface.h"
#include "embedded/RegularTypeface.h"
#include "embedded/SetupPicturePng.h"

namespace vantral {
namespace {

constexpr SDL_Color Rgb(uint8_t red, uint8_t green, uint8_t blue) {
    return {red, green, blue, SDL_ALPHA_OPAQUE};
}
constexpr SDL_Color Grey(uint8_t level) { return Rgb(level, level, level); }

constexpr SDL_Color kBlack = Grey(0);
constexpr SDL_Color kWhite = Grey(255);
constexpr SDL_Color kAccent = Rgb(0, 120, 215);
constexpr SDL_Color kBackground = Grey(240);
constexpr SDL_Color kGroupOutline = Grey(220);
constexpr SDL_Color kDisabledText = Grey(140);
constexpr SDL_Color kDisabledFace = Grey(238);
constexpr SDL_Color kDisabledOutline = Grey(204);
constexpr SDL_Color kFieldOutline = Grey(122);
constexpr SDL_Color kCheckBoxOutline = Grey(51);
constexpr SDL_Color kButtonFace = Grey(253);
constexpr SDL_Color kButtonHovered = Rgb(229, 241, 251);
constexpr SDL_Color kButtonPressed = Rgb(204, 228, 247);
constexpr SDL_Color kButtonOutline = Grey(173);
constexpr SDL_Color kLogOutline = Rgb(171, 173, 179);
constexpr SDL_Color kLogError = Rgb(200, 0, 0);
constexpr SDL_Color kLogHeading = Rgb(0, 130, 0);
constexpr SDL_Color kTrack = Grey(230);
constexpr SDL_Color kThumb = Grey(192);
constexpr SDL_Color kProgressOutline = Grey(188);
constexpr SDL_Color kProgressFailed = Rgb(204, 0, 0);

constexpr float kGroupLeft = kForm + 32;
constexpr float kGroupWidth = 498;
constexpr float kGroupMargin = 10;

// Both tops are measured from the window's top edge, so moving a group means changing top and
// captionTop together.
struct Group {
    float top;
    float height;
    const char* title;
    float captionTop;
    const char* caption;  // null for the status of Eagle Watch
};

constexpr Group groupTable[] = {
    {50, 64, "", 62, "Install Vantral in:"},
    {122, 120, "Orvald's Rainbow Six v1.04", 164,
     "Rainbow Six folder (with RainbowSix.exe), or the GOG installer of Rainbow Six:"},
    {250, 130, "Mission Pack: Eagle Watch (Optional)", 295, nullptr},
};

constexpr std::string_view kIntroduction =
    "Builds Vantral from your own copy of Orvald's Rainbow Six (v1.04), and if you have it, its mission pack "
    "Eagle Watch. Your game folders are not changed.";

// Offsets from the top left corner of the check box, whose side is 15, so the mark stays within
// its outline.
constexpr Point checkMark[] = {{3, 7}, {6, 10}, {12, 3}};
constexpr Point chevron[] = {{0, 0}, {4, 4}, {8, 0}};

SDL_Color LogColour(LogKind kind) {
    switch (kind) {
    case LogKind::kError: return kLogError;
    case LogKind::kHeading: return kLogHeading;
    default: return kBlack;
    }
}

}  // namespace

// picture_ is loaded through canvas_, so the class must declare canvas_ before it: members are
// initialised in the order of their declaration, not of this list.
FormPainter::FormPainter(SDL_Renderer* renderer, float uiScale, SetupForm& form)
    : form_(form),
      canvas_(renderer, uiScale),
      body_(renderer, embedded::RegularTypeface(), 14, uiScale),
      title_(renderer, embedded::BoldTypeface(), 19, uiScale),
      heading_(renderer, embedded::BoldTypeface(), 21, uiScale),
      picture_(canvas_.LoadPicture(embedded::SetupPicturePng())) {}

void FormPainter::DrawSetupWindow() {
    canvas_.Clear(kBackground);
    canvas_.Picture(picture_.get(), kPictureBox);
    DrawCaptions();
    for (const WidgetInfo& info : widgetTable) {
        DrawWidget(info);
    }
    DrawLog();
    DrawProgress();
    // Drawn after the widgets, the log and the progress bar, since the open list lies on top of
    // what is below it.
    if (form_.listOpen) {
        DrawLanguageList();
    }
    canvas_.Present();
}

void FormPainter::DrawCaptions() {
    Point next = {kGroupLeft, kPictureBox.y};
    for (const std::string_view line : GuiWrapText(kIntroduction, kGroupWidth, body_.Measure())) {
        body_.Draw(line, next, kBlack);
        next.y += body_.LineHeight();
    }
    for (const Group& group : groupTable) {
        canvas_.Outline({kGroupLeft, group.top, kGroupWidth, group.height}, kGroupOutline);
        // Centres the title: one 98 units wide leaves 400 of the 498, so it starts 200 from the
        // group's left edge.
        const float titleLeft = kGroupLeft + (kGroupWidth - title_.Width(group.title)) / 2;
        title_.Draw(group.title, {titleLeft, group.top + kGroupMargin}, kBlack);

        const bool isStatus = group.caption == nullptr;
        body_.Draw(isStatus ? form_.EagleWatchStatus() : group.caption,
                   {kGroupLeft + kGroupMargin, group.captionTop},
                   isStatus && form_.IsLocked() ? kDisabledText : kBlack);
    }
}

void FormPainter::DrawWidget(const WidgetInfo& info) {
    switch (info.kind) {
    case WidgetKind::kTextField: DrawTextField(info); break;
    case WidgetKind::kButton: DrawButton(info); break;
    case WidgetKind::kCheckBox:
    case WidgetKind::kCheckBoxOnRight: DrawCheckBox(info); break;
    case WidgetKind::kDropDown: DrawDropDown(info); break;
    }
}

void FormPainter::DrawTextField(const WidgetInfo& info) {
    constexpr uint64_t kBlinkMilliseconds = 530;
    const Box& box = info.box;
    const bool hasFocus = form_.focus == info.widget;
    if (form_.IsEnabled(info.widget)) {
        canvas_.Frame(box, kWhite, hasFocus ? kAccent : kFieldOutline);
    } else {
        canvas_.Frame(box, kBackground, kDisabledOutline);
    }

    // Dereferenced without a check, so each text field in widgetTable needs its case in FieldOf.
    // The same goes for check boxes and CheckBoxOf.
    TextField& field = *form_.FieldOf(info.widget);
    const Box inside = box.Inset(kFieldMargin);
    // Scroll gives how far the text is shifted so that it can start left of the field. The clip
    // below cuts off what sticks out.
    const float left = inside.x - field.Scroll(inside.width, hasFocus, body_.Measure());
    // One unit wider on each side than the text area, so that a caret standing right at its end is
    // still visible.
    canvas_.Clip(Box{inside.x - 1, box.y, inside.width + 2, box.height});
    DrawLabel(field.Text(), left, box, TextColour(info.widget));
    // The caret shows during even periods and hides during odd ones: at 400 ms 400 / 530 is 0 and
    // it shows, at 600 ms it is 1 and it does not.
    if (hasFocus && SDL_GetTicks() / kBlinkMilliseconds % 2 == 0) {
        const float top = box.y + (box.height - body_.LineHeight()) / 2;
        canvas_.Fill({left + body_.Width(field.BeforeCaret()), top, 1, body_.LineHeight()}, kBlack);
    }
    canvas_.Clip(std::nullopt);
}

void FormPainter::DrawCheckBox(const WidgetInfo& info) {
    constexpr float kSize = 15;
    constexpr float kGap = 6;
    const bool onRight = info.kind == WidgetKind::kCheckBoxOnRight;
    // The square is flush with the right or left edge of the widget's box and centred in its
    // height. In a box 25 high it starts 5 below the top.
    const Box square = {onRight ? info.box.Right() - kSize : info.box.x,
                        info.box.y + (info.box.height - kSize) / 2, kSize, kSize};
    if (form_.IsEnabled(info.widget)) {
        canvas_.Frame(square, kWhite, IsHovered(info) ? kAccent : kCheckBoxOutline);
    } else {
        canvas_.Frame(square, kDisabledFace, kDisabledOutline);
    }
    if (form_.CheckBoxOf(info.widget)->ticked) {
        canvas_.Stroke({square.x, square.y}, checkMark, kBlack);
    }
    // For a box on the right the label's width is needed to make the text end one gap before the
    // square.
    const float left = onRight ? square.x - kGap - body_.Width(info.label) : square.Right() + kGap;
    DrawLabel(info.label, left, info.box, TextColour(info.widget));
}

void FormPainter::DrawButton(const WidgetInfo& info) {
    const bool closes = info.widget == Widget::kCancel && form_.state == InstallState::kSucceeded;
    const bool isAccent = closes || info.widget == Widget::kBuild;
    // The pressed look goes away while the pointer is off the button, although the form still has
    // it as pressed.
    const bool isPressed = form_.pressed == info.widget && IsHovered(info);
    if (form_.IsEnabled(info.widget)) {
        const SDL_Color face = IsHovered(info) ? kButtonHovered : kButtonFace;
        canvas_.Frame(info.box, isPressed ? kButtonPressed : face,
                      isAccent || isPressed ? kAccent : kButtonOutline);
        if (isAccent) {
            // Drawn over the frame's single line, which makes the border of the main button twice
            // as thick.
            canvas_.Outline(info.box, kAccent, 2);
        }
    } else {
        canvas_.Frame(info.box, kDisabledFace, kDisabledOutline);
    }
    const char* label = closes ? "Close" : info.label;
    // Centred by the width of the label actually shown, as "Close" and the usual label can differ.
    DrawLabel(label, info.box.x + (info.box.width - body_.Width(label)) / 2, info.box,
              TextColour(info.widget));
}

void FormPainter::DrawDropDown(const WidgetInfo& info) {
    if (form_.IsEnabled(info.widget)) {
        canvas_.Frame(info.box, kWhite, form_.listOpen || IsHovered(info) ? kAccent : kFieldOutline);
    } else {
        canvas_.Frame(info.box, kBackground, kDisabledOutline);
    }
    DrawLabel(form_.language->label, info.box.x + kFieldMargin, info.box, TextColour(info.widget));
    canvas_.Stroke({info.box.Right() - 17, info.box.y + 9}, chevron, TextColour(info.widget));
}

void FormPainter::DrawLanguageList() {
    Box list = LanguageItemBox(0);
    // Stretches the first item's box over the whole list, which relies on the items being equally
    // high and following one another without gaps.
    list.height *= languageTable.size();
    for (size_t index = 0; index < languageTable.size(); ++index) {
        const Box item = LanguageItemBox(index);
        // Tests the pointer directly, because IsHovered is false wherever the list is open under
        // the pointer.
        const bool isHovered = item.Contains(form_.pointer);
        canvas_.Fill(item, isHovered ? kAccent : kWhite);
        DrawLabel(languageTable[index].label, item.x + kFieldMargin, item, isHovered ? kWhite : kBlack);
    }
    canvas_.Outline(list, kFieldOutline);
}

void FormPainter::DrawLog() {
    // Leaves room for the margin on the left and for the scroll track, which begins 10 units from
    // the right edge.
    constexpr float kTextWidth = kLogPanel.width - 24;
    constexpr Box kTrackBox = {kLogPanel.Right() - 10, kLogPanel.y + 1, 9, kLogPanel.height - 2};
    // A wrapped line of the log. The top counts from the start of the whole text, not of the
    // visible part, and the text is only a view, so the log must not change while the rows are in
    // use.
    struct Row {
        std::string_view text;
        const FontAtlas* font;
        SDL_Color colour;
        float top;
    };

    std::vector<Row> rows;
    float height = 0;
    for (const LogLine& line : form_.log) {
        const FontAtlas& font = line.kind == LogKind::kHeading ? heading_ : body_;
        for (const std::string_view text : GuiWrapText(line.text, kTextWidth, font.Measure())) {
            rows.push_back({text, &font, LogColour(line.kind), height});
            // Headings use a larger font, so the height is added up row by row and cannot be had
            // from the number of rows.
            height += font.LineHeight();
        }
    }
    // Must come before Offset and Thumb are read below, so that they go by the text as it is now
    // wrapped.
    form_.logScroll.SetContentHeight(height);

    canvas_.Frame(kLogPanel, kBackground, kLogOutline);
    // The inset keeps the rows from painting over the panel's outline.
    canvas_.Clip(kLogPanel.Inset(1));
    const Box page = kLogPanel.Inset(kLogMargin);
    for (const Row& row : rows) {
        const float top = page.y + row.top - form_.logScroll.Offset();
        // Skips rows that lie wholly above or below the panel. Those partly inside are drawn, and
        // the clip cuts them.
        if (top < kLogPanel.Bottom() && top + row.font->LineHeight() > kLogPanel.y) {
            row.font->Draw(row.text, {page.x + 2, top}, row.colour);
        }
    }
    // Without a thumb the track is left out as well.
    if (const std::optional<Box> thumb = form_.logScroll.Thumb()) {
        canvas_.Fill(kTrackBox, kTrack);
        // Only the vertical place and height come from the thumb. Its sides follow the track, one
        // unit in.
        canvas_.Fill(Box{kTrackBox.x, thumb->y, kTrackBox.width, thumb->height}.Inset(1), kThumb);
    }
    canvas_.Clip(std::nullopt);
}

void FormPainter::DrawProgress() {
    canvas_.Frame(kProgressBar, kTrack, kProgressOutline);
    Box bar = kProgressBar.Inset(1);
    // A failure fills the whole bar in red, however far the build had come. Before a build and
    // after a successful one, only the empty track shows.
    if (form_.state == InstallState::kFailed) {
        canvas_.Fill(bar, kProgressFailed);
    } else if (form_.state == InstallState::kRunning && form_.progress > 0) {
        // The progress runs from 0 to 1, so 0.25 fills the left quarter of the bar.
        bar.width *= form_.progress;
        canvas_.Fill(bar, kAccent);
    }
}

void FormPainter::DrawLabel(std::string_view text, float x, const Box& box, SDL_Color colour) {
    body_.Draw(text, {x, box.y + (box.height - body_.LineHeight()) / 2}, colour);
}

bool FormPainter::IsHovered(const WidgetInfo& info) const {
    // An open list covers the widgets under it, so a pointer on one of its items must not light
    // them up.
    return info.box.Contains(form_.pointer) && form_.LanguageItemAt(form_.pointer) == nullptr;
}

SDL_Color FormPainter::TextColour(Widget widget) const {
    return form_.IsEnabled(widget) ? kBlack : kDisabledText;
}

}  // namespace vantral
