/*
 * Writes a sheet model into a QTextDocument and keeps the two in step. Load clears and formats the
 * document, then inserts every run; Apply replays insert, remove and restyle edits in order with
 * one cursor. Both insert through InsertRuns, which maps characters with ViewChar, shares
 * character formats through a cache and embeds pictures by their SheetPictures handle. ModelText
 * reads the document back into model bytes.
 */
#include "gui/practice/sheet_text.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QUrl>

#include "gui/practice/sheet_pictures.h"

namespace quillo {

namespace {

// Without a primary screen 96 dpi is assumed; points become pixels as points × dpi / 72.
double ScreenDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->logicalDotsPerInchY() : 96.0;
}

// Every picture without an image shares the "none" address.
QUrl PictureUrl(int handle) {
  return QUrl(handle < 0 ? QStringLiteral("quillo-picture:none")
                         : QStringLiteral("quillo-picture:%1").arg(handle));
}

}  // namespace

// Undo is off, the root frame gets the sheet margins, and every block gets extra line distance
// equal to the raise; a 3-point raise at 96 dpi adds 4 pixels.
void SheetTextWriter::Prepare(QTextDocument& doc) {
  doc.setUndoRedoEnabled(false);
  doc.setDefaultFont(SheetFont(kDefaultText));
  QTextFrameFormat frame = doc.rootFrame()->frameFormat();
  frame.setTopMargin(kTopTextMargin);
  frame.setLeftMargin(kLeftTextMargin);
  frame.setRightMargin(kRightTextMargin);
  doc.rootFrame()->setFrameFormat(frame);
  // The raised text keeps its distance from the line above: every line grows by the raise.
  QTextBlockFormat block;
  block.setLineHeight(kTextRaisePoints * ScreenDpi() / 72.0, QTextBlockFormat::LineDistanceHeight);
  QTextCursor cursor(&doc);
  cursor.select(QTextCursor::Document);
  cursor.setBlockFormat(block);
}

const QTextCharFormat& SheetTextWriter::Format(const CharFormat& format) {
  // Formats are cached per model format and found by a linear search, so each distinct format is
  // built once per writer.
  for (const auto& [model, qt] : formats_)
    if (model == format) return qt;
  QTextCharFormat qt = BaseCharFormat(format);
  const QFont font = qt.font();
  // The raise is given in percent of the font's height.
  const double raisePixels = kTextRaisePoints * ScreenDpi() / 72.0;
  const double height = QFontMetricsF(font).height();
  // The baseline offset is a percentage of the font's height, so a 4-pixel raise on a 20-pixel
  // font gives 20; a zero height leaves the text unraised.
  if (height > 0) qt.setBaselineOffset(100.0 * raisePixels / height);
  formats_.emplace_back(format, qt);
  return formats_.back().second;
}

void SheetTextWriter::Load(QTextDocument& doc, const SheetDocument& model) {
  // clear also drops the old margins and resources, so Prepare runs again before any text goes in.
  doc.clear();
  Prepare(doc);
  QTextCursor cursor(&doc);
  cursor.beginEditBlock();
  InsertRuns(doc, cursor, model, model.Runs());
  cursor.endEditBlock();
}

void SheetTextWriter::Apply(QTextDocument& doc, const SheetDocument& model,
                            const std::vector<DocEdit>& edits) {
  if (edits.empty()) return;
  QTextCursor cursor(&doc);
  cursor.beginEditBlock();
  // Edits run in order, and each position is taken in the document as the earlier edits left it;
  // an empty or negative removal is skipped.
  for (const DocEdit& edit : edits) {
    switch (edit.kind) {
      case DocEdit::Kind::Insert:
        cursor.setPosition(edit.pos);
        InsertRuns(doc, cursor, model, edit.runs);
        break;
      case DocEdit::Kind::Remove:
        if (edit.count <= 0) break;
        cursor.setPosition(edit.pos);
        cursor.setPosition(edit.pos + edit.count, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        break;
      case DocEdit::Kind::Restyle: RestyleRuns(cursor, edit.pos, edit.runs); break;
    }
  }
  cursor.endEditBlock();
}

void SheetTextWriter::InsertRuns(QTextDocument& doc, QTextCursor& cursor,
                                 const SheetDocument& model, const std::vector<StyledRun>& runs) {
  QString text;
  for (const StyledRun& run : runs) {
    switch (run.kind) {
      case ElementKind::LineBreak:
        // A line-break run of length n becomes n newlines in the default format.
        cursor.insertText(QString(run.Length(), QLatin1Char('\n')), Format(kDefaultText));
        break;
      case ElementKind::Picture: InsertPicture(doc, cursor, model, run); break;
      default:
        // The buffer is reused and resized for each run, and every character goes through
        // ViewChar.
        text.resize(run.Length());
        for (int i = 0; i < run.Length(); ++i)
          text[i] = ViewChar(run.kind, run.text[static_cast<std::size_t>(i)]);
        cursor.insertText(text, Format(run.format));
        break;
    }
  }
}

void SheetTextWriter::InsertPicture(QTextDocument& doc, QTextCursor& cursor,
                                    const SheetDocument& model, const StyledRun& run) {
  int handle = -1;
  bool drawn = false;
  // An index outside the model's pictures, or a handle without an image, gives a transparent 1 × 1
  // placeholder.
  if (run.picture >= 0 && run.picture < static_cast<int>(model.Pictures().size())) {
    const PictureRequest& request = model.Pictures()[static_cast<std::size_t>(run.picture)];
    handle = request.handle;
    drawn = request.kind != PictureKind::Media;
  }
  const QImage* image = pictures_ ? pictures_->Image(handle) : nullptr;
  if (!image) handle = -1;
  const QUrl url = PictureUrl(handle);
  QImage picture = image ? *image : QImage(1, 1, QImage::Format_ARGB32);
  if (!image) picture.fill(Qt::transparent);
  if (drawn && image) {
    // Centred on the line, a fraction's bar would stand below the raised text beside it: a band
    // of the ground twice the raise under the picture lifts it level with the text.
    const double ratio = image->devicePixelRatio();
    // The band is measured in device pixels: a 4-pixel raise at ratio 2 adds 16 rows, which are 8
    // view pixels.
    const int band = qRound(2 * kTextRaisePoints * ScreenDpi() / 72.0 * ratio);
    QImage lifted(image->width(), image->height() + band, QImage::Format_RGB32);
    lifted.fill(kViewBackground);
    QImage pixels = *image;  // copied pixel for pixel
    // With ratio 1 the copy paints pixel for pixel at the top of the taller image, instead of
    // being scaled by its ratio.
    pixels.setDevicePixelRatio(1);
    QPainter painter(&lifted);
    painter.drawImage(QPoint(0, 0), pixels);
    painter.end();
    lifted.setDevicePixelRatio(ratio);
    picture = lifted;
  }
  // The image is registered under its address before the image format names it.
  doc.addResource(QTextDocument::ImageResource, url, picture);
  QTextImageFormat format;
  format.setName(url.toString());
  // A picture drawn with the screen's own pixels takes its size in the view's pixels.
  const QSizeF size = picture.deviceIndependentSize();
  format.setWidth(size.width());
  format.setHeight(size.height());
  // A fraction's bar stands on the middle of the line, level with the signs beside it.
  if (drawn) format.setVerticalAlignment(QTextCharFormat::AlignMiddle);
  cursor.insertImage(format);
}

void SheetTextWriter::RestyleRuns(QTextCursor& cursor, int pos,
                                  const std::vector<StyledRun>& runs) {
  for (const StyledRun& run : runs) {
    // A picture keeps its image; a line break has no visible format.
    if (run.kind != ElementKind::Picture && run.kind != ElementKind::LineBreak) {
      // pos moves past every run, pictures and line breaks included, so later runs stay on their
      // own characters.
      cursor.setPosition(pos);
      cursor.setPosition(pos + run.Length(), QTextCursor::KeepAnchor);
      cursor.setCharFormat(Format(run.format));
    }
    pos += run.Length();
  }
}

std::string ModelText(const QTextDocument& doc) {
  // An empty document holds only the separator, giving an empty string; std::max keeps the reserve
  // from going negative.
  const int size = doc.characterCount() - 1;  // without the document's closing separator
  std::string text;
  text.reserve(static_cast<std::size_t>(std::max(size, 0)));
  for (int i = 0; i < size; ++i) text.push_back(ModelByte(doc.characterAt(i).unicode()));
  return text;
}

}  // namespace quillo
