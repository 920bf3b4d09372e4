// The menus that list categories ("Change Category To...", "Set Category")
// and the pop-up menus of the lists, shared by the pages.
#pragma once

#include <functional>

#include "store/business_model.h"

class QAction;
class QMenu;
class TDataGrid;

// Fills the menu with every category of the list but "Unknown", "Add new..."
// and the one left out, then "Add New Category" for the type. The clicks
// get the chosen item, whose tag is the category id or the type.
void FillCategoryMenu(QMenu* menu, const TUniStringList<TCategory>* list, int type, int leftOut,
                      const std::function<void(QAction*)>& entryClick, const std::function<void(QAction*)>& addClick);
// The category's colours as the item's icon, when it has colours of its own.
void PaintCategoryGlyph(QAction* item, const TCategory& category);
// The menu pops up where the grid is right-clicked.
void AttachPopupMenu(TDataGrid* grid, QMenu* menu);
