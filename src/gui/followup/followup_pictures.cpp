/*
 * Draws the follow-up pictures with QPainter, with every coordinate and pen width a fraction of
 * the side s so that each picture scales to any size. The small helpers in the anonymous namespace
 * each paint one element: a shaded disc, a face, a star, arrows, a tick, paper, a pencil and the
 * button motifs. The three public functions choose and combine these helpers by number or by
 * button, and pass a drawing lambda with the size to DrawnPixmap. Numbers with no picture give an
 * empty QPixmap or QIcon. Helpers leave behind the pen and brush they set, so each helper sets
 * what it needs before it draws.
 */
#include "gui/followup/followup_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <cmath>

#include "gui/shell/icon_drawing.h"

namespace quillo {
namespace {

// A shaded disc filling the picture.
void Disc(QPainter& p, double s, const QColor& colour) {
  // The light centre sits up and to the left of the middle, at 0.38 s and 0.32 s, with a radius of
  // 0.62 s, so the disc looks lit from the upper left.
  QRadialGradient g(QPointF(s * 0.38, s * 0.32), s * 0.62);
  g.setColorAt(0, colour.lighter(135));
  g.setColorAt(1, colour.darker(112));
  // The outline is 0.06 s wide, and the disc is inset by 0.06 s on each side, so the whole stroke
  // stays inside the picture. For s = 40 the pen is 2.4 wide, the disc spans 2.4 to 37.6 and the
  // stroke reaches 1.2 to 38.8.
  p.setPen(QPen(colour.darker(165), s * 0.06));
  p.setBrush(g);
  p.drawEllipse(QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88));
}

// A face: the mouth's curve goes from a wide smile (1) to a frown (-1).
void Face(QPainter& p, double s, const QColor& colour, double smile) {
  Disc(p, s, colour);
  // A much darker shade of the face colour is used for the eyes and the mouth.
  const QColor ink = colour.darker(260);
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawEllipse(QPointF(s * 0.36, s * 0.4), s * 0.065, s * 0.085);
  p.drawEllipse(QPointF(s * 0.64, s * 0.4), s * 0.065, s * 0.085);
  QPainterPath mouth;
  // The end points rise slightly as smile grows, and the control point lies 0.2 s times smile
  // below them. For smile 1 the ends are at 0.62 s and the control point at 0.82 s, which bows
  // downward. For -0.7 the ends are at 0.688 s and the control point at 0.548 s, which is a frown.
  // For 0 the mouth is a straight line at 0.66 s.
  const double y = s * (0.66 - 0.04 * smile);
  mouth.moveTo(s * 0.3, y);
  mouth.quadTo(s * 0.5, y + s * 0.2 * smile, s * 0.7, y);
  p.setPen(RoundStroke(ink, s * 0.075));
  p.setBrush(Qt::NoBrush);
  p.drawPath(mouth);
}

// A star in the corner of the best grade.
void Star(QPainter& p, QPointF centre, double radius, const QColor& colour) {
  QPolygonF star;
  // Ten points alternate between the full radius (even i) and 0.45 of it. They are 36 degrees
  // apart and start straight up at -90 degrees, which gives five points.
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 == 0 ? radius : radius * 0.45;
    const double a = -M_PI / 2 + i * M_PI / 5;
    star << centre + QPointF(r * std::cos(a), r * std::sin(a));
  }
  p.setPen(QPen(colour.darker(170), radius * 0.12));
  p.setBrush(colour);
  p.drawPolygon(star);
}

// Draws a horizontal arrow across the middle. A forward arrow points right with its tip at 0.74 s;
// a back arrow points left with its tip at 0.26 s. The two head strokes start 0.18 s behind the
// tip, on the tail side.
void Arrow(QPainter& p, double s, bool forward, const QColor& colour) {
  p.setPen(RoundStroke(colour, s * 0.12));
  const double tip = forward ? 0.74 : 0.26;
  const double tail = forward ? 0.28 : 0.72;
  p.drawLine(QPointF(s * tail, s * 0.5), QPointF(s * tip, s * 0.5));
  const double back = forward ? -0.18 : 0.18;
  p.drawPolyline(
      QPolygonF({{s * (tip + back), s * 0.32}, {s * tip, s * 0.5}, {s * (tip + back), s * 0.68}}));
}

// Draws a tick that goes from the left middle down to (0.44 s, 0.68 s) and then up to the upper
// right.
void CheckMark(QPainter& p, double s, const QColor& colour) {
  p.setPen(RoundStroke(colour, s * 0.12));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF({{s * 0.28, s * 0.52}, {s * 0.44, s * 0.68}, {s * 0.73, s * 0.34}}));
}

// A sheet of paper with lines.
void Paper(QPainter& p, QRectF r, double s) {
  p.setPen(QPen(QColor(90, 110, 140), s * 0.05));
  p.setBrush(Qt::white);
  p.drawRoundedRect(r, s * 0.05, s * 0.05);
  p.setPen(RoundStroke(QColor(150, 170, 200), s * 0.05));
  // The lines start a quarter of the way down the sheet, 0.18 of its height apart, and stop before
  // the last 12 percent. That gives lines at 0.25, 0.43, 0.61 and 0.79 of the height; each line is
  // inset 0.18 of the width on both sides.
  for (double y = r.top() + r.height() * 0.25; y < r.bottom() - r.height() * 0.12;
       y += r.height() * 0.18)
    p.drawLine(QPointF(r.left() + r.width() * 0.18, y), QPointF(r.right() - r.width() * 0.18, y));
}

void Pencil(QPainter& p, double s) {
  // save and restore keep the translation and the 45 degree turn away from anything drawn later in
  // the same picture, as in picture 5, where the pencil is drawn over the paper.
  p.save();
  p.translate(s * 0.62, s * 0.6);
  p.rotate(45);
  const double w = s * 0.16;
  p.setPen(QPen(QColor(90, 50, 110), s * 0.035));
  p.setBrush(QColor(168, 90, 200));
  // In the turned frame the body runs from -0.42 s to 0.08 s along the axis. The wooden tip runs
  // from 0.08 s to its point at 0.26 s.
  p.drawRect(QRectF(-w / 2, -s * 0.42, w, s * 0.5));
  p.setBrush(QColor(245, 215, 170));
  p.drawPolygon(QPolygonF({{-w / 2, s * 0.08}, {w / 2, s * 0.08}, {0, s * 0.26}}));
  p.restore();
}

// A circular arrow: try again.
void Again(QPainter& p, double s, const QColor& colour) {
  p.setPen(RoundStroke(colour, s * 0.12));
  p.setBrush(Qt::NoBrush);
  const QRectF arc(s * 0.2, s * 0.2, s * 0.6, s * 0.6);
  // Qt arc angles are in sixteenths of a degree. The arc starts at 60 degrees and sweeps 280
  // degrees counter-clockwise, which leaves an 80 degree gap for the arrow head.
  p.drawArc(arc, 60 * 16, 280 * 16);
  // end is the start of the arc at 60 degrees on the 0.3 s radius, which is (0.65 s, about 0.24
  // s). The y term is subtracted because screen y grows downward.
  const QPointF end(s * 0.5 + s * 0.3 * std::cos(M_PI / 3), s * 0.5 - s * 0.3 * std::sin(M_PI / 3));
  p.drawPolyline(
      QPolygonF({end + QPointF(-s * 0.2, -s * 0.02), end, end + QPointF(-s * 0.02, s * 0.2)}));
}

// A small curve chart.
void Chart(QPainter& p, double s) {
  p.setPen(QPen(QColor(60, 90, 60), s * 0.05));
  p.setBrush(QColor(192, 220, 192));
  p.drawRect(QRectF(s * 0.1, s * 0.12, s * 0.8, s * 0.76));
  // The area under the curve is closed along the bottom at 0.84 s so that it can be filled. The
  // dashed red line at 0.4 s then crosses the curve.
  QPainterPath fill;
  fill.moveTo(s * 0.14, s * 0.84);
  fill.lineTo(s * 0.14, s * 0.64);
  fill.cubicTo(s * 0.3, s * 0.5, s * 0.45, s * 0.72, s * 0.6, s * 0.45);
  fill.cubicTo(s * 0.7, s * 0.3, s * 0.8, s * 0.34, s * 0.86, s * 0.26);
  fill.lineTo(s * 0.86, s * 0.84);
  fill.closeSubpath();
  p.setPen(RoundStroke(QColor(0, 128, 0), s * 0.05));
  p.setBrush(QColor(164, 213, 162));
  p.drawPath(fill);
  p.setPen(QPen(QColor(255, 0, 0), s * 0.03, Qt::DashLine));
  p.drawLine(QPointF(s * 0.14, s * 0.4), QPointF(s * 0.86, s * 0.4));
}

void Stairs(QPainter& p, double s) {
  QPainterPath steps;
  steps.moveTo(s * 0.1, s * 0.88);
  // Draws four steps, each 0.2 s wide and 0.18 s higher than the one before, climbing from 0.88 s
  // to 0.16 s. The path then drops to the bottom right corner and closes.
  for (int i = 0; i < 4; ++i) {
    const double x = s * (0.1 + 0.2 * i);
    const double y = s * (0.88 - 0.18 * (i + 1));
    steps.lineTo(x, y);
    steps.lineTo(x + s * 0.2, y);
  }
  steps.lineTo(s * 0.9, s * 0.88);
  steps.closeSubpath();
  QLinearGradient g(0, 0, 0, s);
  g.setColorAt(0, QColor(120, 180, 235));
  g.setColorAt(1, QColor(60, 110, 190));
  p.setPen(QPen(QColor(40, 70, 130), s * 0.05));
  p.setBrush(g);
  p.drawPath(steps);
  Star(p, QPointF(s * 0.8, s * 0.2), s * 0.13, QColor(255, 205, 40));
}

void Magnifier(QPainter& p, double s) {
  Paper(p, QRectF(s * 0.12, s * 0.06, s * 0.56, s * 0.74), s);
  p.setPen(RoundStroke(QColor(90, 60, 30), s * 0.1));
  p.drawLine(QPointF(s * 0.68, s * 0.68), QPointF(s * 0.88, s * 0.88));
  p.setPen(QPen(QColor(60, 60, 70), s * 0.07));
  // The lens is drawn last with a translucent fill (alpha 170), so the lines of the sheet show
  // through it.
  p.setBrush(QColor(200, 230, 255, 170));
  p.drawEllipse(QPointF(s * 0.56, s * 0.56), s * 0.18, s * 0.18);
}

void Table(QPainter& p, double s) {
  const QRectF r(s * 0.1, s * 0.08, s * 0.62, s * 0.7);
  p.setPen(QPen(QColor(40, 100, 50), s * 0.05));
  p.setBrush(Qt::white);
  p.drawRect(r);
  // The green header band covers the top 22 percent of the table.
  p.fillRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.22), QColor(60, 150, 80));
  p.setPen(QPen(QColor(60, 150, 80), s * 0.03));
  // Two vertical lines split the table into thirds.
  for (int i = 1; i < 3; ++i)
    p.drawLine(QPointF(r.left() + r.width() * i / 3, r.top()),
               QPointF(r.left() + r.width() * i / 3, r.bottom()));
  // Three horizontal lines at 2/5, 3/5 and 4/5 of the height mark the rows below the header.
  for (int i = 2; i < 5; ++i)
    p.drawLine(QPointF(r.left(), r.top() + r.height() * i / 5),
               QPointF(r.right(), r.top() + r.height() * i / 5));
  // An arrow out of the table.
  p.setPen(RoundStroke(QColor(30, 90, 190), s * 0.1));
  p.drawLine(QPointF(s * 0.58, s * 0.64), QPointF(s * 0.86, s * 0.9));
  p.drawPolyline(QPolygonF({{s * 0.66, s * 0.9}, {s * 0.86, s * 0.9}, {s * 0.86, s * 0.7}}));
}

void Door(QPainter& p, double s) {
  p.setPen(QPen(QColor(120, 40, 30), s * 0.05));
  p.setBrush(QColor(200, 90, 70));
  p.drawRoundedRect(QRectF(s * 0.22, s * 0.1, s * 0.56, s * 0.8), s * 0.06, s * 0.06);
  p.setPen(RoundStroke(Qt::white, s * 0.1));
  p.drawLine(QPointF(s * 0.38, s * 0.34), QPointF(s * 0.62, s * 0.66));
  p.drawLine(QPointF(s * 0.62, s * 0.34), QPointF(s * 0.38, s * 0.66));
}

}  // namespace

// The grade number 0 to 4 indexes both tables at the same position, so the colour and the smile
// get worse together, and grade 0 also gets the star. Pictures 5 and 6 are separate drawings, and
// any other number returns an empty pixmap.
QPixmap ResultPixmap(int picture, int size) {
  // The grades from the best to the worst.
  static const QColor kGrades[] = {QColor(255, 200, 30), QColor(110, 200, 80), QColor(185, 215, 75),
                                   QColor(245, 165, 60), QColor(225, 85, 70)};
  static const double kSmiles[] = {1.0, 0.75, 0.35, 0.0, -0.7};
  if (picture >= 0 && picture <= 4) {
    return DrawnPixmap(size, [picture](QPainter& p, double s) {
      Face(p, s, kGrades[picture], kSmiles[picture]);
      if (picture == 0) Star(p, QPointF(s * 0.82, s * 0.18), s * 0.17, QColor(255, 240, 120));
    });
  }
  if (picture == 5) {
    return DrawnPixmap(size, [](QPainter& p, double s) {
      Paper(p, QRectF(s * 0.12, s * 0.08, s * 0.58, s * 0.8), s);
      Pencil(p, s);
    });
  }
  if (picture == 6) {
    return DrawnPixmap(size, [](QPainter& p, double s) {
      Disc(p, s, QColor(255, 225, 220));
      Again(p, s, QColor(215, 30, 30));
    });
  }
  return {};
}

QPixmap ProgressPixmap(int icon, int size) {
  // Only 0, 7, 8 and 9 have an icon. Icon 9 is a grey disc with a white triangle pointing right.
  switch (icon) {
    case 0:
      return DrawnPixmap(size, [](QPainter& p, double s) {
        Disc(p, s, QColor(255, 200, 30));
        CheckMark(p, s, QColor(120, 70, 0));
      });
    case 7:
      return DrawnPixmap(size, [](QPainter& p, double s) {
        Disc(p, s, QColor(90, 190, 90));
        Arrow(p, s, true, Qt::white);
      });
    case 8:
      return DrawnPixmap(size, [](QPainter& p, double s) {
        Disc(p, s, QColor(240, 150, 60));
        Arrow(p, s, false, Qt::white);
      });
    case 9:
      return DrawnPixmap(size, [](QPainter& p, double s) {
        Disc(p, s, QColor(190, 195, 205));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({{s * 0.4, s * 0.3}, {s * 0.72, s * 0.5}, {s * 0.4, s * 0.7}}));
      });
    default: return {};
  }
}

QIcon FollowUpButtonIcon(FollowUpButton button, int size) {
  // Each button has its own motif. The return after the switch handles a value outside the
  // enumeration.
  switch (button) {
    case FollowUpButton::Inspect: return QIcon(DrawnPixmap(size, Magnifier));
    case FollowUpButton::Progress: return QIcon(DrawnPixmap(size, Stairs));
    case FollowUpButton::Statistics: return QIcon(DrawnPixmap(size, Chart));
    case FollowUpButton::Export: return QIcon(DrawnPixmap(size, Table));
    case FollowUpButton::Close: return QIcon(DrawnPixmap(size, Door));
  }
  return {};
}

}  // namespace quillo
