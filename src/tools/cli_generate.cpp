// Commands of practice sheets and progressions: generate a sheet from titles of a book, show any
// sheet, job, progress, result or revision file decoded, create a progress file for a level, and
// run the version check of a job or progress file.
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <set>

#include "books/book_files.h"
#include "books/generator.h"
#include "books/job_files.h"
#include "books/job_list.h"
#include "books/job_version.h"
#include "books/progress_files.h"
#include "books/sheet_files.h"
#include "cli.h"
#include "engine/random_values.h"
#include "engine/text_toolkit.h"
#include "language/text_lookup.h"
#include "settings/settings_store.h"
#include "setup/accounts.h"
#include "shell/error.h"
#include "shell/file_utils.h"

namespace quillo::cli {
namespace {

// A path given on the command line, made absolute: sheets, plans and states keep their own
// path and that of their book, which must not depend on the folder the command ran in.
std::string Absolute(const std::string& utf8) {
  // Resolves relative to the current folder; on error the path is returned as given. Either way
  // the result is in CP1252. Example: "books/../m.IDX" run in /home/x gives "/home/x/m.IDX".
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(utf8, ec);
  return In(ec ? utf8 : p.lexically_normal().string());
}

// Prints each collected trace line on standard error once the work is done, prefixed "trace: ".
void PrintTrace(const Context& ctx) {
  for (const std::string& line : ctx.trace.Lines()) std::cerr << "trace: " << Out(line) << "\n";
}

// The progress worker of the command line: each file of a migration on standard error.
class ConsoleProgress : public ProgressWorker {
 public:
  // Start prints the title in brackets, Step prints one indented line per item, and Stop prints
  // the finish text. All of them go to standard error, so standard output keeps only the command's
  // result.
  void Start(const std::string& title, const std::string& text) override {
    std::cerr << "[" << Out(title) << "] " << Out(text) << "\n";
  }
  void Step(const std::string& current) override { std::cerr << "  " << Out(current) << "\n"; }
  void Stop() override { std::cerr << kProgressFinished << "\n"; }
};

// A run with the settings store and the language service, and the trace on when asked.
struct GenRun {
  // The settings a login of the user would load: the user's own, else the global ones; without
  // a user the global ones.
  void LoginSettings(const std::string& user) {
    // Folders and languages come first, then the global settings, then the chosen master file is
    // read over them. An empty user reads the master file from the global settings folder.
    CreateStartupFolders(run.ctx.folders);
    run.lookup.RefreshLanguages();
    SeedGlobalSettings(run.ctx);
    ReadSettings(run.ctx,
                 user.empty() ? run.ctx.folders.settingsDir : run.ctx.folders.UserFolder(user),
                 kMasterIni);
  }
  // progress is declared before run, so it is constructed first and run receives a finished
  // worker; swapping these two members would hand CliRun an unconstructed object.
  ConsoleProgress progress;
  CliRun run{progress};
};

// Every title record of the book, by code.
std::map<std::string, TdBaseJob> BookTitles(const Context& ctx, const std::string& book,
                                            const BookBasics& basics, TraceLog& trace) {
  // Scans from the book's top level "0" in take-all mode. It starts at the title offset from the
  // book's trailer and uses the key digits that match the book's scrambling.
  ScanResult scan = ScanLevel(book, "0", basics.trailer.titleOffset, ScanMode::TakeAll,
                              KeyDigitsFor(ctx, basics.scrambled), trace);
  std::map<std::string, TdBaseJob> titles;
  for (const std::string& line : scan.titleLines) {
    // Lines that do not parse into a record are skipped; for a repeated code, emplace keeps the
    // first record.
    if (std::optional<TdBaseJob> r = LineToRecord(line)) titles.emplace(r->Code, *r);
  }
  return titles;
}

// The code of the level holding a title or level ("1.1.5" -> "1.1"); "" at the top.
std::string ParentCode(const std::string& code) {
  // A code with no dot, such as "1", has the top level "" as its parent.
  std::size_t dot = code.rfind('.');
  return dot == std::string::npos ? "" : code.substr(0, dot);
}

// The caption of a level as its parent's list shows it; "" when it is not listed.
std::string LevelCaption(const Context& ctx, const std::string& book, const BookBasics& basics,
                         const std::string& levelCode, TraceLog& trace) {
  // The caption is empty when the walk cannot reach the parent level, or when no key in its list
  // matches.
  std::optional<ScanResult> parent =
      WalkToLevel(book, ParentCode(levelCode), KeyDigitsFor(ctx, basics.scrambled), trace);
  if (!parent) return "";
  for (const TtableStr2Col& e : parent->levels) {
    if (e.Key == levelCode) return e.Caption;
  }
  return "";
}

// The caption up to its first " -", as level names are written into files.
std::string LevelName(const std::string& caption) {
  std::size_t cut = caption.find(" -");
  // Without " -", find gives npos and the whole caption is kept; "Fractions - adding" gives
  // "Fractions".
  return caption.substr(0, cut);
}

std::string ReadBook(const Context& ctx, const std::string& book, BookBasics& basics) {
  // Throws Error when the book cannot be read or has an empty header. Returning the path lets
  // callers read the book and assign the path in one expression.
  basics = ReadCurrentBook(ctx, book);
  if (!basics.readable || basics.header.empty()) throw Error("Cannot read book " + book);
  return book;
}

// The title a "--title CODE[:QUANTITY[:MERGE]]" argument names, checked, with its quantity and
// merge letter changed when given. An error message when the argument is not usable.
std::optional<std::string> TakeTitle(const std::map<std::string, TdBaseJob>& book,
                                     const std::string& bookPath, const std::string& arg,
                                     TdBaseJob& title) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Splits at every colon, and substr takes the rest when no colon follows: "1.2.3:20:B" gives
  // "1.2.3", "20" and "B".
  for (;;) {
    std::size_t colon = arg.find(':', start);
    parts.push_back(arg.substr(start, colon == std::string::npos ? colon : colon - start));
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  if (parts.size() > 3) return "Not a title: " + arg + " (CODE[:QUANTITY[:MERGE]])";
  auto found = book.find(parts[0]);
  if (found == book.end()) return "No title " + parts[0] + " in " + bookPath;
  title = found->second;
  // title is a copy of the book's record, marked Checked; the map itself is not changed.
  title.Checked = true;
  if (parts.size() > 1) {
    std::optional<int64_t> q = TryTextToInt(parts[1]);
    // A quantity must be a number from 1 to 1000; ApplyQuantityRule then sets it on the copy, so
    // "1.2.3:20" changes that title's quantity to 20.
    if (!q || *q < 1 || *q > 1000) return "Not a quantity (1 to 1000): " + parts[1];
    ApplyQuantityRule(title, static_cast<int>(*q));
  }
  // The merge letter is taken exactly as written, without any check.
  if (parts.size() > 2) title.MergeGroup = parts[2];
  return std::nullopt;
}

// A seed option as a whole number of at least 0.
std::optional<uint64_t> SeedOption(const std::string& text) {
  std::optional<int64_t> s = TryTextToInt(text);
  // Refuses text that is not a whole number, and refuses negative numbers, so the cast to uint64_t
  // never wraps.
  if (!s || *s < 0) return std::nullopt;
  return static_cast<uint64_t>(*s);
}

const char* const kGenerateUsage =
    "generate BOOK.IDX --title CODE[:QUANTITY[:MERGE]]... -o SHEET.QST [--seed S] [--user NAME]"
    " [--no-job] [--trace]";

int RunGenerate(const Args& all) {
  Args args = all;
  GenRun g;
  Context& ctx = g.run.ctx;
  // Switches and options are taken out one by one; what remains must be the book path alone.
  if (TakeFlag(args, "--trace")) ctx.trace.SwitchOn();
  const bool writeJob = !TakeFlag(args, "--no-job");
  std::string output, seed, user, titleArg;
  bool hasOutput = TakeOption(args, "-o", output);
  bool hasSeed = TakeOption(args, "--seed", seed);
  bool hasUser = TakeOption(args, "--user", user);
  // Each --title is taken in command-line order, since TakeOption removes the first match on every
  // call.
  std::vector<std::string> titleArgs;
  while (TakeOption(args, "--title", titleArg)) titleArgs.push_back(In(titleArg));
  if (args.size() != 1 || !hasOutput || titleArgs.empty()) {
    return Fail(std::string("Usage: quillomark-cli ") + kGenerateUsage);
  }
  if (hasSeed) {
    std::optional<uint64_t> s = SeedOption(seed);
    if (!s) return Fail("The seed must be a whole number: " + In(seed));
    // --seed fixes the random source before the sheet is generated, which makes the sheet
    // reproducible.
    g.run.random.FixSeed(*s);
  }
  SheetTarget target;
  if (hasUser) {
    target.user = In(user);
    if (!IsValidAccountName(target.user)) return Fail("Not a user name: " + target.user);
  }
  // Called with an empty user when --user is absent, which loads the global settings.
  g.LoginSettings(target.user);
  BookBasics basics;
  target.bookPath = ReadBook(ctx, Absolute(args[0]), basics);
  // For a user, a bare name means a sheet in the user's folder of the book, where the program
  // looks for it.
  std::string outputName = In(output);
  // For a user, a name without '/' is placed in the user's folder for that book, with .QST added
  // when missing: "week1" becomes that folder plus "week1.QST". Any other output path is made
  // absolute.
  if (hasUser && outputName.find('/') == std::string::npos) {
    if (!HasExtension(outputName, ".QST")) outputName += ".QST";
    std::string folder = BookFolder(ctx.folders, target.user, target.bookPath);
    EnsureFolder(folder);
    target.sheetPath = folder + outputName;
  } else {
    target.sheetPath = Absolute(output);
  }
  target.bookTitle = basics.title;

  std::map<std::string, TdBaseJob> book = BookTitles(ctx, target.bookPath, basics, ctx.trace);
  std::vector<TdBaseJob> titles;
  int64_t total = 0;
  std::string level;
  for (const std::string& s : titleArgs) {
    TdBaseJob title;
    if (auto error = TakeTitle(book, target.bookPath, s, title)) return Fail(*error);
    // Quantities are summed into the sheet's count; a quantity that is not a number adds 0.
    total += TryTextToInt(title.Quantity).value_or(0);
    std::string titleLevel = ParentCode(title.Code);
    // level stays the common parent while all titles share one. The first differing parent sets
    // "\n", which no code contains, and it stays that way. Titles 1.1.5 and 1.1.7 give "1.1";
    // 1.1.5 and 1.2.1 give the name "Mixe".
    level = titles.empty() || level == titleLevel ? titleLevel : "\n";
    titles.push_back(std::move(title));
  }
  target.levelName = level == "\n"
                         ? "Mixe"
                         : LevelName(LevelCaption(ctx, target.bookPath, basics, level, ctx.trace));
  // The total is capped at INT32_MAX before it is narrowed to int.
  SheetResult result = GenerateSheet(ctx, target, SheetKind::Ordinary,
                                     static_cast<int>(std::min<int64_t>(total, INT32_MAX)), titles);
  // The trace is printed before the written check, so a failed run still shows it.
  PrintTrace(ctx);
  if (!result.written) return Fail("No sheet was written to " + target.sheetPath);
  if (writeJob) {
    // The job beside the sheet, as the Configurator saves it: the sheet can be made again with
    // fresh questions from it.
    JobHeader header{JobPathOf(target.sheetPath), target.bookTitle, target.levelName,
                     basics.header};
    // The job goes to the path JobPathOf derives from the sheet. It records the book title, level
    // name, book header and the chosen titles, with their changed quantities and merge letters.
    WriteJob(JobPathOf(target.sheetPath), header, titles, basics.scrambled,
             KeyDigitsFor(ctx, basics.scrambled));
  }
  // Only the number of questions goes to standard output.
  std::cout << result.questions << "\n";
  return 0;
}

// The answers of a question: the contents of its answer fields, trimmed, joined with " ; ".
std::string AnswersOf(const std::string& question) {
  std::string answers;
  // Each '{' is paired with the next '}': "3+4={7} and {x }" gives "7 ; x". An unclosed '{' ends
  // the scan.
  for (std::size_t open = question.find('{'); open != std::string::npos;
       open = question.find('{', open + 1)) {
    std::size_t close = question.find('}', open);
    if (close == std::string::npos) break;
    if (!answers.empty()) answers += " ; ";
    answers += Trim(question.substr(open + 1, close - open - 1));
  }
  return answers;
}

}  // namespace

const char* const kExpandTitleUsage =
    "expand --book BOOK.IDX --title CODE[:QUANTITY] [-n SHEETS] [--seed S] [--user NAME] [--tally]";

// The questions one title gives on many sheets, or how often each answer comes. With --seed S,
// sheet k is the sheet "generate --seed S+k-1" writes.
int RunExpandTitle(const Args& all) {
  Args args = all;
  GenRun g;
  Context& ctx = g.run.ctx;
  const bool tally = TakeFlag(args, "--tally");
  std::string bookArg, titleArg, countText, seed, user;
  bool hasBook = TakeOption(args, "--book", bookArg);
  bool hasTitle = TakeOption(args, "--title", titleArg);
  bool hasSeed = TakeOption(args, "--seed", seed);
  bool hasUser = TakeOption(args, "--user", user);
  long sheets = 1;
  if (TakeOption(args, "-n", countText)) {
    std::optional<int64_t> n = TryTextToInt(countText);
    // Here -n counts sheets, from 1 to 100000.
    if (!n || *n < 1 || *n > 100000) {
      return Fail("-n needs a count of sheets from 1 to 100000, not '" + In(countText) + "'");
    }
    sheets = static_cast<long>(*n);
  }
  if (!args.empty() || !hasBook || !hasTitle) {
    return Fail(std::string("Usage: quillomark-cli ") + kExpandTitleUsage);
  }
  std::optional<uint64_t> firstSeed;
  // firstSeed is set only when the seed is valid. Without --seed it stays empty, which later
  // selects clock seeding for each sheet.
  if (hasSeed && !(firstSeed = SeedOption(seed))) {
    return Fail("The seed must be a whole number: " + In(seed));
  }
  // Folders, languages and settings are loaded only with --user; otherwise the sheets are built
  // without them.
  if (hasUser) {
    if (!IsValidAccountName(In(user))) return Fail("Not a user name: " + In(user));
    g.LoginSettings(In(user));
  }
  SheetTarget target;
  BookBasics basics;
  target.bookPath = ReadBook(ctx, Absolute(bookArg), basics);
  target.bookTitle = basics.title;
  TdBaseJob title;
  // TakeTitle applies any :QUANTITY before the quantity is read below.
  if (auto error = TakeTitle(BookTitles(ctx, target.bookPath, basics, ctx.trace), target.bookPath,
                             In(titleArg), title)) {
    return Fail(*error);
  }
  const int quantity = static_cast<int>(TryTextToInt(title.Quantity).value_or(0));
  // One builder makes every sheet; only the seed changes between sheets.
  SheetBuilder builder(ctx, target);
  std::map<std::string, long> answerCounts;
  std::set<std::string> different;
  long questions = 0;
  for (long k = 0; k < sheets; ++k) {
    if (firstSeed) {
      // Sheet k, counted from 0, uses seed S+k, so the sheet printed as number k+1 matches
      // "generate --seed S+k", as the help text says.
      g.run.random.FixSeed(*firstSeed + static_cast<uint64_t>(k));
    } else {
      g.run.random.SeedFromClock();
    }
    SheetLines sheet = builder.Make(SheetKind::Ordinary, quantity, {title});
    // The first kSheetHeaderLines lines are the sheet header; they are never printed or counted.
    for (std::size_t i = kSheetHeaderLines; i < sheet.lines.size(); ++i) {
      const std::string& line = sheet.lines[i];
      // rfind at position 0 tests only whether the line begins with kHeadingTag.
      bool heading = line.rfind(kHeadingTag, 0) == 0;
      if (!tally) {
        // Without --tally, every body line is printed, headings and empty lines included, after
        // its 1-based sheet number and a tab.
        std::cout << k + 1 << "\t" << Out(line) << "\n";
      } else if (!heading && !line.empty()) {
        ++questions;
        // Questions are grouped by their joined answers. different holds whole question lines, so
        // two questions with the same answer but different text count as two.
        ++answerCounts[AnswersOf(line)];
        different.insert(line);
      }
    }
  }
  PrintTrace(ctx);
  if (tally) {
    std::vector<std::pair<std::string, long>> rows(answerCounts.begin(), answerCounts.end());
    // Most frequent answers come first; stable_sort keeps equal counts in the map's key order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [answer, count] : rows) {
      // The share is a percentage with one decimal: 150 of 400 questions gives 37.5. The max with
      // 1 keeps the division defined when no question was counted.
      std::string share = FormatFixed(100.0L * count / std::max(questions, 1L), 1, false);
      std::cout << count << "\t" << share << " %\t" << Out(answer) << "\n";
    }
    std::cout << sheets << " sheets, " << questions << " questions, " << different.size()
              << " different, " << rows.size() << " different answers\n";
  }
  return 0;
}

namespace {

int ShowState(const std::string& path) {
  if (!FileExists(path)) return Fail("Cannot read " + path);
  ProgressState s = ReadProgressState(path, ProgressState{});
  // Booleans print as 1 or 0 and the date through DateTimeText, one key=value line each under a
  // [Pos] heading.
  std::cout << "[Pos]\n"
            << "QsRLastFileName=" << Out(s.QsRLastFileName) << "\n"
            << "STPFileName=" << Out(s.STPFileName) << "\n"
            << "StartPos=" << s.StartPos << "\n"
            << "TotPosCount=" << s.TotPosCount << "\n"
            << "MargeMin=" << s.MargeMin << "\n"
            << "MargeAskAgain=" << s.MargeAskAgain << "\n"
            << "MargeMaxFault=" << s.MargeMaxFault << "\n"
            << "FinishCount=" << s.FinishCount << "\n"
            << "DirUpDown=" << (s.DirUpDown ? 1 : 0) << "\n"
            << "QsRFinishNextOK=" << (s.QsRFinishNextOK ? 1 : 0) << "\n"
            << "LastDate=" << DateTimeText(s.LastDate) << "\n";
  return 0;
}

int RunSheet(const Args& args) {
  if (args.size() != 2 || args[0] != "show") return Fail("Usage: quillomark-cli sheet show FILE");
  std::string path = In(args[1]);
  // The extension picks the reader: .SNI states print their [Pos] values, .SQF and .INI profiles
  // are printed as they stand, and everything else goes through ReadDerivedFile.
  if (HasExtension(path, ".SNI")) return ShowState(path);
  if (HasExtension(path, ".SQF") || HasExtension(path, ".INI")) {
    // Profiles are plain INI files.
    std::string content;
    if (!ReadWholeFile(path, content)) return Fail("Cannot read " + path);
    for (const std::string& line : SplitLines(content)) std::cout << Out(line) << "\n";
    return 0;
  }
  // ReadDerivedFile needs a context, which the run supplies.
  CliRun run;
  DerivedFile file = ReadDerivedFile(run.ctx, path);
  if (!file.readable) return Fail("Cannot read " + path);
  for (const std::string& line : file.lines) std::cout << Out(line) << "\n";
  return 0;
}

int RunProgress(const Args& all) {
  // "continue" is handed on with all its arguments, so RunProgressContinue can parse them itself;
  // only "create" is handled here.
  if (!all.empty() && all[0] == "continue") return RunProgressContinue(all);
  Args args = all;
  GenRun g;
  Context& ctx = g.run.ctx;
  if (TakeFlag(args, "--trace")) ctx.trace.SwitchOn();
  std::string level, output;
  bool hasLevel = TakeOption(args, "--level", level);
  bool hasOutput = TakeOption(args, "-o", output);
  // After the options are removed, exactly "create" and the book must remain, and both --level and
  // -o must have been given.
  if (args.size() != 2 || args[0] != "create" || !hasLevel || !hasOutput) {
    return Fail("Usage: quillomark-cli progress create BOOK.IDX --level CODE -o FILE.STP");
  }
  BookBasics basics;
  std::string book = ReadBook(ctx, Absolute(args[1]), basics);
  std::string code = In(level);
  std::vector<std::string> lines =
      LevelWideTitles(book, code, KeyDigitsFor(ctx, basics.scrambled), ctx.trace);
  if (lines.empty()) {
    PrintTrace(ctx);
    return Fail("No titles found at level " + code + " of " + book);
  }
  std::string caption = LevelCaption(ctx, book, basics, code, ctx.trace);
  // A level without a caption in its parent's list is named "Mixe!"; otherwise its caption is cut
  // at " -".
  JobHeader header{book, basics.title, caption.empty() ? "Mixe!" : LevelName(caption),
                   basics.header};
  std::string path = Absolute(output);
  // The returned count is the number of titles written; the state file named in the message comes
  // from StatePathOf.
  int written = WriteProgressFile(ctx, path, header, lines, true);
  PrintTrace(ctx);
  std::cout << "Wrote " << Out(path) << " (" << written << " titles) and " << Out(StatePathOf(path))
            << "\n";
  return 0;
}

int RunJob(const Args& all) {
  Args args = all;
  GenRun g;
  Context& ctx = g.run.ctx;
  if (TakeFlag(args, "--trace")) ctx.trace.SwitchOn();
  std::string book;
  bool hasBook = TakeOption(args, "--book", book);
  if (args.size() != 2 || args[0] != "check") {
    return Fail("Usage: quillomark-cli job check FILE [--book BOOK.IDX]");
  }
  std::string path = In(args[1]);
  std::string before;
  // The file is read before and after the check to tell an update from no change; a file that
  // cannot be read leaves the text empty.
  ReadWholeFile(path, before);
  // With --book the given book is used; otherwise the check finds the book itself.
  bool kept = hasBook ? CheckJobVersion(ctx, path, In(book)) : CheckJobVersion(ctx, path);
  std::string after;
  ReadWholeFile(path, after);
  PrintTrace(ctx);
  // false from the check means the file was deleted; otherwise equal contents print "unchanged"
  // and different contents print "updated".
  std::cout << (!kept ? "deleted" : before == after ? "unchanged" : "updated") << "\n";
  return 0;
}

// The progress help covers both create and continue, and both reach RunProgress.
Registrar generate{{"generate", kGenerateUsage,
                    "Generates a practice sheet from titles of a book (default quantity and\n"
                    "      merge letter: the book's) and prints the number of questions written.\n"
                    "      --seed makes the sheet reproducible; --user loads that user's settings\n"
                    "      and records the sheet as the user's last one (without it the global\n"
                    "      settings apply: hint mode, question order, vocabulary columns).",
                    RunGenerate}};
Registrar sheet{{"sheet", "sheet show FILE",
                 "Prints a sheet, job, progress, result or revision file decoded line by line\n"
                 "      (a progress state .SNI: its [Pos] values; a profile as it stands).",
                 RunSheet}};
Registrar progress{
    {"progress",
     "progress create BOOK.IDX --level CODE -o FILE.STP [--trace]\n  "
     "progress continue FILE.STP --user NAME [--seed S] [--cancel] [--trace]",
     "create writes a progress file of all titles of a level, ordered by level\n"
     "      key, and its fresh progress state (.SNI) beside it. continue runs the\n"
     "      next step of the progressive practice for the user and prints its code\n"
     "      (21: a new sheet was generated, \"sheet PATH\" to practise; 22: \"resume\n"
     "      NAME\", the open sheet's result; -1 or 2: nothing to open). At the end\n"
     "      of the plan the question \"OK, reset and continue ..\" is answered OK\n"
     "      (--cancel: Cancel). --seed makes the generated sheet reproducible.",
     RunProgress}};
Registrar job{{"job", "job check FILE [--book BOOK.IDX] [--trace]",
               "Checks a job or progress file against its book (default: the book named by\n"
               "      its folder) and brings all files of its kind in its folder up to a new\n"
               "      version, answering OK; prints unchanged, updated or deleted.",
               RunJob}};

}  // namespace
}  // namespace quillo::cli
