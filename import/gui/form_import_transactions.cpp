/*
 * Runs the import window, from choosing a statement file to storing its ticked lines.
 * LoadStatementFile holds the window back, creates a TImportProgress and gives ReadStatement
 * callbacks that fill review_, flip the date order on a restart and ask for a CSV mapping.
 * ShowLoadedList then marks duplicates, proposes categories, reloads model_ and writes the status.
 * While progress_ exists the window counts as loading, and Cancel only stops the load and closes
 * once it ends. ImportStatement wraps the window, remembers the date order and commits the ticked
 * lines on Proceed.
 */
#include "import/gui/form_import_transactions.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "import/gui/form_csv_config.h"
#include "import/gui/form_import_loading.h"
#include "import/gui/import_review_model.h"
#include "import/import_parser.h"
#include "import/statement_values.h"
#include "store/data_module.h"
#include "ui/category_glyph.h"
#include "ui/colors.h"
#include "ui/file_box.h"
#include "ui/menus.h"
#include "ui/window_placement.h"

namespace {

const QString kDateOrderKey = QStringLiteral("Import/QIFDateFormat");

// Extensions are compared as given, so only the exact upper-case names count.
bool DateOrderMatters(const QString& extension) { return extension == u"QIF" || extension == u"CSV"; }

// The wait cursor for the lifetime of the object, lifted while a question
// is asked in between.
class TWaitCursor {
 public:
  // Override cursors stack: the constructor pushes the wait cursor and the destructor pops it.
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
  template <typename F>
  static auto Lifted(F ask) {
    // Lifted pushes an arrow on top of the wait cursor; Restore pops it when ask returns or
    // throws, and ask's result is passed on.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    struct Restore {
      ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    return ask();
  }
};

// The categories of one kind as menu items, without the list's "Unknown"
// and "Add new..." entries.
void AddCategoryItems(QMenu* menu, const TUniStringList<TCategory>* list, const std::function<void(int)>& choose) {
  if (!list) return;
  // Skips the first and the last entry: with Count 5 the items are 1, 2 and 3; a list of two or
  // fewer entries gives none.
  for (int i = 1; i + 1 < list->Count(); ++i) {
    const TCategory* category = list->Objects(i);
    QAction* item = AddTaggedItem(menu, {}, category->name, category->catid);
    if (HasOwnColors(*category)) item->setIcon(CategoryGlyph(category->color, category->backcolor));
    // The catid is captured by value, so each item calls choose with its own category.
    const int catid = category->catid;
    QObject::connect(item, &QAction::triggered, menu, [choose, catid] { choose(catid); });
  }
}

}  // namespace

TfmImportTransactions::TfmImportTransactions(Tdm& dm, TImportWindowHooks hooks, QWidget* parent)
    : QDialog(parent), dm_(dm), hooks_(std::move(hooks)), review_(dm) {
  setObjectName(QStringLiteral("fmImportTransactions"));
  setWindowTitle(QStringLiteral("Import Transactions"));
  setSizeGripEnabled(true);
  resize(760, 440);
  // The model must exist before BuildLayout hands it to the table.
  model_ = new TImportReviewModel(dm_, review_, this);
  BuildLayout();
  // The filter goes on after the layout, so it reaches the children made there.
  InstallWheelFilter();
}

// Drops the review's callback into the model before the window's members are torn down.
TfmImportTransactions::~TfmImportTransactions() { review_.onRowsChanged = nullptr; }

void TfmImportTransactions::BuildLayout() {
  edFileName = new TFileBox(this);
  edFileName->setObjectName(QStringLiteral("edFileName"));
  edFileName->BrowseButton()->setObjectName(QStringLiteral("btBrowse"));
  edFileName->Request.caption = QStringLiteral("Select a file to import");
  edFileName->Request.filter = kStatementFileFilter;
  btLoad = new QPushButton(QStringLiteral("Load"), this);
  btLoad->setObjectName(QStringLiteral("btLoad"));
  btLoad->setAutoDefault(false);
  laTip = new QLabel(QStringLiteral("Tip: Select Category for unknown transaction by right click or double click. Uncheck unwanted transactions."), this);
  laTip->setObjectName(QStringLiteral("laTip"));
  laTip->setWordWrap(true);
  QPalette tipPalette = laTip->palette();
  tipPalette.setColor(QPalette::WindowText, WarningRed(tipPalette.color(QPalette::Window)));
  laTip->setPalette(tipPalette);

  lvTransactions = new QTableView(this);
  lvTransactions->setObjectName(QStringLiteral("lvTransactions"));
  lvTransactions->setModel(model_);
  lvTransactions->setToolTip(QStringLiteral("Use right click to select category"));
  lvTransactions->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvTransactions->setSelectionMode(QAbstractItemView::SingleSelection);
  lvTransactions->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvTransactions->setWordWrap(false);
  lvTransactions->setShowGrid(false);
  lvTransactions->verticalHeader()->setVisible(false);
  lvTransactions->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Rows have a fixed height of the font height plus 6 pixels, and the wheel's pixel scroll moves
  // by that height per line.
  lvTransactions->verticalHeader()->setDefaultSectionSize(lvTransactions->fontMetrics().height() + 6);
  lvTransactions->horizontalHeader()->setStretchLastSection(true);
  // One width per column, in Column order; the last column also stretches.
  const int widths[] = {100, 100, 119, 119, 119, 119};
  for (int column = 0; column < TImportReviewModel::kColumnCount; ++column) lvTransactions->setColumnWidth(column, widths[column]);
  lvTransactions->setContextMenuPolicy(Qt::CustomContextMenu);
  pmCategory = NewNamedMenu(QStringLiteral("pmCategory"), {}, this);

  ckSelectAll = new QCheckBox(QStringLiteral("Select All"), this);
  ckSelectAll->setObjectName(QStringLiteral("ckSelectAll"));
  ckSelectAll->setChecked(true);
  ckLearn = new QCheckBox(QStringLiteral("Learn"), this);
  ckLearn->setObjectName(QStringLiteral("ckLearn"));
  ckLearn->setChecked(true);
  laDateFormat = new QLabel(QStringLiteral("QIF/CSV Dates:"), this);
  laDateFormat->setObjectName(QStringLiteral("laDateFormat"));
  cbDateFormat = new QComboBox(this);
  cbDateFormat->setObjectName(QStringLiteral("cbDateFormat"));
  cbDateFormat->addItems({kDateOrderMonthFirst, kDateOrderDayFirst});
  laDateFormat->setBuddy(cbDateFormat);
  // Both stay hidden until a QIF or CSV file is loaded.
  laDateFormat->hide();
  cbDateFormat->hide();
  laStatus = new QLabel(this);
  laStatus->setObjectName(QStringLiteral("laStatus"));
  laMalformed = new QLabel(this);
  laMalformed->setObjectName(QStringLiteral("laMalformed"));
  laMalformed->setWordWrap(true);
  laMalformed->setToolTip(
      QStringLiteral("A CSV line with an unterminated quote takes in the values after it; a QIF record without its closing \"^\" "
                     "runs into the next record, or is lost at the end of the file."));
  laMalformed->setPalette(tipPalette);
  laMalformed->hide();
  btProceed = new QPushButton(QStringLiteral("Proceed"), this);
  btProceed->setObjectName(QStringLiteral("btProceed"));
  // Enter proceeds: Proceed is the default button and the other buttons never take that role.
  btProceed->setDefault(true);
  btCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btCancel->setObjectName(QStringLiteral("btCancel"));
  btCancel->setAutoDefault(false);

  auto* file = new QHBoxLayout;
  file->addWidget(edFileName, 1);
  file->addWidget(btLoad);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(ckSelectAll);
  bottom->addWidget(ckLearn);
  bottom->addSpacing(12);
  bottom->addWidget(laDateFormat);
  bottom->addWidget(cbDateFormat);
  bottom->addSpacing(12);
  bottom->addWidget(laStatus, 1);
  bottom->addWidget(btProceed);
  bottom->addWidget(btCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(file);
  layout->addWidget(laTip);
  layout->addWidget(lvTransactions, 1);
  layout->addWidget(laMalformed);
  layout->addLayout(bottom);

  // Choosing a file in the box loads it at once, without Load.
  connect(edFileName, &TFileBox::Chosen, this, [this] { LoadStatementFile(); });
  connect(btLoad, &QPushButton::clicked, this, &TfmImportTransactions::btLoadClick);
  connect(ckSelectAll, &QCheckBox::clicked, this, &TfmImportTransactions::ckSelectAllClick);
  connect(ckLearn, &QCheckBox::toggled, this, [this](bool on) { review_.learn = on; });
  connect(lvTransactions, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const QModelIndex index = lvTransactions->indexAt(at);
    // A right click first selects the row under it, so the chosen category goes to that row; on
    // empty space the old selection stays.
    if (index.isValid()) lvTransactions->selectRow(index.row());
    pmCategoryPopup();
    pmCategory->popup(lvTransactions->viewport()->mapToGlobal(at));
  });
  connect(lvTransactions, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& index) { lvTransactionsDblClick(index.row()); });
  connect(btProceed, &QPushButton::clicked, this, &QDialog::accept);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// ------------------------------------------------------------ the wheel

// Every widget of the window passes its wheel turns to the list, which moves
// one line per notch; the keyboard focus stays where it is.
void TfmImportTransactions::InstallWheelFilter() {
  installEventFilter(this);
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

bool TfmImportTransactions::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel) {
    const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
    // One notch is 120 units of angle; smaller touchpad turns still move one line: 240 gives 2, 30
    // gives 1, -30 gives -1, 0 gives 0.
    const int notches = delta / 120 != 0 ? delta / 120 : (delta > 0) - (delta < 0);
    // A positive turn (away from the user) moves the list up.
    ScrollListByNotches(-notches);
    // The wheel event is eaten here, so no combo box or other widget changes its value by it.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TfmImportTransactions::ScrollListByNotches(int notches) {
  // In per-item mode the scroll bar counts rows; otherwise it counts pixels, so one notch is one
  // row height.
  if (lvTransactions->verticalScrollMode() == QAbstractItemView::ScrollPerItem) {
    QScrollBar* bar = lvTransactions->verticalScrollBar();
    bar->setValue(bar->value() + notches);
  } else {
    QScrollBar* bar = lvTransactions->verticalScrollBar();
    bar->setValue(bar->value() + notches * lvTransactions->verticalHeader()->defaultSectionSize());
  }
}

// ------------------------------------------------------------ opening and loading

void TfmImportTransactions::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FitOnScreen(this);  // a small screen at 1.5x has less room than the window's size
  if (!firstShow_) return;
  firstShow_ = false;
  // The file dialog opens by itself once the window is up.
  QTimer::singleShot(0, this, [this] { edFileName->Browse(); });
}

void TfmImportTransactions::btLoadClick() { LoadStatementFile(); }

void TfmImportTransactions::LoadStatementFile() {
  // Events run during a load, so a file choice or Load can arrive again; a second load is refused.
  if (Loading()) return;
  const QString fileName = edFileName->Text().trimmed();
  const QString extension = StatementExtension(fileName);
  // Lines of an earlier file are cleared and the table emptied before reading.
  review_.Clear();
  model_->Reload();
  laStatus->clear();
  laMalformed->hide();

  // While a load runs only Cancel (of this window and of the progress window) works.
  const QList<QWidget*> heldBack{edFileName, btLoad, lvTransactions, ckSelectAll, ckLearn, cbDateFormat, btProceed};
  for (QWidget* widget : heldBack) widget->setEnabled(false);
  progress_ = std::make_unique<TImportProgress>(this, hooks_.progressClock);
  // EndOfLoad undoes the holding back on every way out, exceptions included. Because it is
  // declared first, it runs last, after ShowLoadedList, so Loading() is still true there.
  struct EndOfLoad {
    TfmImportTransactions* window;
    QList<QWidget*> heldBack;
    ~EndOfLoad() {
      window->progress_.reset();
      for (QWidget* widget : heldBack) widget->setEnabled(true);
    }
  } endOfLoad{this, heldBack};

  bool cancelled = false;
  TStatementCallbacks callbacks;
  // On a restart the box switches between its two entries (QIF and CSV only) and the lines read so
  // far are dropped.
  callbacks.onRestart = [&] {
    if (DateOrderMatters(extension)) cbDateFormat->setCurrentIndex(1 - cbDateFormat->currentIndex());
    review_.Clear();
  };
  callbacks.onLine = [this](std::unique_ptr<TTransaction> line) { review_.AddStatementLine(std::move(line)); };
  // A false answer is also kept in cancelled, for the status line.
  callbacks.onProgress = [&](int stage, int count) {
    const bool goOn = (*progress_)(stage, count);
    if (!goOn) cancelled = true;
    return goOn;
  };
  callbacks.chooseCsvMapping = [this](const QString& file) {
    // A chooseCsvMapping hook replaces the mapping dialog; either way the arrow cursor shows while
    // the question is asked.
    return TWaitCursor::Lifted([&] { return hooks_.chooseCsvMapping ? hooks_.chooseCsvMapping(file) : ShowCsvMapping(file, this); });
  };
  {
    TWaitCursor wait;
    // The date order reaches the reader as the box's text.
    const TStatementReadResult result = ReadStatement(fileName, extension, cbDateFormat->currentText(), callbacks);
    ShowLoadedList(extension, cancelled, result.malformedLines);
  }
}

void TfmImportTransactions::ShowLoadedList(const QString& extension, bool cancelled, int malformedLines) {
  laDateFormat->setVisible(DateOrderMatters(extension));
  cbDateFormat->setVisible(DateOrderMatters(extension));
  // Duplicates and proposed categories are settled before Reload, so the table shows them from the
  // start.
  review_.MarkPossibleDuplicates();
  review_.ProposeCategories();
  model_->Reload();
  for (int column = 0; column < TImportReviewModel::kColumnCount; ++column)
    if (column != TImportReviewModel::coCategory) lvTransactions->resizeColumnToContents(column);

  int imported = 0;
  int duplicates = 0;
  // With 10 lines, 2 imported before and 1 possible duplicate, the status reads "10 lines, 2
  // already imported, 1 possibly in the budget".
  for (int row = 0; row < review_.Count(); ++row) {
    const int state = review_.Line(row).importState;
    imported += state == TImportReview::kAlreadyImported ? 1 : 0;
    duplicates += state == TImportReview::kPossibleDuplicate ? 1 : 0;
  }
  QStringList status{QStringLiteral("%1 lines").arg(review_.Count())};
  if (imported > 0) status << QStringLiteral("%1 already imported").arg(imported);
  if (duplicates > 0) status << QStringLiteral("%1 possibly in the budget").arg(duplicates);
  if (cancelled) status << QStringLiteral("loading cancelled");
  laStatus->setText(status.join(QStringLiteral(", ")));
  ShowMalformedLines(malformedLines);
  // If Cancel was pressed during the load, the close waits for the event loop, by which time the
  // load has unwound and progress_ is gone.
  if (closeAfterLoad_) QTimer::singleShot(0, this, [this] { QDialog::reject(); });
}

// Lines that broke the file's form were read as well as they could be; the
// user should look at the values before storing them.
void TfmImportTransactions::ShowMalformedLines(int count) {
  laMalformed->setVisible(count > 0);
  if (count <= 0) return;
  laMalformed->setText(count == 1 ? QStringLiteral("1 line of the file is malformed: values may be missing or mixed up.")
                                  : QStringLiteral("%1 lines of the file are malformed: values may be missing or mixed up.").arg(count));
}

void TfmImportTransactions::reject() {
  // Cancel, Escape and the close box come here; during a load they only stop the reader and leave
  // the closing to ShowLoadedList.
  if (!Loading()) {
    QDialog::reject();
    return;
  }
  progress_->Cancel();
  closeAfterLoad_ = true;
}

// ------------------------------------------------------------ the list

void TfmImportTransactions::ckSelectAllClick(bool checked) { review_.SelectAll(checked); }

int TfmImportTransactions::SelectedRow() const {
  const QModelIndexList rows = lvTransactions->selectionModel()->selectedRows();
  // Single selection gives at most one row; -1 when none is selected.
  return rows.isEmpty() ? -1 : rows.first().row();
}

void TfmImportTransactions::pmCategoryPopup() {
  // Rebuilt at each popup, so it lists categories added since the last one.
  pmCategory->clear();
  const auto choose = [this](int catid) { SetLineCategory(catid); };
  AddCategoryItems(pmCategory, dm_.CategoryList(kKindExpense), choose);
  pmCategory->addSeparator();
  AddCategoryItems(pmCategory, dm_.CategoryList(kKindIncome), choose);
  pmCategory->addSeparator();
  QAction* add = AddNamedItem(pmCategory, QStringLiteral("mnAddNewCategory"), QStringLiteral("Add New Category"));
  connect(add, &QAction::triggered, this, &TfmImportTransactions::AddNewCategoryClick);
}

void TfmImportTransactions::SetLineCategory(int catid) {
  const int row = SelectedRow();
  if (row < 0) return;
  review_.SetLineCategory(row, catid);
}

void TfmImportTransactions::AddNewCategoryClick() {
  if (!hooks_.addExpenseCategory) return;
  const int catid = hooks_.addExpenseCategory();
  // A catid of 0 or below means the dialog added nothing.
  if (catid > 0) SetLineCategory(catid);
}

void TfmImportTransactions::lvTransactionsDblClick(int row) {
  // The editor changes the line in place; LineEdited follows only when the user saved.
  if (row < 0 || row >= review_.Count() || !hooks_.editTransaction) return;
  if (hooks_.editTransaction(&review_.Line(row))) review_.LineEdited(row);
}

// ------------------------------------------------------------ the command

int ImportStatement(Tdm& dm, const TImportWindowHooks& hooks, QWidget* parent) {
  // A stored 0 selects the first entry; any other stored number selects the second.
  const int storedOrder = dm.Settings().ReadInteger(kDateOrderKey, 0);
  TfmImportTransactions window(dm, hooks, parent);
  window.cbDateFormat->setCurrentIndex(storedOrder != 0 ? 1 : 0);
  const bool proceed = window.exec() == QDialog::Accepted;
  // A switch made by a reader's restart counts too, even when cancelled.
  if (window.cbDateFormat->currentIndex() != storedOrder) dm.Settings().WriteInteger(kDateOrderKey, window.cbDateFormat->currentIndex());
  if (!proceed) return 0;
  TWaitCursor wait;
  // Committing runs under the wait cursor, and its result is the command's result.
  return window.Review().CommitCheckedLines();
}
