// The base of the four lists' models: columns with their titles, widths and
// formats, the colours a cell is painted with, the sort on fields, and the
// current row of the rows underneath, which the grid follows.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>

#include "base/utils.h"
#include "store/bound_views.h"

// How a column shows its field.
enum class TColumnFormat { Text, Money, Count, Date };

struct TGridColumn {
  QString field;
  QString title;
  int width = 0;  // pixels at the reference font, or characters when inChars
  bool inChars = false;
  TColumnFormat format = TColumnFormat::Text;
  Qt::Alignment alignment = Qt::AlignLeft;
  bool centredTitle = false;
  bool yearToDate = false;  // drawn on the button-face colour
};

// One column of a sort: its field and direction.
struct TSortColumn {
  QString field;
  bool descending = false;
  bool operator==(const TSortColumn&) const = default;
};
using TSortColumns = QList<TSortColumn>;

class TGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // Colours for a selected cell (the normal ones are Qt::BackgroundRole and
  // Qt::ForegroundRole), the category swatch (a list of the text colour and
  // the background colour) and the check mark of a held item.
  enum Role {
    SelectedBackgroundRole = Qt::UserRole + 1,
    SelectedForegroundRole,
    SwatchRole,
    CheckMarkRole,
  };

  TGridModel(QList<TGridColumn> columns, QObject* parent = nullptr);
  ~TGridModel() override;

  const QList<TGridColumn>& Columns() const { return columns_; }
  int ColumnOfField(const QString& field) const;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // A field of a shown row, as stored (not as shown).
  virtual QVariant FieldValue(int row, const QString& field) const = 0;
  // Sorts the rows underneath on the fields.
  virtual void Sort(const TSortColumns& columns) = 0;

  // The current row of the rows underneath; -1 when there is none.
  virtual int CursorRow() const = 0;
  virtual void MoveCursor(int row) = 0;
  virtual bool Locate(const QString& field, const QVariant& value) = 0;
  // Moves the cursor to the row after the current one (or before it) and returns its id.
  virtual int NeighbourId(const QString& idField) = 0;
  // The bound controls of the rows underneath.
  void DisableControls();
  void EnableControls();

 Q_SIGNALS:
  // The cursor moved (or the rows were reloaded): the grid selects the row.
  void CursorMoved(int row);

 protected:
  // Follows the rows underneath: their resets become model resets.
  void Bind(TBoundViews* views);
  // Called inside a reset, after the rows changed and before the views see them.
  virtual void RowsReloaded() {}

 private:
  QList<TGridColumn> columns_;
  TBoundViews* views_ = nullptr;
  TBoundViews::Subscription subscription_;
};
