// The base of the four lists: a read-only table with whole-row selection,
// alternate row colours, and a mouse wheel that moves the current row by one.
#pragma once

#include <QColor>
#include <QTableView>

class TDataGrid : public QTableView {
  Q_OBJECT
 public:
  explicit TDataGrid(const QString& name, QWidget* parent = nullptr);

  static constexpr int kDefaultAlternateColor = 13434828;  // CCFFCC
  int AlternateRowColor() const { return alternateRowColor_; }
  void SetAlternateRowColor(int color);
  // Moves the current row by the given number of rows, as the arrow keys do.
  void MoveCurrentRow(int delta);

 Q_SIGNALS:
  void MouseEntered();
  void MouseLeft();

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  int alternateRowColor_ = kDefaultAlternateColor;
};

// A colour stored as an integer with red in the lowest byte.
QColor ColorFromValue(int value);
int ValueFromColor(const QColor& color);
