/*
 * Draws and drives the category drop-down. A delegate paints each list entry, and the same
 * DrawEntry paints the selected entry on the closed control, so both look alike. Fill loads the
 * names with their id and colour roles, and an entry with a negative id counts as the add-new
 * entry. Key and wheel steps on the closed control run through StepClosed, which records the
 * position and raises stepping_, so ReportActivated can undo a step onto the add-new entry instead
 * of emitting Chosen.
 */
#include "ui/category_combo.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include "ui/category_glyph.h"
#include "ui/category_swatch.h"
#include "ui/colors.h"

namespace {
// Draws one entry: the background, the name 2 pixels from the left edge, and
// the swatch of a category with its own colours (never on the first entry,
// "Unknown", nor the last, "Add new...").
void DrawEntry(QPainter* painter, const QRect& rect, const QModelIndex& index, const QColor& ground, const QColor& ink,
               const QFont& font) {
  painter->fillRect(rect, ground);
  painter->setPen(ink);
  painter->setFont(font);
  painter->drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
  const int last = index.model()->rowCount() - 1;
  if (index.row() <= 0 || index.row() >= last) return;
  const TColor color = index.data(TCategoryCombo::ColorRole).toInt();
  const TColor backcolor = index.data(TCategoryCombo::BackColorRole).toInt();
  if (HasOwnColors(color, backcolor)) DrawCategorySwatch(*painter, rect, DisplayColor(color), DisplayColor(backcolor));
}

class TEntryDelegate : public QStyledItemDelegate {
 public:
  // Every entry has this fixed height, whatever its text.
  TEntryDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The 24 extra pixels leave room for the swatch that DrawEntry puts at the right end.
    return {QStyledItemDelegate::sizeHint(option, index).width() + 24, height_};
  }
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& p = option.palette;
    DrawEntry(painter, option.rect, index, p.color(selected ? QPalette::Highlight : QPalette::Base),
              p.color(selected ? QPalette::HighlightedText : QPalette::Text), option.font);
  }

 private:
  int height_;
};
}  // namespace

TCategoryCombo::TCategoryCombo(const QString& name, int visibleRows, int itemHeight, QWidget* parent)
    : QComboBox(parent), itemHeight_(itemHeight) {
  setObjectName(name);
  setEditable(false);
  setMaxVisibleItems(visibleRows);
  setItemDelegate(new TEntryDelegate(itemHeight, this));
  // The width follows the 8-character minimum set below, not the longest name, so a long category
  // list does not widen the form.
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(8);
  // The activated signal fires only on user interaction, so Fill's own index changes never reach
  // ReportActivated.
  connect(this, &QComboBox::activated, this, &TCategoryCombo::ReportActivated);
}

void TCategoryCombo::ReportActivated(int position) {
  // stepping_ is true only while StepClosed runs the base key or wheel handler, so this catches a
  // closed-control step onto the add-new entry; the old position comes back with signals blocked,
  // and Chosen is not emitted.
  if (stepping_ && IsAddNewEntry(position)) {
    const QSignalBlocker blocker(this);
    setCurrentIndex(positionBeforeStep_);
    return;
  }
  Q_EMIT Chosen(position);
}

void TCategoryCombo::Fill(const TUniStringList<TCategory>* list) {
  // Blocking signals keeps clear, addItem and the final deselection from reporting index changes.
  const QSignalBlocker blocker(this);
  clear();
  // A null list leaves the control empty.
  if (list) {
    for (int i = 0; i < list->Count(); ++i) {
      const TCategory* category = list->Objects(i);
      addItem(list->Strings(i));
      // Entries are added in list order, so position i in the control is index i of the list.
      setItemData(i, category->catid, CatIdRole);
      setItemData(i, int(category->color), ColorRole);
      setItemData(i, int(category->backcolor), BackColorRole);
    }
  }
  setCurrentIndex(-1);
}

int TCategoryCombo::CategoryIdAt(int position) const {
  // Any position outside 0 to count()-1, including -1, gives 0, so IsAddNewEntry is false there.
  if (position < 0 || position >= count()) return 0;
  return itemData(position, CatIdRole).toInt();
}

bool TCategoryCombo::IsAddNewEntry(int position) const { return position >= 0 && CategoryIdAt(position) < 0; }

void TCategoryCombo::showPopup() {
  // This is emitted before the list opens, so listeners record the position while it is still the
  // old one.
  Q_EMIT DroppedDown();
  // This uses integer arithmetic: with the default 15 tenths, a 130-pixel control gets a list at
  // least 195 pixels wide.
  view()->setMinimumWidth(width() * DropDownWidthTenths / 10);
  QComboBox::showPopup();
}

void TCategoryCombo::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  // Shift still counts as typing, so capitals search too; Ctrl and Alt combinations do not.
  const bool typed = !text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  if (OpenOnTyping && typed && count() > 0) {
    showPopup();
    view()->keyboardSearch(QString());  // each opening starts a new search
    view()->keyboardSearch(text);
    return;
  }
  // Moving through the closed list with the keys remembers the position left,
  // as dropping it down does, so that a cancelled "Add new..." comes back to it.
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      // Alt-modified keys are left out because Alt with Down opens the list, and showPopup emits
      // DroppedDown itself.
      if (!(event->modifiers() & Qt::AltModifier)) Q_EMIT DroppedDown();
      break;
    default: break;
  }
  // All other keys, and the navigation keys after the signal, pass through StepClosed.
  StepClosed([&] { QComboBox::keyPressEvent(event); });
}

void TCategoryCombo::wheelEvent(QWheelEvent* event) {
  StepClosed([&] { QComboBox::wheelEvent(event); });
}

void TCategoryCombo::StepClosed(const std::function<void()>& step) {
  stepping_ = true;
  // The position is recorded before the step, so ReportActivated knows where to return.
  positionBeforeStep_ = currentIndex();
  step();
  stepping_ = false;
}

// The closed control shows the selected entry drawn as in the list.
void TCategoryCombo::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  // With the text cleared, the style draws only the frame and arrow, and DrawEntry supplies the
  // text.
  option.currentText.clear();
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  // Nothing is selected after Fill, so the control stays blank until a selection is made.
  if (currentIndex() < 0) return;
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  // The entry is centred on the edit field: a field from y 3 to 22 (centre 12) with itemHeight_ 18
  // gives y 3 to 20.
  const QRect entry(field.left(), field.center().y() - itemHeight_ / 2, field.width(), itemHeight_);
  const bool focused = hasFocus();
  DrawEntry(&painter, entry, model()->index(currentIndex(), 0),
            palette().color(focused ? QPalette::Highlight : QPalette::Base),
            palette().color(focused ? QPalette::HighlightedText : QPalette::Text), font());
}
