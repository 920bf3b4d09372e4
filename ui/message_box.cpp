/*
 * Shows the program's flag-coded message boxes with QMessageBox and opens documents through the
 * desktop, once InstallWidgetHandlers has registered both handlers. The flags choose the icon, the
 * buttons and whether the second button is the default; ShowBox answers with the program's button
 * ids, not Qt's. The parent is held by a QPointer, so once that window is gone the active window
 * is used instead.
 */
#include "ui/message_box.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QUrl>

#include "base/utils.h"

namespace {
QPointer<QWidget> g_parent;

QMessageBox::Icon IconOf(int flags) {
  switch (mb::Icon(flags)) {
    case mb::IconError: return QMessageBox::Critical;
    case mb::IconQuestion: return QMessageBox::Question;
    case mb::IconWarning: return QMessageBox::Warning;
    case mb::IconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

int ShowBox(const QString& text, const QString& caption, int flags) {
  QMessageBox box(IconOf(flags), caption, text, QMessageBox::NoButton, g_parent ? g_parent.data() : QApplication::activeWindow());
  QList<std::pair<QMessageBox::StandardButton, int>> buttons;
  switch (mb::Buttons(flags)) {
    case mb::OkCancel: buttons = {{QMessageBox::Ok, mb::IdOk}, {QMessageBox::Cancel, mb::IdCancel}}; break;
    case mb::YesNo: buttons = {{QMessageBox::Yes, mb::IdYes}, {QMessageBox::No, mb::IdNo}}; break;
    case mb::YesNoCancel:
      buttons = {{QMessageBox::Yes, mb::IdYes}, {QMessageBox::No, mb::IdNo}, {QMessageBox::Cancel, mb::IdCancel}};
      break;
    default: buttons = {{QMessageBox::Ok, mb::IdOk}};
  }
  for (const auto& [button, id] : buttons) box.addButton(button);
  // DefButton2 only counts when there are at least two buttons; with Ok alone the default stays on
  // index 0.
  const int defaultIndex = (flags & mb::DefButton2) && buttons.size() > 1 ? 1 : 0;
  box.setDefaultButton(buttons[defaultIndex].first);
  box.setEscapeButton(buttons.last().first);
  const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
  for (const auto& [button, id] : buttons)
    if (button == pressed) return id;
  return buttons.last().second;
}

bool OpenWithDesktop(const QString& name) {
  // A name containing "://" is taken as a URL; anything else is a file path, made absolute against
  // the current directory.
  const QUrl url = name.contains(QLatin1String("://")) ? QUrl(name) : QUrl::fromLocalFile(QFileInfo(name).absoluteFilePath());
  return QDesktopServices::openUrl(url);
}
}  // namespace

void InstallWidgetHandlers() {
  SetMessageBoxHandler(ShowBox);
  SetOpenDocumentHandler(OpenWithDesktop);
}

void SetMessageBoxParent(QWidget* parent) { g_parent = parent; }
