#include "draw/sheet_print.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextObjectInterface>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "draw/expression_picture.h"
#include "draw/raster.h"
#include "draw/sheet_chars.h"
#include "engine/line_symbols.h"
#include "engine/text_toolkit.h"
#include "practice/media_library.h"
#include "practice/sheet_render.h"
#include "shell/codec.h"
#include "shell/context.h"
#include "shell/error.h"

namespace quillo::draw {

namespace {

// The object types and properties of the printed document's inline objects.
constexpr int kAnswerBoxObject = QTextFormat::UserObject + 1;
constexpr int kPictureObject = QTextFormat::UserObject + 2;
constexpr int kAnswerProperty = QTextFormat::UserProperty + 1;
constexpr int kPictureProperty = QTextFormat::UserProperty + 2;

// Lines are a little further apart than on the screen, leaving room for handwriting.
constexpr double kLineHeightPercent = 135.0;

const QColor kKeyColour(kRed.r, kRed.g, kRed.b);
const QColor kBoxColour(64, 64, 64);

double Dpi(const QPaintDevice* device) {
  const int dpi = device ? device->logicalDpiY() : 96;
  return dpi > 0 ? dpi : 96.0;
}

// Sounds have nothing to print and are not fetched (fetching one writes it to the temp folder).
bool IsSound(std::string_view reference) {
  const std::string kind = ParseMediaReference(reference).kind;
  return kind == "WAV" || kind == "MP3";
}

// The pictures of the printed sheet, made as the sheet is rendered.
class PrintPictures : public PictureResolver {
 public:
  explicit PrintPictures(Context& ctx) : ctx_(ctx) {}

  PictureOutcome Resolve(const PictureRequest& request) override {
    try {
      switch (request.kind) {
        case PictureKind::DrawnFraction:
          return Keep(Scaled(ScalableFractionTag(request.argument),
                             SmallFractionScaleFor(kDefaultText.pointSize)));
        case PictureKind::Figure:
          return Keep(Scaled(ScalableExpression(request.argument, Symbols(), ctx_.msgBox),
                             ExpressionScaleFor(kDefaultText.pointSize)));
        case PictureKind::Media: return Media(request.argument);
      }
    } catch (const std::exception&) {
      // A drawing that cannot be made is a picture that could not be produced.
    }
    return {};
  }

  const ScalablePicture* Picture(int handle) const {
    if (handle < 0 || handle >= static_cast<int>(pictures_.size())) return nullptr;
    return &pictures_[static_cast<std::size_t>(handle)];
  }

 private:
  // The symbol file is read once for all the sheet's figures.
  SymbolRecords Symbols() {
    if (!symbols_) {
      symbols_ = std::make_shared<const std::vector<std::string>>(
          LoadSymbolFile(SymbolFilePath(ctx_.folders), ctx_.msgBox, &ctx_.busy));
    }
    return symbols_;
  }

  // A drawing at the size the sheet view gives it: its digits as tall as the text beside it.
  static ScalablePicture Scaled(ScalablePicture picture, double scale) {
    if (picture.size.isEmpty() || !picture.paint) return picture;
    ScalablePicture scaled;
    scaled.size =
        QSize(qRound(picture.size.width() * scale), qRound(picture.size.height() * scale));
    scaled.paint = [paint = std::move(picture.paint), scale](QPainter& painter) {
      painter.save();
      painter.scale(scale, scale);
      paint(painter);
      painter.restore();
    };
    return scaled;
  }

  PictureOutcome Keep(ScalablePicture picture) {
    PictureOutcome outcome;
    if (picture.size.isEmpty() || !picture.paint) return outcome;  // Failed
    outcome.kind = PictureOutcome::Kind::Picture;
    outcome.handle = static_cast<int>(pictures_.size());
    pictures_.push_back(std::move(picture));
    return outcome;
  }

  PictureOutcome Media(const std::string& reference) {
    PictureOutcome outcome;
    if (IsSound(reference)) {
      outcome.kind = PictureOutcome::Kind::Nothing;
      return outcome;
    }
    MediaFetch fetched = FetchMedia(ctx_, reference);
    switch (fetched.kind) {
      case MediaFetch::Kind::Failed: return outcome;
      case MediaFetch::Kind::Text:
        outcome.kind = PictureOutcome::Kind::Text;
        outcome.text = std::move(fetched.text);
        return outcome;
      case MediaFetch::Kind::Picture: {
        const Picture24& p = fetched.picture;
        // The library's own pixels go to the page, one picture pixel per screen pixel.
        QImage image = QImage(reinterpret_cast<const uchar*>(p.rgb.data()), p.width, p.height,
                              p.width * 3, QImage::Format_RGB888)
                           .copy();
        ScalablePicture picture;
        picture.size = image.size();
        picture.paint = [image](QPainter& painter) {
          painter.drawImage(QRectF(QPointF(0, 0), QSizeF(image.size())), image);
        };
        return Keep(std::move(picture));
      }
      case MediaFetch::Kind::Audio:
      case MediaFetch::Kind::Nothing: outcome.kind = PictureOutcome::Kind::Nothing; return outcome;
    }
    return outcome;
  }

  Context& ctx_;
  SymbolRecords symbols_;
  std::vector<ScalablePicture> pictures_;
};

// Draws the answer boxes and the pictures of the printed document. A box sits on the base line
// of its text, reaches down to the font's descent, and is as wide as one and a half times its
// answer (at least three digits): room for a pupil's handwriting.
class PrintObjects : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)

 public:
  explicit PrintObjects(const PrintPictures& pictures) : pictures_(pictures) {}
  void ShowAnswers(bool show) { showAnswers_ = show; }

  QSizeF intrinsicSize(QTextDocument* doc, int, const QTextFormat& format) override {
    const QPaintDevice* device = doc->documentLayout()->paintDevice();
    if (format.objectType() == kPictureObject) {
      const ScalablePicture* picture = pictures_.Picture(format.intProperty(kPictureProperty));
      if (!picture) return {};
      return QSizeF(picture->size) * (Dpi(device) / 96.0);
    }
    const QFontMetricsF metrics(format.toCharFormat().font(), device);
    const double answer = metrics.horizontalAdvance(format.stringProperty(kAnswerProperty));
    const double width = std::max(1.5 * answer, 3.0 * metrics.horizontalAdvance(QLatin1Char('0')));
    const double pad = metrics.averageCharWidth() / 2.0;
    return QSizeF(width + 4.0 * pad, metrics.ascent() + pad);
  }

  void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int,
                  const QTextFormat& format) override {
    const QPaintDevice* device = doc->documentLayout()->paintDevice();
    painter->save();
    if (format.objectType() == kPictureObject) {
      const ScalablePicture* picture = pictures_.Picture(format.intProperty(kPictureProperty));
      if (picture) {
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / picture->size.width(),
                       rect.height() / picture->size.height());
        picture->paint(*painter);
      }
      painter->restore();
      return;
    }
    const QFont font = format.toCharFormat().font();
    const QFontMetricsF metrics(font, device);
    const double pad = metrics.averageCharWidth() / 2.0;
    const QRectF box(rect.left() + pad, rect.top(), rect.width() - 2.0 * pad,
                     rect.height() + metrics.descent());
    QPen pen(kBoxColour, Dpi(device) / 96.0);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(box);
    if (showAnswers_) {
      painter->setFont(font);
      painter->setPen(kKeyColour);
      painter->drawText(QPointF(box.left() + pad, rect.bottom()),
                        format.stringProperty(kAnswerProperty));
    }
    painter->restore();
  }

 private:
  const PrintPictures& pictures_;
  bool showAnswers_ = false;
};

// The question lines as one text document laid out on the device, with the positions where
// its blocks start.
class PrintedDocument {
 public:
  PrintedDocument(Context& ctx, const PrintableSheet& sheet, QPaintDevice& device, double width)
      : pictures_(ctx), objects_(pictures_) {
    doc_.setUndoRedoEnabled(false);
    doc_.documentLayout()->setPaintDevice(&device);
    doc_.documentLayout()->registerHandler(kAnswerBoxObject, &objects_);
    doc_.documentLayout()->registerHandler(kPictureObject, &objects_);
    doc_.setDefaultFont(SheetFont(kDefaultText));
    doc_.setDocumentMargin(0);
    QTextOption option = doc_.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc_.setDefaultTextOption(option);
    doc_.setTextWidth(width);

    QTextCursor cursor(&doc_);
    QTextBlockFormat block;
    block.setLineHeight(kLineHeightPercent, QTextBlockFormat::ProportionalHeight);
    cursor.setBlockFormat(block);
    for (const LineBlock& lines : KeepTogetherBlocks(sheet.questionLines)) {
      starts_.push_back(cursor.position());
      const std::vector<std::string> part(sheet.questionLines.begin() + lines.first,
                                          sheet.questionLines.begin() + lines.last);
      Append(cursor, RenderQuestionLines(part, &pictures_, &ctx.trace));
    }
  }

  QTextDocument& Doc() { return doc_; }
  void ShowAnswers(bool show) { objects_.ShowAnswers(show); }

  // The vertical extent [top, bottom) of each block in the laid-out document.
  std::vector<std::pair<double, double>> BlockExtents() {
    std::vector<double> tops;
    QAbstractTextDocumentLayout* layout = doc_.documentLayout();
    for (int start : starts_)
      tops.push_back(layout->blockBoundingRect(doc_.findBlock(start)).top());
    const double end = layout->documentSize().height();
    std::vector<std::pair<double, double>> extents;
    for (std::size_t i = 0; i < tops.size(); ++i)
      extents.emplace_back(tops[i], i + 1 < tops.size() ? tops[i + 1] : end);
    return extents;
  }

  // The bottoms of the text lines in [top, bottom), in order: where a block taller than a page
  // may be cut.
  std::vector<double> LineBottoms(double top, double bottom) {
    std::vector<double> bottoms;
    QAbstractTextDocumentLayout* layout = doc_.documentLayout();
    for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next()) {
      const QRectF rect = layout->blockBoundingRect(b);
      if (rect.bottom() <= top || rect.top() >= bottom) continue;
      const QTextLayout* lines = b.layout();
      for (int i = 0; i < lines->lineCount(); ++i) {
        // A line reaches down to the next one: the widened line distance belongs to it.
        bottoms.push_back(i + 1 < lines->lineCount() ? rect.top() + lines->lineAt(i + 1).y()
                                                     : rect.bottom());
      }
    }
    return bottoms;
  }

 private:
  const QTextCharFormat& Format(const CharFormat& format) {
    auto found = formats_.find(FormatKey(format));
    if (found != formats_.end()) return found->second;
    return formats_.emplace(FormatKey(format), BaseCharFormat(format)).first->second;
  }

  static uint64_t FormatKey(const CharFormat& f) {
    return (static_cast<uint64_t>(f.font) << 40) | (static_cast<uint64_t>(f.bold) << 32) |
           (static_cast<uint64_t>(f.pointSize) << 24) | (static_cast<uint64_t>(f.colour.r) << 16) |
           (static_cast<uint64_t>(f.colour.g) << 8) | f.colour.b;
  }

  // The block's text without the breaks that end a rendered sheet: characters in their formats,
  // an answer box for each field (its glyphs and marks left out), the pictures as objects.
  void Append(QTextCursor& cursor, const RenderedSheet& rendered) {
    const SheetDocument& model = rendered.log;
    std::size_t field = 0;
    QString text;
    for (const StyledRun& run : model.Runs(0, std::max(0, model.Size() - 3))) {
      switch (run.kind) {
        case ElementKind::Char:
          text.resize(run.Length());
          for (int i = 0; i < run.Length(); ++i)
            text[i] = ViewChar(run.kind, run.text[static_cast<std::size_t>(i)]);
          cursor.insertText(text, Format(run.format));
          break;
        case ElementKind::LineBreak:
          for (int i = 0; i < run.Length(); ++i) cursor.insertBlock();
          break;
        case ElementKind::Delimiter:
          for (char mark : run.text) {
            if (mark != kFieldOpen) continue;
            QTextCharFormat box = Format(kDefaultText);
            box.setObjectType(kAnswerBoxObject);
            const std::string& answer =
                field < rendered.expected.size() ? rendered.expected[field].Expected : "";
            box.setProperty(kAnswerProperty, ToQString(answer));
            cursor.insertText(QString(QChar::ObjectReplacementCharacter), box);
            ++field;
          }
          break;
        case ElementKind::Picture: {
          const PictureRequest& request = model.Pictures()[static_cast<std::size_t>(run.picture)];
          QTextCharFormat picture = Format(run.format);
          picture.setObjectType(kPictureObject);
          picture.setProperty(kPictureProperty, request.handle);
          // A fraction's bar stands on the middle of the line, level with the signs beside it.
          if (request.kind != PictureKind::Media)
            picture.setVerticalAlignment(QTextCharFormat::AlignMiddle);
          cursor.insertText(QString(QChar::ObjectReplacementCharacter), picture);
          break;
        }
        case ElementKind::Glyph: break;
      }
    }
  }

  QTextDocument doc_;
  PrintPictures pictures_;
  PrintObjects objects_;
  std::vector<int> starts_;
  std::map<uint64_t, QTextCharFormat> formats_;
};

// Cuts the document into pages of at most pageHeight: a block starts a new page when it does not
// fit on the current one; a block taller than a page is cut between its lines.
std::vector<std::pair<double, double>> Paginate(PrintedDocument& doc, double firstHeight,
                                                double pageHeight) {
  std::vector<std::pair<double, double>> pages;
  double top = 0, bottom = 0;
  auto height = [&] { return pages.empty() ? firstHeight : pageHeight; };
  auto close = [&](double at) {
    pages.emplace_back(top, at);
    top = at;
  };
  for (auto [from, to] : doc.BlockExtents()) {
    if (to - top > height() && from > top) close(from);
    while (to - top > height()) {
      // Still too tall alone: cut after the last line that fits (at least one line per page).
      double cut = 0;
      for (double b : doc.LineBottoms(top, to))
        if (b > top && (b - top <= height() || cut == 0)) cut = std::max(cut, b);
      if (cut <= top) break;
      close(cut);
    }
    bottom = to;
  }
  if (pages.empty() || bottom > top) pages.emplace_back(top, std::max(bottom, top));
  return pages;
}

// The pages' header and footer.
class PageFrame {
 public:
  PageFrame(const PrintableSheet& sheet, const PrintOptions& options, const QPaintDevice& device)
      : sheet_(sheet),
        options_(options),
        device_(device),
        dpi_(Dpi(&device)),
        width_(device.width()),
        height_(device.height()) {
    titleFont_ = SheetFont(kDefaultText);
    titleFont_.setPointSize(13);
    titleFont_.setBold(true);
    smallFont_ = SheetFont(kDefaultText);
    smallFont_.setPointSize(9);
    nameFont_ = SheetFont(kDefaultText);
    nameFont_.setPointSize(11);
  }

  double Mm(double millimetres) const { return millimetres * dpi_ / 25.4; }
  double LineOf(const QFont& font) const { return QFontMetricsF(font, &device_).height(); }

  double HeaderHeight(bool first) const {
    double h = LineOf(titleFont_) + LineOf(smallFont_) + Mm(3);
    if (first) h += LineOf(nameFont_) + Mm(4);
    return h + Mm(5);
  }
  double FooterHeight() const { return LineOf(smallFont_) + Mm(4); }

  // Paints the header of a page (the name and date line on the first page of a part) and the
  // footer with the page number.
  void Paint(QPainter& painter, bool key, int page, int pages) const {
    painter.save();
    painter.setPen(Qt::black);
    double y = 0;
    painter.setFont(titleFont_);
    const QFontMetricsF title(titleFont_, painter.device());
    double nameWidth = width_;
    if (key) {
      painter.setPen(kKeyColour);
      const QString mark = ToQString(options_.texts.answerKey);
      const double markWidth = title.horizontalAdvance(mark);
      painter.drawText(QPointF(width_ - markWidth, y + title.ascent()), mark);
      painter.setPen(Qt::black);
      nameWidth -= markWidth + Mm(5);
    }
    // Long names end in "…" rather than run off the paper.
    painter.drawText(QPointF(0, y + title.ascent()),
                     title.elidedText(ToQString(sheet_.sheetName), Qt::ElideRight, nameWidth));
    y += title.height();
    painter.setFont(smallFont_);
    const QFontMetricsF small(smallFont_, painter.device());
    const QString place = ToQString(options_.texts.book + " " + sheet_.bookTitle + "     " +
                                    options_.texts.level + " " + sheet_.levelName);
    painter.drawText(QPointF(0, y + small.ascent()),
                     small.elidedText(place, Qt::ElideRight, width_));
    y += small.height() + Mm(3);
    if (page == 1) {
      painter.setFont(nameFont_);
      const QFontMetricsF names(nameFont_, painter.device());
      const double baseLine = y + names.ascent();
      const QString name = ToQString(options_.texts.name);
      painter.drawText(QPointF(0, baseLine), name);
      double x = names.horizontalAdvance(name) + Mm(2);
      if (!options_.pupil.empty()) {
        const QString pupil = ToQString(options_.pupil);
        painter.drawText(QPointF(x, baseLine), pupil);
        x += names.horizontalAdvance(pupil) + Mm(10);
      } else {
        WriteOnLine(painter, x, baseLine, Mm(75));
        x += Mm(85);
      }
      const QString date = ToQString(options_.texts.date);
      painter.drawText(QPointF(x, baseLine), date);
      x += names.horizontalAdvance(date) + Mm(2);
      WriteOnLine(painter, x, baseLine, std::min(Mm(40), width_ - x));
      y += names.height() + Mm(4);
    }
    QPen rule(Qt::black, Mm(0.3));
    painter.setPen(rule);
    painter.drawLine(QPointF(0, y), QPointF(width_, y));

    painter.setPen(Qt::black);
    painter.setFont(smallFont_);
    const QString number = ToQString(PageLine(options_.texts.page, page, pages));
    painter.drawText(
        QPointF((width_ - small.horizontalAdvance(number)) / 2.0, height_ - small.descent()),
        number);
    painter.restore();
  }

 private:
  void WriteOnLine(QPainter& painter, double x, double baseLine, double length) const {
    if (length <= 0) return;
    painter.save();
    painter.setPen(QPen(Qt::black, Mm(0.2)));
    painter.drawLine(QPointF(x, baseLine + Mm(0.8)), QPointF(x + length, baseLine + Mm(0.8)));
    painter.restore();
  }

  const PrintableSheet& sheet_;
  const PrintOptions& options_;
  const QPaintDevice& device_;
  double dpi_;
  double width_;
  double height_;
  QFont titleFont_, smallFont_, nameFont_;
};

}  // namespace

int PrintSheet(Context& ctx, const PrintableSheet& sheet, QPagedPaintDevice& device,
               const PrintOptions& options) {
  const double width = device.width();
  const double height = device.height();
  PrintedDocument doc(ctx, sheet, device, width);
  PageFrame frame(sheet, options, device);
  const double footer = frame.FooterHeight();
  const auto pages = Paginate(doc, height - frame.HeaderHeight(true) - footer,
                              height - frame.HeaderHeight(false) - footer);

  std::vector<bool> parts;  // false: the worksheet, true: the key
  if (options.key != AnswerKey::Only) parts.push_back(false);
  if (options.key != AnswerKey::None) parts.push_back(true);

  QPainter painter;
  if (!painter.begin(&device)) throw Error("Cannot print " + sheet.sheetName);
  const int count = static_cast<int>(pages.size());
  int painted = 0;
  for (bool key : parts) {
    doc.ShowAnswers(key);
    for (int i = 0; i < count; ++i) {
      if (painted++ > 0) device.newPage();
      const auto [from, to] = pages[static_cast<std::size_t>(i)];
      frame.Paint(painter, key, i + 1, count);
      painter.save();
      painter.translate(0, frame.HeaderHeight(i == 0) - from);
      // The text laid out just above and below the page stays off it also where the clip does
      // not reach (a PDF keeps clipped text, and its readers find it).
      doc.Doc().drawContents(&painter, QRectF(0, from + 0.5, width, std::max(0.0, to - from - 1)));
      painter.restore();
    }
  }
  painter.end();
  return painted;
}

int PrintSheetToPdf(Context& ctx, const PrintableSheet& sheet, const QString& pdfPath,
                    const QPageSize& pageSize, const PrintOptions& options) {
  const std::string failed = "Cannot write " + Utf8ToCp1252(pdfPath.toStdString());
  QSaveFile file(pdfPath);
  if (!file.open(QIODevice::WriteOnly)) throw Error(failed);
  int pages = 0;
  {
    QPdfWriter writer(&file);
    writer.setTitle(ToQString(sheet.sheetName));
    writer.setCreator(QStringLiteral("Quillomark"));
    writer.setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait,
                                     QMarginsF(kPageMarginMillimetres, kPageMarginMillimetres,
                                               kPageMarginMillimetres, kPageMarginMillimetres),
                                     QPageLayout::Millimeter));
    pages = PrintSheet(ctx, sheet, writer, options);
  }
  if (!file.commit()) throw Error(failed);
  return pages;
}

std::optional<QPageSize> PaperSize(std::string_view name) {
  const std::string lower = LowerCaseAscii(name);
  if (lower == "a4") return QPageSize(QPageSize::A4);
  if (lower == "letter") return QPageSize(QPageSize::Letter);
  return std::nullopt;
}

}  // namespace quillo::draw

#include "sheet_print.moc"
