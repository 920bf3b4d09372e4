/*
 * Builds the dialog in which a user picks, for each statement role, the CSV column it reads from,
 * above a preview of the file. Each role gets a combo box whose first entry means no column,
 * preset from GuessCsvColumns; Columns turns the choices back into 0-based columns, -1 for unused.
 * ShowCsvMapping loads the file, runs the dialog and hands back the dataset with the chosen
 * columns only when the user proceeds. The preview model decodes rows from the dataset on demand,
 * caching the last row drawn.
 */
#include "import/gui/form_csv_config.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "base/utils.h"
#include "store/business_model.h"
#include "ui/colors.h"
#include "ui/window_placement.h"

namespace {

// Item 0 of every role list, so a list's index minus one is its column.
const QString kDoNotUse = QStringLiteral("Do not use");

// The rows of the file as the reader will see them; a row is decoded when it
// is drawn, so a long file costs nothing until it is scrolled.
class TCsvPreviewModel : public QAbstractTableModel {
 public:
  // Holds a reference, so the dataset must outlive the view; the row count is read once.
  TCsvPreviewModel(const TCsvDataset& dataset, QObject* parent) : QAbstractTableModel(parent), dataset_(dataset) {
    rows_ = dataset_.RowCount();
  }
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : dataset_.ColumnCount(); }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    // Views ask for the cells of a row one after another, so keeping the last decoded row turns n
    // cell requests into one decode.
    if (index.row() != cachedRow_) {
      cachedValues_ = dataset_.Row(index.row());
      cachedRow_ = index.row();
    }
    // Past the end of a short row, value gives an empty string, so missing cells show blank.
    return cachedValues_.value(index.column());
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    return dataset_.ColumnName(section);
  }

 private:
  const TCsvDataset& dataset_;
  int rows_ = 0;
  mutable int cachedRow_ = -1;
  mutable QStringList cachedValues_;
};

QComboBox* NewRoleList(const QString& name, const QStringList& columns, int guessed, QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->addItem(kDoNotUse);
  list->addItems(columns);
  // A guess of -1 selects index 0, "Do not use"; column 2 selects index 3.
  list->setCurrentIndex(guessed + 1);
  list->setMinimumContentsLength(16);
  list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // activated fires only on the user's choice, so the preset index is not recoloured here.
  QObject::connect(list, &QComboBox::activated, list, [list] { TfmCSVConfig::ShowChoiceColor(list); });
  return list;
}

QLabel* RoleLabel(const QString& text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setBuddy(buddy);
  return label;
}

}  // namespace

TfmCSVConfig::TfmCSVConfig(const TCsvDataset& dataset, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmCSVConfig"));
  setWindowTitle(QStringLiteral("Define CSV Structure"));
  resize(720, 480);

  const QStringList names = dataset.ColumnNames();
  const TCsvColumns guessed = GuessCsvColumns(dataset);
  // Order must follow TCsvRole, since role i takes name i.
  const char* listNames[kCsvRoleCount] = {"cbDate",         "cbAccountNumber", "cbCheckNumber", "cbAmount",
                                          "cbDescription1", "cbDescription2",  "cbReference"};
  auto* top = new QWidget(this);
  for (int role = 0; role < kCsvRoleCount; ++role)
    roleLists_[size_t(role)] = NewRoleList(QLatin1String(listNames[role]), names, guessed[size_t(role)], top);
  cbDate = roleLists_[crDate];
  cbAccountNumber = roleLists_[crAccountNumber];
  cbCheckNumber = roleLists_[crCheckNumber];
  cbAmount = roleLists_[crAmount];
  cbDescription1 = roleLists_[crDescription1];
  cbDescription2 = roleLists_[crDescription2];
  cbReference = roleLists_[crReference];

  auto* roles = new QGridLayout(top);
  roles->addWidget(RoleLabel(QStringLiteral("Date:"), cbDate, top), 0, 0);
  roles->addWidget(cbDate, 0, 1);
  roles->addWidget(RoleLabel(QStringLiteral("Account Number:"), cbAccountNumber, top), 1, 0);
  roles->addWidget(cbAccountNumber, 1, 1);
  roles->addWidget(RoleLabel(QStringLiteral("Check #:"), cbCheckNumber, top), 2, 0);
  roles->addWidget(cbCheckNumber, 2, 1);
  roles->addWidget(RoleLabel(QStringLiteral("Amount:"), cbAmount, top), 3, 0);
  roles->addWidget(cbAmount, 3, 1);
  roles->addWidget(RoleLabel(QStringLiteral("Description:"), cbDescription1, top), 4, 0);
  roles->addWidget(cbDescription1, 4, 1);
  // The second description list sits in column 2 of the same row, next to the first.
  roles->addWidget(cbDescription2, 4, 2);
  roles->addWidget(RoleLabel(QStringLiteral("Reference:"), cbReference, top), 5, 0);
  roles->addWidget(cbReference, 5, 1);
  // The empty column 3 takes spare width, so the lists keep their size.
  roles->setColumnStretch(3, 1);

  grPreview = new QTableView(this);
  grPreview->setObjectName(QStringLiteral("grPreview"));
  grPreview->setModel(new TCsvPreviewModel(dataset, grPreview));
  grPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grPreview->setWordWrap(false);
  // Columns about 20 average characters wide, rows one font height plus 6 pixels.
  grPreview->horizontalHeader()->setDefaultSectionSize(grPreview->fontMetrics().averageCharWidth() * 20);
  grPreview->verticalHeader()->setDefaultSectionSize(grPreview->fontMetrics().height() + 6);

  Splitter1 = new QSplitter(Qt::Vertical, this);
  Splitter1->setObjectName(QStringLiteral("Splitter1"));
  Splitter1->addWidget(top);
  Splitter1->addWidget(grPreview);
  // The preview, not the role lists, takes extra height.
  Splitter1->setStretchFactor(1, 1);
  Splitter1->setChildrenCollapsible(false);

  btProceed = new QPushButton(QStringLiteral("Proceed"), this);
  btProceed->setObjectName(QStringLiteral("btProceed"));
  btProceed->setDefault(true);
  btCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btCancel->setObjectName(QStringLiteral("btCancel"));
  // Keeps Enter on Proceed even when Cancel has focus.
  btCancel->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btProceed);
  buttons->addWidget(btCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Splitter1, 1);
  layout->addLayout(buttons);

  connect(btProceed, &QPushButton::clicked, this, &QDialog::accept);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmCSVConfig::ShowChoiceColor(QComboBox* list) {
  QPalette palette = list->palette();
  // A role set to "Do not use" shows in a red derived from the button colour; any other choice
  // shows in the normal text colour.
  const QColor text = list->currentIndex() == 0 ? WarningRed(palette.color(QPalette::Button)) : DisplayColor(clWindowText);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::WindowText, text);
  list->setPalette(palette);
}

TCsvColumns TfmCSVConfig::Columns() const {
  TCsvColumns columns = TCsvMapping::NoCsvColumns();
  // Index 0, "Do not use", becomes -1.
  for (int role = 0; role < kCsvRoleCount; ++role) columns[size_t(role)] = roleLists_[size_t(role)]->currentIndex() - 1;
  return columns;
}

TCsvMapping ShowCsvMapping(const QString& fileName, QWidget* parent) {
  TCsvMapping mapping;
  // A missing file returns unconfirmed without a message; a load failure shows its error first.
  if (!QFileInfo::exists(fileName)) return mapping;
  std::unique_ptr<TCsvDataset> dataset = LoadCsvFile(fileName, &mapping.error);
  if (!dataset) {
    MessageBoxText(mapping.error, QStringLiteral("error"), mb::IconError);
    return mapping;
  }
  // Anything thrown while building or running the dialog leaves the mapping unconfirmed and
  // without a dataset.
  try {
    TfmCSVConfig dialog(*dataset, parent);
    if (dialog.exec() != QDialog::Accepted) return mapping;
    mapping.columns = dialog.Columns();
  } catch (const std::exception&) {
    return mapping;
  }
  mapping.confirmed = true;
  // The dataset is handed over only on success, after the dialog whose preview referenced it has
  // been destroyed.
  mapping.dataset = std::move(dataset);
  return mapping;
}

// A small screen at 1.5x has less room than the dialog's size.
void TfmCSVConfig::showEvent(QShowEvent* event) {
  // Placement is fitted after the base class has shown the dialog, once its size is known.
  QDialog::showEvent(event);
  FitOnScreen(this);
}
