// The base of the four lists: a read-only table with whole-row selection,
// alternate row colours, a mouse wheel that moves the current row by one,
// titles that sort, a double click on a title that fits a column, and a
// current row that follows the rows underneath (see TGridModel).
#pragma once

#include <QColor>
#include <QTableView>

#include "ui/grid_model.h"

class TGridHeader;
class TGridDelegate;

class TDataGrid : public QTableView {
  Q_OBJECT
 public:
  explicit TDataGrid(const QString& name, QWidget* parent = nullptr);

  static constexpr int kDefaultAlternateColor = 13434828;  // CCFFCC
  int AlternateRowColor() const { return alternateRowColor_; }
  void SetAlternateRowColor(int color);
  // Moves the current row by the given number of rows, as the arrow keys do.
  void MoveCurrentRow(int delta);

  // Shows the model with its columns' titles and widths.
  void SetGridModel(TGridModel* model);
  TGridModel* GridModel() const { return gridModel_; }

  // Sorting by title clicks: one column, or with Shift or Ctrl several when
  // multi-sort is on. A click on a sorted title reverses its direction.
  void SetMultiSort(bool on) { multiSort_ = on; }
  void TitleClick(int column, Qt::KeyboardModifiers modifiers);
  // The columns the titles show as sorted.
  const TSortColumns& SortColumns() const { return sortColumns_; }
  // Marks the titles and sorts the rows through the model.
  void ApplySort(const TSortColumns& columns);

  // The column a double click at this point of the title row fits: the one
  // left of the divider the click is taken as aimed at, or the one under it.
  int ColumnToFit(const QPoint& headerPosition) const;
  // Sizes the column to its title and the cells shown.
  void AutoFitColumn(int column);

  // The column that takes the width the others leave (the notes of a list).
  void SetFillColumn(int column);
  // Restores column widths and order kept by saveState(); the fill column stays the fill column.
  void RestoreColumnLayout(const QByteArray& state);

  // The marked rows: several only where marking is allowed.
  QList<int> MarkedRows() const;

 Q_SIGNALS:
  void DeleteKeyReleased();

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  void FollowCursor(int row);
  void ShowSortMarks();
  int ColumnWidth(const TGridColumn& column) const;
  void ApplyFillColumn();
  int fillColumn_ = -1;

  int alternateRowColor_ = kDefaultAlternateColor;
  TGridHeader* header_;
  TGridDelegate* delegate_;
  TGridModel* gridModel_ = nullptr;
  bool multiSort_ = false;
  TSortColumns sortColumns_;
  bool followingCursor_ = false;
};
