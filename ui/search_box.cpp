/*
 * Gives a QLineEdit a grey italic placeholder while it is empty and unfocused, and passes Down or
 * Enter on to a list. InstallSearchBox attaches a TSearchBoxFilter whose focus events call
 * SearchBoxEnter and SearchBoxExit, and both of those restyle the box through SetLook.
 * ShowsPlaceholder reads back the text colour that SetLook set, so the colour itself is the state
 * that tells the placeholder apart from typed text.
 */
#include "ui/search_box.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "store/business_model.h"
#include "ui/colors.h"

namespace {
void SetLook(QLineEdit* box, bool placeholder) {
  QPalette palette = box->palette();
  palette.setColor(QPalette::Text, DisplayColor(placeholder ? clGrayText : clWindowText));
  box->setPalette(palette);
  QFont font = box->font();
  font.setItalic(placeholder);
  box->setFont(font);
  // Clearing the placeholder would leave an empty box that searches for nothing.
  box->setClearButtonEnabled(!placeholder);
}
}  // namespace

void InstallSearchBox(QLineEdit* box, QWidget* list) {
  box->installEventFilter(new TSearchBoxFilter(box, list));
  // Only an empty box gets the placeholder, so a box that already holds text when installed keeps
  // it.
  SearchBoxExit(box);
}

bool ShowsPlaceholder(const QLineEdit* box) { return box->palette().color(QPalette::Text) == DisplayColor(clGrayText); }

void SearchBoxEnter(QLineEdit* box) {
  if (box->text() == kSearchPlaceholder) box->clear();
  SetLook(box, false);
}

void SearchBoxExit(QLineEdit* box) {
  if (!box->text().isEmpty()) return;
  SetLook(box, true);
  box->setText(kSearchPlaceholder);
}

// The box is the filter's QObject parent, so the filter is deleted with the box.
TSearchBoxFilter::TSearchBoxFilter(QLineEdit* box, QWidget* list) : QObject(box), box_(box), list_(list) {}

bool TSearchBoxFilter::eventFilter(QObject* watched, QEvent* event) {
  if (watched != box_) return false;
  switch (event->type()) {
    case QEvent::FocusIn: SearchBoxEnter(box_); break;
    case QEvent::FocusOut: SearchBoxExit(box_); break;
    case QEvent::KeyPress: {
      const auto* key = static_cast<QKeyEvent*>(event);
      const bool intoList = key->key() == Qt::Key_Down || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                            key->text() == QLatin1String("\n") || key->text() == QLatin1String("\r");
      if (intoList && list_) {
        list_->setFocus(Qt::TabFocusReason);
        // Returning true swallows the key, so the box never sees the Down or inserts the newline.
        return true;
      }
      break;
    }
    default: break;
  }
  return false;
}
