/*
 * Builds the rows of a REMAP CONTROLS page: first the game's actions for it, then the extra rows
 * that belong to it. A row's index is its place in that order, and the layout and drawing code
 * derive positions and names from it.
 */
#include "core/ui/screens/remap_layout.h"

namespace vantral {
namespace {

// Planning's first rows are for scrolling, which the right stick always does.
constexpr int kFixedPlanningRows = 4;

struct RemapExtraRow {
    int page;
    Action action;
    std::string_view label;
    ProgramAction programAction;
};

constexpr RemapExtraRow extraRows[] = {
    {1, Action::kWeaponCycle, "Next Weapon", ProgramAction::kNextWeapon},
    {1, Action::kPreviousWeapon, "Previous Weapon", ProgramAction::kPreviousWeapon},
    {2, Action::kGoCodeMenu, "GoCode Menu", ProgramAction::kGoCodeMenu},
};

std::vector<Action> GameActionsOn(int page) {
    if (page >= 0 && page < kActionGroupCount) {
        return {ActionGroup(page).begin(), ActionGroup(page).end()};
    }
    if (page != kPlanningPage) {
        return {};
    }
    std::vector<Action> actions(kFixedPlanningRows, Action::kNone);
    // Relies on the planning actions having consecutive ids from kPlanRotateClockwise on; the
    // first id that is not a plan action ends the page.
    for (int id = ActionId(Action::kPlanRotateClockwise); IsPlanAction(Action{id}); ++id) {
        actions.push_back(Action{id});
    }
    return actions;
}

}  // namespace

std::vector<RemapRow> RemapRows(int page) {
    std::vector<RemapRow> rows;
    for (const Action action : GameActionsOn(page)) {
        // The size before the push is the new row's index: 0 for the first.
        rows.push_back({std::ssize(rows), action});
    }
    for (const RemapExtraRow& extra : extraRows) {
        if (extra.page == page) {
            rows.push_back({std::ssize(rows), extra.action, extra.label, extra.programAction});
        }
    }
    return rows;
}

}  // namespace vantral
