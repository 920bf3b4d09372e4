/*
 * Decodes statement bytes and gives byte-level helpers for trimming and keyword tests.
 * DecodeStatementText tries the cheapest reading first: pure ASCII goes straight through Latin-1,
 * then comes a strict UTF-8 decode, and only when that fails the table-driven Windows-1252
 * mapping, which accepts every byte.
 */
#include "import/statement_text.h"

#include <QStringDecoder>
#include <cstring>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F. The five bytes the code
// page leaves undefined keep their C1 control code points.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Each byte becomes exactly one UTF-16 unit, so the text has the input's length and is filled in
// place; bytes outside 0x80..0x9F keep their value as code point.
QString DecodeCp1252(QByteArrayView bytes) {
  QString text(bytes.size(), Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(text.data());
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    out[i] = (b >= 0x80 && b < 0xA0) ? kCp1252High[b - 0x80] : char16_t(b);
  }
  return text;
}

}  // namespace

bool IsAsciiText(QByteArrayView bytes) {
  const char* p = bytes.data();
  const char* end = p + bytes.size();
  // Eight bytes at a time: any high bit set means a non-ASCII byte.
  for (; end - p >= 8; p += 8) {
    quint64 word;
    // memcpy reads the eight bytes whatever their alignment; byte order does not matter, since
    // every byte is tested.
    std::memcpy(&word, p, 8);
    if (word & 0x8080808080808080ull) return false;
  }
  for (; p < end; ++p)
    if (static_cast<unsigned char>(*p) >= 0x80) return false;
  return true;
}

QString DecodeStatementText(QByteArrayView bytes) {
  if (bytes.isEmpty()) return QString();
  if (IsAsciiText(bytes)) return QString::fromLatin1(bytes);
  // Stateless, so nothing carries over from an earlier value, and hasError reports on these bytes
  // alone.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (!utf8.hasError()) return text;
  return DecodeCp1252(bytes);
}

QByteArrayView TrimBlanks(QByteArrayView bytes) {
  qsizetype begin = 0;
  qsizetype end = bytes.size();
  while (begin < end && IsBlankByte(bytes[begin])) ++begin;
  while (end > begin && IsBlankByte(bytes[end - 1])) --end;
  return bytes.sliced(begin, end - begin);
}

// Only the text is upper-cased, so the keyword must already be in upper case: "qif_ccard" matches
// "QIF_CCARD", while a lower-case keyword would never match.
bool EqualsIgnoringAsciiCase(QByteArrayView text, QByteArrayView upperCaseKeyword) {
  if (text.size() != upperCaseKeyword.size()) return false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (c != upperCaseKeyword[i]) return false;
  }
  return true;
}
