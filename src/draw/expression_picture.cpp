#include "draw/expression_picture.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <cstdlib>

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

// Bars and symbols, drawn straight into the pixels at the picture's own size, or at the scaled
// size on a larger picture (symbols with smooth strokes); without a symbol file, bars only.
class Strokes {
 public:
  Strokes(QImage& picture, double scale, const std::string* symbolFile = nullptr,
          MessageBox* msgBox = nullptr, BusyIndicator* busy = nullptr)
      : picture_(picture), scale_(scale), file_(symbolFile), msgBox_(msgBox), busy_(busy) {}

  // A one-pixel line from `from` up to but not including `to` (horizontal or vertical).
  void Line(QPoint from, QPoint to) {
    if (scale_ == 1.0) {
      PlainLine(picture_, from, to, kBlack);
      return;
    }
    // Whole device pixels: a line as thick as the scale, never blurred across two rows.
    const QRect span = QRect(from, to).normalized();
    const int thickness = std::max(1, static_cast<int>(std::lround(scale_)));
    const int left = static_cast<int>(std::floor(span.left() * scale_));
    const int top = static_cast<int>(std::floor(span.top() * scale_));
    const int right = static_cast<int>(std::ceil((span.left() + std::max(span.width() - 1, 1)) * scale_));
    const int bottom = static_cast<int>(std::ceil((span.top() + std::max(span.height() - 1, 1)) * scale_));
    const bool horizontal = span.height() <= span.width();
    QPainter painter(&picture_);
    painter.fillRect(horizontal ? QRect(left, top, right - left, thickness)
                                : QRect(left, top, thickness, bottom - top),
                     QColor(Qt::black));
  }

  // Draws the named symbol with the scales written into its record, its picture's top left at
  // (x, y).
  void Symbol(std::string_view name, int columnOffset, int rowOffset, int x, int y) {
    if (!file_ || !msgBox_) return;
    std::string record = FindSymbol(name, *file_, *msgBox_, busy_);
    if (record.empty()) return;
    record = SetSymbolScales(record, columnOffset, rowOffset, 1);
    if (scale_ == 1.0) {
      QImage symbol;
      DrawSymbol(symbol, record, kExpressionPointLimit);
      DarkenCopy(picture_, symbol, x, y);
      return;
    }
    const SymbolPlan plan = PlanSymbol(record, kExpressionPointLimit);
    QPainter painter(&picture_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale_, scale_);
    painter.setPen(QPen(QColor(Qt::black), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const std::vector<SymbolPoint>& stroke : plan.strokes) {
      QPolygonF line;
      for (const SymbolPoint& point : stroke) line << QPointF(x + point.x + 0.5, y + point.y + 0.5);
      if (line.size() > 1) painter.drawPolyline(line);
    }
  }

 private:
  QImage& picture_;
  double scale_;
  const std::string* file_;
  MessageBox* msgBox_;
  BusyIndicator* busy_;
};

// An operator sign is drawn with its ink centred in its cell, on the bar line beside it.
bool CentredSign(std::string_view text) { return text.size() == 1 && IsOperatorSign(text[0]); }

}  // namespace

QImage RenderExpression(const FractionDrawing& drawing, int margin, const std::string& symbolFile,
                        MessageBox& msgBox, BusyIndicator* busy, double scale) {
  if (!(scale >= 0.25 && scale <= 16)) scale = 1;
  long long pixelsWide = drawing.records.empty() ? 0 : PixelWidth(drawing.records.back());
  long long cellsHigh = drawing.records.empty() ? 1 : drawing.records.back().height;
  const double width =
      static_cast<double>(std::clamp<long long>(pixelsWide + margin, 1, kMaxPictureSide));
  const double height = static_cast<double>(
      std::clamp<long long>(cellsHigh * kCellHeight + margin, 1, kMaxPictureSide));
  QImage picture = NewPicture(static_cast<int>(std::ceil(width * scale)),
                              static_cast<int>(std::ceil(height * scale)));
  if (picture.isNull()) return picture;

  // Bars and symbols first; then the characters.
  Strokes strokes(picture, scale, &symbolFile, &msgBox, busy);
  std::vector<const Ty_DrawCoorF*> characters;
  const std::vector<Ty_DrawCoorF>& entries = drawing.entries;
  for (std::size_t i = 1; i < entries.size(); ++i) {
    const Ty_DrawCoorF& e = entries[i];
    if (e.text == "\\") {
      // A bar leaves one pixel free at each end, so that it does not run into the bar or the
      // sign beside it.
      const int trim = std::abs(e.w - e.x) > 2 ? 1 : 0;
      const int direction = e.w >= e.x ? 1 : -1;
      strokes.Line(QPoint(e.x + trim * direction, e.y), QPoint(e.w - trim * direction, e.h));
    } else if (e.text == "^") {
      // The exponent digits that follow are drawn as symbols in their cells.
      for (int d = 0; d < e.w && i + 1 < entries.size(); ++d) {
        const Ty_DrawCoorF& digit = entries[++i];
        strokes.Symbol("^" + digit.text, 0, 0, digit.x, digit.y);
      }
    } else if (IsBracket(e.text)) {
      strokes.Symbol(e.text, 0, 1 - e.h / kCellHeight, e.x, e.y);
    } else if (IsSymbolOperator(e.text)) {
      const int columnOffset = e.w == -255 ? 0 : 1 - e.w / kCellWidth;
      strokes.Symbol(e.text, columnOffset, 1 - e.h / kCellHeight, e.x, e.y + 2);
    } else if (!e.text.empty()) {
      characters.push_back(&e);
    }
  }

  QPainter painter(&picture);
  painter.scale(scale, scale);
  painter.setFont(PictureFont(ProportionalFamilies(), kExpressionPointSize));
  painter.setPen(QColor(Qt::black));
  const QFontMetricsF metrics(painter.font(), &picture);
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
  painter.end();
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
  if (!(scale >= 0.25 && scale <= 16)) scale = 1;
  const bool rule = !numerator.empty() && !denominator.empty();
  const QString top = ToQString(numerator.empty() ? std::string_view(" ") : numerator);
  const QString bottom = ToQString(denominator);
  QImage probe = NewPicture(1, 1);
  const QFont font = PictureFont(ProportionalFamilies(), kSmallFractionPointSize);
  const QFontMetrics metrics(font, &probe);
  // As wide as the wider text: the one with more characters, unless its letters are narrower.
  const int width = std::min(
      kMaxPictureSide, std::max({1, metrics.horizontalAdvance(top), metrics.horizontalAdvance(bottom)}));
  const int lineHeight = metrics.height();
  const int height = 2 * lineHeight - 2;
  QImage picture = NewPicture(static_cast<int>(std::ceil(width * scale)),
                              static_cast<int>(std::ceil(height * scale)));
  if (picture.isNull()) return picture;
  Strokes strokes(picture, scale);
  QPainter painter(&picture);
  painter.scale(scale, scale);
  painter.setFont(font);
  painter.setPen(QColor(Qt::black));
  const int secondLine = lineHeight - 2;
  painter.drawText(QPoint((width - metrics.horizontalAdvance(top)) / 2, metrics.ascent()), top);
  painter.drawText(
      QPoint((width - metrics.horizontalAdvance(bottom)) / 2, secondLine + metrics.ascent()),
      bottom);
  painter.end();
  if (rule) strokes.Line(QPoint(0, secondLine), QPoint(width, secondLine));
  return picture;
}

QImage FractionTagPicture(std::string_view argument, double scale) {
  std::size_t bar = argument.find('\\');
  if (bar == std::string_view::npos) return SmallFractionPicture(TrimSpaces(argument), "", scale);
  return SmallFractionPicture(TrimSpaces(argument.substr(0, bar)),
                              TrimSpaces(argument.substr(bar + 1)), scale);
}

double SmallFractionScaleFor(double textPointSize) {
  return textPointSize > 0 ? textPointSize / kSmallFractionPointSize : 1;
}

}  // namespace quillo::draw
