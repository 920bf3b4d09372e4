// The search boxes of the lists: while empty and not being typed into they
// read "Search..." in grey italics. The grey colour tells the placeholder
// apart from a typed text, so putting it in or taking it out never searches.
#pragma once

#include <QObject>

class QLineEdit;
class QWidget;

inline const QString kSearchPlaceholder = QStringLiteral("Search...");

// Installs the enter and leave handling and shows the placeholder. Down, or
// Enter typed in the box, moves the focus to the list.
void InstallSearchBox(QLineEdit* box, QWidget* list);
// The box's font colour is grey: its text is the placeholder, not a search.
bool ShowsPlaceholder(const QLineEdit* box);
// Entering: the placeholder goes, the text colour and upright font come back.
void SearchBoxEnter(QLineEdit* box);
// Leaving an empty box puts the placeholder back.
void SearchBoxExit(QLineEdit* box);

class TSearchBoxFilter : public QObject {
  Q_OBJECT
 public:
  TSearchBoxFilter(QLineEdit* box, QWidget* list);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* box_;
  QWidget* list_;
};
