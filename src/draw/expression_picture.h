// The pictures of the practice markup: the drawn expression of a "#DrawF_" tag (layout and
// placement from the engine, symbols from the line-symbol file) and the small fraction of a
// "#DwF_" tag. Text is drawn with QtGui fonts, so a QGuiApplication must exist.
#pragma once

#include <QImage>
#include <QSize>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fraction_layout.h"

class QPainter;

namespace quillo {
class MessageBox;
class BusyIndicator;
}  // namespace quillo

namespace quillo::draw {

// Renders the entries of a drawing into a 24-bit picture of L x 7 + margin pixels (and the gaps
// that operator signs keep from the bars) by H x 14 + margin pixels (L and H of the last record)
// on the ground colour: characters in the picture font at size 9 (operator signs centred on
// their bar line), fraction bars as lines, brackets, roots, cancellations and exponent digits as
// symbols of the symbol file. A symbol the file does not hold is left out; a missing file shows
// its message for every symbol asked for. With a scale other than 1 (0.25 to 16) the picture is
// that much larger and everything is drawn at that size, sharp rather than enlarged (a missing
// symbol file then shows its message once).
QImage RenderExpression(const FractionDrawing& drawing, int margin, const std::string& symbolFile,
                        MessageBox& msgBox, BusyIndicator* busy = nullptr, double scale = 1);

// The drawing engine with its current drawing and picture, used as DrawExpression,
// RenderExpression, FreeExpression.
class ExpressionDrawer {
 public:
  ExpressionDrawer(MessageBox& msgBox, std::string symbolFile, BusyIndicator* busy = nullptr)
      : msgBox_(msgBox), symbolFile_(std::move(symbolFile)), busy_(busy) {}

  // Removes the spaces of the description and runs the layout and placement passes.
  void DrawExpression(std::string_view description);
  // Renders the current drawing (at the scale, see draw::RenderExpression) and keeps the picture.
  const QImage& RenderExpression(int margin, double scale = 1);
  // Clears the records, the entries, the trace and the picture.
  void FreeExpression();

  const FractionDrawing& Drawing() const { return drawing_; }
  const QImage& Picture() const { return picture_; }

 private:
  MessageBox& msgBox_;
  std::string symbolFile_;
  BusyIndicator* busy_;
  FractionDrawing drawing_;
  QImage picture_;
};

// The scale at which a drawn expression's characters are as large as text of that point size.
double ExpressionScaleFor(double textPointSize);

// The picture of a "#DrawF_" tag: the description drawn and rendered with margin 0, at the scale.
QImage ExpressionPicture(std::string_view description, const std::string& symbolFile,
                         MessageBox& msgBox, BusyIndicator* busy = nullptr, double scale = 1);

// The picture of a "#DwF_" tag: the numerator over the denominator, black on the editor's
// background, font size 8; as wide as the text with more characters (the other centred on
// it), as high as two text lines less 2 pixels, with a rule along the top of the second line.
// An empty numerator is drawn as one space; with either part empty there is no rule. With a
// scale other than 1 the picture is that much larger, drawn at that size.
QImage SmallFractionPicture(std::string_view numerator, std::string_view denominator,
                            double scale = 1);

// The same from the tag's argument "numerator\denominator" (parts trimmed; without "\" the
// whole argument is the numerator).
QImage FractionTagPicture(std::string_view argument, double scale = 1);

// The scale at which a small fraction's digits are as large as text of that point size.
double SmallFractionScaleFor(double textPointSize);

// A picture of the practice markup that can be painted at any resolution: its size on the
// program's 96-dpi pixel grid and how to paint it in those units on a painter that may be scaled
// to a printer's resolution, where its lines, symbol strokes and text stay sharp. It paints
// nothing under itself (the paper's white shows through).
struct ScalablePicture {
  QSize size;
  std::function<void(QPainter&)> paint;
};

// The records of the line-symbol file, loaded once for many pictures (LoadSymbolFile).
using SymbolRecords = std::shared_ptr<const std::vector<std::string>>;

// The "#DrawF_" picture as ExpressionPicture lays it out; symbols missing from the records are
// left out.
ScalablePicture ScalableExpression(std::string_view description, SymbolRecords symbols,
                                   MessageBox& msgBox);
// The "#DwF_" picture as FractionTagPicture lays it out.
ScalablePicture ScalableFractionTag(std::string_view argument);

}  // namespace quillo::draw
