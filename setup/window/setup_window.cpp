/*
 * Opens the window and turns events into changes of the form until the window is closed.
 * RunSetupWindow starts SDL, OpenAndRun makes the window and the renderer, and SetupWindow::Run
 * then draws, handles waiting events and collects the install's report, turn after turn. Handlers
 * change the form, and the painter shows the result at the next turn. Folder choices come back
 * later as events of their own. SetupWindow must go before the renderer and the window, and these
 * before SDL_Quit.
 */
#include "setup/window/setup_window.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <utility>

#include "embedded/IconPng.h"
#include "setup/files/paths.h"
#include "setup/window/dialogs.h"
#include "setup/window/form_painter.h"
#include "setup/window/install_thread.h"

namespace vantral {
namespace {

// The longest wait for an event. Progress and log lines arrive without events, so this bounds how
// late they are shown.
constexpr int kFrameMilliseconds = 100;
constexpr float kLinesPerWheelStep = 3;

// The source has two buttons, for a folder and for an installer, and both end in the default case.
Widget FieldBeside(Widget button) {
    switch (button) {
    case Widget::kBrowseDestination: return Widget::kDestination;
    case Widget::kBrowseEagleWatch: return Widget::kEagleWatchFolder;
    default: return Widget::kSource;
    }
}

class SetupWindow {
public:
    SetupWindow(SDL_Renderer* renderer, float uiScale, const InstallRequest& arguments,
                const std::string& payloadFolder)
        : window_(SDL_GetRenderWindow(renderer)),
          uiScale_(uiScale),
          payloadFolder_(payloadFolder),
          form_(arguments, ExeFolder(), !payloadFolder.empty()),
          painter_(renderer, uiScale, form_) {}

    // The first call waits, and the polls after it empty the queue, so a burst of mouse movements
    // costs one drawing and not one for each event.
    void Run() {
        while (!closed_) {
            painter_.DrawSetupWindow();
            SDL_Event event;
            for (bool any = SDL_WaitEventTimeout(&event, kFrameMilliseconds); any;
                 any = SDL_PollEvent(&event)) {
                Handle(event);
                // Runs after each event, so that a field which was just disabled has lost the
                // focus before the next key arrives.
                FollowFocus();
            }
            FollowInstall();
        }
    }

private:
    void Handle(const SDL_Event& event) {
        switch (event.type) {
        case SDL_EVENT_QUIT:
        // Closing the window takes the same path as the Cancel button, and is therefore ignored
        // while the form has that button disabled.
        case SDL_EVENT_WINDOW_CLOSE_REQUESTED: Activate(Widget::kCancel); break;
        case SDL_EVENT_MOUSE_MOTION: MovePointer(event.motion.x, event.motion.y); break;
        case SDL_EVENT_MOUSE_BUTTON_DOWN:
        case SDL_EVENT_MOUSE_BUTTON_UP: OnButton(event.button); break;
        case SDL_EVENT_MOUSE_WHEEL: OnWheel(event.wheel.y); break;
        case SDL_EVENT_KEY_DOWN: OnKey(event.key); break;
        case SDL_EVENT_TEXT_INPUT: Type(event.text.text); break;
        case kPathChosenEvent: OnPathChosen(event.user); break;
        default: break;
        }
    }

    // Text input is switched on and off only when its state differs from what the focus asks for.
    // Without it SDL sends no text events.
    void FollowFocus() {
        if (!form_.IsEnabled(form_.focus)) {
            form_.focus = Widget::kNone;
        }
        const bool wantsText = form_.focus != Widget::kNone;
        if (wantsText && !SDL_TextInputActive(window_)) {
            SDL_StartTextInput(window_);
        } else if (!wantsText && SDL_TextInputActive(window_)) {
            SDL_StopTextInput(window_);
        }
    }

    void FollowInstall() {
        if (!install_) {
            return;
        }
        const InstallThread::Report report = install_->TakeReport();
        form_.log.insert(form_.log.end(), report.lines.begin(), report.lines.end());
        form_.progress = report.progress;
        if (report.succeeded) {
            // Joins the thread, which has already reported its outcome. The report is a copy, so
            // it outlives the install, and its last lines are in the log before FinishBuild runs.
            install_.reset();
            form_.FinishBuild(*report.succeeded);
        }
    }

    void MovePointer(float x, float y) {
        // Brings the mouse into layout units: at a scale of 2, position 800 becomes 400.
        // Everything that tests form_.pointer relies on this.
        form_.pointer = {x / uiScale_, y / uiScale_};
        form_.logScroll.DragScrollLog(form_.pointer.y);
    }

    void OnButton(const SDL_MouseButtonEvent& event) {
        if (event.button != SDL_BUTTON_LEFT) {
            return;
        }
        // Press and Release look at form_.pointer, so it must first be moved to where the button
        // changed.
        MovePointer(event.x, event.y);
        if (event.down) {
            Press();
        } else {
            Release();
        }
    }

    // A text field acts when pressed, everything else when released.
    void Press() {
        // The open list lies over other widgets, so it is asked first. A press on an item leaves
        // the list open and waits for Release to choose.
        pressedItem_ = form_.LanguageItemAt(form_.pointer);
        if (pressedItem_ != nullptr) {
            return;
        }
        const Widget hit = HitTestWidget(form_.pointer);
        form_.pressed = hit;
        form_.focus = Widget::kNone;
        if (TextField* field = form_.FieldOf(hit)) {
            form_.focus = hit;
            // The field expects x from the start of its visible text. A press at 447 in the
            // destination, whose box starts at 407, becomes 36.
            field->Click(form_.pointer.x - InfoOf(hit).box.x - kFieldMargin, painter_.BodyFont().Measure());
        } else if (!form_.listOpen && kLogPanel.Contains(form_.pointer)) {
            form_.logScroll.Press(form_.pointer);
        }
        // A press elsewhere closes the list. On the drop-down itself it stays open, because
        // Release will toggle it; closing it here would make that toggle open it again.
        form_.listOpen = form_.listOpen && hit == Widget::kLanguage;
    }

    // Acts only if the pointer is still on the item or widget that was pressed, so sliding off
    // before letting go cancels the click. The exchanges clear the press whatever happens.
    void Release() {
        form_.logScroll.Release();
        const Widget pressed = std::exchange(form_.pressed, Widget::kNone);
        const Language* item = std::exchange(pressedItem_, nullptr);
        if (item != nullptr && item == form_.LanguageItemAt(form_.pointer)) {
            form_.language = item;
            form_.listOpen = false;
        } else if (pressed == HitTestWidget(form_.pointer)) {
            Activate(pressed);
        }
    }

    void Activate(Widget widget) {
        if (!form_.IsEnabled(widget)) {
            return;
        }
        if (CheckBox* box = form_.CheckBoxOf(widget)) {
            // Ticked before the switch, so that RefreshSourceState already sees the new value for
            // Eagle Watch.
            box->ticked = !box->ticked;
        }
        switch (widget) {
        case Widget::kBrowseDestination:
        case Widget::kBrowseSource:
        case Widget::kBrowseEagleWatch:
            // The chosen path does not come back from this call but through OnPathChosen, which
            // finds the field from the button.
            ShowFolderDialog(window_, widget, form_.FieldOf(FieldBeside(widget))->Text());
            break;
        case Widget::kBrowseInstaller: ShowInstallerDialog(window_, widget); break;
        case Widget::kInstallEagleWatch: form_.RefreshSourceState(false); break;
        case Widget::kLanguage: form_.listOpen = !form_.listOpen; break;
        // StartBuild runs first and yields the request. The thread starts inside emplace, as an
        // InstallThread can be neither copied nor moved.
        case Widget::kBuild: install_.emplace(form_.StartBuild(), payloadFolder_); break;
        case Widget::kCancel: closed_ = true; break;
        default: break;
        }
    }

    void OnWheel(float steps) {
        if (kLogPanel.Contains(form_.pointer)) {
            // SDL counts wheel steps away from the user as positive, while the offset grows
            // downwards, hence the minus: one step scrolls three lines up.
            ScrollLines(-steps * kLinesPerWheelStep);
        }
    }

    void OnKey(const SDL_KeyboardEvent& event) {
        // A focused field takes all keys, so Enter starts the build and the arrows scroll the log
        // only while no field has the focus.
        if (TextField* field = form_.FieldOf(form_.focus)) {
            OnFieldKey(*field, event);
            return;
        }
        switch (event.key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: Activate(Widget::kBuild); break;
        case SDLK_HOME: form_.logScroll.ScrollTo(0); break;
        // ScrollTo clamps this to the end, and the log then follows new lines.
        case SDLK_END: form_.logScroll.ScrollTo(std::numeric_limits<float>::max()); break;
        case SDLK_PAGEUP: form_.logScroll.ScrollPages(-1); break;
        case SDLK_PAGEDOWN: form_.logScroll.ScrollPages(1); break;
        case SDLK_UP: ScrollLines(-1); break;
        case SDLK_DOWN: ScrollLines(1); break;
        default: break;
        }
    }

    void OnFieldKey(TextField& field, const SDL_KeyboardEvent& event) {
        const bool withControl = (event.mod & SDL_KMOD_CTRL) != 0;
        if (withControl && event.key == SDLK_V) {
            // The clipboard text is SDL's allocation and is freed once Type has returned. Type
            // accepts null.
            Type(SdlOwned<char>(SDL_GetClipboardText()).get());
            return;
        }
        // There is no selection, so Ctrl+A just moves the caret to the end.
        switch (withControl && event.key == SDLK_A ? SDLK_END : event.key) {
        case SDLK_BACKSPACE:
            field.Backspace();
            TextChanged(form_.focus);
            break;
        case SDLK_DELETE:
            field.Delete();
            TextChanged(form_.focus);
            break;
        case SDLK_LEFT: field.Left(); break;
        case SDLK_RIGHT: field.Right(); break;
        case SDLK_HOME: field.Home(); break;
        case SDLK_END: field.End(); break;
        case SDLK_TAB: form_.FocusNextField(); break;
        default: break;
        }
    }

    void Type(const char* text) {
        if (TextField* field = form_.FieldOf(form_.focus); field != nullptr && text != nullptr) {
            field->Insert(text);
            TextChanged(form_.focus);
        }
    }

    void OnPathChosen(const SDL_UserEvent& event) {
        // Takes over the path from the event, so it is freed on every way out. A null path leaves
        // the form as it was.
        const SdlOwned<char> path(static_cast<char*>(event.data1));
        if (!path) {
            return;
        }
        const auto button = static_cast<Widget>(event.code);
        // FieldBeside returns nothing but text fields, which is why the pointer is not checked.
        TextField& field = *form_.FieldOf(FieldBeside(button));
        field.Replace(path.get());
        if (button != Widget::kBrowseInstaller) {
            field.End();
        }
        TextChanged(FieldBeside(button));
    }

    // The argument tells the form whether the source text itself has changed.
    void TextChanged(Widget field) { form_.RefreshSourceState(field == Widget::kSource); }
    void ScrollLines(float lines) { form_.logScroll.ScrollBy(lines * painter_.BodyFont().LineHeight()); }

    SDL_Window* window_;
    float uiScale_;
    std::string payloadFolder_;
    SetupForm form_;
    FormPainter painter_;
    // Holds a value from the start of a build until its outcome is collected. Declared after the
    // form and the painter, it is destroyed before them and waits for its thread.
    std::optional<InstallThread> install_;
    const Language* pressedItem_ = nullptr;
    bool closed_ = false;
};

float UiScale() {
    constexpr float kMaxScale = 4;
    const float scale = SDL_GetDisplayContentScale(SDL_GetPrimaryDisplay());
    // SDL returns 0 when it can't tell the scale. That, and anything below 1 or above 4, becomes
    // 1, while 1.5 stays 1.5.
    return scale >= 1 && scale <= kMaxScale ? scale : 1;
}

bool ReportSdlFailure() {
    std::fprintf(stderr, "Vantral Setup: %s\n", SDL_GetError());
    return false;
}

bool OpenAndRun(const InstallRequest& arguments, const std::string& payloadFolder) {
    const float scale = UiScale();
    const auto inPixels = [scale](float units) { return static_cast<int>(std::lround(units * scale)); };
    // Hidden at first, because starting the renderer can destroy the window and make another.
    const SdlOwned<SDL_Window> window(SDL_CreateWindow("Vantral Setup " VANTRAL_VERSION,
                                                       inPixels(kWindowBox.width),
                                                       inPixels(kWindowBox.height), SDL_WINDOW_HIDDEN));
    // No window means no renderer either, so one check covers both failures. Declared second, the
    // renderer is destroyed before its window.
    const SdlOwned<SDL_Renderer> renderer(window ? SDL_CreateRenderer(window.get(), nullptr) : nullptr);
    if (!renderer) {
        return ReportSdlFailure();
    }
    SDL_SetRenderVSync(renderer.get(), 1);
    SDL_SetWindowIcon(window.get(), DecodePng(embedded::IconPng()).get());
    SDL_ShowWindow(window.get());
    // A temporary, gone at the end of this statement while the renderer and the window still
    // exist.
    SetupWindow(renderer.get(), scale, arguments, payloadFolder).Run();
    return true;
}

}  // namespace

bool RunSetupWindow(const InstallRequest& arguments, const std::string& payloadFolder) {
    // Must come before SDL_Init, which picks the driver: X11 is tried first, then Wayland.
    SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "x11,wayland");
    const bool ran = SDL_Init(SDL_INIT_VIDEO) ? OpenAndRun(arguments, payloadFolder) : ReportSdlFailure();
    SDL_Quit();
    return ran;
}

}  // namespace vantral
