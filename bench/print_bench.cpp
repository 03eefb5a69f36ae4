// Printing a sheet of 100 questions as a PDF file: reading nothing, rendering the questions,
// making their pictures (a small fraction in each, a drawn figure in every tenth), laying the
// text out on A4, cutting it into pages and writing the file; the worksheet alone, and with its
// answer key.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QString>
#include <filesystem>
#include <string>
#include <vector>

#include "draw/sheet_print.h"
#include "shell/context.h"
#include "shell/data_folders.h"
#include "support/bench_context.h"

namespace {

quillo::PrintableSheet Sheet(int questions) {
  quillo::PrintableSheet sheet;
  sheet.bookTitle = "Arithmetic";
  sheet.levelName = "Fractions";
  sheet.sheetName = "Hundred questions";
  for (int q = 0; q < questions; ++q) {
    const std::string n = std::to_string(q + 1);
    if (q % 10 == 0) sheet.questionLines.push_back("#ChB$Part " + std::to_string(q / 10 + 1));
    std::string line = "#FoPur_" + n + ")$ " + n + " + 17 = {" + std::to_string(q + 18) +
                       "}#Ch13$half of #DwF_" + n + "\\2$ is #FoGra_about$ {" + n +
                       "/4} "
                       "and the capital of France is {Paris}";
    if (q % 10 == 5) line += " #DrawF_<sqrt(<<" + n + ">\\<9>>)>$ = {x}";
    sheet.questionLines.push_back(line + "#EndLig$");
  }
  return sheet;
}

void PrintHundredQuestions(benchmark::State& state) {
  const std::string temp = QDir::tempPath().toStdString() + "/quillo_print_bench/";
  quillo::bench::BenchContext<> services;
  quillo::Context& ctx = services.ctx;
  ctx.folders = quillo::MakeDataFolders(
      temp + "appdata", std::filesystem::path(QUILLO_STAGE_DIR).parent_path().string());
  const quillo::PrintableSheet sheet = Sheet(100);
  quillo::draw::PrintOptions options;
  options.key = state.range(0) ? quillo::draw::AnswerKey::Appended : quillo::draw::AnswerKey::None;
  const QString pdf = QString::fromStdString(temp + "sheet.pdf");
  QDir().mkpath(QString::fromStdString(temp));
  int pages = 0;
  for (auto _ : state)
    pages = quillo::draw::PrintSheetToPdf(ctx, sheet, pdf, QPageSize(QPageSize::A4), options);
  state.counters["pages"] = pages;
  std::filesystem::remove_all(temp);
}
BENCHMARK(PrintHundredQuestions)->Arg(0)->Arg(1)->ArgName("key")->Unit(benchmark::kMillisecond);

}  // namespace
