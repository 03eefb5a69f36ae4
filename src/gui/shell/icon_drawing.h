// Pieces of the program's drawn pictures that the windows' picture sets share: strokes with
// round ends, arrows with an open head, the door with an arrow of the buttons that leave, and the
// printer of the buttons that print.
#pragma once

#include <QColor>
#include <QPen>
#include <QPointF>

class QPainter;

namespace quillo {

QPen RoundStroke(const QColor& colour, double width);
// An arrow from one point to another in a picture of size s.
void DrawArrow(QPainter& p, double s, QPointF from, QPointF to, const QColor& colour);
// A door with a red arrow leaving it, in a picture of size s.
void DrawExitDoor(QPainter& p, double s, const QColor& ink);
// A printer with a sheet coming out of it, its lines in lineInk.
void DrawPrinter(QPainter& p, double s, const QColor& ink, const QColor& lineInk);

}  // namespace quillo
