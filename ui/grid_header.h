// The title row of a list: titles act as buttons that sort, with an arrow in
// every sorted column, and a double click asks for a column to be fitted.
#pragma once

#include <QHash>
#include <QHeaderView>

class TGridHeader : public QHeaderView {
  Q_OBJECT
 public:
  explicit TGridHeader(QWidget* parent = nullptr);

  // The sorted columns (logical index) and whether each is descending.
  void SetSortMarks(const QHash<int, bool>& marks);
  const QHash<int, bool>& SortMarks() const { return sortMarks_; }
  // What the sort arrow adds to a title's width.
  int SortArrowWidth() const;

 Q_SIGNALS:
  void TitleClicked(int logicalIndex, Qt::KeyboardModifiers modifiers);
  void TitleDoubleClicked(const QPoint& position);

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QHash<int, bool> sortMarks_;
  Qt::KeyboardModifiers releaseModifiers_;
};
