/*
 * Draws the message-box pictures as pixmaps of any size by painting shapes in fractions of the
 * side length s. There are three button pictures (a green tick, a red cross and a blue arrow) and
 * two icons (a blue information disc and a yellow warning triangle). MsgPictureName gives each
 * picture's tooltip name. Both functions answer empty for numbers they don't know; the message box
 * then shows a text button or hides the icon.
 */
#include "gui/shell/msg_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "gui/shell/icon_drawing.h"
#include "shell/seams.h"

namespace quillo {
namespace {

// A filled disc with a darker rim, the background of the round glyphs.
void Disc(QPainter& p, double s, const QColor& fill) {
  // The disc is inset by 6 percent of s on each side, with a rim 6 percent of s wide. At s = 40
  // that is a 35.2-pixel disc starting at 2.4, with a 2.4-pixel rim.
  p.setPen(QPen(fill.darker(135), s * 0.06));
  p.setBrush(fill);
  p.drawEllipse(QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88));
}

// White stroke, 13 percent of s wide, used for the glyphs on the discs.
QPen WhiteStroke(double s) { return RoundStroke(Qt::white, s * 0.13); }

}  // namespace

QPixmap MsgPicturePixmap(int number, int size) {
  bool known = true;  // a number without a picture gives an empty pixmap
  // For an unknown number the painter draws nothing and known turns false, so the return replaces
  // the blank pixmap with a null one.
  QPixmap pixmap = DrawnPixmap(size, [number, &known](QPainter& p, double s) {
    switch (number) {
      case kPicOk: {
        Disc(p, s, QColor(46, 150, 80));
        p.setPen(WhiteStroke(s));
        // No brush, so the tick's polyline is not filled with the fill brush that Disc left on the
        // painter.
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(
            QPolygonF({{s * 0.28, s * 0.52}, {s * 0.44, s * 0.68}, {s * 0.73, s * 0.35}}));
        break;
      }
      case kPicCancel: {
        Disc(p, s, QColor(205, 55, 50));
        p.setPen(WhiteStroke(s));
        p.drawLine(QPointF(s * 0.33, s * 0.33), QPointF(s * 0.67, s * 0.67));
        p.drawLine(QPointF(s * 0.67, s * 0.33), QPointF(s * 0.33, s * 0.67));
        break;
      }
      case kPicThird: {
        Disc(p, s, QColor(50, 110, 190));
        p.setPen(WhiteStroke(s));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(s * 0.28, s * 0.5), QPointF(s * 0.70, s * 0.5));
        p.drawPolyline(
            QPolygonF({{s * 0.52, s * 0.32}, {s * 0.70, s * 0.5}, {s * 0.52, s * 0.68}}));
        break;
      }
      case kIconInfo: {
        Disc(p, s, QColor(40, 105, 200));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // The dot and bar of an "i". At s = 16 the dot has a 1.2-pixel radius and the bar is 2.24
        // by 5.76 pixels.
        p.drawEllipse(QPointF(s * 0.5, s * 0.29), s * 0.075, s * 0.075);
        p.drawRoundedRect(QRectF(s * 0.43, s * 0.42, s * 0.14, s * 0.36), s * 0.04, s * 0.04);
        break;
      }
      case kIconWarning: {
        // The triangle spans nearly the whole square; its exclamation mark is drawn on top in dark
        // brown.
        QPainterPath triangle;
        triangle.moveTo(s * 0.5, s * 0.06);
        triangle.lineTo(s * 0.96, s * 0.90);
        triangle.lineTo(s * 0.04, s * 0.90);
        triangle.closeSubpath();
        p.setPen(RoundStroke(QColor(170, 115, 0), s * 0.06));
        p.setBrush(QColor(250, 190, 30));
        p.drawPath(triangle);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 30, 0));
        p.drawRoundedRect(QRectF(s * 0.44, s * 0.32, s * 0.12, s * 0.32), s * 0.04, s * 0.04);
        p.drawEllipse(QPointF(s * 0.5, s * 0.75), s * 0.065, s * 0.065);
        break;
      }
      default: known = false;
    }
  });
  return known ? pixmap : QPixmap();
}

QString MsgPictureName(int number) {
  switch (number) {
    case kPicOk: return "OK";
    case kPicCancel: return "Cancel";
    case kPicThird: return "More";
    case kIconInfo: return "Information";
    case kIconWarning: return "Warning";
    default: return {};
  }
}

}  // namespace quillo
