/*
 * Tells whether a category's colours differ from the window defaults, and paints its 16-pixel menu
 * glyph.
 */
#include "ui/category_glyph.h"

#include <QPainter>
#include <QPixmap>

#include "ui/colors.h"

bool HasOwnColors(TColor color, TColor backcolor) { return color != clWindowText || backcolor != clWindow; }

QIcon CategoryGlyph(TColor color, TColor backcolor) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(DisplayColor(color), 1));
  painter.setBrush(DisplayColor(backcolor));
  // The half-pixel offsets put the 1-pixel outline on pixel centres, so it is not smeared.
  painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2, 2);
  return QIcon(pixmap);
}
