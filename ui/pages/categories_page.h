// The Categories page: the month's summary per category, the transactions of
// the summary's current category below it, and the page's commands.
#pragma once

#include <QWidget>

class QAction;
class QLineEdit;
class QMenu;
class QSplitter;
class QToolButton;
class TCategorySummaryModel;
class TDataGrid;
class TDatasetModel;
class Tdm;
class TfmMain;
namespace jet {
class Dataset;
}

class TCategoriesPage : public QWidget {
  Q_OBJECT
 public:
  TCategoriesPage(Tdm& dm, TfmMain& shell, QWidget* parent);

  QToolButton* sbNewCategory;
  QMenu* pmNewCategory;
  QToolButton* btCategoryEdit;
  QToolButton* btCategoryDelete;
  QLineEdit* edSearchCategories;
  QToolButton* sbPrintCategories;
  QToolButton* sbShowTransactionsThisMonth;
  QToolButton* sbShowTransactionsThisYear;
  QToolButton* sbStarterCategories;  // shown while the budget has no categories
  TDataGrid* grCategories;
  QSplitter* CategoriesSplitter;  // between the summary and the bottom panel
  QWidget* paCategoriesBottom;
  QToolButton* sbTransCatEdit;
  QToolButton* sbSetCategory;
  QToolButton* sbTransCatDelete;
  TDataGrid* grTransCat;
  QSplitter* BottomSplitter;  // between the category transactions and the chart
  QWidget* Chart1;
  // The pop-up menus (ui/pages/categories_page_menus.cpp): the summary's, the
  // category transactions list's with its "Change Category To...", and the
  // toolbar's "Set Category".
  QMenu* pmCategoriesGrid;
  QMenu* pmTransCatCategory;
  QMenu* mnTransCatChangeCategory;
  QMenu* pmSetCategory;

  TCategorySummaryModel* SummaryModel() const { return summaryModel_; }
  TDatasetModel* TransactionsModel() const { return transactionsModel_; }

  void Income1Click(int tag);  // "New" > Expense or Income
  void btCategoryEditClick();
  void btCategoryDeleteClick();
  // A double click on a data row of the summary, in the column of the field.
  void grCategoriesDblClick(const QString& field, bool yearToDate = false);
  // The summary's category's transactions of the calendar's month, or of its year up to the month's end.
  void sbShowTransactionsThisMonthClick();
  void sbShowTransactionsThisYearClick();
  void sbStarterCategoriesClick();
  void edSearchCategoriesChange();
  void sbTransCatEditClick();
  void EditTransactionByDoubleClick();
  // The current row of the summary: its category id, and its type (1 or 2).
  int SummaryCategoryId();
  int SummaryCategoryType();
  // The refresh step of the page: the summary, on its category when the page
  // is shown, and so the category's transactions.
  void Refresh();
  void pmTransCatCategoryPopup();
  void pmSetCategoryPopup();
  void SetCategoryItemClick(QAction* item);
  void AddTransCatCategoryItemClick(QAction* item);
  void MoveToCategory(TDataGrid* grid, int catid);
  // The work of MoveToCategory on the grid's dataset and the rows marked in it.
  void MoveToCategory(jet::Dataset& dataset, const QList<int>& markedRows, int catid);

 private:
  void BuildWidgets();
  void ConnectCommands();
  void BuildPopupMenus();
  void FillMoveMenu(QMenu* menu);

  Tdm& dm_;
  TfmMain& shell_;
  TCategorySummaryModel* summaryModel_;
  TDatasetModel* transactionsModel_;
  // A toolbar shows its buttons by their actions: the starter set's is hidden through its own.
  QAction* starterCategoriesItem_;
};
