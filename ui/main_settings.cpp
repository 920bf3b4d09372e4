// What the main window keeps in the settings file: colours, sizes, placement.
#include <QByteArray>
#include <QEvent>
#include <QHeaderView>
#include <QSplitter>

#include "store/data_module.h"
#include "ui/data_grid.h"
#include "ui/main.h"
#include "ui/pages/categories_page.h"
#include "ui/pages/recurring_page.h"
#include "ui/pages/transactions_page.h"
#include "ui/side_bar.h"
#include "ui/window_placement.h"

namespace {
// Prefix of every key this file reads and writes.
const QString kSection = QStringLiteral("fmMain\\");

// The grids whose alternate row colour is stored and read back.
QList<TDataGrid*> StoredColorGrids(TTransactionsPage* t, TRecurringPage* r, TCategoriesPage* c) {
  return {t->grTransactions, r->grSchedule, c->grTransCat};
}

// Works only on a two-pane splitter: the pane at index gets size and the other gets the rest of
// the total, which is at least size + 50. Example: sizes {0,0} before any layout and size 178 give
// a total of 228, so pane 1 gets 178 and pane 0 gets 50.
void SetSplitterSize(QSplitter* splitter, int index, int size) {
  QList<int> sizes = splitter->sizes();
  if (sizes.size() != 2) return;
  const int total = std::max(sizes[0] + sizes[1], size + 50);
  sizes[index] = size;
  sizes[1 - index] = total - size;
  splitter->setSizes(sizes);
}
// Records whether a widget was ever shown: a splitter's sizes mean something
// only after a layout on screen.
class TShownOnce : public QObject {
 public:
  // Parented to the widget, so it lives and dies with it and watches the widget's events.
  explicit TShownOnce(QWidget* widget) : QObject(widget) {
    setObjectName(kName);
    widget->installEventFilter(this);
  }
  // The watcher of the widget, or null. (No meta-object of its own: found by name.)
  static TShownOnce* Of(const QWidget* widget) {
    return dynamic_cast<TShownOnce*>(widget->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly));
  }
  static inline const QString kName = QStringLiteral("tallyvaneShownOnce");
  bool Shown() const { return shown_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) shown_ = true;
    // Returning false lets every event reach the widget as usual.
    return false;
  }

 private:
  bool shown_ = false;
};

bool WasShown(const QWidget* widget) {
  const TShownOnce* watcher = TShownOnce::Of(widget);
  // False when no watcher was installed as well as when the widget was never shown.
  return watcher && watcher->Shown();
}

}  // namespace

void TfmMain::LoadSettings() {
  TSettingsFile& settings = dm_.Settings();
  for (TDataGrid* grid : StoredColorGrids(transactionsPage_, recurringPage_, categoriesPage_))
    grid->SetAlternateRowColor(settings.ReadInteger(kSection + grid->objectName() + QStringLiteral("_AlternateRowColor"),
                                                    TDataGrid::kDefaultAlternateColor));
  // The help panel shows unless HideHelpPanel holds a non-zero value.
  sideBar_->paHelp->setVisible(settings.ReadInteger(kSection + QStringLiteral("HideHelpPanel"), 0) == 0);
  // Width is at least 50 and defaults to 178; the bottom height defaults to 201 and has no floor.
  const int chartWidth = std::max(50, settings.ReadInteger(kSection + QStringLiteral("Chart1_Width"), 178));
  const int bottomHeight = settings.ReadInteger(kSection + QStringLiteral("paCategoriesBottom_Height"), 201);
  categoriesPage_->Chart1->resize(chartWidth, categoriesPage_->Chart1->height());
  SetSplitterSize(categoriesPage_->BottomSplitter, 1, chartWidth);
  SetSplitterSize(categoriesPage_->CategoriesSplitter, 1, bottomHeight);
  // The check keeps a second LoadSettings from adding a second watcher.
  if (!TShownOnce::Of(categoriesPage_)) new TShownOnce(categoriesPage_);

  const QByteArray geometry = QByteArray::fromBase64(settings.ReadString(kSection + QStringLiteral("Geometry")).toLatin1());
  // Missing or rejected geometry falls back to 960 by 754; FitOnScreen then keeps the window on a
  // screen in either case.
  if (geometry.isEmpty() || !restoreGeometry(geometry)) resize(960, 754);
  FitOnScreen(this);
  restoreState(QByteArray::fromBase64(settings.ReadString(kSection + QStringLiteral("State")).toLatin1()));
  for (TDataGrid* grid : ListGrids()) {
    const QByteArray columns = QByteArray::fromBase64(settings.ReadString(kSection + grid->objectName() + QStringLiteral("_Columns")).toLatin1());
    // Grids with no stored layout keep their own columns.
    if (!columns.isEmpty()) grid->RestoreColumnLayout(columns);
  }
  for (TDataGrid* grid : ListGrids()) RestoreGridSort(grid);
  // SaveSettings writes only after this, so the stored values are never replaced by the widgets'
  // state from before loading.
  settingsLoaded_ = true;
}

void TfmMain::SaveSettings() {
  if (!settingsLoaded_) return;
  TSettingsFile& settings = dm_.Settings();
  for (TDataGrid* grid : StoredColorGrids(transactionsPage_, recurringPage_, categoriesPage_))
    settings.WriteInteger(kSection + grid->objectName() + QStringLiteral("_AlternateRowColor"), grid->AlternateRowColor());
  // A page never shown in this run has had no layout: its sizes stay as stored.
  if (WasShown(categoriesPage_)) {
    // value gives the defaults used at loading if a splitter has no second pane.
    settings.WriteInteger(kSection + QStringLiteral("Chart1_Width"), categoriesPage_->BottomSplitter->sizes().value(1, 178));
    settings.WriteInteger(kSection + QStringLiteral("paCategoriesBottom_Height"), categoriesPage_->CategoriesSplitter->sizes().value(1, 201));
  }
  settings.WriteString(kSection + QStringLiteral("Geometry"), QString::fromLatin1(saveGeometry().toBase64()));
  settings.WriteString(kSection + QStringLiteral("State"), QString::fromLatin1(saveState().toBase64()));
  for (TDataGrid* grid : ListGrids())
    settings.WriteString(kSection + grid->objectName() + QStringLiteral("_Columns"), QString::fromLatin1(grid->horizontalHeader()->saveState().toBase64()));
  for (TDataGrid* grid : ListGrids()) SaveGridSort(grid);
}
