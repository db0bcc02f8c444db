// What the window shows and the rules that keep it consistent with the chosen folders. No SDL here.
#pragma once

#include <string>
#include <vector>

#include "setup/install/game_folder.h"
#include "setup/install/hooks.h"
#include "setup/install/request.h"
#include "setup/window/layout.h"
#include "setup/window/log_scroll.h"
#include "setup/window/text_field.h"

namespace vantral {

struct CheckBox {
    bool ticked = false;
    bool available = false;

    // What the folders do not offer cannot stay ticked.
    void Offer(bool isAvailable) {
        available = isAvailable;
        ticked = ticked && isAvailable;
    }
};

enum class EagleWatchPlace { kNowhere, kGameFolder, kCd };
enum class InstallState { kNotStarted, kRunning, kSucceeded, kFailed };

struct SetupForm {
    // The defaults, with what the command line gave in their place.
    SetupForm(const InstallRequest& arguments, const std::string& exeFolder, bool hasPayload);

    // Looks at the folders again. Only a changed source may change the language.
    void RefreshSourceState(bool sourceChanged);

    // Locks the form, and gives what it asks for.
    InstallRequest StartBuild();
    void FinishBuild(bool succeeded);

    [[nodiscard]] bool IsLocked() const;
    [[nodiscard]] bool IsEnabled(Widget widget) const;
    [[nodiscard]] const char* EagleWatchStatus() const;
    // Null unless the list is open and has an item there.
    [[nodiscard]] const Language* LanguageItemAt(Point point) const;

    // Null for a widget of another kind.
    TextField* FieldOf(Widget widget);
    CheckBox* CheckBoxOf(Widget widget);

    void FocusNextField();

    TextField destination;
    TextField source;
    TextField eagleWatchFolder;
    std::string defaultDestination;

    CheckBox migrateSaves;
    CheckBox migratePlans;
    CheckBox installEagleWatch;
    CheckBox ewMigrateSaves;
    CheckBox ewMigratePlans;

    EagleWatchPlace eagleWatchPlace = EagleWatchPlace::kNowhere;
    const Language* language = kEnglish;
    bool languageEnabled = true;
    bool listOpen = false;

    Widget focus = Widget::kNone;
    Widget pressed = Widget::kNone;
    Point pointer;

    InstallState state = InstallState::kNotStarted;
    float progress = 0;  // from 0 to 1
    std::vector<LogLine> log;
    LogScroll logScroll;
};

}  // namespace vantral
