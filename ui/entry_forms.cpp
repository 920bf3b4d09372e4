#include "ui/entry_forms.h"

#include <QDateEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVariant>

#include "base/utils.h"
#include "store/business_model.h"

QRadioButton* KindButton(const QString& name, const QString& caption, int tag, QWidget* parent) {
  auto* button = new QRadioButton(caption, parent);
  button->setObjectName(name);
  button->setProperty("tag", tag);
  return button;
}

int TagOf(const QObject* button) { return button->property("tag").toInt(); }

void OnKindChecked(std::initializer_list<QRadioButton*> buttons, QObject* receiver, const std::function<void(QRadioButton*)>& click) {
  for (QRadioButton* button : buttons)
    QObject::connect(button, &QRadioButton::toggled, receiver, [click, button](bool checked) {
      if (checked) click(button);
    });
}

// A checked button reports no change when checked again: its handling is run here.
void rbClicked(QRadioButton* button) {
  if (button->isChecked()) Q_EMIT button->toggled(true);
  else button->setChecked(true);
}

int CategoryTypeOfKind(int kind) { return kind == kKindIncome ? kKindIncome : kKindExpense; }

bool ConfirmAmount(const QString& word, const QString& caption, double amount) {
  if (amount != 0) return true;
  return MessageBoxText(QStringLiteral("The ") + word + QStringLiteral(" amount was not set. Continue?"), caption,
                        mb::YesNo | mb::IconWarning | mb::DefButton2) == mb::IdYes;
}

namespace {
// Tab and Shift+Tab step from field to field instead of walking the date's
// sections, and both arrive on the first section, so that going back to the
// date and typing a day works. The separator keys and the arrows still move
// between the sections: typing a whole date ("11/28/26") stays in the field.
class TDatePicker : public QDateEdit {
 public:
  using QDateEdit::QDateEdit;

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
      if (plain && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
        const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        QWidget::focusNextPrevChild(forward);
        return true;
      }
    }
    return QDateEdit::event(event);
  }
  // A section filled by its digits ("11" of the month) moves on by itself;
  // the separator typed next is then the one the user meant for that move,
  // not a second step that would skip the day.
  void keyPressEvent(QKeyEvent* event) override {
    const QString text = event->text();
    const bool separator = !text.isEmpty() && text.at(0).isPrint() && !text.at(0).isLetterOrNumber();
    if (separator && movedOnByDigits_) {
      movedOnByDigits_ = false;
      event->accept();
      return;
    }
    const Section before = currentSection();
    QDateEdit::keyPressEvent(event);
    movedOnByDigits_ = !text.isEmpty() && text.at(0).isDigit() && currentSection() != before;
  }
  void focusInEvent(QFocusEvent* event) override {
    movedOnByDigits_ = false;
    QDateEdit::focusInEvent(event);
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) setSelectedSection(sectionAt(0));
  }

 private:
  bool movedOnByDigits_ = false;
};
}  // namespace

QDateEdit* DatePicker(QWidget* parent) {
  auto* picker = new TDatePicker(parent);
  picker->setObjectName(QStringLiteral("edDate"));
  picker->setCalendarPopup(true);
  picker->setDate(ValueToDate(Today()));
  return picker;
}

QPlainTextEdit* NotesEdit(QWidget* parent) {
  auto* notes = new QPlainTextEdit(parent);
  notes->setObjectName(QStringLiteral("edNotes"));
  notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  notes->setTabChangesFocus(true);
  return notes;
}

QLabel* AddLabelled(QGridLayout* grid, int row, const QString& caption, QWidget* control, Qt::Alignment alignment) {
  auto* label = new QLabel(caption, control->parentWidget());
  label->setAlignment(alignment);
  label->setBuddy(control);
  grid->addWidget(label, row, 0, alignment);
  grid->addWidget(control, row, 1);
  return label;
}
