/*
 * Draws the Configurator's pictures in code rather than loading them from files.
 * ConfiguratorPixmap hands DrawnPixmap a lambda that receives a painter and the side length s, and
 * every coordinate and pen width in it is a fraction of s, so one drawing serves any size.
 * BookCover and Sheet are shared pieces used by several pictures. ConfiguratorIconOf wraps the
 * finished pixmap in a QIcon.
 */
#include "gui/books/configurator_icons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "gui/shell/icon_drawing.h"

namespace quillo {
namespace {

// Outline colour shared by the sheet, save, plus and minus, exit-door and printer pictures.
const QColor kInk(35, 70, 35);

// A closed book seen from the front, its spine on the left.
void BookCover(QPainter& p, QRectF r, const QColor& colour) {
  // A diagonal gradient from a lighter top left to a darker bottom right gives the cover depth.
  // Every size scales with the rectangle's width, so a cover 40 px wide gets a 2 px outline and a
  // 3.2 px corner radius.
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, colour.lighter(130));
  g.setColorAt(1, colour.darker(115));
  p.setPen(QPen(colour.darker(160), r.width() * 0.05));
  p.setBrush(g);
  p.drawRoundedRect(r, r.width() * 0.08, r.width() * 0.08);
  // Painted after the cover, so this darker spine band, 16% of the width, lies over the cover's
  // left edge.
  p.fillRect(QRectF(r.left(), r.top(), r.width() * 0.16, r.height()), colour.darker(135));
  p.setPen(RoundStroke(QColor(250, 245, 225), r.width() * 0.06));
  // The two title lines run from 32% of the width to 14% short of the right edge, at 25% and 38%
  // of the height.
  const double x0 = r.left() + r.width() * 0.32;
  const double x1 = r.right() - r.width() * 0.14;
  p.drawLine(QPointF(x0, r.top() + r.height() * 0.25), QPointF(x1, r.top() + r.height() * 0.25));
  p.drawLine(QPointF(x0, r.top() + r.height() * 0.38), QPointF(x1, r.top() + r.height() * 0.38));
}

// A sheet of paper with ruled lines.
void Sheet(QPainter& p, double s, QRectF r) {
  // Pen widths come from the icon size s, not from the sheet's rectangle, so the strokes match the
  // rest of the picture whatever size the sheet is drawn at.
  p.setPen(QPen(kInk, s * 0.05));
  p.setBrush(Qt::white);
  p.drawRoundedRect(r, s * 0.04, s * 0.04);
  p.setPen(RoundStroke(QColor(70, 110, 170), s * 0.05));
  // Three ruled lines at 25%, 45% and 65% of the sheet's height, inset a fifth of its width on
  // each side.
  for (double f : {0.25, 0.45, 0.65})
    p.drawLine(QPointF(r.left() + r.width() * 0.2, r.top() + r.height() * f),
               QPointF(r.right() - r.width() * 0.2, r.top() + r.height() * f));
}

}  // namespace

QPixmap ConfiguratorPixmap(ConfiguratorIcon icon, int size) {
  return DrawnPixmap(size, [icon](QPainter& p, double s) {
    switch (icon) {
      case ConfiguratorIcon::Books:
        // The covers overlap from left to right, and each one drawn later lies over part of the
        // one before it: the middle cover (0.32 s to 0.72 s) covers the left one's right edge, and
        // the right cover (from 0.54 s) covers part of the middle one.
        BookCover(p, QRectF(s * 0.08, s * 0.2, s * 0.4, s * 0.7), QColor(60, 110, 170));
        BookCover(p, QRectF(s * 0.32, s * 0.12, s * 0.4, s * 0.76), QColor(70, 140, 70));
        BookCover(p, QRectF(s * 0.54, s * 0.22, s * 0.38, s * 0.68), QColor(200, 120, 30));
        break;
      case ConfiguratorIcon::Back:
        DrawArrow(p, s, QPointF(s * 0.85, s * 0.5), QPointF(s * 0.15, s * 0.5),
                  QColor(40, 90, 170));
        break;
      case ConfiguratorIcon::Add:
        Sheet(p, s, QRectF(s * 0.1, s * 0.08, s * 0.5, s * 0.62));
        DrawArrow(p, s, QPointF(s * 0.72, s * 0.18), QPointF(s * 0.72, s * 0.86),
                  QColor(30, 130, 50));
        break;
      case ConfiguratorIcon::Generate: {
        Sheet(p, s, QRectF(s * 0.16, s * 0.08, s * 0.6, s * 0.84));
        // A star: fresh questions.
        QPolygonF star;
        // The ten points alternate between an outer radius of 0.22 s (even i) and an inner radius
        // of 0.1 s (odd i), stepping 36 degrees from straight up. With its centre at (0.72 s, 0.72
        // s), the star sits over the sheet's lower right corner.
        for (int i = 0; i < 10; ++i) {
          const double r = (i % 2 ? 0.1 : 0.22) * s;
          const double a = -M_PI / 2 + i * M_PI / 5;
          star << QPointF(s * 0.72 + r * std::cos(a), s * 0.72 + r * std::sin(a));
        }
        p.setPen(QPen(QColor(170, 100, 10), s * 0.03));
        p.setBrush(QColor(250, 190, 40));
        p.drawPolygon(star);
        break;
      }
      case ConfiguratorIcon::Delete:
        p.setPen(RoundStroke(QColor(190, 40, 30), s * 0.14));
        p.drawLine(QPointF(s * 0.22, s * 0.22), QPointF(s * 0.78, s * 0.78));
        p.drawLine(QPointF(s * 0.78, s * 0.22), QPointF(s * 0.22, s * 0.78));
        break;
      case ConfiguratorIcon::Number: {
        QFont font("DejaVu Sans");
        // The pixel size is 62% of the icon, so a 28-pixel icon gets 17-pixel digits (17.36
        // truncated).
        font.setPixelSize(static_cast<int>(s * 0.62));
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(40, 90, 170));
        p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, "12");
        break;
      }
      case ConfiguratorIcon::Merge:
        p.setPen(RoundStroke(QColor(120, 60, 150), s * 0.1));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(s * 0.18, s * 0.2), QPointF(s * 0.5, s * 0.5));
        p.drawLine(QPointF(s * 0.18, s * 0.8), QPointF(s * 0.5, s * 0.5));
        DrawArrow(p, s, QPointF(s * 0.5, s * 0.5), QPointF(s * 0.88, s * 0.5),
                  QColor(120, 60, 150));
        break;
      case ConfiguratorIcon::Leave: DrawExitDoor(p, s, kInk); break;
      case ConfiguratorIcon::Save:
        p.setPen(QPen(kInk, s * 0.06));
        p.setBrush(QColor(60, 110, 170));
        p.drawRoundedRect(QRectF(s * 0.12, s * 0.12, s * 0.76, s * 0.76), s * 0.06, s * 0.06);
        p.fillRect(QRectF(s * 0.28, s * 0.14, s * 0.44, s * 0.26), Qt::white);
        p.fillRect(QRectF(s * 0.24, s * 0.56, s * 0.52, s * 0.3), QColor(225, 230, 240));
        break;
      case ConfiguratorIcon::Print: DrawPrinter(p, s, kInk, QColor(70, 110, 170)); break;
      case ConfiguratorIcon::Plus:
      case ConfiguratorIcon::Minus:
        p.setPen(RoundStroke(kInk, s * 0.14));
        p.drawLine(QPointF(s * 0.22, s * 0.5), QPointF(s * 0.78, s * 0.5));
        // Plus and Minus share the horizontal bar; only Plus adds the vertical one.
        if (icon == ConfiguratorIcon::Plus)
          p.drawLine(QPointF(s * 0.5, s * 0.22), QPointF(s * 0.5, s * 0.78));
        break;
      case ConfiguratorIcon::Book:
        BookCover(p, QRectF(s * 0.18, s * 0.08, s * 0.64, s * 0.84), QColor(70, 140, 70));
        break;
    }
  });
}

// The header gives size a default of 28. The icon holds the single pixmap drawn at that size.
QIcon ConfiguratorIconOf(ConfiguratorIcon icon, int size) {
  return QIcon(ConfiguratorPixmap(icon, size));
}

}  // namespace quillo
