// The import window: the user picks a statement file, reviews its lines
// (ticks, categories, lines imported before and possible duplicates) and
// stores the ticked ones with "Proceed".
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "import/csv_mapping.h"
#include "import/import_review.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;
class Tdm;
class TFileBox;
class TImportProgress;
class TImportReviewModel;

// What the window asks of the rest of the program.
struct TImportWindowHooks {
  // The transaction editor on a line's record; true when the user saved.
  std::function<bool(TTransaction* record)> editTransaction;
  // The new-category dialog for an expense category: the new catid, or 0 or
  // below when none was added.
  std::function<int()> addExpenseCategory;
  // The column mapping of a CSV file; the mapping dialog when not given.
  std::function<TCsvMapping(const QString& fileName)> chooseCsvMapping;
  // The progress clock of a load (milliseconds); the real one when not given.
  std::function<qint64()> progressClock;
};

class TfmImportTransactions : public QDialog {
  Q_OBJECT
 public:
  TfmImportTransactions(Tdm& dm, TImportWindowHooks hooks, QWidget* parent = nullptr);
  ~TfmImportTransactions() override;

  TFileBox* edFileName;
  QPushButton* btLoad;
  QLabel* laTip;
  QTableView* lvTransactions;
  QCheckBox* ckSelectAll;
  QCheckBox* ckLearn;
  QLabel* laDateFormat;
  QComboBox* cbDateFormat;
  QLabel* laStatus;
  QLabel* laMalformed;  // how many lines broke the file's form, when any did
  QPushButton* btProceed;
  QPushButton* btCancel;
  QMenu* pmCategory;

  TImportReview& Review() { return review_; }
  TImportReviewModel* Model() const { return model_; }
  bool Loading() const { return progress_ != nullptr; }
  // The progress of the load under way, else null.
  TImportProgress* Progress() const { return progress_.get(); }

  // Reads the file named in the box into the list with the selected date order.
  void LoadStatementFile();
  void btLoadClick();
  void ckSelectAllClick(bool checked);
  // Rebuilds the category menu: expense categories, income categories, "Add New Category".
  void pmCategoryPopup();
  // The category for the selected row (none selected: nothing happens).
  void SetLineCategory(int catid);
  void AddNewCategoryClick();
  void lvTransactionsDblClick(int row);
  int SelectedRow() const;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  void BuildLayout();
  void ShowLoadedList(const QString& extension, bool cancelled, int malformedLines);
  void ShowMalformedLines(int count);
  void ScrollListByNotches(int notches);
  void InstallWheelFilter();

  Tdm& dm_;
  TImportWindowHooks hooks_;
  TImportReview review_;
  TImportReviewModel* model_;
  std::unique_ptr<TImportProgress> progress_;
  bool firstShow_ = true;
  bool closeAfterLoad_ = false;
};

// Shows the import window; "Proceed" stores the ticked lines. The date order
// the window ends with is remembered, whether or not it was closed with
// "Proceed". Returns the tid of the last transaction stored, 0 for none.
int ImportStatement(Tdm& dm, const TImportWindowHooks& hooks, QWidget* parent = nullptr);

// The filter of the statement file dialog.
inline const QString kStatementFileFilter = QStringLiteral("Quicken, MSMoney, CSV (QFX,OFX,QIF,QBO,OFC,CSV) (*.QFX *.QBO *.OFX *.QIF *.OFC *.CSV *.qfx *.qbo *.ofx *.qif *.ofc *.csv)");
