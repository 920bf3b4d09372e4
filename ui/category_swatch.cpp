/*
 * Works out and paints the square colour swatch at the right end of a cell.
 */
#include "ui/category_swatch.h"

#include <QPainter>
#include <algorithm>

#include "store/business_model.h"
#include "ui/colors.h"

QVariant CategorySwatchColors(const TCategory* category) {
  // Window text on the window colour counts as no colours of its own, the same test as
  // HasOwnColors.
  if (!category || (category->color == clWindowText && category->backcolor == clWindow)) return {};
  return QVariantList{DisplayColor(category->color), DisplayColor(category->backcolor)};
}

int SwatchSize(const QRect& cell) { return std::max(0, std::min(cell.width() - 2, cell.height() - 2)); }

int DrawCategorySwatch(QPainter& painter, const QRect& cell, const QColor& text, const QColor& background) {
  const int s = SwatchSize(cell);
  if (s <= 0) return 0;
  // For the corner radius, an 18-pixel side gives 18/3 = 6, clamped to 4, so the corners are drawn
  // with radius 2.
  const int r = std::clamp(s / 3, 1, 4);
  // The cell's right edge is cell.left() + cell.width(); the swatch ends one pixel before it.
  const int right = cell.left() + cell.width() - 1;
  // For a cell at x 0, width 100, height 20: s is 18 and right is 99, so the swatch spans x 81 to
  // 98 and y 1 to 18.
  const QRect swatch(QPoint(right - s, cell.top() + 1), QPoint(right - 1, cell.top() + cell.height() - 2));
  // save and restore leave the caller's pen, brush and antialiasing as they were.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(text);
  painter.setBrush(background);
  painter.drawRoundedRect(QRectF(swatch).adjusted(0.5, 0.5, -0.5, -0.5), r / 2.0, r / 2.0);
  painter.restore();
  return s;
}
