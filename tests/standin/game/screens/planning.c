// The planning screen. It plans nothing; it has the two dialogs with a text box.
#include "tests/standin/game/screens/screens.h"
#include "tests/standin/lib/guest.h"

enum { kSave, kLoad, kGo, kTextBox, kCloseDialog, kMaxName = 20 };

// These point into the screen's own tree, so they hold only until another screen replaces it;
// Enter sets them afresh.
static UiObject* dialog;
static UiObject* textBox;
static UiObject* confirmButton;
// As in the game, a box takes no letters until it has been clicked.
static bool typing;

static void Enter(UiObject* screen) {
    GivePlainBackground(screen, "STAND-IN PLANNING");
    AddButton(screen, kSave, (Place){527, 400, 93, 14}, "SAVE PLAN");
    AddButton(screen, kLoad, (Place){527, 425, 93, 14}, "LOAD PLAN");
    AddButton(screen, kGo, (Place){527, 450, 93, 14}, "GO");
    dialog = AddPanel(screen, (Place){200, 150, 240, 120}, RGB(16, 32, 64), "The plan's name");
    dialog->visible = false;
    textBox = AddPanel(dialog, (Place){20, 40, 200, 20}, RGB(200, 220, 220), "");
    // ControlAt does not return plain panels, so this class is what lets a click reach the box.
    textBox->uiClass = &textBoxClass;
    textBox->id = kTextBox;
    confirmButton = AddButton(dialog, kCloseDialog, (Place){20, 80, 90, 20}, "");
    AddButton(dialog, kCloseDialog, (Place){130, 80, 90, 20}, "CANCEL");
    typing = false;
}

// Sets the dialog's state from the id alone: SAVE and LOAD open it with an empty box and typing
// off, a click in the box turns typing on, and the other buttons close it.
static int METHOD Command(UiObject* screen, int message, int id, int parameter) {
    (void)screen, (void)message, (void)parameter;
    typing = id == kTextBox;
    dialog->visible = id == kSave || id == kLoad || id == kTextBox;
    if (id == kSave || id == kLoad) {
        SetLabel(confirmButton, id == kSave ? "SAVE" : "LOAD");
        SetLabel(textBox, "");
    } else if (id == kGo) {
        ShowScreen(&missionScreen);
    }
    return 0;
}

static void Character(char character) {
    // Control characters such as Backspace and Enter are dropped.
    if (typing && character >= ' ') {
        char name[kMaxName];
        // Built apart from the label, because SetLabel writes into the buffer being read here.
        Format(name, sizeof name, "%s%c", textBox->label, character);
        SetLabel(textBox, name);
        Report("typed \"%s\"", name);
    }
}

AT_PROFILE(planningScreenClass)
const UiClass planningScreen = {"planning", Enter, .command = Command, .key = EscapeToTitle,
                                .character = Character};
