/*
 * Turns stored colour integers into QColors and picks text and signal colours that read well on a
 * background. A value whose high byte is 0xFF names a palette role through SystemColorOf and is
 * read from the application palette on each call; any other value is plain red-green-blue with red
 * lowest. IsLightBackground, ReadableTextColor and the shade choices all build on the luminance
 * and contrast helpers.
 */
#include "ui/colors.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>


namespace {
struct SystemColor {
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

// The palette colour that plays the part of each system colour index.
SystemColor SystemColorOf(int index) {
  using P = QPalette;
  switch (index) {
    case 1: case 4: case 10: case 11: case 30: return {P::Active, P::Window};
    case 2: case 13: case 27: case 29: return {P::Active, P::Highlight};
    case 3: case 12: case 28: return {P::Active, P::Mid};
    case 5: return {P::Active, P::Base};
    case 6: case 21: return {P::Active, P::Shadow};
    case 7: return {P::Active, P::WindowText};
    case 9: case 14: return {P::Active, P::HighlightedText};
    case 0: case 15: return {P::Active, P::Button};
    case 16: return {P::Active, P::Dark};
    case 17: return {P::Disabled, P::Text};
    case 18: return {P::Active, P::ButtonText};
    case 19: return {P::Disabled, P::WindowText};
    case 20: return {P::Active, P::Light};
    case 22: return {P::Active, P::Midlight};
    case 23: return {P::Active, P::ToolTipText};
    case 24: return {P::Active, P::ToolTipBase};
    case 26: return {P::Active, P::Link};
    // Any index not listed maps to the active Text colour.
    default: return {P::Active, P::Text};
  }
}
}  // namespace

QColor DisplayColor(TColor color) {
  // This is checked before the high-byte test, so clNone always gives transparent.
  if (color == clNone) return Qt::transparent;
  if (quint32(color) >> 24 == 0xFF) {
    const SystemColor system = SystemColorOf(int(quint32(color) & 0xFF));
    return QGuiApplication::palette().color(system.group, system.role);
  }
  return ColorFromValue(color);
}

QColor ColorFromValue(int value) {
  const auto v = static_cast<quint32>(value);
  // The high byte is dropped: 0x0080FF00 gives red 0, green 255, blue 128.
  return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// Alpha is dropped and no mark is set, so the result goes back through ColorFromValue unchanged.
int ValueFromColor(const QColor& color) { return color.red() | (color.green() << 8) | (color.blue() << 16); }

namespace {
// Relative luminance as the web's contrast rules define it.
double Luminance(const QColor& color) {
  auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  const QColor rgb = color.toRgb();
  return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  // The ratio runs from 1 for equal colours to 21 for white against black: (1 + 0.05) / (0 +
  // 0.05).
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
}  // namespace

bool IsLightBackground(const QColor& background) {
  // Mid grey 128,128,128 has luminance about 0.22, giving contrast 5.3 against black and 4.0
  // against white, so it counts as light.
  return Contrast(background, QColor(Qt::black)) >= Contrast(background, QColor(Qt::white));
}

QColor ReadableTextColor(const QColor& background, const QColor& preferred) {
  constexpr double kReadableContrast = 3.0;
  // Below 3.0, the preferred colour is replaced outright by black or white, not adjusted.
  if (Contrast(background, preferred) >= kReadableContrast) return preferred;
  return IsLightBackground(background) ? QColor(Qt::black) : QColor(Qt::white);
}

QColor ShadeForBackground(const QColor& background, const QColor& onLight, const QColor& onDark) {
  return IsLightBackground(background) ? onLight : onDark;
}

QColor WarningRed(const QColor& background) { return ShadeForBackground(background, Qt::red, QColor(0xFF, 0x7A, 0x7A)); }
