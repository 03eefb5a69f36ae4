// Generating a practice sheet of 100 questions from each installed book (and from the test
// book), and ExpandTemplate on a template without random parts, which stops after one expansion.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "books/book_builder.h"
#include "books/book_files.h"
#include "books/generator.h"
#include "books/scramble.h"
#include "books/sheet_files.h"
#include "shell/context.h"
#include "shell/file_utils.h"
#include "support/bench_context.h"

namespace {

// The number of questions per sheet. It is the total the title picks add up to, and the count
// passed to GenerateSheet and ExpandTemplate.
constexpr int kQuestions = 100;

// A scratch folder for the sheets, removed at exit.
struct Scratch {
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillo-bench-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place. When it returns null, the pattern text itself becomes
    // the path.
    char* made = ::mkdtemp(pattern.data());
    path = std::string(made ? made : pattern.c_str()) + "/";
  }
  ~Scratch() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing at exit.
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

Scratch& TheScratch() {
  // Created on first use, which RegisterBooks triggers during static initialization. It is
  // destroyed at exit, which removes the folder.
  static Scratch scratch;
  return scratch;
}

// The titles of a book picked in order (again from the first when they run out) with their
// proposed quantities until they ask for 100 questions together.
std::vector<quillo::TdBaseJob> HundredQuestions(const quillo::Context& ctx,
                                                const std::string& book) {
  quillo::BookBasics basics = quillo::ReadCurrentBook(ctx, book);
  quillo::TraceLog trace;
  quillo::ScanResult scan =
      quillo::ScanLevel(book, "0", basics.trailer.titleOffset, quillo::ScanMode::TakeAll,
                        quillo::KeyDigitsFor(ctx, basics.scrambled), trace);
  std::vector<quillo::TdBaseJob> all;
  for (const std::string& line : scan.titleLines) {
    if (auto r = quillo::LineToRecord(line)) {
      long q = std::strtol(r->Quantity.c_str(), nullptr, 10);
      long lines = std::strtol(r->LineCount.c_str(), nullptr, 10);
      // Keeps only titles whose quantity is between 1 and their line count and whose location is
      // set. strtol gives 0 for text without leading digits, so such titles are dropped.
      if (q >= 1 && q <= lines && !r->Location.empty()) all.push_back(*r);
    }
  }
  std::vector<quillo::TdBaseJob> picked;
  int total = 0;
  // Cycles through the kept titles until they ask for 100 questions, cutting the last quantity:
  // quantities 30, 30, 30 give 30, 30, 30, then 10 from the first title again. Each pick adds at
  // least 1, so the loop ends; with no titles it never starts and the list comes back empty.
  for (std::size_t i = 0; !all.empty() && total < kQuestions; i = (i + 1) % all.size()) {
    quillo::TdBaseJob t = all[i];
    int q = std::min(static_cast<int>(std::strtol(t.Quantity.c_str(), nullptr, 10)),
                     kQuestions - total);
    t.Quantity = std::to_string(q);
    t.Checked = true;
    total += q;
    picked.push_back(std::move(t));
  }
  return picked;
}

void GenerateHundred(benchmark::State& state, const std::string& book) {
  quillo::bench::BenchContext<> services;
  quillo::Context& ctx = services.ctx;
  ctx.folders =
      quillo::MakeDataFolders(TheScratch().path + "appdata",
                              std::filesystem::path(QUILLO_STAGE_DIR).parent_path().string());
  quillo::SheetTarget target;
  target.bookPath = book;
  target.sheetPath = TheScratch().path + quillo::BaseName(book) + ".QST";
  target.bookTitle = "Bench";
  target.levelName = "Mixe";
  // The titles are picked once, outside the timed loop.
  std::vector<quillo::TdBaseJob> titles = HundredQuestions(ctx, book);
  uint64_t seed = 1;
  long questions = 0;
  for (auto _ : state) {
    // Uses a new fixed seed for each iteration, so iterations differ from each other but repeat
    // from one process to the next.
    services.random.FixSeed(seed++);
    questions += quillo::GenerateSheet(ctx, target, quillo::SheetKind::Ordinary, kQuestions, titles)
                     .questions;
  }
  // Reports the average number of questions actually generated per sheet, next to the number of
  // titles picked.
  state.counters["questions"] =
      benchmark::Counter(static_cast<double>(questions) / static_cast<double>(state.iterations()));
  state.counters["titles"] = static_cast<double>(titles.size());
}

void BM_ExpandFixedTemplate(benchmark::State& state) {
  quillo::StdRandomSource random;
  quillo::TraceLog trace;
  for (auto _ : state) {
    benchmark::DoNotOptimize(quillo::ExpandTemplate(random, trace, kQuestions, "12 * 7 + 3_QST()"));
  }
}
BENCHMARK(BM_ExpandFixedTemplate);

// One benchmark per book: the installed ones, and the test book built into the scratch folder.
int RegisterBooks() {
  std::vector<std::string> books;
  // Lists every .IDX in the staged Bib folder. The sample book is added when its source can be
  // read, built into the scratch folder.
  quillo::ListFolder(std::string(QUILLO_STAGE_DIR) + "/Bib/", "*.IDX", books, true, true, false);
  std::string source;
  if (quillo::ReadWholeFile(std::string(QUILLO_FIXTURES_DIR) + "/books/sample.book", source)) {
    std::string path = TheScratch().path + "Bib/TestBook.IDX";
    quillo::WriteBuiltBook(path, quillo::BuildBook(source, "sample.book", ""), false);
    books.push_back(path);
  }
  for (const std::string& book : books) {
    // Registers one benchmark per book, named after its base name. The lambda holds its own copy
    // of the path, since the loop variable does not outlive the loop.
    benchmark::RegisterBenchmark(("BM_Generate100/" + quillo::BaseName(book)).c_str(),
                                 [book](benchmark::State& state) { GenerateHundred(state, book); })
        ->Unit(benchmark::kMillisecond);
  }
  return 0;
}
// Registration runs during static initialization, before main starts the benchmarks.
const int registered = RegisterBooks();

}  // namespace
