#include "draw/expression_picture.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "draw/raster.h"
#include "draw/symbol_picture.h"
#include "engine/bracket_blocks.h"
#include "engine/line_symbols.h"
#include "shell/seams.h"

namespace quillo::draw {

namespace {

constexpr double kExpressionPointSize = 9;
constexpr double kSmallFractionPointSize = 8;
// The base line of a character within its 14-pixel cell.
constexpr int kBaseLine = 12;

bool IsBracket(std::string_view text) {
  return text == "(" || text == ")" || text == "[" || text == "]";
}

std::string TrimSpaces(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// The painter's font for a size in points on the program's 96-dpi pixel grid, also when the
// painter is scaled from that grid to a printer's resolution.
QFont GridFont(const QPainter& painter, double pointSize) {
  const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
  return PictureFont(ProportionalFamilies(), pointSize * 96.0 / (dpi > 0 ? dpi : 96));
}

// Where the entries of a drawing go: bars and symbols are drawn by the canvas, characters by
// PaintCharacters, on a picture's pixels or on any painter.
class EntryCanvas {
 public:
  virtual ~EntryCanvas() = default;
  virtual void Bar(QPoint from, QPoint to) = 0;
  // The named symbol with its scales, copied at (x, y).
  virtual void Symbol(std::string_view name, int columnOffset, int rowOffset, int x, int y) = 0;
};

// Draws the bars and symbols of the drawing on the canvas and returns its characters.
std::vector<const Ty_DrawCoorF*> DrawEntries(const FractionDrawing& drawing, EntryCanvas& canvas) {
  std::vector<const Ty_DrawCoorF*> characters;
  const std::vector<Ty_DrawCoorF>& entries = drawing.entries;
  for (std::size_t i = 1; i < entries.size(); ++i) {
    const Ty_DrawCoorF& e = entries[i];
    if (e.text == "\\") {
      // A bar leaves one pixel free at each end, so that it does not run into the bar or the
      // sign beside it.
      const int trim = std::abs(e.w - e.x) > 2 ? 1 : 0;
      const int direction = e.w >= e.x ? 1 : -1;
      canvas.Bar(QPoint(e.x + trim * direction, e.y), QPoint(e.w - trim * direction, e.h));
    } else if (e.text == "^") {
      // The exponent digits that follow are drawn as symbols in their cells.
      for (int d = 0; d < e.w && i + 1 < entries.size(); ++d) {
        const Ty_DrawCoorF& digit = entries[++i];
        canvas.Symbol("^" + digit.text, 0, 0, digit.x, digit.y);
      }
    } else if (IsBracket(e.text)) {
      canvas.Symbol(e.text, 0, 1 - e.h / kCellHeight, e.x, e.y);
    } else if (IsSymbolOperator(e.text)) {
      const int columnOffset = e.w == -255 ? 0 : 1 - e.w / kCellWidth;
      canvas.Symbol(e.text, columnOffset, 1 - e.h / kCellHeight, e.x, e.y + 2);
    } else if (!e.text.empty()) {
      characters.push_back(&e);
    }
  }
  return characters;
}

// An operator sign is drawn with its ink centred in its cell, on the bar line beside it.
bool CentredSign(std::string_view text) { return text.size() == 1 && IsOperatorSign(text[0]); }

void PaintCharacters(QPainter& painter, const std::vector<const Ty_DrawCoorF*>& characters) {
  painter.setFont(GridFont(painter, kExpressionPointSize));
  painter.setPen(QColor(Qt::black));
  const QFontMetricsF metrics(painter.font(), painter.device());
  for (const Ty_DrawCoorF* e : characters) {
    // A hyphen in an expression is a minus sign.
    const QString text = e->text == "-" ? QString(QChar(0x2212)) : ToQString(e->text);
    const double cellWidth = static_cast<double>(kCellWidth) * static_cast<double>(e->text.size());
    const double left = e->x + (cellWidth - metrics.horizontalAdvance(text)) / 2.0;
    double baseline = e->y + kBaseLine;
    if (CentredSign(e->text)) {
      // The middle of the sign's ink on the middle of its cell's bar row.
      QPainterPath outline;
      outline.addText(0, 0, painter.font(), text);
      const QRectF ink = outline.boundingRect();
      baseline = e->y + kCellHeight / 2 + 0.5 - (ink.top() + ink.height() / 2.0);
    }
    painter.drawText(QPointF(left, baseline), text);
  }
}

// The screen's picture: bars and symbol strokes set pixel by pixel.
class PixelCanvas : public EntryCanvas {
 public:
  PixelCanvas(QImage& picture, const std::string& symbolFile, MessageBox& msgBox,
              BusyIndicator* busy)
      : picture_(picture), file_(symbolFile), msgBox_(msgBox), busy_(busy) {}

  void Bar(QPoint from, QPoint to) override { PlainLine(picture_, from, to, kBlack); }

  void Symbol(std::string_view name, int columnOffset, int rowOffset, int x, int y) override {
    std::string record = FindSymbol(name, file_, msgBox_, busy_);
    if (record.empty()) return;
    QImage symbol;
    DrawSymbol(symbol, SetSymbolScales(record, columnOffset, rowOffset, 1), kExpressionPointLimit);
    DarkenCopy(picture_, symbol, x, y);
  }

 private:
  QImage& picture_;
  const std::string& file_;
  MessageBox& msgBox_;
  BusyIndicator* busy_;
};

// Any painter: bars and symbol strokes as lines one grid pixel wide, through the pixel centres
// the screen's picture sets.
class LineCanvas : public EntryCanvas {
 public:
  LineCanvas(QPainter& painter, const std::vector<std::string>& symbols)
      : painter_(painter), symbols_(symbols) {
    QPen pen(QColor(Qt::black), 1.0);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter_.setPen(pen);
    painter_.setRenderHint(QPainter::Antialiasing);
  }

  void Bar(QPoint from, QPoint to) override {
    painter_.drawLine(QPointF(from) + QPointF(0, 0.5), QPointF(to) + QPointF(0, 0.5));
  }

  void Symbol(std::string_view name, int columnOffset, int rowOffset, int x, int y) override {
    const std::string record = FindSymbolIn(symbols_, name);
    if (record.empty()) return;
    const SymbolPlan plan =
        PlanSymbol(SetSymbolScales(record, columnOffset, rowOffset, 1), kExpressionPointLimit);
    for (const std::vector<SymbolPoint>& stroke : plan.strokes) {
      QPolygonF line;
      for (const SymbolPoint& p : stroke) line << QPointF(x + p.x + 0.5, y + p.y + 0.5);
      painter_.drawPolyline(line);
    }
  }

 private:
  QPainter& painter_;
  const std::vector<std::string>& symbols_;
};

// A bar on a picture drawn at a scale: whole device pixels, as thick as the scale, never blurred
// across two rows. from and to are on the 96-dpi grid (to not included).
void SharpBar(QPainter& painter, double scale, QPoint from, QPoint to) {
  const QRect span = QRect(from, to).normalized();
  const int thickness = std::max(1, static_cast<int>(std::lround(scale)));
  const int left = static_cast<int>(std::floor(span.left() * scale));
  const int top = static_cast<int>(std::floor(span.top() * scale));
  const int right =
      static_cast<int>(std::ceil((span.left() + std::max(span.width() - 1, 1)) * scale));
  const int bottom =
      static_cast<int>(std::ceil((span.top() + std::max(span.height() - 1, 1)) * scale));
  const bool horizontal = span.height() <= span.width();
  painter.save();
  painter.resetTransform();
  painter.fillRect(horizontal ? QRect(left, top, right - left, thickness)
                              : QRect(left, top, thickness, bottom - top),
                   QColor(Qt::black));
  painter.restore();
}

// A picture drawn at a scale: sharp bars, symbols as smooth strokes.
class ScaledCanvas : public EntryCanvas {
 public:
  ScaledCanvas(QPainter& painter, double scale, const std::vector<std::string>& symbols)
      : painter_(painter), scale_(scale), strokes_(painter, symbols) {}

  void Bar(QPoint from, QPoint to) override { SharpBar(painter_, scale_, from, to); }
  void Symbol(std::string_view name, int columnOffset, int rowOffset, int x, int y) override {
    strokes_.Symbol(name, columnOffset, rowOffset, x, y);
  }

 private:
  QPainter& painter_;
  double scale_;
  LineCanvas strokes_;
};

double ValidScale(double scale) { return scale >= 0.25 && scale <= 16 ? scale : 1; }

QImage ScaledPicture(QSize size, double scale) {
  return NewPicture(static_cast<int>(std::ceil(size.width() * scale)),
                    static_cast<int>(std::ceil(size.height() * scale)));
}

QSize ExpressionSize(const FractionDrawing& drawing, int margin) {
  // L cells and the gaps its operator signs keep from the bars.
  const long long pixelsWide = drawing.records.empty() ? 0 : PixelWidth(drawing.records.back());
  const long long cellsHigh = drawing.records.empty() ? 1 : drawing.records.back().height;
  const long long width = pixelsWide + margin;
  const long long height = cellsHigh * kCellHeight + margin;
  return QSize(static_cast<int>(std::clamp<long long>(width, 1, kMaxPictureSide)),
               static_cast<int>(std::clamp<long long>(height, 1, kMaxPictureSide)));
}

// The layout of a "#DwF_" picture on the 96-dpi grid.
struct SmallFraction {
  QString top, bottom;
  bool rule = false;
  int width = 1;
  int lineHeight = 0;
  int ascent = 0;
  int topWidth = 0, bottomWidth = 0;
  int SecondLine() const { return lineHeight - 2; }
};

SmallFraction LayOutSmallFraction(std::string_view numerator, std::string_view denominator) {
  SmallFraction f;
  f.rule = !numerator.empty() && !denominator.empty();
  f.top = ToQString(numerator.empty() ? std::string_view(" ") : numerator);
  f.bottom = ToQString(denominator);
  QImage probe = NewPicture(1, 1);
  const QFontMetrics metrics(PictureFont(ProportionalFamilies(), kSmallFractionPointSize), &probe);
  f.topWidth = metrics.horizontalAdvance(f.top);
  f.bottomWidth = metrics.horizontalAdvance(f.bottom);
  // As wide as the wider text: the one with more characters, unless its letters are narrower.
  f.width = std::max({1, f.topWidth, f.bottomWidth});
  f.lineHeight = metrics.height();
  f.ascent = metrics.ascent();
  return f;
}

void PaintSmallFractionText(QPainter& painter, const SmallFraction& f) {
  painter.setFont(GridFont(painter, kSmallFractionPointSize));
  painter.setPen(QColor(Qt::black));
  painter.drawText(QPointF((f.width - f.topWidth) / 2, f.ascent), f.top);
  painter.drawText(QPointF((f.width - f.bottomWidth) / 2, f.SecondLine() + f.ascent), f.bottom);
}

std::string TrimmedPart(std::string_view argument, bool numerator) {
  const std::size_t bar = argument.find('\\');
  if (bar == std::string_view::npos) return numerator ? TrimSpaces(argument) : "";
  return TrimSpaces(numerator ? argument.substr(0, bar) : argument.substr(bar + 1));
}

}  // namespace

QImage RenderExpression(const FractionDrawing& drawing, int margin, const std::string& symbolFile,
                        MessageBox& msgBox, BusyIndicator* busy, double scale) {
  scale = ValidScale(scale);
  QImage picture = ScaledPicture(ExpressionSize(drawing, margin), scale);
  if (picture.isNull()) return picture;
  if (scale == 1) {
    // Bars and symbols first, straight into the pixels; then the characters.
    PixelCanvas canvas(picture, symbolFile, msgBox, busy);
    const std::vector<const Ty_DrawCoorF*> characters = DrawEntries(drawing, canvas);
    QPainter painter(&picture);
    PaintCharacters(painter, characters);
    return picture;
  }
  const std::vector<std::string> symbols = LoadSymbolFile(symbolFile, msgBox, busy);
  QPainter painter(&picture);
  painter.scale(scale, scale);
  ScaledCanvas canvas(painter, scale, symbols);
  PaintCharacters(painter, DrawEntries(drawing, canvas));
  return picture;
}

void ExpressionDrawer::DrawExpression(std::string_view description) {
  drawing_ = quillo::DrawExpression(description, msgBox_);
}

const QImage& ExpressionDrawer::RenderExpression(int margin, double scale) {
  picture_ = draw::RenderExpression(drawing_, margin, symbolFile_, msgBox_, busy_, scale);
  return picture_;
}

void ExpressionDrawer::FreeExpression() {
  quillo::FreeExpression(drawing_);
  picture_ = QImage();
}

double ExpressionScaleFor(double textPointSize) {
  return textPointSize > 0 ? textPointSize / kExpressionPointSize : 1;
}

QImage ExpressionPicture(std::string_view description, const std::string& symbolFile,
                         MessageBox& msgBox, BusyIndicator* busy, double scale) {
  ExpressionDrawer drawer(msgBox, symbolFile, busy);
  drawer.DrawExpression(description);
  QImage picture = drawer.RenderExpression(0, scale);
  drawer.FreeExpression();
  return picture;
}

QImage SmallFractionPicture(std::string_view numerator, std::string_view denominator,
                            double scale) {
  scale = ValidScale(scale);
  const SmallFraction f = LayOutSmallFraction(numerator, denominator);
  QImage picture = ScaledPicture(QSize(f.width, 2 * f.lineHeight - 2), scale);
  if (picture.isNull()) return picture;
  QPainter painter(&picture);
  painter.scale(scale, scale);
  PaintSmallFractionText(painter, f);
  const QPoint ruleFrom(0, f.SecondLine()), ruleTo(f.width, f.SecondLine());
  if (f.rule && scale != 1) SharpBar(painter, scale, ruleFrom, ruleTo);
  painter.end();
  if (f.rule && scale == 1) PlainLine(picture, ruleFrom, ruleTo, kBlack);
  return picture;
}

QImage FractionTagPicture(std::string_view argument, double scale) {
  return SmallFractionPicture(TrimmedPart(argument, true), TrimmedPart(argument, false), scale);
}

double SmallFractionScaleFor(double textPointSize) {
  return textPointSize > 0 ? textPointSize / kSmallFractionPointSize : 1;
}

ScalablePicture ScalableExpression(std::string_view description, SymbolRecords symbols,
                                   MessageBox& msgBox) {
  auto drawing = std::make_shared<FractionDrawing>(quillo::DrawExpression(description, msgBox));
  ScalablePicture picture;
  picture.size = ExpressionSize(*drawing, 0);
  picture.paint = [drawing, symbols](QPainter& painter) {
    static const std::vector<std::string> kNoSymbols;
    LineCanvas canvas(painter, symbols ? *symbols : kNoSymbols);
    PaintCharacters(painter, DrawEntries(*drawing, canvas));
  };
  return picture;
}

ScalablePicture ScalableFractionTag(std::string_view argument) {
  const SmallFraction f =
      LayOutSmallFraction(TrimmedPart(argument, true), TrimmedPart(argument, false));
  ScalablePicture picture;
  picture.size = QSize(f.width, 2 * f.lineHeight - 2);
  picture.paint = [f](QPainter& painter) {
    PaintSmallFractionText(painter, f);
    if (f.rule) painter.fillRect(QRectF(0, f.SecondLine(), f.width, 1), QColor(Qt::black));
  };
  return picture;
}

}  // namespace quillo::draw
