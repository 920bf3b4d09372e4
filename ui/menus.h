// Menus and menu items that carry the names the program and its tests find
// them by.
#pragma once

class QAction;
class QMenu;
class QString;
class QWidget;

QMenu* NewNamedMenu(const QString& name, const QString& title, QWidget* parent);
QAction* AddNamedItem(QMenu* menu, const QString& name, const QString& text);
// An item whose tag (a kind or a category id) is kept in the property "tag",
// read back with TagOf (ui/entry_forms.h).
QAction* AddTaggedItem(QMenu* menu, const QString& name, const QString& text, int tag);
