// The small colour mark of a category with colours of its own, drawn at the
// right end of a list cell or a drop-down entry.
#pragma once

#include <QColor>
#include <QRect>
#include <QVariant>

class QPainter;
class TCategory;

// The text and background colour of the category's swatch, or nothing when
// the category has none (no category, or the window's own colours).
QVariant CategorySwatchColors(const TCategory* category);

// The side of the swatch in a cell: the smaller of its width and height, less 2.
int SwatchSize(const QRect& cell);
// A rounded square at the cell's right end, filled with the background colour
// and outlined in the text colour; returns its side.
int DrawCategorySwatch(QPainter& painter, const QRect& cell, const QColor& text, const QColor& background);
