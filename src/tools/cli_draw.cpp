// Commands of the pictures: drawn expressions, the small fraction of the practice markup, the
// progress curve and the text picture, each written as a PNG file. Built only with the picture
// layer (Qt); without it the command line simply has no picture commands.
#if __has_include(<QGuiApplication>)
#include <QGuiApplication>
#include <QImage>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "cli.h"
#include "draw/curve_picture.h"
#include "draw/expression_picture.h"
#include "engine/line_symbols.h"
#include "picture_app.h"
#include "shell/conventions.h"
#include "shell/error.h"

namespace quillo::cli {
namespace {

// Gives fallback when the option is absent. Values beyond ±1,000,000 throw Error instead of
// returning, so a handler's own narrower check, such as that of --zoom, only ever sees numbers
// that fit in int.
int NumberOption(Args& args, const std::string& name, int fallback) {
  std::string value;
  if (!TakeOption(args, name, value)) return fallback;
  int64_t number = TextToInt(value);
  if (number < -1000000 || number > 1000000) throw Error(name + ": " + value + " is out of range");
  return static_cast<int>(number);
}

// Saves the picture, enlarged by the whole factor scale (pixels repeated), as PNG.
int Save(const QImage& picture, const std::string& file, int scale) {
  if (picture.isNull()) return Fail("No picture was drawn.");
  QImage out = picture;
  // Only factors 2 to 16 enlarge; 1, 0, negative or larger factors write the picture at its drawn
  // size. FastTransformation repeats pixels, so 40x20 at scale 3 becomes 120x60.
  if (scale > 1 && scale <= 16) {
    out = picture.scaled(picture.width() * scale, picture.height() * scale, Qt::IgnoreAspectRatio,
                         Qt::FastTransformation);
  }
  if (!out.save(QString::fromStdString(file), "PNG")) return Fail("Cannot write " + In(file));
  // The printed size is the drawn one, before scaling: in the example above it reads 40x20.
  std::cout << file << " " << picture.width() << "x" << picture.height() << "\n";
  return 0;
}

int RunDraw(const Args& args) {
  Args rest = args;
  std::string output, symbols;
  // Options are taken out first, so whatever remains must be the single description; a missing -o
  // stops the command before anything is drawn.
  if (!TakeOption(rest, "-o", output)) return Fail("draw: missing -o FILE.png");
  const int margin = NumberOption(rest, "--margin", 0);
  const int scale = NumberOption(rest, "--scale", 1);
  const int zoom = NumberOption(rest, "--zoom", 100);
  if (zoom < 25 || zoom > 1600) return Fail("draw: --zoom must lie between 25 and 1600");
  const bool records = TakeFlag(rest, "--records");
  CliRun run;
  // The default symbol file is looked up in the folders the run found, so run must be constructed
  // before this line.
  if (!TakeOption(rest, "--symbols", symbols)) symbols = Out(SymbolFilePath(run.ctx.folders));
  if (rest.size() != 1) return Fail("draw: one description expected");
  PictureApp app;
  // The drawer reports through the run's console message box and busy state. app is declared
  // before it, so it lives through both drawing and saving.
  draw::ExpressionDrawer drawer(run.msgBox, In(symbols), &run.busy);
  drawer.DrawExpression(In(rest[0]));
  if (records) {
    // With --records, each record prints its size, whether it is a fraction or a row, its
    // numerator and denominator sizes and the width around it. The drawing entries follow,
    // indented, each with its position and size.
    for (const Ty_FractInLine& r : drawer.Drawing().records) {
      std::cout << Out(r.name) << " \"" << Out(r.text) << "\" L=" << r.width << " H=" << r.height
                << (r.fraction ? " fraction" : " row") << " num=" << r.numeratorWidth << "x"
                << r.numeratorHeight << " den=" << r.denominatorWidth << "x" << r.denominatorHeight
                << " around=" << r.prefixSuffixWidth << "\n";
    }
    for (const Ty_DrawCoorF& e : drawer.Drawing().entries) {
      std::cout << "  " << Out(e.text) << " " << e.x << "," << e.y << " " << e.w << "," << e.h
                << "\n";
    }
  }
  // Zoom is a percentage: 150 renders at factor 1.5. The status is kept so that the expression is
  // freed whether or not saving worked.
  int status = Save(drawer.RenderExpression(margin, zoom / 100.0), output, scale);
  drawer.FreeExpression();
  return status;
}

int RunDrawFraction(const Args& args) {
  Args rest = args;
  std::string output;
  if (!TakeOption(rest, "-o", output)) return Fail("draw-fraction: missing -o FILE.png");
  const int scale = NumberOption(rest, "--scale", 1);
  if (rest.size() != 1) return Fail("draw-fraction: one \"NUM\\DEN\" argument expected");
  PictureApp app;
  // The single argument holds the numerator and the denominator separated by a backslash.
  return Save(draw::FractionTagPicture(In(rest[0])), output, scale);
}

// Splits at every comma and keeps empty parts. The loop runs while start is at most the length, so
// "40,55," gives "40", "55" and "", and an empty text gives one empty part.
std::vector<std::string> SplitComma(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

int RunCurve(const Args& args) {
  Args rest = args;
  std::string output, scoreText, labelText;
  if (!TakeOption(rest, "-o", output)) return Fail("curve: missing -o FILE.png");
  if (!TakeOption(rest, "--scores", scoreText)) return Fail("curve: missing --scores");
  // Labels are optional, so a missing --labels is not an error; it leaves labelText empty and no
  // labels are collected.
  TakeOption(rest, "--labels", labelText);
  const int units = NumberOption(rest, "--units", 100);
  const int ref1 = NumberOption(rest, "--ref1", 85);
  const int ref2 = NumberOption(rest, "--ref2", 75);
  const int offset = NumberOption(rest, "--offset", -1);
  const int width = NumberOption(rest, "--width", 420);
  const int height = NumberOption(rest, "--height", 260);
  const int scale = NumberOption(rest, "--scale", 1);
  const bool noAverage = TakeFlag(rest, "--no-average");
  // Every known option has been taken by now, so anything left is reported by its first item.
  if (!rest.empty()) return Fail("curve: unexpected argument " + In(rest[0]));
  if (width < 1 || height < 1 || width > 4096 || height > 4096) {
    return Fail("curve: --width and --height must lie between 1 and 4096");
  }
  std::vector<int> scores;
  // Each score must lie between -1000 and 1000; the first one outside that range stops the command
  // before any picture is made.
  for (const std::string& s : SplitComma(scoreText)) {
    int64_t score = TextToInt(s);
    if (score < -1000 || score > 1000) return Fail("curve: score " + s + " is out of range");
    scores.push_back(static_cast<int>(score));
  }
  std::vector<std::string> labels;
  if (!labelText.empty()) {
    for (const std::string& l : SplitComma(labelText)) labels.push_back(In(l));
  }
  PictureApp app;
  // !noAverage turns the flag into the picture's switch: the average is drawn unless --no-average
  // was given.
  return Save(draw::ProgressCurvePicture(width, height, scores, !noAverage, units, offset, ref1,
                                         ref2, labels),
              output, scale);
}

int RunTextPicture(const Args& args) {
  Args rest = args;
  std::string output;
  if (!TakeOption(rest, "-o", output)) return Fail("text-picture: missing -o FILE.png");
  const int width = NumberOption(rest, "--width", 300);
  const int height = NumberOption(rest, "--height", 60);
  const int margin = NumberOption(rest, "--margin", 10);
  if (rest.size() != 1) return Fail("text-picture: one text expected");
  if (width < 1 || height < 1 || width > 4096 || height > 4096) {
    return Fail("text-picture: --width and --height must lie between 1 and 4096");
  }
  std::string text = In(rest[0]);
  // "\n" written on the command line stands for a line break.
  for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at)) {
    // Each two-character backslash-n sequence becomes CR LF. The search resumes at the
    // replacement, which holds no backslash, so a text with two such sequences yields three lines.
    text.replace(at, 2, "\r\n");
  }
  PictureApp app;
  // Text pictures are always saved at scale 1, since this command takes no --scale option.
  return Save(draw::TextPicture(text, width, height, margin), output, 1);
}

// Each Registrar is a namespace-scope object that is handed the command's name, usage line, help
// text and handler.
Registrar draw{{"draw",
                "draw \"DESCRIPTION\" -o FILE.png [--margin N] [--scale N] [--zoom PERCENT] "
                "[--records] [--symbols PsLigSym.DAT]",
                "Draws a \"#DrawF_\" description (\"<<3>\\<4>>\", \"<2<1>\\<3>>\", "
                "\"<sqrt(<<1>\\<2>>)>\", \"<2^3>\")\n      as a PNG; --records lists the "
                "records and drawing entries; --zoom draws it larger\n      (sharp, as the "
                "sheet view does), --scale enlarges the pixels.",
                RunDraw}};
Registrar drawFraction{{"draw-fraction", "draw-fraction \"NUM\\DEN\" -o FILE.png [--scale N]",
                        "Draws the small fraction of a \"#DwF_\" tag as a PNG.", RunDrawFraction}};
Registrar curve{{"curve",
                 "curve --scores 40,55,70,85 [--labels \"07/03 14:05,08/03 09:12,...\"] "
                 "[--units 100 --ref1 85 --ref2 75]\n        [--offset -1] [--no-average] "
                 "[--width 420 --height 260] [--scale N] -o FILE.png",
                 "Draws the progress curve of the scores (per cent) as a PNG.", RunCurve}};
Registrar textPicture{{"text-picture",
                       "text-picture \"TEXT\" [--width 300 --height 60 --margin 10] -o FILE.png",
                       "Draws a text picture (\"\\n\" breaks lines) as a PNG.", RunTextPicture}};

}  // namespace
}  // namespace quillo::cli
#endif
