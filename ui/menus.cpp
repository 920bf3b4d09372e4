/*
 * Creates menus and menu items that carry an object name to be found by; AddTaggedItem builds on
 * AddNamedItem and also stores an integer in the item's "tag" property.
 */
#include "ui/menus.h"

#include <QAction>
#include <QMenu>

QMenu* NewNamedMenu(const QString& name, const QString& title, QWidget* parent) {
  auto* menu = new QMenu(title, parent);
  menu->setObjectName(name);
  return menu;
}

QAction* AddNamedItem(QMenu* menu, const QString& name, const QString& text) {
  QAction* item = menu->addAction(text);
  item->setObjectName(name);
  return item;
}

QAction* AddTaggedItem(QMenu* menu, const QString& name, const QString& text, int tag) {
  QAction* item = AddNamedItem(menu, name, text);
  item->setProperty("tag", tag);
  return item;
}
