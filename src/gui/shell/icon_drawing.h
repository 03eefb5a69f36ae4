// Pieces of the program's drawn pictures that the windows' picture sets share: strokes with
// round ends, arrows with an open head, and the door with an arrow of the buttons that leave.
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

}  // namespace quillo
