// "print": a practice sheet as a PDF worksheet for the class, with its answer key when asked.
// Built only with the picture layer (Qt).
#if __has_include(<QGuiApplication>)
#include <iostream>

#include "cli.h"
#include "draw/sheet_print.h"
#include "language/text_lookup.h"
#include "picture_app.h"
#include "practice/printable_sheet.h"

namespace quillo::cli {
namespace {

constexpr const char* kUsage =
    "print SHEET.QST -o SHEET.pdf [--key | --key-only] [--pupil NAME] [--paper A4|Letter] "
    "[--language NAME]";

int RunPrint(const Args& args) {
  Args rest = args;
  std::string output, pupil, paper = "A4", language;
  if (!TakeOption(rest, "-o", output)) return Fail("print: missing -o FILE.pdf");
  draw::PrintOptions options;
  // Only one of the two flags is taken. When both are given, --key stays in rest, so the count
  // check below fails with "one sheet file expected".
  if (TakeFlag(rest, "--key-only"))
    options.key = draw::AnswerKey::Only;
  else if (TakeFlag(rest, "--key"))
    options.key = draw::AnswerKey::Appended;
  if (TakeOption(rest, "--pupil", pupil)) options.pupil = In(pupil);
  // When --paper is absent, paper keeps its starting value "A4".
  TakeOption(rest, "--paper", paper);
  // chosen records whether --language was given at all. The lookup is then switched only on
  // request, and otherwise keeps the language it starts with.
  const bool chosen = TakeOption(rest, "--language", language);
  // The options have been taken out of the copy by now, so exactly one argument (the sheet) must
  // remain. An unknown option or an extra file makes the count differ.
  if (rest.size() != 1) return Fail("print: one sheet file expected");
  const std::optional<QPageSize> size = draw::PaperSize(paper);
  if (!size) return Fail("print: unknown paper " + In(paper) + " (A4 or Letter)");

  CliRun run;
  TextLookup lookup(run.ctx.folders.languageDir);
  if (chosen) {
    lookup.RefreshLanguages();
    const std::string found = lookup.FindLanguage(In(language));
    if (found.empty()) return Fail("Unknown language: " + In(language));
    lookup.SetActiveLanguage(found);
  }
  options.texts = PrintTextsFor(lookup);
  const PrintableSheet sheet = ReadPrintableSheet(run.ctx, In(rest[0]));
  // PrintSheetToPdf draws with Qt, so a QGuiApplication has to exist first; this one lives until
  // RunPrint returns.
  PictureApp app;
  const int pages =
      draw::PrintSheetToPdf(run.ctx, sheet, QString::fromStdString(output), *size, options);
  // Prints, for example, "out.pdf 1 page" or "out.pdf 3 pages".
  std::cout << output << " " << pages << (pages == 1 ? " page\n" : " pages\n");
  return 0;
}

Registrar print{{"print", kUsage,
                 "Writes a practice sheet as a PDF worksheet: a header with the book, the level, "
                 "the sheet's\n      name and a line for the pupil's name and the date; each "
                 "answer an empty box. --key\n      adds the answer key (the same pages with the "
                 "answers in red), --key-only prints\n      the key alone.",
                 RunPrint}};

}  // namespace
}  // namespace quillo::cli
#endif
