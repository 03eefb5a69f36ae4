// The practice sheet as plain text, for the terminal practice and for screen readers: pictures
// become their text form ("2/9" for a drawn fraction, "5/8 - 2/8 =" for a drawn expression,
// "[picture: cat]" for a media picture) and answer fields show their number and what they hold.
#pragma once

#include <string>
#include <string_view>

#include "practice/sheet_document.h"

namespace quillo {

// A "#DrawF_" description written on one line: a fraction as numerator "/" denominator (a part
// that is more than one number or word in brackets, "1/(2/3)"), a mixed number as "2 1/3",
// operators between spaces, fractions beside "x", ":", "*" or "^" in brackets ("(3/4) x (2/5)"),
// roots and powers as written ("sqrt(1/2)", "2^3").
std::string LinearExpression(std::string_view description);

// The text form of a picture tag: a "#DwF_" fraction as "2/9", a "#DrawF_" expression linearised,
// a media entry as "[picture: NAME]" (NAME: the entry's file name without folder and extension).
std::string PictureText(const PictureRequest& request);

// The lines from..to (0-based, inclusive; to -1 for the end) of a sheet or log document as text:
// pictures in their text form, field marks left out, and each answer field as "[N]" when empty or
// "[N: CONTENT]", N counted from 1, followed in the sheet (not in the log) by " (right)" or
// " (wrong)" when its check colour says so. Trailing line breaks are dropped.
std::string SheetReadingText(const SheetDocument& doc, bool log, int fromLine = 0, int toLine = -1);

}  // namespace quillo
