#include "ui/data_grid.h"

#include <QHeaderView>
#include <QWheelEvent>

TDataGrid::TDataGrid(const QString& name, QWidget* parent) : QTableView(parent) {
  setObjectName(name);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setAlternatingRowColors(true);
  setTabKeyNavigation(false);
  setWordWrap(false);
  verticalHeader()->setVisible(false);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setSectionsMovable(true);
  SetAlternateRowColor(kDefaultAlternateColor);
}

void TDataGrid::SetAlternateRowColor(int color) {
  alternateRowColor_ = color;
  QPalette p = palette();
  p.setColor(QPalette::AlternateBase, ColorFromValue(color));
  setPalette(p);
}

void TDataGrid::MoveCurrentRow(int delta) {
  if (!model() || model()->rowCount() == 0) return;
  const int row = std::clamp(currentIndex().row() + delta, 0, model()->rowCount() - 1);
  const int column = currentIndex().isValid() ? currentIndex().column() : 0;
  setCurrentIndex(model()->index(row, column));
}

// One notch moves one row, like an arrow key, and takes the focus.
void TDataGrid::wheelEvent(QWheelEvent* event) {
  const int steps = event->angleDelta().y();
  if (steps == 0) {
    QTableView::wheelEvent(event);
    return;
  }
  if (!hasFocus()) setFocus(Qt::MouseFocusReason);
  MoveCurrentRow(steps < 0 ? 1 : -1);
  event->accept();
}

void TDataGrid::enterEvent(QEnterEvent* event) {
  QTableView::enterEvent(event);
  Q_EMIT MouseEntered();
}

void TDataGrid::leaveEvent(QEvent* event) {
  QTableView::leaveEvent(event);
  Q_EMIT MouseLeft();
}

QColor ColorFromValue(int value) {
  const auto v = static_cast<quint32>(value);
  return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

int ValueFromColor(const QColor& color) { return color.red() | (color.green() << 8) | (color.blue() << 16); }
