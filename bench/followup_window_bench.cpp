// The follow-up window opened over a user's folder: the statistics, result and progress lists
// filled from the files (the results read, their status, points and deletion rules worked out),
// the models set, the newest row selected and the window painted. 100 to 1,000 result files, 50
// progressive practices and 100 statistics rows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "gui/followup/followup_models.h"
#include "gui/followup/followup_window.h"
#include "settings/settings_store.h"
#include "shell/context.h"
#include "shell/data_folders.h"
#include "shell/file_utils.h"
#include "shell/ini_file.h"
#include "support/bench_context.h"

namespace {

// A plain result file of seven fields, in one of four states.
std::string ResultFile(int k) {
  // The four states are taken in turn by k % 4. The strings are used exactly as written.
  static const char* const kStates[] = {"#[0/7/7/0;S;95;1]", "#[3/2/7/-1;s;40;1]",
                                        "#[0/5/7/2;s;60;2]", "#[0/7/7/2;S;120;1]"};
  // The file holds a header and a state line, then a line naming the sheet, the book and one of
  // ten levels (k % 10), then three more bracketed lines before the questions.
  std::vector<std::string> lines = {"Ver.A 1.0;Arithmetic;00000000;UP.Y",
                                    kStates[k % 4],
                                    "#[/sheets/sums.QST\xA6"
                                    "Arithmetic\xA6"
                                    "Level " +
                                        std::to_string(k % 10) + "]",
                                    "#[1;2;3;4;5;6;7]",
                                    "#[;;;;;;]",
                                    "#[]"};
  // Adds seven question lines with the answer in braces; q = 2 gives "2 + 1 = {3}".
  for (int q = 0; q < 7; ++q)
    lines.push_back(std::to_string(q) + " + 1 = {" + std::to_string(q + 1) + "}");
  return quillo::JoinLines(lines);
}

// Fills one user's folder with the given number of result files, 50 progress files and one
// statistics file, then builds the window once. Each iteration only prepares, shows and renders
// it.
struct FollowUpFixture {
  QTemporaryDir dir;
  // Uses the system clock instead of the fixed clock that BenchContext uses by default.
  quillo::bench::BenchContext<quillo::SystemClock> services;
  quillo::Context& ctx = services.ctx;
  quillo::SettingsStore& store = services.settings;
  std::unique_ptr<quillo::TfoRechNameFileQst> window;

  explicit FollowUpFixture(int results) {
    const std::string root = dir.path().toStdString() + "/";
    ctx.folders = quillo::MakeDataFolders(root + "appdata", root + "program");
    quillo::CreateStartupFolders(ctx.folders);
    store.SetBool("RB_AdvancedGenYes", true);
    const std::string user = ctx.folders.UserFolder("Bench");
    quillo::EnsureFolder(user);
    for (int k = 0; k < results; ++k)
      quillo::WriteFileAtomic(user + "Sheet " + std::to_string(k) + ".QsR", ResultFile(k));
    // Writes fifty .SNI files in one book folder. Each names an .STP file with its own base and a
    // start position of k % 12 out of 12.
    for (int k = 0; k < 50; ++k) {
      const std::string base = user + "Qst/Arithmetic/BL/plan" + std::to_string(k);
      quillo::EnsureFolder(user + "Qst/Arithmetic/BL/");
      quillo::WriteFileAtomic(
          base + ".SNI", quillo::JoinLines({"[Pos]", "STPFileName=" + base + ".STP",
                                            "StartPos=" + std::to_string(k % 12), "TotPosCount=12",
                                            "MargeAskAgain=0", "DirUpDown=1", "FinishCount=0",
                                            "LastDate=07/03/24 14:05:09"}));
    }
    std::vector<std::string> statistics;
    // Builds 100 rows, each with 20 percentages and 20 date stamps joined by commas. A percentage
    // is (k + 7i) % 101, always 0 to 100, so k = 3 and i = 2 give 17. A stamp's first two
    // characters run from 01 to 09.
    for (int k = 0; k < 100; ++k) {
      std::string percentages, times;
      for (int i = 0; i < 20; ++i) {
        percentages += (i ? "," : "") + std::to_string((k + i * 7) % 101);
        times += (i ? "," : "") + std::string("0") + std::to_string(1 + i % 9) + ".02.24 08:09:10";
      }
      statistics.push_back("Book " + std::to_string(k) +
                           ";Level\xA6"
                           "40;50;3;5\xA6" +
                           percentages + "\xA6" + times);
    }
    quillo::WriteFileAtomic(user + "Statistic.f01", quillo::JoinLines(statistics));
    window = std::make_unique<quillo::TfoRechNameFileQst>(ctx);
  }
};

// Timed: Prepare, show and rendering into an image. The row checks and done(0) run paused.
void BM_OpenTheFollowUpWindow(benchmark::State& state) {
  FollowUpFixture f(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    f.window->Prepare("Bench");
    f.window->show();
    QImage shown(f.window->size(), QImage::Format_RGB32);
    f.window->render(&shown);
    state.PauseTiming();
    // The results list must hold one row per result file written, which is the benchmark argument.
    if (f.window->Results()->rowCount() != state.range(0) ||
        f.window->Progress()->rowCount() != 50 || f.window->Statistics()->rowCount() != 100)
      state.SkipWithError("the lists are not complete");
    f.window->done(0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenTheFollowUpWindow)
    ->Arg(100)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
