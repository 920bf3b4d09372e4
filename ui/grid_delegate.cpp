/*
 * Paints every cell of the lists itself: it fills the background, then draws either a check mark
 * alone or text elided to fit, with room kept on the right for a category swatch. Colours come
 * from the model's roles, and where a role gives none, from the palette's Active group.
 * MeasureCell reports the same text width and swatch size for fitting a column.
 */
#include "ui/grid_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

#include "ui/category_swatch.h"
#include "ui/colors.h"
#include "ui/grid_model.h"

namespace {
// The model's colour wins when the role holds a valid colour; otherwise the fallback is used. For
// example, a row with no BackgroundRole gets normalBackground.
QColor RoleColor(const QModelIndex& index, int role, const QColor& fallback) {
  const QVariant value = index.data(role);
  return value.canConvert<QColor>() && value.isValid() ? value.value<QColor>() : fallback;
}
}  // namespace

void TGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  // The selection stays visible in the active colours when the list has no focus.
  const QPalette& palette = opt.palette;
  const bool selected = opt.state & QStyle::State_Selected;
  // Alternate rows take AlternateBase and the others Base, both from the Active group, so an
  // inactive window paints with the same colours.
  const QColor normalBackground =
      (opt.features & QStyleOptionViewItem::Alternate) ? palette.color(QPalette::Active, QPalette::AlternateBase) : palette.color(QPalette::Active, QPalette::Base);
  const QColor background = selected ? RoleColor(index, TGridModel::SelectedBackgroundRole, palette.color(QPalette::Active, QPalette::Highlight))
                                     : RoleColor(index, Qt::BackgroundRole, normalBackground);
  // Rows without a colour of their own keep the theme's text colour unless the
  // row colour (a light alternate colour under a dark theme) makes it unreadable.
  const QColor foreground = selected ? RoleColor(index, TGridModel::SelectedForegroundRole, palette.color(QPalette::Active, QPalette::HighlightedText))
                                     : RoleColor(index, Qt::ForegroundRole, ReadableTextColor(background, palette.color(QPalette::Active, QPalette::Text)));
  painter->fillRect(opt.rect, background);

  // A check-mark cell shows nothing else: no text and no swatch.
  if (index.data(TGridModel::CheckMarkRole).toBool()) {
    PaintCheckMark(painter, opt.rect, foreground);
    return;
  }
  const QVariantList swatch = index.data(TGridModel::SwatchRole).toList();
  // A swatch is drawn only when the role's list has exactly two entries; its width is then taken
  // off the right of the text area.
  const int swatchSize = swatch.size() == 2 ? SwatchSize(opt.rect) : 0;
  const QRect textRect = opt.rect.adjusted(kTextMargin, 0, -kTextMargin - swatchSize, 0);
  painter->save();
  painter->setFont(opt.font);
  painter->setPen(foreground);
  // The text is elided against the narrowed rectangle, so it never runs under the swatch.
  const QString text = opt.fontMetrics.elidedText(opt.text, Qt::ElideRight, textRect.width());
  painter->drawText(textRect, int(opt.displayAlignment | Qt::AlignVCenter), text);
  painter->restore();
  if (swatchSize > 0) DrawCategorySwatch(*painter, opt.rect, swatch[0].value<QColor>(), swatch[1].value<QColor>());
}

TGridDelegate::Measure TGridDelegate::MeasureCell(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  Measure measure;
  // This is the width of the whole text, not elided and without kTextMargin.
  measure.text = opt.fontMetrics.horizontalAdvance(opt.text);
  if (index.data(TGridModel::SwatchRole).toList().size() == 2) measure.swatch = SwatchSize(opt.rect);
  return measure;
}

// A tick drawn as two strokes, centred in the cell and as tall as the text.
void TGridDelegate::PaintCheckMark(QPainter* painter, const QRect& cell, const QColor& color) const {
  // The tick is the cell's height less 6, capped at 11. A 20-pixel row gives 11; an 8-pixel row
  // gives 2, and then nothing is drawn.
  const qreal size = std::min<qreal>(cell.height() - 6, 11);
  if (size <= 2) return;
  const QPointF origin(cell.center().x() - size / 2 + 0.5, cell.center().y() - size / 2 + 0.5);
  QPainterPath tick;
  // The points are fractions of the size: a start on the left just below half height, a low point
  // at 38% across, and an end at the top right.
  tick.moveTo(origin + QPointF(0, size * 0.55));
  tick.lineTo(origin + QPointF(size * 0.38, size * 0.92));
  tick.lineTo(origin + QPointF(size, size * 0.08));
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  // The stroke is size/6 but never under 1.5, so it is about 1.8 pixels at the full size of 11.
  painter->setPen(QPen(color, std::max<qreal>(1.5, size / 6), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter->setBrush(Qt::NoBrush);
  painter->drawPath(tick);
  painter->restore();
}
