// The practice editor's characters and formats in Qt, shared by the sheet views and the printed
// sheet: the fonts of the model's formats, the view character of each model position, the two
// field glyphs, and the Qt character format of a model format.
#pragma once

#include <QChar>
#include <QFont>
#include <QTextCharFormat>

#include "practice/sheet_document.h"

namespace quillo {

// The glyphs that stand for the symbol font's field marks: an arrow pointing into the field
// before it and one pointing back into it after it.
inline constexpr char16_t kOpenGlyphChar = u'\u27A1';
inline constexpr char16_t kCloseGlyphChar = u'\u2B05';

// The font of a format: "Tahoma" (with its DejaVu fallback) for text, the family that holds
// the arrow glyphs for the symbol marks.
QFont SheetFont(const CharFormat& format);

// The view's character of one position of a model document.
QChar ViewChar(ElementKind kind, char byte);

// The Windows-1252 byte of a view character ("?" when Windows-1252 has none); the glyphs, the
// paragraph break and the picture character give the model's bytes.
char ModelByte(char16_t ch);

// The Qt format of a model format: its font, its colour and the field background.
QTextCharFormat BaseCharFormat(const CharFormat& format);

}  // namespace quillo
