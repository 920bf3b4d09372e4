// Paints the cells of the four lists: the model's colours for normal and
// selected cells, the text with a small margin, the category swatch and the
// check mark; and measures a cell for the column auto-fit.
#pragma once

#include <QStyledItemDelegate>

class TGridDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  static constexpr int kTextMargin = 2;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // What a cell needs: the width of its text, and the side of its swatch (0 without one).
  struct Measure {
    int text = 0;
    int swatch = 0;
  };
  Measure MeasureCell(const QStyleOptionViewItem& option, const QModelIndex& index) const;

 private:
  void PaintCheckMark(QPainter* painter, const QRect& cell, const QColor& color) const;
};
