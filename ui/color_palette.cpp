/*
 * Provides the category editor's 27-colour palette and its clickable colour sample. TColorPalette
 * lays out the shared PaletteColors array 9 to a row and frames the selected square. A click or an
 * arrow key changes the selection, and every change goes through Select and its Changed signal.
 * TColorSample paints Fill and Outline through DisplayColor and emits Clicked on a left-button
 * release inside it.
 */
#include "ui/color_palette.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/colors.h"

const std::array<TColor, 27>& PaletteColors() {
  // The lambda runs once, on the first call; later calls return the same array.
  static const std::array<TColor, 27> colors = [] {
    std::array<TColor, 27> values{};
    const int levels[] = {153, 204, 255};
    size_t i = 0;
    // Red varies fastest, so each row of 9 in the widget holds one blue level; each value has red
    // in the lowest byte, as ColorFromValue reads it, plus the palette flag.
    for (int blue : levels)
      for (int green : levels)
        for (int red : levels) values[i++] = kPaletteColorFlag | (blue << 16) | (green << 8) | red;
    return values;
  }();
  return colors;
}

TColorPalette::TColorPalette(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ColorPalette"));
  setFocusPolicy(Qt::StrongFocus);
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
}

// Nine 17-pixel pitches plus 4 give 157 by 55 pixels.
QSize TColorPalette::sizeHint() const { return {kColumns * kPitch + 4, 3 * kPitch + 4}; }

QRect TColorPalette::SquareRect(int index) const {
  const int column = index % kColumns;
  const int row = index / kColumns;
  // Square 26 (column 8, row 2) is at x 141, y 39 and is 10 pixels square, leaving 7 pixels
  // between squares.
  return {5 + column * kPitch, 5 + row * kPitch, kSquare, kSquare};
}

void TColorPalette::Select(int index) {
  selected_ = index;
  update();
  Q_EMIT Changed(index);
}

int TColorPalette::IndexOf(TColor color) const {
  const auto& colors = PaletteColors();
  for (size_t i = 0; i < colors.size(); ++i)
    if (colors[i] == color) return int(i);
  return -1;
}

void TColorPalette::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const auto& colors = PaletteColors();
  for (int i = 0; i < int(colors.size()); ++i) {
    const QRect square = SquareRect(i);
    // The palette flag has no effect when drawing: the high byte is not 0xFF, and ColorFromValue
    // reads only the low three bytes.
    painter.fillRect(square, DisplayColor(colors[size_t(i)]));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(square.adjusted(0, 0, -1, -1));
    if (i == selected_) {
      painter.setPen(QPen(palette().color(hasFocus() ? QPalette::Highlight : QPalette::WindowText), 1));
      // The frame lies 2 pixels outside the square, in the gap, and takes the highlight colour
      // only while the palette has focus.
      painter.drawRect(square.adjusted(-2, -2, 1, 1));
    }
  }
}

void TColorPalette::mousePressEvent(QMouseEvent* event) {
  for (int i = 0; i < int(PaletteColors().size()); ++i) {
    // The hit areas are the squares grown by 2 pixels on each side; a click in the rest of the gap
    // selects nothing.
    if (SquareRect(i).adjusted(-2, -2, 2, 2).contains(event->position().toPoint())) {
      Select(i);
      return;
    }
  }
}

void TColorPalette::keyPressEvent(QKeyEvent* event) {
  const int count = int(PaletteColors().size());
  int step = 0;
  switch (event->key()) {
    case Qt::Key_Left: step = -1; break;
    case Qt::Key_Right: step = 1; break;
    case Qt::Key_Up: step = -kColumns; break;
    case Qt::Key_Down: step = kColumns; break;
    // Other keys go to QWidget, so Tab and similar keys keep working.
    default: QWidget::keyPressEvent(event); return;
  }
  // With nothing selected, steps count from the last square, so Left selects 25 and Up selects 17.
  const int from = selected_ < 0 ? count - 1 : selected_;
  const int to = from + step;
  // Steps that leave 0 to 26 are ignored, but Left and Right run across row ends: Right from 8
  // selects 9.
  if (to >= 0 && to < count) Select(to);
}

TColorSample::TColorSample(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("shColor"));
  setFixedSize(33, 21);
  setToolTip(QStringLiteral("Click here to select custom color"));
  setCursor(Qt::PointingHandCursor);
}

void TColorSample::SetFill(TColor color) {
  Fill = color;
  update();
}

void TColorSample::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The outline is 2 pixels wide while hovered, and is inset by half the pen width so it stays
  // inside the widget.
  const int width = hovered_ ? 2 : 1;
  painter.setPen(QPen(DisplayColor(Outline), width));
  painter.setBrush(DisplayColor(Fill));
  const qreal inset = width / 2.0;
  painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 4, 4);
}

void TColorSample::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  hovered_ = true;
  update();
}

void TColorSample::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  hovered_ = false;
  update();
}

void TColorSample::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the sample does not count, so pressing and then dragging off cancels the
  // click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Q_EMIT Clicked();
}
