/*
 * Converts between the model's single-byte Windows-1252 characters and the view's UTF-16
 * characters, and builds the Qt fonts and character formats of model formats. A 256-entry byte
 * table is built once and shared by both directions: ViewChar reads it for plain characters, and
 * ModelByte searches it backwards.
 */
#include "draw/sheet_chars.h"

#include <QColor>
#include <QString>
#include <array>

#include "draw/raster.h"

namespace quillo {

namespace {

// Windows-1252 bytes as UTF-16 characters (every byte is one character).
const std::array<char16_t, 256>& Cp1252Chars() {
  // The function-local static is built on first use, and C++ guarantees that this initialisation
  // runs only once, even across threads.
  static const std::array<char16_t, 256> table = [] {
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b) {
      const QString s = draw::ToQString(std::string(1, static_cast<char>(b)));
      // A byte that does not convert to exactly one UTF-16 unit is shown as '?'.
      t[static_cast<std::size_t>(b)] = s.size() == 1 ? s[0].unicode() : u'?';
    }
    return t;
  }();
  return table;
}

}  // namespace

QFont SheetFont(const CharFormat& format) {
  QFont font;
  if (format.font == FontKind::Symbol)
    font.setFamilies({QStringLiteral("DejaVu Sans")});
  else
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
  font.setPointSize(format.pointSize);
  font.setBold(format.bold);
  return font;
}

QChar ViewChar(ElementKind kind, char byte) {
  switch (kind) {
    case ElementKind::Glyph: return QChar(byte == kGlyphOpen ? kOpenGlyphChar : kCloseGlyphChar);
    case ElementKind::Delimiter:
      // The cast through unsigned char keeps bytes above 0x7F from sign-extending into large
      // negative values.
      return QChar(static_cast<char16_t>(static_cast<unsigned char>(byte)));
    case ElementKind::LineBreak: return QChar(QChar::ParagraphSeparator);
    case ElementKind::Picture: return QChar(QChar::ObjectReplacementCharacter);
    case ElementKind::Char: break;
  }
  return QChar(Cp1252Chars()[static_cast<unsigned char>(byte)]);
}

char ModelByte(char16_t ch) {
  switch (ch) {
    case kOpenGlyphChar: return kGlyphOpen;
    case kCloseGlyphChar: return kGlyphClose;
    case QChar::ParagraphSeparator: return kLineBreakByte;
    case QChar::ObjectReplacementCharacter: return kPictureByte;
    default: break;
  }
  // Below 0x80 and from 0xA0 to 0xFF, Windows-1252 bytes equal their code points, so only
  // 0x80–0x9F needs the table search.
  if (ch < 0x80 || (ch >= 0xA0 && ch < 0x100)) return static_cast<char>(ch);
  const auto& table = Cp1252Chars();
  for (int b = 0x80; b < 0xA0; ++b)
    if (table[static_cast<std::size_t>(b)] == ch) return static_cast<char>(b);
  return '?';
}

QTextCharFormat BaseCharFormat(const CharFormat& format) {
  QTextCharFormat qt;
  qt.setFont(SheetFont(format));
  qt.setForeground(QColor(format.colour.r, format.colour.g, format.colour.b));
  // Without a field background no background is set, so the document's own background shows
  // through.
  if (format.fieldBackground)
    qt.setBackground(QColor(kFieldBackground.r, kFieldBackground.g, kFieldBackground.b));
  return qt;
}

}  // namespace quillo
