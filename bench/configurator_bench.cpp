// The Configurator: opening it with 20 installed books (listing them, making their buttons and
// painting the window), entering a level of 60 titles, ticking them all and adding them to the
// job, and repainting a job list of 100 rows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeView>
#include <string>

#include "books/book_builder.h"
#include "gui/books/configurator_window.h"
#include "settings/settings_store.h"
#include "setup/login_state.h"
#include "shell/context.h"
#include "shell/data_folders.h"
#include "shell/file_utils.h"
#include "support/bench_context.h"

namespace {

// A book of one level holding 60 titles of a few template lines each.
std::string SixtyTitles(int book) {
  // Each book carries its number in its name, so the 20 books built from this text differ only
  // there.
  std::string source = "book: Bench book " + std::to_string(book) +
                       "\nheader: Ver.A 1.0;Bench;00000000;UP.Y\nlevel 1: Sixty titles\n";
  // Sixty titles, each with a quantity of 3 and three template lines, under one level. This is the
  // count the benchmarks check against.
  for (int t = 1; t <= 60; ++t) {
    source += "title: Sums number " + std::to_string(t) +
              "\n  example: 3 + 4 = 7\n  quantity: 3\n  spcode: G1n\n"
              "  > 1~10 + 1~10_QST()\n  > 10~20 + 1~10_QST()\n  > 20~50 + 1~10_QST()\n";
  }
  return source;
}

// Builds a data tree in a temporary folder, installs 20 built books, names the user and shows a
// 1024 by 740 window. Members are destroyed in reverse order, so the window goes before the
// services and before the temporary folder is removed.
struct Fixture {
  Fixture() {
    ctx.folders = quillo::MakeDataFolders(dir.path().toStdString() + "/appdata",
                                          dir.path().toStdString() + "/program");
    quillo::CreateStartupFolders(ctx.folders);
    quillo::EnsureFolder(ctx.folders.booksDir);
    // Writes Bench100.IDX to Bench119.IDX, one per book. BM_OpenWithTwentyBooks expects exactly 20
    // book buttons.
    for (int b = 0; b < 20; ++b) {
      const quillo::BuiltBook built =
          quillo::BuildBook(SixtyTitles(b), "bench.book", "", quillo::BookBuildOptions{});
      quillo::WriteBuiltBook(ctx.folders.booksDir + "Bench" + std::to_string(100 + b) + ".IDX",
                             built, false);
    }
    login.currentUser = "Bench";
    quillo::EnsureFolder(ctx.folders.UserFolder("Bench"));
    conf = std::make_unique<quillo::TfoConftor>(ctx);
    conf->resize(1024, 740);
    conf->show();
    // Handles the pending show and paint events, so this setup work is not counted in the first
    // timed iteration.
    QApplication::processEvents();
  }
  // Into the first book, its level list shown.
  void IntoTheBook() {
    conf->Prepare(QRect(0, 0, 1024, 740));
    conf->ChooseBook(0);
  }

  QTemporaryDir dir;
  quillo::bench::BenchContext<> services;
  quillo::Context& ctx = services.ctx;
  quillo::LoginState& login = services.login;
  std::unique_ptr<quillo::TfoConftor> conf;
};

// Clear runs with the timer paused, so each timed step is only Prepare plus grab, which paints the
// whole window into a pixmap.
void BM_OpenWithTwentyBooks(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    state.PauseTiming();
    f.conf->Clear();
    state.ResumeTiming();
    f.conf->Prepare(QRect(0, 0, 1024, 740));
    benchmark::DoNotOptimize(f.conf->grab());
  }
  if (f.conf->BookButtons().size() != 20) state.SkipWithError("the books are not listed");
}
BENCHMARK(BM_OpenWithTwentyBooks)->Unit(benchmark::kMillisecond);

void BM_EnterALevelOfSixtyTitles(benchmark::State& state) {
  Fixture f;
  f.IntoTheBook();
  for (auto _ : state) {
    // Timed: entering the first level and painting it. The count check and BooksOrBack run paused,
    // so each iteration enters the level from the same list.
    f.conf->EnterLine(0);
    benchmark::DoNotOptimize(f.conf->grab());
    state.PauseTiming();
    if (f.conf->State().titles.size() != 60) state.SkipWithError("the titles are not listed");
    f.conf->BooksOrBack();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EnterALevelOfSixtyTitles)->Unit(benchmark::kMillisecond);

void BM_AddSixtyTitlesToTheJob(benchmark::State& state) {
  Fixture f;
  f.IntoTheBook();
  f.conf->EnterLine(0);
  f.conf->SetTrackBar(1);
  for (auto _ : state) {
    state.PauseTiming();
    // Emptying the job and refreshing happen paused, so each timed add starts from an empty job,
    // as the check for exactly 60 after the loop requires.
    f.conf->State().job.clear();
    f.conf->Refresh();
    state.ResumeTiming();
    for (quillo::TdBaseJob& title : f.conf->State().titles) title.Checked = true;
    f.conf->AddOrGenerate();
    benchmark::DoNotOptimize(f.conf->grab());
  }
  if (f.conf->State().job.size() != 60) state.SkipWithError("the titles were not added");
}
BENCHMARK(BM_AddSixtyTitlesToTheJob)->Unit(benchmark::kMillisecond);

void BM_RepaintAJobListOfHundredRows(benchmark::State& state) {
  Fixture f;
  f.IntoTheBook();
  f.conf->EnterLine(0);
  quillo::ConfiguratorState& s = f.conf->State();
  // Takes 100 rows from the 60 titles in turn. Row 61, for example, reuses title 1, gets false as
  // its second field (61 % 3 is 1) and merge group "A", since 61 is odd.
  for (int i = 0; i < 100; ++i) {
    quillo::JobRow row{s.titles[static_cast<std::size_t>(i % 60)], i % 3 == 0};
    row.record.Checked = true;
    row.record.Quantity = "1";
    row.record.MergeGroup = i % 2 ? "A" : "";
    s.job.push_back(row);
  }
  f.conf->Refresh();
  QTreeView* view = f.conf->JobView();
  view->resize(1000, 700);
  QApplication::processEvents();
  // Only the viewport's repaint is timed. The rows counter reports what the model holds after
  // Refresh.
  for (auto _ : state) view->viewport()->repaint();
  state.counters["rows"] = static_cast<double>(view->model()->rowCount());
}
BENCHMARK(BM_RepaintAJobListOfHundredRows)->Unit(benchmark::kMillisecond);

}  // namespace
