// Pieces shared by the entry forms (the quick-add panel, the transaction
// editor, the recurring editor, the category dialogs): kind buttons with
// their tags, the date picker, the notes field, labelled rows, the question
// before a zero amount.
#pragma once

#include <Qt>
#include <functional>
#include <initializer_list>

class QDateEdit;
class QGridLayout;
class QObject;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QString;
class QWidget;

// A radio button whose tag (the category type whose list it shows) is kept in
// the property "tag".
QRadioButton* KindButton(const QString& name, const QString& caption, int tag, QWidget* parent);
int TagOf(const QObject* button);
// Calls click with the button that was just checked (not the one unchecked).
void OnKindChecked(std::initializer_list<QRadioButton*> buttons, QObject* receiver, const std::function<void(QRadioButton*)>& click);
// Selects the kind button so that its click handling runs exactly once, also
// when it is checked already.
void rbClicked(QRadioButton* button);
// The category type whose list an entry kind shows: Income has its own,
// Expense and Refund share the expense categories.
int CategoryTypeOfKind(int kind);
// True to go on: any amount but 0, or 0 confirmed by the user. The word names
// the entry in the question ("The transaction amount was not set...").
bool ConfirmAmount(const QString& word, const QString& caption, double amount);
QDateEdit* DatePicker(QWidget* parent);
// Multi-line notes with a vertical scroll bar; Tab leaves the field.
QPlainTextEdit* NotesEdit(QWidget* parent);
// A right-aligned label in column 0 and the control in column 1; the label's
// accelerator (a "&" in the caption) moves the focus to the control.
QLabel* AddLabelled(QGridLayout* grid, int row, const QString& caption, QWidget* control,
                    Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter);
