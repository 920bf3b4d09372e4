/*
 * Builds and runs the category editor. EditCategoryDialog fills the dialog from a TCategory, runs
 * it modally and, on a save, copies the name, group, type and colours back. The colour controls
 * share state: the check box says whether the category has its own background, the sample shows
 * that colour, and picking a palette entry or a dialog colour checks the box. Both save buttons go
 * through btOkClick, which checks the name with the data module and ends the dialog with a result
 * that tells a plain save from save-and-add-more.
 */
#include "ui/form_category.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "store/data_module.h"
#include "ui/colors.h"
#include "ui/color_palette.h"
#include "ui/entry_forms.h"

namespace {
constexpr int kMaxCustomColors = 16;

// Drops only trailing white space and keeps leading blanks: "Food  " gives "Food".
QString WithoutTrailingBlanks(QString text) {
  while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
  return text;
}
}  // namespace

TfmCategory::TfmCategory(Tdm& dm, QWidget* parent) : QDialog(parent), dm_(dm) {
  setObjectName(QStringLiteral("fmCategory"));
  rbOutFlow = KindButton(QStringLiteral("rbOutFlow"), QStringLiteral("&Expense"), 1, this);
  rbInFlow = KindButton(QStringLiteral("rbInFlow"), QStringLiteral("&Income"), 2, this);
  rbOutFlow->setChecked(true);
  edName = new QLineEdit(this);
  edName->setObjectName(QStringLiteral("edName"));
  edName->setMinimumWidth(229);
  edGroupName = new QComboBox(this);
  edGroupName->setObjectName(QStringLiteral("edGroupName"));
  edGroupName->setEditable(true);
  // A new group typed into the box is not added to the list; it is read back later as the current
  // text.
  edGroupName->setInsertPolicy(QComboBox::NoInsert);
  edGroupName->completer()->setCompletionMode(QCompleter::PopupCompletion);
  edGroupName->completer()->setCaseSensitivity(Qt::CaseInsensitive);
  ckColor = new QCheckBox(this);
  ckColor->setObjectName(QStringLiteral("ckColor"));
  shColor = new TColorSample(this);
  Palette = new TColorPalette(this);
  btSaveAndAddAnother = new QPushButton(QStringLiteral("Save && Add more"), this);
  btSaveAndAddAnother->setObjectName(QStringLiteral("btSaveAndAddAnother"));
  // Tag 1 makes btOkClick end the dialog with IdYes instead of IdOk.
  btSaveAndAddAnother->setProperty("tag", 1);
  btOk = new QPushButton(QStringLiteral("Save"), this);
  btOk->setObjectName(QStringLiteral("btOk"));
  btOk->setDefault(true);
  btCancel = new QPushButton(QStringLiteral("Close"), this);
  btCancel->setObjectName(QStringLiteral("btCancel"));

  auto* kinds = new QHBoxLayout;
  kinds->addWidget(rbOutFlow);
  kinds->addWidget(rbInFlow);
  kinds->addStretch();
  auto* color = new QHBoxLayout;
  color->addWidget(ckColor);
  color->addWidget(shColor);
  color->addSpacing(8);
  color->addWidget(Palette);
  color->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btSaveAndAddAnother);
  buttons->addWidget(btOk);
  buttons->addWidget(btCancel);
  auto* grid = new QGridLayout(this);
  grid->addLayout(kinds, 0, 1);
  AddLabelled(grid, 1, QStringLiteral("&Name:"), edName);
  AddLabelled(grid, 2, QStringLiteral("&Group:"), edGroupName);
  AddLabelled(grid, 3, QStringLiteral("&Color:"), ckColor, Qt::AlignRight | Qt::AlignTop);
  grid->addLayout(color, 3, 1);
  grid->addLayout(buttons, 4, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  setTabOrder(rbInFlow, edName);
  setTabOrder(edName, edGroupName);
  setTabOrder(edGroupName, ckColor);
  setTabOrder(ckColor, Palette);
  setTabOrder(Palette, btSaveAndAddAnother);
  setTabOrder(btSaveAndAddAnother, btOk);
  setTabOrder(btOk, btCancel);

  connect(ckColor, &QCheckBox::toggled, this, &TfmCategory::ckColorClick);
  connect(Palette, &TColorPalette::Changed, this, &TfmCategory::PaletteChange);
  connect(shColor, &TColorSample::Clicked, this, &TfmCategory::shColorMouseUp);
  for (QPushButton* button : {btSaveAndAddAnother, btOk})
    connect(button, &QPushButton::clicked, this, [this, button] { btOkClick(button); });
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmCategory::ckColorClick(bool checked) {
  // Unchecking shows the window colour in the sample, which stands for no colour of its own.
  if (!checked) {
    shColor->SetFill(clWindow);
    return;
  }
  // When no palette entry is selected, the last one is selected; otherwise the selected palette
  // colour fills the sample.
  if (Palette->SelectedIndex() < 0) Palette->Select(int(PaletteColors().size()) - 1);
  else shColor->SetFill(Palette->SelectedColor());
}

void TfmCategory::PaletteChange(int index) {
  // A negative index means no selection, and then the sample and the check box are left alone.
  if (index < 0) return;
  shColor->SetFill(Palette->SelectedColor());
  // Picking a colour gives the category one. Checking the box here also runs ckColorClick, which
  // fills the sample with the same selected colour.
  ckColor->setChecked(true);
}

void TfmCategory::shColorMouseUp() {
  // With no colour set yet, the last palette entry is selected before the dialog opens.
  if (!ckColor->isChecked()) Palette->Select(int(PaletteColors().size()) - 1);
  QColorDialog dialog(DisplayColor(shColor->Fill), this);
  dialog.setObjectName(QStringLiteral("ColorDialog1"));
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  // Cancelling returns without taking a colour and without changing the check box.
  if (dialog.exec() != QDialog::Accepted) return;
  shColor->SetFill(TColor(ValueFromColor(dialog.selectedColor())));
  ckColor->setChecked(true);
}

void TfmCategory::btOkClick(QPushButton* button) {
  // AcceptedName is passed for the data module to fill; EditCategoryDialog stores that value, not
  // the edit's text. An empty problem means the name passes.
  const QString problem = dm_.CategoryNameProblem(edName->text(), StartingName, &AcceptedName);
  if (!problem.isEmpty()) {
    ShowMessage(problem);
    edName->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Tag 1 (Save && Add more) ends the dialog with IdYes, and any other button ends it with IdOk.
  // EditCategoryDialog treats both results as a save.
  done(button->property("tag").toInt() == 1 ? mb::IdYes : mb::IdOk);
}

QStringList CustomColorEntries(const TUniStringList<TCategory>& categories) {
  QStringList entries;
  QStringList taken;
  // Stops at kMaxCustomColors entries even when more categories remain.
  for (int i = 0; i < categories.Count() && entries.size() < kMaxCustomColors; ++i) {
    const TColor backcolor = categories.Objects(i)->backcolor;
    if (backcolor == clWindow) continue;
    // Six upper-case hex digits, zero padded: a value of 0xFF gives "0000FF".
    const QString hex = QString::number(quint32(backcolor), 16).toUpper().rightJustified(6, QLatin1Char('0'));
    // Repeated colours are skipped, so each colour takes one entry and the letters stay
    // consecutive.
    if (taken.contains(hex)) continue;
    taken << hex;
    // The letter follows the position among the entries kept: the first is "ColorA=…" and the
    // third "ColorC=…".
    entries << QStringLiteral("Color") + QChar(char16_t(u'A' + entries.size())) + QLatin1Char('=') + hex;
  }
  return entries;
}

void TfmCategory::FillCustomColors() {
  const QStringList entries = CustomColorEntries(dm_.AllCategories);
  // Every custom slot is set, and slots past the entries become white, because QColorDialog keeps
  // its custom colours between dialogs.
  for (int i = 0; i < QColorDialog::customCount(); ++i) {
    const QString hex = i < entries.size() ? entries[i].section(QLatin1Char('='), 1) : QString();
    QColorDialog::setCustomColor(i, hex.isEmpty() ? QColor(Qt::white) : DisplayColor(TColor(hex.toUInt(nullptr, 16))));
  }
}

int EditCategoryDialog(Tdm& dm, TCategory* category, bool isNew, QWidget* parent) {
  TfmCategory editor(dm, parent);
  editor.setWindowTitle(isNew ? QStringLiteral("Add a new category") : QStringLiteral("Edit category"));
  editor.btSaveAndAddAnother->setVisible(isNew);
  // Stored types other than 2 are expense categories, as the lists show them.
  (category->typeid_ == kKindIncome ? editor.rbInFlow : editor.rbOutFlow)->setChecked(true);
  // The starting name for the name check has its trailing blanks dropped, while the edit shows the
  // name unchanged.
  editor.StartingName = WithoutTrailingBlanks(category->name);
  editor.FillCustomColors();
  editor.edName->setText(category->name);
  const QStringList groups = dm.GroupNames();
  // With no groups yet, a single hint line fills the list. setCurrentIndex(-1) then clears the
  // choice, so the category's own group text is shown.
  editor.edGroupName->addItems(groups.isEmpty() ? QStringList{QStringLiteral("Just type new group name")} : groups);
  editor.edGroupName->setCurrentIndex(-1);
  editor.edGroupName->setEditText(category->groupname);
  // Checking the box runs ckColorClick, which may select the last palette entry; the SetFill that
  // follows puts the category's own colour back in the sample.
  if (category->backcolor != clWindow) editor.ckColor->setChecked(true);
  editor.shColor->SetFill(category->backcolor);
  editor.shColor->Outline = category->color;
  const int paletteIndex = editor.Palette->IndexOf(category->backcolor);
  // A background that is not in the palette leaves the palette selection as ckColorClick set it.
  if (paletteIndex >= 0) editor.Palette->Select(paletteIndex);
  // Queued, so the focus reaches the name once exec has shown the dialog and its event loop runs.
  QMetaObject::invokeMethod(editor.edName, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
  const int result = editor.exec();
  // Close, Escape or any other result leaves the category untouched and reports IdCancel.
  if (result != mb::IdOk && result != mb::IdYes) return mb::IdCancel;
  category->name = editor.AcceptedName;
  category->groupname = editor.edGroupName->currentText().trimmed();
  // The type is written back only as expense or income, from the buttons.
  category->typeid_ = editor.rbOutFlow->isChecked() ? kKindExpense : kKindIncome;
  category->backcolor = editor.shColor->Fill;
  category->color = editor.shColor->Outline;
  return result;
}
