// TfmTransactionView: a window of its own listing transactions, with its own
// search box, where the main window's Edit and Delete act on the listed rows.
// It lists either one category's transactions of a period (from the
// Categories page) or every transaction of the budget that matches a search
// (Search all months).
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

#include "base/utils.h"
#include "store/search_rules.h"
#include "store/transaction_search_index.h"

class QLineEdit;
class QPushButton;
class QToolButton;
class TDataGrid;
class TDatasetModel;
class TSearchResultsModel;
class Tdm;
namespace jet {
class Dataset;
}

// The main window's commands the window uses; each returns whether it changed something.
struct TTransactionViewCommands {
  // Edits the current row of the dataset and shows it in the main window.
  std::function<bool(jet::Dataset* dataset)> EditTransaction;
  // Deletes the list's current row after asking; the list's cursor moves to
  // the row beside it.
  std::function<bool(TDataGrid* grid)> DeleteTransactions;
};

// The period of the category windows.
enum class TViewPeriod { Month = 1, YearToDate = 2 };

class TfmTransactionView : public QDialog {
  Q_OBJECT
 public:
  TfmTransactionView(Tdm& dm, TTransactionViewCommands commands, QWidget* parent = nullptr);
  ~TfmTransactionView() override;

  // Lists one category's transactions from first to last day, both included;
  // false when the query could not be opened.
  bool OpenCategory(int catid, TDateTime firstDay, TDateTime lastDay);
  // Lists every transaction of the budget that matches the text, newest first.
  void OpenAllMonths(const QString& searchText);

  void RequeryKeepingRow();

  QToolButton* btTransactionEdit;
  QToolButton* btTransactionDelete;
  QLineEdit* edSearchTransactions;
  TDataGrid* grTransactionsView;
  QPushButton* btClose;

 private:
  void btTransactionEditClick();
  void btTransactionDeleteClick();
  void grTransactionsViewDblClick(const QModelIndex& index);
  void edSearchTransactionsChange();
  bool quTransactionsViewFilterRecord(jet::Dataset& dataset);
  void ShowModel();
  void ShowSearchCaption();
  bool AllMonths() const { return resultsModel_ != nullptr; }
  void ReloadSearchRows(int tid);

  Tdm& dm_;
  TTransactionViewCommands commands_;
  QString searchText_;  // trimmed and lower-cased
  std::optional<TSearchMatcher> search_;
  TDateTime firstDay_ = 0, lastDay_ = 0;
  // The category windows list a dataset; the all-months search an index.
  std::unique_ptr<jet::Dataset> dataset_;
  TDatasetModel* datasetModel_ = nullptr;
  TTransactionSearchIndex index_;
  TSearchResultsModel* resultsModel_ = nullptr;
};

// The period of the date's month, or of its year up to the end of its month.
void ShowCategoryMonth(Tdm& dm, const TTransactionViewCommands& commands, QWidget* parent, TViewPeriod period, int catid,
                       TDateTime date);
// Above 0 a category, 0 the transactions without one, below 0 every transaction.
void ShowCategoryTransactions(Tdm& dm, const TTransactionViewCommands& commands, QWidget* parent, int catid, TDateTime firstDay,
                              TDateTime lastDay);
// Every transaction of the budget matching the search text.
void ShowAllMonthsSearch(Tdm& dm, const TTransactionViewCommands& commands, QWidget* parent, const QString& searchText);
