// The left side bar of the main window: calendar, help panel, the quick-add
// pages and the three totals panels.
#pragma once

#include <QColor>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class TActivityCalendar;

// A small filled rounded rectangle that shows a total's colour.
class TShape : public QWidget {
  Q_OBJECT
 public:
  explicit TShape(const QString& name, QWidget* parent = nullptr);
  void SetColor(const QColor& color);
  // The colour last set, or transparent if SetColor was never called.
  QColor Color() const { return color_; }
  QSize sizeHint() const override { return {14, 14}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Transparent until SetColor, so only the outline is painted.
  QColor color_ = Qt::transparent;
};

class TSideBar : public QWidget {
  Q_OBJECT
 public:
  explicit TSideBar(QWidget* parent = nullptr);

  // Each pointer is set in the constructor, and its widget is owned through Qt parenting within
  // the side bar.
  TActivityCalendar* mcActivityCalendar;
  QWidget* paHelp;
  QPushButton* btOnlineHelp;
  QToolButton* sbClose;
  // Page 0 is tsAddTransaction and page 1 is tsAddSchedule, in the order they are added.
  QStackedWidget* pcAdd;
  QWidget* tsAddTransaction;
  QWidget* tsAddSchedule;
  QPushButton* btAddSchedule;
  QWidget* paActualTotals;
  QWidget* paExpectedTotals;
  QWidget* paRunningTotal;
  // These three and ShapeNetIncome are set by BuildTotalsPanel for the actual totals panel.
  QLabel* laIncome;
  QLabel* laExpenses;
  QLabel* laNetIncome;
  TShape* ShapeNetIncome;
  // These three and ShapeExpectedTotal are set by the second BuildTotalsPanel call.
  QLabel* laExpectedIncome;
  QLabel* laExpectedExpense;
  QLabel* laExpectedTotal;
  TShape* ShapeExpectedTotal;
  QLabel* laRunningTotal;
  TShape* ShapeRunningTotal;

 private:
  QWidget* BuildHelpPanel();
  QWidget* BuildAddSchedulePage();
  // Writes the three amount labels and the swatch through the pointer arguments and returns the
  // panel frame.
  QWidget* BuildTotalsPanel(const QString& name, const QString& heading, QLabel** first, QLabel** second, QLabel** third,
                            TShape** shape, const QString& shapeName);
  QWidget* BuildRunningTotal();
};
