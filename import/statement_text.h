// Text of statement files: bytes as read from the file, decoded only where a
// value is kept. Statement files come from banks in UTF-8 or in the Windows
// code page, so every piece of text is decoded as UTF-8 when it is valid UTF-8
// and as Windows-1252 otherwise.
#pragma once

#include <QByteArrayView>
#include <QString>

// Decodes one piece of statement text (see above).
QString DecodeStatementText(QByteArrayView bytes);

// True when every byte is below 0x80, so bytes and characters coincide.
bool IsAsciiText(QByteArrayView bytes);

// Blanks and control characters, the ones cut off the ends of lines and values.
inline bool IsBlankByte(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// The bytes without leading and trailing blanks and control characters.
QByteArrayView TrimBlanks(QByteArrayView bytes);

// ASCII-only case-insensitive comparison, for tags and keywords.
bool EqualsIgnoringAsciiCase(QByteArrayView text, QByteArrayView upperCaseKeyword);
