/*
 * Fills category menus from a category list and links a grid's right-click to a pop-up menu. Each
 * item carries a tag and passes itself to its callback.
 */
#include "ui/category_menu.h"

#include <QAction>
#include <QMenu>

#include "ui/category_glyph.h"
#include "ui/data_grid.h"
#include "ui/menus.h"

void FillCategoryMenu(QMenu* menu, const TUniStringList<TCategory>* list, int type, int leftOut,
                      const std::function<void(QAction*)>& entryClick, const std::function<void(QAction*)>& addClick) {
  menu->clear();
  if (!list) return;
  // Starting at 1 and stopping before the last index skips the list's first and last entries.
  for (int i = 1; i + 1 < list->Count(); ++i) {
    const TCategory* category = list->Objects(i);
    if (category->catid == leftOut) continue;
    QAction* item = AddTaggedItem(menu, {}, category->name, category->catid);
    PaintCategoryGlyph(item, *category);
    // Each connection holds its own copy of the callback, and with the menu as context it ends
    // when the menu is destroyed.
    QObject::connect(item, &QAction::triggered, menu, [entryClick, item] { entryClick(item); });
  }
  // The separator follows any non-empty list, even one whose entries were all skipped, such as a
  // list of only the two fixed entries.
  if (list->Count() > 0) menu->addSeparator();
  QAction* add = AddTaggedItem(menu, QStringLiteral("mnAddNewCategoryItem"), QStringLiteral("Add New Category"), type);
  QObject::connect(add, &QAction::triggered, menu, [addClick, add] { addClick(add); });
}

void PaintCategoryGlyph(QAction* item, const TCategory& category) {
  if (!HasOwnColors(category)) return;
  item->setIcon(CategoryGlyph(category.color, category.backcolor));
}

void AttachPopupMenu(TDataGrid* grid, QMenu* menu) {
  grid->setContextMenuPolicy(Qt::CustomContextMenu);
  // The requested position is in viewport coordinates, so it is mapped from the viewport, not the
  // grid.
  QObject::connect(grid, &QWidget::customContextMenuRequested, menu,
                   [grid, menu](const QPoint& at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
}
