/*
 * Draws the set-up window's icons as vector paintings into pixmaps of any size. DrawnPixmap hands
 * each drawing a painter and the side length s. Every coordinate, radius and pen width is a
 * fraction of s, so one drawing serves all sizes. Each helper paints one glyph. Person and Gear
 * take a colour, and Person also takes a position and scale, so they are reused by several icons.
 * SetupIconOf wraps the pixmap into a QIcon.
 */
#include "gui/setup/setup_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <cmath>

#include "gui/shell/icon_drawing.h"

namespace quillo {
namespace {

const QColor kInk(35, 70, 35);
const QColor kSoftInk(70, 110, 70);
const QColor kRedInk(190, 45, 35);
const QColor kBlueInk(35, 80, 160);
const QColor kGold(235, 185, 40);

// The head is a circle above the point at, and the body is a closed dome drawn with one cubic
// curve below it. For s = 20 and scale 1, the head has radius 3.4 px and sits 4 px above at. The
// body is 6.6 px wide on each side and 8.4 px tall below at.
void Person(QPainter& p, double s, QPointF at, double scale, const QColor& colour) {
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawEllipse(at + QPointF(0, -s * 0.2 * scale), s * 0.17 * scale, s * 0.17 * scale);
  QPainterPath body;
  body.moveTo(at + QPointF(-s * 0.33 * scale, s * 0.42 * scale));
  body.cubicTo(at + QPointF(-s * 0.33 * scale, s * 0.02 * scale),
               at + QPointF(s * 0.33 * scale, s * 0.02 * scale),
               at + QPointF(s * 0.33 * scale, s * 0.42 * scale));
  body.closeSubpath();
  p.drawPath(body);
}

// arm is the half-length of each bar in pixels, measured from at.
void Plus(QPainter& p, double s, QPointF at, double arm, const QColor& colour) {
  p.setPen(RoundStroke(colour, s * 0.12));
  p.drawLine(at - QPointF(arm, 0), at + QPointF(arm, 0));
  p.drawLine(at - QPointF(0, arm), at + QPointF(0, arm));
}

// A gold ring with a white hole on the left, a shaft to the right, and two teeth hanging from the
// shaft.
void KeyGlyph(QPainter& p, double s) {
  p.setPen(QPen(kGold.darker(160), s * 0.06));
  p.setBrush(kGold);
  p.drawEllipse(QPointF(s * 0.3, s * 0.5), s * 0.2, s * 0.2);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(s * 0.27, s * 0.5), s * 0.06, s * 0.06);
  p.setPen(RoundStroke(kGold.darker(160), s * 0.13));
  p.drawLine(QPointF(s * 0.5, s * 0.5), QPointF(s * 0.9, s * 0.5));
  p.drawLine(QPointF(s * 0.8, s * 0.5), QPointF(s * 0.8, s * 0.68));
  p.drawLine(QPointF(s * 0.66, s * 0.5), QPointF(s * 0.66, s * 0.64));
}

// A rounded can with three vertical ribs, under a wide lid line and a short handle line.
void Bin(QPainter& p, double s) {
  p.setPen(QPen(kRedInk.darker(130), s * 0.06));
  p.setBrush(QColor(245, 225, 220));
  p.drawRoundedRect(QRectF(s * 0.24, s * 0.3, s * 0.52, s * 0.62), s * 0.06, s * 0.06);
  p.setPen(RoundStroke(kRedInk, s * 0.08));
  p.drawLine(QPointF(s * 0.14, s * 0.22), QPointF(s * 0.86, s * 0.22));
  p.drawLine(QPointF(s * 0.4, s * 0.12), QPointF(s * 0.6, s * 0.12));
  for (double x : {0.38, 0.5, 0.62}) p.drawLine(QPointF(s * x, s * 0.42), QPointF(s * x, s * 0.8));
}

// A rounded blue body with a white shutter window, a pale label area below it, and a blue slot cut
// into the window.
void Disk(QPainter& p, double s) {
  p.setPen(QPen(kBlueInk.darker(130), s * 0.06));
  p.setBrush(kBlueInk);
  p.drawRoundedRect(QRectF(s * 0.12, s * 0.12, s * 0.76, s * 0.76), s * 0.08, s * 0.08);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(s * 0.26, s * 0.16, s * 0.48, s * 0.26));
  p.setBrush(QColor(220, 230, 245));
  p.drawRect(QRectF(s * 0.24, s * 0.56, s * 0.52, s * 0.28));
  p.setBrush(kBlueInk);
  p.drawRect(QRectF(s * 0.58, s * 0.19, s * 0.1, s * 0.19));
}

void CircleArrow(QPainter& p, double s, const QColor& colour) {
  p.setPen(RoundStroke(colour, s * 0.11));
  p.setBrush(Qt::NoBrush);
  const QRectF box(s * 0.18, s * 0.18, s * 0.64, s * 0.64);
  // Qt measures arc angles in sixteenths of a degree, counterclockwise from three o'clock. This
  // arc starts at 100 degrees and sweeps 290 degrees.
  p.drawArc(box, 100 * 16, 290 * 16);
  const double a = 100 * M_PI / 180;
  // The start point of the arc on a radius of 0.32*s, half the box width. The sine is subtracted
  // because screen y grows downward. The arrowhead is drawn there.
  const QPointF end(s * 0.5 + std::cos(a) * s * 0.32, s * 0.5 - std::sin(a) * s * 0.32);
  p.drawPolyline(
      QPolygonF({end + QPointF(s * 0.2, -s * 0.08), end, end + QPointF(s * 0.1, s * 0.18)}));
}

void Gear(QPainter& p, double s, const QColor& colour) {
  p.setPen(RoundStroke(colour, s * 0.13));
  // Eight teeth at 45-degree steps, each running from radius 0.26*s to 0.4*s.
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    p.drawLine(QPointF(s * 0.5 + std::cos(a) * s * 0.26, s * 0.5 + std::sin(a) * s * 0.26),
               QPointF(s * 0.5 + std::cos(a) * s * 0.4, s * 0.5 + std::sin(a) * s * 0.4));
  }
  p.setPen(QPen(colour, s * 0.1));
  p.setBrush(Qt::white);
  // The white disc, of radius 0.25*s, covers the inner ends of the teeth, so only their outer
  // parts show around the rim.
  p.drawEllipse(QPointF(s * 0.5, s * 0.5), s * 0.25, s * 0.25);
  p.setBrush(colour);
  p.drawEllipse(QPointF(s * 0.5, s * 0.5), s * 0.08, s * 0.08);
}

void Shield(QPainter& p, double s) {
  QPainterPath shield;
  shield.moveTo(s * 0.5, s * 0.08);
  shield.lineTo(s * 0.86, s * 0.2);
  shield.cubicTo(s * 0.86, s * 0.6, s * 0.7, s * 0.8, s * 0.5, s * 0.94);
  shield.cubicTo(s * 0.3, s * 0.8, s * 0.14, s * 0.6, s * 0.14, s * 0.2);
  shield.closeSubpath();
  // A vertical gradient over the whole height, lighter at the top, fills the shield before the
  // white tick is drawn over it.
  QLinearGradient g(0, 0, 0, s);
  g.setColorAt(0, QColor(90, 150, 90));
  g.setColorAt(1, QColor(40, 95, 40));
  p.setPen(QPen(kInk, s * 0.05));
  p.setBrush(g);
  p.drawPath(shield);
  p.setPen(RoundStroke(Qt::white, s * 0.1));
  p.drawPolyline(QPolygonF({{s * 0.32, s * 0.5}, {s * 0.46, s * 0.64}, {s * 0.7, s * 0.36}}));
}

void Sheet(QPainter& p, double s) {
  p.setPen(QPen(kSoftInk, s * 0.06));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(s * 0.2, s * 0.08, s * 0.6, s * 0.84), s * 0.06, s * 0.06);
  p.setPen(RoundStroke(kSoftInk, s * 0.06));
  // Four evenly spaced text lines, 0.16*s apart, on a white page.
  for (double y : {0.3, 0.46, 0.62, 0.78})
    p.drawLine(QPointF(s * 0.3, s * y), QPointF(s * 0.7, s * y));
}

void Info(QPainter& p, double s) {
  p.setPen(QPen(kBlueInk.darker(120), s * 0.06));
  p.setBrush(kBlueInk);
  p.drawEllipse(QRectF(s * 0.1, s * 0.1, s * 0.8, s * 0.8));
  p.setPen(RoundStroke(Qt::white, s * 0.13));
  p.drawLine(QPointF(s * 0.5, s * 0.46), QPointF(s * 0.5, s * 0.72));
  // With the round-capped pen, a single point paints the dot of the "i".
  p.drawPoint(QPointF(s * 0.5, s * 0.3));
}

void Cross(QPainter& p, double s) {
  p.setPen(RoundStroke(kRedInk, s * 0.14));
  p.drawLine(QPointF(s * 0.25, s * 0.25), QPointF(s * 0.75, s * 0.75));
  p.drawLine(QPointF(s * 0.75, s * 0.25), QPointF(s * 0.25, s * 0.75));
}

void Wand(QPainter& p, double s) {
  p.setPen(RoundStroke(kInk, s * 0.12));
  p.drawLine(QPointF(s * 0.2, s * 0.85), QPointF(s * 0.62, s * 0.43));
  p.setPen(RoundStroke(kGold.darker(120), s * 0.08));
  // Four lines through one centre, at 0, 45, 90 and 135 degrees, make an eight-pointed star at the
  // tip of the wand.
  for (int i = 0; i < 4; ++i) {
    const double a = i * M_PI / 4;
    const QPointF c(s * 0.72, s * 0.3);
    p.drawLine(c - QPointF(std::cos(a), std::sin(a)) * s * 0.18,
               c + QPointF(std::cos(a), std::sin(a)) * s * 0.18);
  }
}

}  // namespace

QPixmap SetupPixmap(SetupIcon icon, int size) {
  // The icon is captured by value, so the drawing does not depend on the caller's variable.
  return DrawnPixmap(size, [icon](QPainter& p, double s) {
    switch (icon) {
      case SetupIcon::Account: Person(p, s, QPointF(s * 0.5, s * 0.5), 1.0, kInk); break;
      case SetupIcon::Sheets: Sheet(p, s); break;
      case SetupIcon::Common: Gear(p, s, kInk); break;
      case SetupIcon::Security: Shield(p, s); break;
      case SetupIcon::About: Info(p, s); break;
      case SetupIcon::Close: Cross(p, s); break;
      case SetupIcon::AddUser:
        Person(p, s, QPointF(s * 0.4, s * 0.52), 0.9, kInk);
        Plus(p, s, QPointF(s * 0.78, s * 0.3), s * 0.14, QColor(40, 150, 40));
        break;
      case SetupIcon::Key: KeyGlyph(p, s); break;
      case SetupIcon::Delete: Bin(p, s); break;
      case SetupIcon::Save: Disk(p, s); break;
      case SetupIcon::Restore: CircleArrow(p, s, kBlueInk); break;
      case SetupIcon::Factory: Gear(p, s, QColor(150, 95, 30)); break;
      case SetupIcon::ProfileOn:
      // Both profile states share one drawing. on picks green colours for the person and the lamp,
      // and grey ones for the off state.
      case SetupIcon::ProfileOff: {
        const bool on = icon == SetupIcon::ProfileOn;
        Person(p, s, QPointF(s * 0.42, s * 0.55), 0.85, on ? kInk : QColor(150, 150, 150));
        QRadialGradient lamp(QPointF(s * 0.76, s * 0.26), s * 0.16);
        lamp.setColorAt(0, on ? QColor(140, 240, 120) : QColor(235, 235, 235));
        lamp.setColorAt(1, on ? QColor(30, 150, 30) : QColor(150, 150, 150));
        p.setPen(QPen(on ? QColor(20, 100, 20) : QColor(110, 110, 110), s * 0.04));
        p.setBrush(lamp);
        p.drawEllipse(QPointF(s * 0.76, s * 0.26), s * 0.15, s * 0.15);
        break;
      }
      case SetupIcon::Wizard: Wand(p, s); break;
    }
  });
}

// The default size of 20 px comes from the declaration.
QIcon SetupIconOf(SetupIcon icon, int size) { return QIcon(SetupPixmap(icon, size)); }

}  // namespace quillo
