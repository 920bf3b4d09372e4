// The category list of the entry dialogs and its last entry, "Add new...":
// loading a list with a chosen category, and what a dialog asks of its owner
// to make a new category.
#pragma once

#include <functional>

class TCategoryCombo;
class Tdm;

// Makes a new category of the type for an entry dialog (the category editor,
// over the owner's window) and brings the owner's own lists up to date.
// Returns the new category's id, or <= 0 when none was stored.
using TAddNewCategory = std::function<int(int type)>;

// Fills the list with the categories of the kind and selects catid when it
// is one of them, else the category selected before, else the fallback
// position (-1 for none).
void LoadCategoryCombo(Tdm& dm, int kind, TCategoryCombo* combo, int fallback, int catid);

// "Add new..." was chosen in the list: asks for a new category of the type.
// With one, the list shows the kind's categories again with the new one
// selected; without, it goes back to the entry chosen before it dropped down.
// Returns the new category's id, or <= 0.
int AddNewCategoryFromList(Tdm& dm, TCategoryCombo* combo, int kind, int type, int droppedDownPosition,
                           const TAddNewCategory& addNew);
