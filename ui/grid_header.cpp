#include "ui/grid_header.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>

TGridHeader::TGridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  setSectionsClickable(true);
  setHighlightSections(false);
  setSectionsMovable(true);
  setSortIndicatorShown(false);
  connect(this, &QHeaderView::sectionClicked, this, [this](int logicalIndex) { Q_EMIT TitleClicked(logicalIndex, releaseModifiers_); });
}

void TGridHeader::SetSortMarks(const QHash<int, bool>& marks) {
  sortMarks_ = marks;
  viewport()->update();
}

int TGridHeader::SortArrowWidth() const { return style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, this); }

void TGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  if (!rect.isValid()) return;
  // Initialised for the whole header first: the title is elided against that width.
  QStyleOptionHeaderV2 option;
  initStyleOption(&option);
  initStyleOptionForIndex(&option, logicalIndex);
  option.rect = rect;
  // As QHeaderView itself does: an ascending column shows SortDown.
  const auto mark = sortMarks_.constFind(logicalIndex);
  option.sortIndicator = mark == sortMarks_.constEnd()
                             ? QStyleOptionHeader::None
                             : (*mark ? QStyleOptionHeader::SortUp : QStyleOptionHeader::SortDown);
  painter->save();
  style()->drawControl(QStyle::CE_Header, &option, painter, this);
  painter->restore();
}

// The modifiers of the click that sorts: Shift or Ctrl add a column to the sort.
void TGridHeader::mouseReleaseEvent(QMouseEvent* event) {
  releaseModifiers_ = event->modifiers();
  QHeaderView::mouseReleaseEvent(event);
}

// A double click fits a column; it never resizes by the style's own rule.
void TGridHeader::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) Q_EMIT TitleDoubleClicked(event->position().toPoint());
  event->accept();
}
