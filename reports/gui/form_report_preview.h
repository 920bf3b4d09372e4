// The preview window of a printed report: one page at a time, zoom, page
// navigation, printing and saving as PDF.
#pragma once

#include <QDialog>
#include <memory>

#include "reports/report_document.h"

class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QToolButton;
class TReportPainter;
class TReportPageView;

class TfmReportPreview : public QDialog {
  Q_OBJECT
 public:
  explicit TfmReportPreview(TReportDocument document, QWidget* parent = nullptr);
  ~TfmReportPreview() override;

  int PageCount() const;
  int CurrentPage() const { return page_; }  // 0-based
  void ShowPage(int page);
  // Zoom entries: "Page width", "Whole page", then percentages.
  void SetZoomEntry(int index);
  double Zoom() const { return zoom_; }

  // Prints the pages the printer's range asks for (all when none).
  bool PrintTo(QPrinter& printer) const;
  void sbPrintClick();  // the print dialog, then the printer
  void sbSavePdfClick();  // asks for a file name, then writes every page

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildToolbar();
  void ApplyZoom();
  void UpdateControls();

  TReportDocument document_;
  std::unique_ptr<TReportPainter> painter_;
  int page_ = 0;
  double zoom_ = 1;
  QScrollArea* scroller_;
  TReportPageView* view_;
  QToolButton* sbFirstPage_ = nullptr;
  QToolButton* sbPriorPage_ = nullptr;
  QSpinBox* edPage_ = nullptr;
  QLabel* laPageCount_ = nullptr;
  QToolButton* sbNextPage_ = nullptr;
  QToolButton* sbLastPage_ = nullptr;
  QComboBox* cbZoom_ = nullptr;
};

// Shows the report in its preview window until the user closes it.
void ShowReportPreview(TReportDocument document, QWidget* parent);
