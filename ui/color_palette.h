// The category editor's colour pieces: the palette of 27 light colours and
// the colour sample that opens the colour dialog.
#pragma once

#include <QWidget>
#include <array>

#include "store/business_model.h"

// The palette's mark on a red-green-blue colour value.
constexpr TColor kPaletteColorFlag = 0x04000000;

// Every combination of 153, 204 and 255 for blue, green and red, blue the
// slowest: grey first, white last; each value carries the palette's mark.
const std::array<TColor, 27>& PaletteColors();

class TColorPalette : public QWidget {
  Q_OBJECT
 public:
  explicit TColorPalette(QWidget* parent = nullptr);
  static constexpr int kColumns = 9;
  static constexpr int kSquare = 10;
  static constexpr int kPitch = 17;  // from one square to the next

  int SelectedIndex() const { return selected_; }
  TColor SelectedColor() const { return PaletteColors().at(size_t(selected_)); }
  // Selects a square (−1 none) and reports the change.
  void Select(int index);
  int IndexOf(TColor color) const;
  QSize sizeHint() const override;

 Q_SIGNALS:
  void Changed(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QRect SquareRect(int index) const;
  int selected_ = -1;
};

// A rounded sample of a colour: filled with the background, outlined in the
// text colour, the outline 2 pixels wide while the mouse is over it.
class TColorSample : public QWidget {
  Q_OBJECT
 public:
  explicit TColorSample(QWidget* parent = nullptr);
  TColor Fill = clWindow;
  TColor Outline = clWindowText;
  void SetFill(TColor color);

 Q_SIGNALS:
  void Clicked();  // the mouse button was released over the sample

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool hovered_ = false;
};
