/*
 * Draws picture pieces whose coordinates, pen widths and radii are fractions of the picture size
 * s, so one drawing serves every size. DrawnPixmap makes the transparent square canvas and passes
 * its size to the drawing callback as s.
 */
#include "gui/shell/icon_drawing.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace quillo {

QPixmap DrawnPixmap(int size, const std::function<void(QPainter&, double)>& draw) {
  if (size <= 0) return {};
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  draw(p, size);
  return pixmap;
}

QPen RoundStroke(const QColor& colour, double width) {
  return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void DrawArrow(QPainter& p, double s, QPointF from, QPointF to, const QColor& colour) {
  p.setPen(RoundStroke(colour, s * 0.11));
  p.drawLine(from, to);
  const QPointF d = to - from;
  // The length is floored at 1e-6, so from equal to to cannot divide by zero.
  const double len = std::max(std::hypot(d.x(), d.y()), 1e-6);
  // u is the unit direction of the shaft and n is u turned a quarter turn, the sideways direction
  // for the head.
  const QPointF u = d / len;
  const QPointF n(-u.y(), u.x());
  const double head = s * 0.2;
  // The head's two wings lie head back along the shaft and head out on each side: with s = 20 and
  // an arrow pointing right, head is 4 and the wings end at to - (4, 4) and to - (4, -4).
  p.drawPolyline(QPolygonF({to - u * head + n * head, to, to - u * head - n * head}));
}

void DrawExitDoor(QPainter& p, double s, const QColor& ink) {
  p.setPen(QPen(ink, s * 0.08));
  p.setBrush(QColor(230, 205, 150));
  p.drawRect(QRectF(s * 0.1, s * 0.1, s * 0.45, s * 0.8));
  DrawArrow(p, s, QPointF(s * 0.38, s * 0.5), QPointF(s * 0.9, s * 0.5), QColor(180, 40, 30));
}

void DrawPrinter(QPainter& p, double s, const QColor& ink, const QColor& lineInk) {
  p.setPen(QPen(ink, s * 0.06));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(s * 0.28, s * 0.08, s * 0.44, s * 0.3));
  p.setBrush(QColor(90, 90, 100));
  p.drawRoundedRect(QRectF(s * 0.08, s * 0.34, s * 0.84, s * 0.36), s * 0.07, s * 0.07);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(s * 0.26, s * 0.58, s * 0.48, s * 0.34));
  p.setPen(QPen(lineInk, s * 0.05));
  // Two print lines across the sheet, at 70% and 80% of the height.
  for (double y : {0.7, 0.8}) p.drawLine(QPointF(s * 0.33, s * y), QPointF(s * 0.67, s * y));
}

}  // namespace quillo
