// Pieces the main window's pages share: flat toolbars with their buttons and
// search boxes, the page layout.
#pragma once

#include <QString>

class QLineEdit;
class QToolBar;
class QToolButton;
class QVBoxLayout;
class QWidget;

// A flat toolbar button with the control's name.
QToolButton* AddToolButton(QToolBar* toolbar, const QString& name, const QString& text, const QString& hint = {});
// A command of a part of the program this version does not have yet: shown,
// but it cannot be pressed.
QToolButton* Unavailable(QToolButton* button);
QToolBar* NewToolbar(QWidget* parent);
// The page's search box, between separators at the toolbar's end.
QLineEdit* SearchBox(const QString& name, QToolBar* toolbar);
// A layout without margins that fills the page.
QVBoxLayout* PageLayout(QWidget* page);
