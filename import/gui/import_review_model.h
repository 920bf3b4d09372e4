// The review list of an import as a table: one row per statement line with
// its tick in the first column, odd rows on light green, lines imported
// before in grey and possible duplicates in a colour of their own, each with
// a tip that says why.
#pragma once

#include <QAbstractTableModel>
#include <QColor>

class Tdm;
class TImportReview;

class TImportReviewModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { coAccount, coDate, coCategory, coIn, coOut, coNotes, kColumnCount };

  TImportReviewModel(Tdm& dm, TImportReview& review, QObject* parent = nullptr);

  // Shows the review's rows as they are now. Rows the review gains or loses
  // (a load, a restart) stay unseen until this is called.
  void Reload();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  static QString AlreadyImportedTip() { return QStringLiteral("This transaction was already imported"); }
  // The tip of a possible duplicate, naming the stored transaction.
  QString PossibleDuplicateTip(int row) const;

 private:
  void RowChanged(int row);
  QString Text(int row, int column) const;
  static QColor RowColor(int row);

  Tdm& dm_;
  TImportReview& review_;
  int shownRows_ = 0;
};
