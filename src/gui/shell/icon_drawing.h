// Pieces of the program's drawn pictures that the windows' picture sets share: strokes with
// round ends, arrows with an open head, the door with an arrow of the buttons that leave, and the
// printer of the buttons that print, and the transparent square canvas they are drawn on.
#pragma once

#include <QColor>
#include <QPen>
#include <QPixmap>
#include <QPointF>
#include <functional>

class QPainter;

namespace quillo {

// A transparent square picture of size pixels, drawn antialiased by draw(painter, size); an empty
// pixmap for a size of 0 or less.
QPixmap DrawnPixmap(int size, const std::function<void(QPainter&, double)>& draw);
QPen RoundStroke(const QColor& colour, double width);
// An arrow from one point to another in a picture of size s.
void DrawArrow(QPainter& p, double s, QPointF from, QPointF to, const QColor& colour);
// A door with a red arrow leaving it, in a picture of size s.
void DrawExitDoor(QPainter& p, double s, const QColor& ink);
// A printer with a sheet coming out of it, its lines in lineInk.
void DrawPrinter(QPainter& p, double s, const QColor& ink, const QColor& lineInk);

}  // namespace quillo
