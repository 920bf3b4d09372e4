/*
 * Converts category colours between their stored text and TColor values. Writing looks the value
 * up in the named table and falls back to "$" plus eight upper-case hexadecimal digits. Reading
 * accepts a name in any case, the "$" form or a decimal number, and gives no value for anything
 * else.
 */
#include "store/category_colors.h"

#include <array>
#include <utility>

namespace {
struct NamedColor {
  const char* name;
  quint32 value;
};

// A system colour sets the highest byte to FF and carries its display index in the lowest byte,
// the same layout as MakeSystemColor in the model header.
constexpr quint32 Sys(quint32 index) { return 0xFF000000u | index; }

// Both lookups scan in table order, so the first entry whose value or name matches wins.
constexpr std::array kNamedColors = {
    NamedColor{"clBlack", 0x00000000}, NamedColor{"clMaroon", 0x00000080}, NamedColor{"clGreen", 0x00008000},
    NamedColor{"clOlive", 0x00008080}, NamedColor{"clNavy", 0x00800000}, NamedColor{"clPurple", 0x00800080},
    NamedColor{"clTeal", 0x00808000}, NamedColor{"clGray", 0x00808080}, NamedColor{"clSilver", 0x00C0C0C0},
    NamedColor{"clRed", 0x000000FF}, NamedColor{"clLime", 0x0000FF00}, NamedColor{"clYellow", 0x0000FFFF},
    NamedColor{"clBlue", 0x00FF0000}, NamedColor{"clFuchsia", 0x00FF00FF}, NamedColor{"clAqua", 0x00FFFF00},
    NamedColor{"clWhite", 0x00FFFFFF}, NamedColor{"clMoneyGreen", 0x00C0DCC0}, NamedColor{"clSkyBlue", 0x00F0CAA6},
    NamedColor{"clCream", 0x00F0FBFF}, NamedColor{"clMedGray", 0x00A4A0A0},
    NamedColor{"clScrollBar", Sys(0)}, NamedColor{"clBackground", Sys(1)}, NamedColor{"clActiveCaption", Sys(2)},
    NamedColor{"clInactiveCaption", Sys(3)}, NamedColor{"clMenu", Sys(4)}, NamedColor{"clWindow", Sys(5)},
    NamedColor{"clWindowFrame", Sys(6)}, NamedColor{"clMenuText", Sys(7)}, NamedColor{"clWindowText", Sys(8)},
    NamedColor{"clCaptionText", Sys(9)}, NamedColor{"clActiveBorder", Sys(10)}, NamedColor{"clInactiveBorder", Sys(11)},
    NamedColor{"clAppWorkSpace", Sys(12)}, NamedColor{"clHighlight", Sys(13)}, NamedColor{"clHighlightText", Sys(14)},
    NamedColor{"clBtnFace", Sys(15)}, NamedColor{"clBtnShadow", Sys(16)}, NamedColor{"clGrayText", Sys(17)},
    NamedColor{"clBtnText", Sys(18)}, NamedColor{"clInactiveCaptionText", Sys(19)}, NamedColor{"clBtnHighlight", Sys(20)},
    NamedColor{"cl3DDkShadow", Sys(21)}, NamedColor{"cl3DLight", Sys(22)}, NamedColor{"clInfoText", Sys(23)},
    NamedColor{"clInfoBk", Sys(24)}, NamedColor{"clHotLight", Sys(26)}, NamedColor{"clGradientActiveCaption", Sys(27)},
    NamedColor{"clGradientInactiveCaption", Sys(28)}, NamedColor{"clMenuHighlight", Sys(29)},
    NamedColor{"clMenuBar", Sys(30)}, NamedColor{"clNone", 0x1FFFFFFF}, NamedColor{"clDefault", 0x20000000},
};
}  // namespace

QString ColorToText(TColor color) {
  for (const NamedColor& named : kNamedColors)
    if (named.value == quint32(color)) return QLatin1String(named.name);
  // A value with no name, such as 0x00123456, becomes "$00123456"; toUpper affects only the
  // hexadecimal letters.
  return QStringLiteral("$%1").arg(quint32(color), 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<TColor> TextToColor(const QString& text) {
  const QString t = text.trimmed();
  // Blank or whitespace-only text gives no colour, and the caller supplies a default (the category
  // cache uses clWindowText and clWindow).
  if (t.isEmpty()) return std::nullopt;
  for (const NamedColor& named : kNamedColors)
    if (t.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0) return TColor(named.value);
  bool ok = false;
  if (t.startsWith(QLatin1Char('$'))) {
    const quint32 value = t.mid(1).toUInt(&ok, 16);
    // "$" alone fails the size check. toUInt fails on digits that overflow 32 bits, so
    // "$1FFFFFFFF" also gives no value.
    if (ok && t.size() > 1) return TColor(value);
    return std::nullopt;
  }
  const qint64 value = t.toLongLong(&ok);
  // The accepted range covers both the signed and unsigned 32-bit readings: -1 and 4294967295 both
  // give a colour with every bit set.
  if (ok && value >= INT32_MIN && value <= qint64(UINT32_MAX)) return TColor(quint32(value));
  return std::nullopt;
}
