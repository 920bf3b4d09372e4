/*
 * Builds the main window's side bar from Qt widgets and exposes each piece as a public member
 * pointer. The constructor calls the Build helpers, and each helper stores its widgets into those
 * members and returns its panel frame. The panels are then stacked vertically, with the quick-add
 * pages taking the spare height. TShape is a small painted swatch whose colour is set from outside
 * through SetColor. The order of the calls matters: the add-schedule page is parented to pcAdd,
 * and the totals helpers fill member pointers through their arguments.
 */
#include "ui/side_bar.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/activity_calendar.h"

TShape::TShape(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  // The fixed size matches sizeHint, so layouts never stretch the swatch.
  setFixedSize(14, 14);
}

void TShape::SetColor(const QColor& color) {
  color_ = color;
  // update only schedules a repaint; the new colour shows on the next paint.
  update();
}

void TShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The outline uses the palette's Mid colour, so the default transparent swatch still shows a
  // frame.
  painter.setPen(palette().color(QPalette::Mid));
  painter.setBrush(color_);
  // The half-pixel inset keeps the antialiased one-pixel outline inside the widget so its edge is
  // not clipped.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

namespace {
QLabel* AmountLabel(const QString& name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

QLabel* Heading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

QFrame* Panel(const QString& name, QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(name);
  frame->setFrameShape(QFrame::StyledPanel);
  return frame;
}
}  // namespace

TSideBar::TSideBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("paSideBar"));
  // The fixed width keeps the bar from growing with the window.
  setFixedWidth(236);
  mcActivityCalendar = new TActivityCalendar(this);
  paHelp = BuildHelpPanel();
  // pcAdd must exist before BuildAddSchedulePage runs, because that page is created with pcAdd as
  // its parent.
  pcAdd = new QStackedWidget(this);
  pcAdd->setObjectName(QStringLiteral("pcAdd"));
  tsAddTransaction = new QWidget(pcAdd);
  tsAddTransaction->setObjectName(QStringLiteral("tsAddTransaction"));
  // The layout parents itself to the page; the transaction page gets only this empty layout, with
  // no margins.
  new QVBoxLayout(tsAddTransaction);
  tsAddTransaction->layout()->setContentsMargins(0, 0, 0, 0);
  tsAddSchedule = BuildAddSchedulePage();
  // Page 0 is the transaction page and page 1 the recurring page; the stack shows the first page
  // added.
  pcAdd->addWidget(tsAddTransaction);
  pcAdd->addWidget(tsAddSchedule);
  // The pointer arguments fill the member labels and the shape, which stay unset until this call.
  paActualTotals = BuildTotalsPanel(QStringLiteral("paActualTotals"), QStringLiteral("Actual"), &laIncome, &laExpenses,
                                    &laNetIncome, &ShapeNetIncome, QStringLiteral("ShapeNetIncome"));
  paExpectedTotals = BuildTotalsPanel(QStringLiteral("paExpectedTotals"), QStringLiteral("Expected"), &laExpectedIncome,
                                      &laExpectedExpense, &laExpectedTotal, &ShapeExpectedTotal, QStringLiteral("ShapeExpectedTotal"));
  paRunningTotal = BuildRunningTotal();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(3, 3, 3, 3);
  layout->setSpacing(4);
  layout->addWidget(mcActivityCalendar);
  layout->addWidget(paHelp);
  // Stretch 1 gives the quick-add stack all the spare height, while the other panels keep their
  // natural height.
  layout->addWidget(pcAdd, 1);
  layout->addWidget(paActualTotals);
  layout->addWidget(paExpectedTotals);
  layout->addWidget(paRunningTotal);
}

QWidget* TSideBar::BuildHelpPanel() {
  QFrame* panel = Panel(QStringLiteral("paHelp"), this);
  btOnlineHelp = new QPushButton(QStringLiteral("Open Online Help..."), panel);
  btOnlineHelp->setObjectName(QStringLiteral("btOnlineHelp"));
  sbClose = new QToolButton(panel);
  sbClose->setObjectName(QStringLiteral("sbClose"));
  sbClose->setText(QStringLiteral("x"));
  sbClose->setToolTip(QStringLiteral("Hide help panel"));
  // Auto-raise draws the close button flat until the mouse hovers over it.
  sbClose->setAutoRaise(true);
  auto* layout = new QHBoxLayout(panel);
  layout->setContentsMargins(4, 2, 2, 2);
  layout->addWidget(btOnlineHelp, 1);
  // Stretch 1 lets the help button take the row's width, and the close button stays at the top
  // right.
  layout->addWidget(sbClose, 0, Qt::AlignTop);
  return panel;
}

QWidget* TSideBar::BuildAddSchedulePage() {
  auto* page = new QWidget(pcAdd);
  page->setObjectName(QStringLiteral("tsAddSchedule"));
  auto* note = new QPlainTextEdit(page);
  note->setReadOnly(true);
  note->setFrameShape(QFrame::NoFrame);
  // The button background role, together with a viewport that does not fill itself, makes the
  // read-only note blend into the page instead of looking like an input box.
  note->setBackgroundRole(QPalette::Button);
  note->viewport()->setAutoFillBackground(false);
  note->setPlainText(QStringLiteral(
      "If you have a transaction that occurs on regular basis (i.e. weekly, monthly or even randomly), use recurring "
      "transactions. \n\nRecurring transactions become actual transactions when their scheduled date comes or they are "
      "confirmed. "));
  btAddSchedule = new QPushButton(QStringLiteral("Add Recurring"), page);
  btAddSchedule->setObjectName(QStringLiteral("btAddSchedule"));
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(note, 1);
  layout->addWidget(btAddSchedule);
  return page;
}

QWidget* TSideBar::BuildTotalsPanel(const QString& name, const QString& heading, QLabel** first, QLabel** second,
                                    QLabel** third, TShape** shape, const QString& shapeName) {
  QFrame* panel = Panel(name, this);
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(6, 3, 6, 3);
  grid->setVerticalSpacing(1);
  grid->addWidget(Heading(heading, panel), 0, 0, 1, 3);
  const QStringList captions{QStringLiteral("income:"), QStringLiteral("expenses:"), QStringLiteral("net income:")};
  QLabel** targets[] = {first, second, third};
  // Only the name paActualTotals selects the plain label names; every other panel name gets the
  // Expected names.
  const QString prefix = name == QLatin1String("paActualTotals") ? QString() : QStringLiteral("Expected");
  const QStringList names = prefix.isEmpty()
                                ? QStringList{QStringLiteral("laIncome"), QStringLiteral("laExpenses"), QStringLiteral("laNetIncome")}
                                : QStringList{QStringLiteral("laExpectedIncome"), QStringLiteral("laExpectedExpense"), QStringLiteral("laExpectedTotal")};
  for (int i = 0; i < 3; ++i) {
    grid->addWidget(new QLabel(captions[i], panel), i + 1, 0);
    *targets[i] = AmountLabel(names[i], panel);
    grid->addWidget(*targets[i], i + 1, 1);
  }
  *shape = new TShape(shapeName, panel);
  // The swatch goes in row 3, column 2, beside the third amount, net income.
  grid->addWidget(*shape, 3, 2);
  // Only the amount column stretches, so captions and swatch keep their natural width.
  grid->setColumnStretch(1, 1);
  return panel;
}

QWidget* TSideBar::BuildRunningTotal() {
  QFrame* panel = Panel(QStringLiteral("paRunningTotal"), this);
  auto* layout = new QHBoxLayout(panel);
  layout->setContentsMargins(6, 3, 6, 3);
  layout->addWidget(Heading(QStringLiteral("Running Total:"), panel));
  laRunningTotal = AmountLabel(QStringLiteral("laRunningTotal"), panel);
  layout->addWidget(laRunningTotal, 1);
  ShapeRunningTotal = new TShape(QStringLiteral("ShapeRunningTotal"), panel);
  layout->addWidget(ShapeRunningTotal);
  return panel;
}
