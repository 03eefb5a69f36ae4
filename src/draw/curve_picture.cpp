/*
 * Draws a pupil's progress curve and a text picture. ComputeCurve turns percentage scores into
 * plot-pixel points, an offset, reference rows, a fill seed and legend values. DrawProgressCurve
 * first frames a blank picture and draws the curve, its fill, the reference lines and the axes in
 * a separate plot image. It then copies that plot into the frame at the margin and adds the
 * labels, ticks and legend in frame coordinates. TextPicture writes text in the fixed-pitch font.
 */
#include "draw/curve_picture.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "draw/raster.h"

namespace quillo::draw {

namespace {

constexpr double kLabelPointSize = 7;
constexpr double kTextPicturePointSize = 9;

// Non-finite values become 0, and results are clamped to plus or minus 1e9 so the cast to int
// cannot overflow. lrint rounds in the current mode, which by default sends halves to the even
// neighbour, so 2.5 gives 2.
int Round(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::clamp(std::lrint(value), -1000000000L, 1000000000L));
}

// Writes text with its top left at (x, y).
void WriteAt(QPainter& painter, int x, int y, const QString& text) {
  // drawText places text on its base line, so the ascent is added to turn y into the top of the
  // text.
  painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
}

void CopyInto(QImage& target, const QImage& source, int x, int y) {
  QPainter painter(&target);
  painter.drawImage(QPoint(x, y), source);
}

}  // namespace

std::vector<int> ScaleToPixels(int height, const std::vector<int>& values) {
  std::vector<int> scaled;
  scaled.reserve(values.size());
  // For example, height 200 and v 37 give round(2 x 37) = 74.
  for (int v : values) scaled.push_back(Round(height / 100.0 * v));
  return scaled;
}

void DrawPolyline(QImage& picture, const std::vector<QPoint>& points, QRgb colour) {
  for (std::size_t i = 1; i < points.size(); ++i) {
    SmoothLine(picture, points[i - 1], points[i], colour);
  }
}

CurveGeometry ComputeCurve(int plotWidth, int plotHeight, const std::vector<int>& scores,
                           bool showAverage, int units, int offset, int reference1,
                           int reference2) {
  CurveGeometry g;
  // Empty scores or a plot without area give the default geometry, with no points and a fill seed
  // of (-1, -1).
  if (scores.empty() || plotWidth <= 0 || plotHeight <= 0) return g;
  // n is the index of the last score, which is also the number of gaps between scores.
  const int n = static_cast<int>(scores.size()) - 1;
  const int ph = plotHeight;
  std::vector<int> ys = ScaleToPixels(ph, scores);
  long long sum = 0;
  for (int& y : ys) {
    // Pixel rows grow downward, so 100 % lands on row 0 and 0 % on row ph.
    y = ph - y;
    sum += y;
  }
  int averageY = -1;
  if (showAverage) {
    // The average is taken over the flipped rows, with truncating division over all n + 1 scores.
    averageY = static_cast<int>(sum / (n + 1));
    // For example, ph 200 and averageY 80 give averagePercent 60, and with units 50 that gives
    // averageValue 30.
    const int averagePercent = Round(static_cast<double>(ph - averageY) / ph * 100.0);
    g.averageValue = Round(units * averagePercent / 100.0);
    g.reference1Value = Round(units * reference1 / 100.0);
    g.reference2Value = Round(units * reference2 / 100.0);
  }
  // Centring "no average" would push the whole curve half a plot down: without an average the
  // automatic offset is none.
  if (offset == -1) offset = showAverage ? ph / 2 - averageY : 0;
  g.offset = offset;
  g.averageY = showAverage ? averageY + offset : -1;
  // Reference rows are measured up from the bottom and then shifted by the offset. For example, ph
  // 200 and reference1 75 give 50 + offset.
  g.reference1Y = ph + offset - Round(ph / 100.0 * reference1);
  g.reference2Y = ph + offset - Round(ph / 100.0 * reference2);
  // The integer division leaves any remainder unused at the right. For example, width 300 with n 4
  // gives a step of 75, so the last score sits at x 300.
  g.step = n > 0 ? plotWidth / n : 0;
  g.points.emplace_back(0, ys[0] + offset);
  for (int i = 1; i <= n; ++i) {
    // Only the points after the first are clamped, to at most ph - 3, so they stay above the
    // bottom row.
    g.points.emplace_back(i * g.step, std::min(ys[i] + offset, ph - 3));
  }
  // The closing point lies straight below the last score on the bottom row, closing the area for
  // the fill.
  g.points.emplace_back(n * g.step, ph);
  // The area under the curve is filled from the bottom row just left of the closing line, which
  // always lies under the curve (the points after the first stay 3 pixels above the bottom);
  // the corner (2, ph - 4) lies above the curve when the first score is drawn below the plot.
  // A single score has no area under it.
  if (n > 0) g.fillSeed = n * g.step >= 1 ? QPoint(n * g.step - 1, ph - 1) : QPoint(2, ph - 4);
  return g;
}

void DrawCurveLabels(QImage& picture, const std::vector<QPoint>& points, int margin,
                     const std::vector<std::string>& labels) {
  if (picture.isNull() || points.empty()) return;
  const int height = picture.height();
  for (std::size_t i = 1; i < points.size(); ++i) {
    // The first point gets no tick. Each other tick runs from 3 pixels below its point down to 3
    // pixels above the bottom margin, in frame coordinates.
    const int x = points[i].x() + margin;
    PlainLine(picture, QPoint(x, points[i].y() + margin + 3), QPoint(x, height - margin - 3),
              kCurveTick);
  }
  // The label spacing equals the step between scores.
  const int spacing = points.size() > 1 ? points[1].x() - points[0].x() : 0;
  QPainter painter(&picture);
  painter.setFont(PictureFont(ProportionalFamilies(), kLabelPointSize));
  const std::size_t count = std::min(labels.size(), points.size());
  // Labels are written 10 pixels left of x, so the first label starts at x 30.
  int x = 40;
  for (std::size_t i = 0; i < count; ++i, x += spacing) {
    const std::string& label = labels[i];
    // The label is split at its first space into two lines; without a space the second line is
    // empty.
    std::size_t space = label.find(' ');
    const std::string first = label.substr(0, space);
    const std::string second = space == std::string::npos ? "" : label.substr(space + 1);
    // Odd labels are grey and 5 pixels lower, which staggers neighbouring labels.
    const bool shifted = i % 2 == 1;
    painter.setPen(QColor::fromRgb(shifted ? kCurveGrey : kBlack));
    const int y = height - margin + (shifted ? 5 : 0);
    WriteAt(painter, x - 10, y, ToQString(first));
    WriteAt(painter, x - 10, y + 10, ToQString(second));
  }
}

void DrawProgressCurve(QImage& target, const std::vector<int>& scores, bool showAverage, int units,
                       int offset, int reference1, int reference2,
                       const std::vector<std::string>& labels) {
  const int width = target.width();
  const int height = target.height();
  QImage frame = NewPicture(width, height);
  // If no picture can be made, the target is left as it was.
  if (frame.isNull()) return;
  const int m = kCurveMargin;
  const int pw = width - 2 * m;
  const int ph = height - 2 * m;
  {
    QPainter painter(&frame);
    painter.setPen(QColor(Qt::black));
    painter.drawRect(0, 0, width - 1, height - 1);
  }
  // A frame too small for a plot replaces the target with just its border.
  if (pw <= 0 || ph <= 0) {
    target = frame;
    return;
  }

  QImage plot = NewPicture(pw, ph);
  CurveGeometry g =
      ComputeCurve(pw, ph, scores, showAverage, units, offset, reference1, reference2);
  if (!g.points.empty()) {
    DrawPolyline(plot, g.points, kCurveGreen);
    // The fill runs after the polyline, so the green curve and the plot edges bound the
    // ground-coloured area it recolours.
    FloodFill(plot, g.fillSeed.x(), g.fillSeed.y(), kGround, kCurveFill);
  }
  // The reference and average lines are drawn after the fill, so they stay visible over it.
  DottedLine(plot, QPoint(0, g.reference2Y), QPoint(pw, g.reference2Y), kCurveRed);
  DottedLine(plot, QPoint(0, g.reference1Y), QPoint(pw, g.reference1Y), kCurveGrey);
  if (showAverage) PlainLine(plot, QPoint(0, g.averageY), QPoint(pw, g.averageY), kCurveTeal);
  {
    QPainter painter(&plot);
    QPen pen(QColor::fromRgb(kCurveBlue));
    pen.setWidth(4);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    // The axes are the left column and the bottom row, 4 pixels wide with flat caps.
    painter.drawLine(0, 0, 0, ph);
    painter.drawLine(0, ph, pw, ph);
  }
  CopyInto(frame, plot, m, m);

  std::vector<QPoint> scorePoints = g.points;
  if (!scorePoints.empty()) scorePoints.pop_back();  // the closing point has no label
  DrawCurveLabels(frame, scorePoints, m, labels);

  if (showAverage) {
    // The legend at the top right matches its samples to the values written at rows 6, 17 and 28:
    // grey dotted for reference 1, teal for the average and red dotted for reference 2.
    DottedLine(frame, QPoint(width - 40, 11), QPoint(width - 20, 11), kCurveGrey);
    PlainLine(frame, QPoint(width - 40, 21), QPoint(width - 20, 21), kCurveTeal);
    DottedLine(frame, QPoint(width - 40, 31), QPoint(width - 20, 31), kCurveRed);
    QPainter painter(&frame);
    painter.setFont(PictureFont(ProportionalFamilies(), kLabelPointSize));
    painter.setPen(QColor(Qt::black));
    WriteAt(painter, width - 65, 6, QString::number(g.reference1Value) + " p");
    WriteAt(painter, width - 65, 17, QString::number(g.averageValue) + " p");
    WriteAt(painter, width - 65, 28, QString::number(g.reference2Value) + " p");
    painter.setPen(QColor::fromRgb(kCurveTeal));
    // The plot's 100 % value and the average are written beside the left axis, shifted by the
    // margin into frame coordinates.
    WriteAt(painter, m - 12, m - 5, QString::number(units));
    WriteAt(painter, m - 12, g.averageY + m - 5, QString::number(g.averageValue));
  }
  target = frame;
}

QImage ProgressCurvePicture(int width, int height, const std::vector<int>& scores, bool showAverage,
                            int units, int offset, int reference1, int reference2,
                            const std::vector<std::string>& labels) {
  QImage picture = NewPicture(width, height);
  DrawProgressCurve(picture, scores, showAverage, units, offset, reference1, reference2, labels);
  return picture;
}

QImage TextPicture(std::string_view text, int width, int height, int leftMargin, QRgb colour) {
  QImage picture = NewPicture(width, height);
  if (picture.isNull()) return picture;
  QString lines = ToQString(text);
  // "\r\n" is replaced first, so that each pair becomes one line break rather than two.
  lines.replace("\r\n", "\n");
  lines.replace('\r', '\n');
  QPainter painter(&picture);
  painter.setFont(PictureFont(FixedPitchFamilies(), kTextPicturePointSize));
  painter.setPen(QColor::fromRgb(colour));
  painter.drawText(QRect(leftMargin, 0, picture.width() - leftMargin, picture.height()),
                   Qt::AlignLeft | Qt::AlignTop, lines);
  return picture;
}

}  // namespace quillo::draw
