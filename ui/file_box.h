// A text box with a browse button for a file name.
#pragma once

#include <QWidget>

#include "base/utils.h"

class QLineEdit;
class QToolButton;

class TFileBox : public QWidget {
  Q_OBJECT
 public:
  explicit TFileBox(QWidget* parent = nullptr);
  QString Text() const;
  void SetText(const QString& text);
  QLineEdit* Edit() const { return edit_; }
  QToolButton* BrowseButton() const { return browse_; }
  // Asks for a file as the browse button does.
  void Browse();
  // How the browse button asks for the file.
  FileDialogRequest Request;

 Q_SIGNALS:
  // A file was chosen with the browse button (not typed).
  void Chosen(const QString& fileName);

 private:
  QLineEdit* edit_;
  QToolButton* browse_;
};

// The filter of the budget file dialogs.
inline const QString kBudgetFileFilter = QStringLiteral("Tallyvane Files (*.tvnf *.mdb)");
