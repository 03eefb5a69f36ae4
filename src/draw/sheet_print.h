// Printed practice sheets: the questions of a sheet laid out as on the screen, each answer field
// an empty box wide enough for its answer, pictures drawn at the printer's resolution, the pages
// headed with the book, the level, the sheet's name and a line for the pupil's name and the date,
// and numbered. A question never runs over two pages. The answer key is the same pages with the
// expected answers written into the boxes in red. Works on any paged device: Qt's printer and
// print preview, or a PDF file. A QGuiApplication must exist.
#pragma once

#include <QPageSize>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "practice/printable_sheet.h"

class QPagedPaintDevice;

namespace quillo {
struct Context;
}

namespace quillo::draw {

enum class AnswerKey : uint8_t {
  None,      // the worksheet for the pupils
  Appended,  // the worksheet, then the answer key on pages of its own
  Only,      // the answer key alone
};

struct PrintOptions {
  AnswerKey key = AnswerKey::None;
  std::string pupil;  // Windows-1252; empty: a line to write the name on
  PrintTexts texts;
};

// The page margins used when no printer gives its own.
inline constexpr double kPageMarginMillimetres = 15.0;

// Paints the sheet on the device, page after page, and returns the number of pages. Pictures come
// from the context's data folders (the symbol file, the media libraries; a sound entry prints
// nothing); a picture that cannot be made is left out, as on the screen.
int PrintSheet(Context& ctx, const PrintableSheet& sheet, QPagedPaintDevice& device,
               const PrintOptions& options);

// Writes the sheet as a PDF file of that page size with kPageMarginMillimetres margins; the file
// is replaced only once the whole document is written. Throws Error "Cannot write " + path.
int PrintSheetToPdf(Context& ctx, const PrintableSheet& sheet, const QString& pdfPath,
                    const QPageSize& pageSize, const PrintOptions& options);

// "A4" or "Letter" (letter case ignored); nothing for any other name.
std::optional<QPageSize> PaperSize(std::string_view name);

}  // namespace quillo::draw
