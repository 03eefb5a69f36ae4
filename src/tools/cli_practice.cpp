// The "practice" command: a practice sheet worked through in the terminal, as the practice
// window does it, for pupils without a display (or with a screen reader) and for scripted checks.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <optional>

#include "books/sheet_files.h"
#include "cli.h"
#include "engine/text_toolkit.h"
#include "language/text_lookup.h"
#include "practice/media_library.h"
#include "practice/practice_session.h"
#include "practice/progression.h"
#include "practice/result_files.h"
#include "practice/sheet_reading.h"
#include "settings/settings_store.h"
#include "shell/error.h"
#include "shell/file_utils.h"

namespace quillo::cli {
namespace {

// Printed after "Usage: quillomark-cli " when RunPractice gets a wrong set of arguments, and
// registered below as the command's usage text.
const char* const kUsage = "practice SHEET.QST --user NAME | practice --resume NAME --user NAME";

// Registered with the command below; it describes the same input words that Run recognises and the
// files that Leave writes.
const char* const kSummary =
    "Works through a practice sheet in the terminal as the practice window does: the sheet is\n"
    "      shown as text with its answer fields numbered ([1], [2: answer], \"(right)\" and\n"
    "      \"(wrong)\" where the correction mode shows it) and its pictures written out\n"
    "      (\"2/9\", \"5/8 - 2/8 =\", \"[picture: NAME]\"). Standard input gives the answers, one\n"
    "      line each: \"N: ANSWER\" fills field N (from 1), any other line the field the caret\n"
    "      is in when it is empty or Enter stayed on its wrong answer, else the next empty field;\n"
    "      each answer is typed key by key under the field rules and ends with Enter.\n"
    "      \"check\" presses the Check button, \"next\" goes to the first empty or wrong field,\n"
    "      \"hint N\" shows what the value picker offers in field N (choices or word bank),\n"
    "      \"show\" and \"log\" print the sheet and the answer history (these words are commands\n"
    "      in any letter case: answer \"N: log\" to give one as an answer), \"quit\" or the end "
    "of\n"
    "      input leaves the sheet: the result (.QsR), the revision (.QsV) and the statistics\n"
    "      (Statistic.f01) are written to the user's folder. --resume NAME opens the result\n"
    "      NAME (or its revision when the result is gone) of that folder again.\n"
    "      NAME is the user's folder in the users' folder, the folder of the account of that\n"
    "      name when one exists; no account is needed (the folder is created), no password is\n"
    "      asked. The user's own settings (Master.ini in that folder, else the global ones)\n"
    "      and the sheet's practice profile decide the correction mode and the points.\n"
    "      A sheet of a progressive practice (kind p in its status line, its progress state\n"
    "      .SNI beside it) and its results are evaluated when left: \"Progress:\" says whether\n"
    "      the sheet passed, failed or stays open, \"Position:\" the practice's new position.";

// Status messages: flashed ones are errors of the command, the others are printed.
class TerminalStatus : public StatusLine {
 public:
  // Every message is kept in last, so that RunPractice can report the session's own reason when a
  // sheet fails to open. Only unflashed, non-empty messages reach standard output.
  void StatusMessage(const std::string& text, bool flash) override {
    last = text;
    flashed = flash;
    if (!flash && !text.empty()) std::cout << "Status: " << Out(text) << "\n";
  }
  std::string last;
  bool flashed = false;
};

// The pictures of a sheet in the terminal: media entries are looked up, so that a text entry is
// shown as its text; every picture stays in the sheet and is printed in its text form.
class TerminalPictures : public PictureResolver {
 public:
  explicit TerminalPictures(Context& ctx) : ctx_(ctx) {}
  // Only media requests are looked up; any other kind stays a picture. Of a fetched media entry, a
  // failure stays a failure, text replaces the picture, a picture is kept, and audio or nothing
  // found yields no picture at all.
  PictureOutcome Resolve(const PictureRequest& request) override {
    PictureOutcome outcome;
    outcome.kind = PictureOutcome::Kind::Picture;
    if (request.kind != PictureKind::Media) return outcome;
    MediaFetch fetched = FetchMedia(ctx_, request.argument);
    switch (fetched.kind) {
      case MediaFetch::Kind::Failed: outcome.kind = PictureOutcome::Kind::Failed; break;
      case MediaFetch::Kind::Text:
        outcome.kind = PictureOutcome::Kind::Text;
        outcome.text = std::move(fetched.text);
        break;
      case MediaFetch::Kind::Picture: break;
      case MediaFetch::Kind::Audio:
      case MediaFetch::Kind::Nothing: outcome.kind = PictureOutcome::Kind::Nothing; break;
    }
    return outcome;
  }

 private:
  Context& ctx_;
};

// Accepts a name only when it can stand as one folder or file name inside another folder: "a/b",
// "..", "" and names holding a control character (code below 32) are refused. RunPractice applies
// it to the user name and to the name given to --resume.
bool ValidUserName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos &&
         std::none_of(name.begin(), name.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 32; });
}

void Print(const std::string& cp1252) { std::cout << Out(cp1252) << "\n"; }

// Wraps a practice session for the terminal: ShowOpened prints the opened sheet, Run turns input
// lines into key and button presses, and Leave writes the results and prints the report. stayedOn_
// carries from one answer to the next plain line.
class TerminalPractice {
 public:
  TerminalPractice(Context& ctx, const std::string& userFolder) : session_(ctx, userFolder) {}

  PracticeSession& Session() { return session_; }
  // The evaluation of progressive sheets, run when one is left.
  void SetProgressHook(ProgressEvaluation* hook) {
    // The pointer is not owned; it is also kept here so that Leave can print the evaluation of the
    // sheet that was left.
    progress_ = hook;
    session_.SetProgressHook(hook);
  }

  void ShowOpened() {
    Print("Sheet: " + session_.SheetPath());
    Print("Book: " + session_.BookName() + " - " + session_.LevelName());
    Print("Result: " + session_.ResultName());
    std::cout << "Correction mode: " << ModeLetter(session_.Rules().mode) << "\n";
    Print(SheetReadingText(session_.Editor().Sheet(), false));
    ShowStatus();
  }

  // Runs the input lines until "quit" or the end of input.
  void Run(std::istream& in) {
    std::string raw;
    // Ticks are driven only by arriving lines. The seconds since the previous line are added up,
    // one Tick is given per whole second, and the fraction is carried on: a gap of 2.5 s gives two
    // ticks and keeps 0.5, and a following gap of 0.6 s gives one more.
    auto last = std::chrono::steady_clock::now();
    double carried = 0;
    while (std::getline(in, raw)) {
      // The one-second timer, counted while it runs.
      const auto now = std::chrono::steady_clock::now();
      carried += std::chrono::duration<double>(now - last).count();
      last = now;
      for (; carried >= 1; carried -= 1) session_.Tick();

      // A line ending in CR loses it, so that "check\r" still counts as a command.
      if (!raw.empty() && raw.back() == '\r') raw.pop_back();
      const std::string line = In(raw);
      // Commands are matched on the trimmed, lower-cased line, but answers get the untrimmed line.
      // "  CHECK " presses Check, while "1: check" goes to Answer, because its number keeps it
      // from being a command word.
      const std::string word = LowerCaseAscii(Trim(line));
      if (word == "quit") break;
      if (word.empty()) continue;
      if (word == "check") {
        Check();
      } else if (word == "next") {
        Next();
      } else if (word == "show") {
        Print(SheetReadingText(session_.Editor().Sheet(), false));
        ShowStatus();
      } else if (word == "log") {
        if (session_.Buttons().logVisible)
          Print(SheetReadingText(session_.Editor().Log(), true));
        else
          std::cout << "The log is not available in this correction mode.\n";
      } else if (word.rfind("hint ", 0) == 0) {
        // "hint 3" passes "3", and the rest is trimmed, so "hint  3 " works too; the lower-casing
        // does not matter for digits.
        Hint(Trim(word.substr(5)));
      } else if (word == "help") {
        std::cout << "N: ANSWER, ANSWER, check, next, hint N, show, log, quit\n";
      } else {
        Answer(line);
      }
    }
  }

  int Leave() {
    // The points rules are read before the session is left. They are used below only when the
    // report has a non-negative first-try fault count and a tally with at least one item.
    const PointsRules points = session_.Rules().points;
    LeaveReport report;
    try {
      report = session_.Leave();
    } catch (const std::exception& e) {
      // Nothing was written: the answers are given back in the input's own form, so that they
      // can be typed in again.
      std::cerr << "The result could not be written: " << Out(e.what()) << "\n";
      std::cout << "Your answers, to give again:\n";
      // Numbers are 1-based and empty fields are skipped, so each printed line has the "N: ANSWER"
      // form that Answer accepts, for example "3: 5/8".
      const std::vector<std::string> answers = session_.Editor().FieldContents();
      for (std::size_t k = 0; k < answers.size(); ++k)
        if (!answers[k].empty()) Print(std::to_string(k + 1) + ": " + answers[k]);
      return 1;
    }
    if (!report.Problems().empty()) std::cerr << Out(report.Problems()) << "\n";
    // Printed only when a hook is set and it holds a last evaluation.
    if (progress_ && progress_->Last()) ShowProgress(*progress_->Last());
    Print("Saved result: " + report.resultPath);
    if (!report.revisionPath.empty()) Print("Saved revision: " + report.revisionPath);
    if (report.statisticsRecorded) std::cout << "Statistics recorded.\n";
    std::cout << "Tally: " << report.tally.Text()
              << ", first-try faults: " << FaultsText(report.faults) << "\n";
    // Points and grade are skipped when the fault count is absent or negative, or when the tally
    // is empty.
    if (report.faults && *report.faults >= 0 && report.tally.total > 0) {
      const int p = PointsOf(points, report.tally.total, *report.faults);
      std::cout << "Points: " << p << " of " << points.scale << ", grade " << GradeOf(points, p)
                << "\n";
    }
    return 0;
  }

 private:
  // Position is printed only when the step's written value is nonzero, so a sheet that was not
  // evaluated prints only its Progress line.
  static void ShowProgress(const EvaluationReport& r) {
    const char* what = "";
    switch (r.step.outcome) {
      case Evaluation::NoPlan: what = "not evaluated (no progress state)"; break;
      case Evaluation::StillOpen: what = "the sheet stays open"; break;
      case Evaluation::Passed: what = "passed"; break;
      case Evaluation::Failed: what = "failed"; break;
    }
    std::cout << "Progress: " << what << (r.step.mergeSheet ? " (merged sheet)" : "") << "\n";
    const ProgressState& s = r.state;
    if (r.step.written != 0)
      std::cout << "Position: StartPos " << s.StartPos << ", MargeMin " << s.MargeMin
                << ", MargeAskAgain " << s.MargeAskAgain << ", MargeMaxFault " << s.MargeMaxFault
                << "\n";
  }

  void ShowStatus() {
    if (!session_.Status().empty()) Print("Status: " + session_.Status());
  }

  // The lines of the sheet that hold field k.
  void ShowField(int k) {
    const SheetDocument& doc = session_.Editor().Sheet();
    const FieldSpan span = FieldSpanOf(doc, k);
    // A negative begin means the field was not found, and nothing is printed. Otherwise only the
    // sheet line holding the field's first position is shown, even when the field spans more.
    if (span.begin < 0) return;
    const int line = doc.LineOf(span.begin);
    Print(SheetReadingText(doc, false, line, line));
  }

  // A line "N: ANSWER" whose part before the first colon is all digits targets field N, so "2:
  // 3/4" fills field index 1 with "3/4"; "0: x" or a number above the field count is refused. Any
  // other line, colons included, is the whole answer for the field that PlainLineField picks.
  void Answer(const std::string& line) {
    PracticeEditor& editor = session_.Editor();
    const int fields = FieldCount(editor.Sheet());
    int k = -1;
    std::string answer = line;
    const std::size_t colon = line.find(':');
    const std::string number = colon == std::string::npos ? "" : Trim(line.substr(0, colon));
    if (!number.empty() && IsDigitsOnly(number)) {
      k = static_cast<int>(TryTextToInt(number).value_or(0)) - 1;
      answer = line.substr(colon + 1);
      if (k < 0 || k >= fields) {
        std::cout << "There is no field " << number << " (the sheet has " << fields
                  << " fields).\n";
        return;
      }
    } else {
      k = PlainLineField();
      if (k < 0) {
        std::cout << "Every field is filled; answer with N: ANSWER.\n";
        return;
      }
    }
    answer = Trim(answer);
    // The field is emptied and the answer typed key by key, as the pupil would.
    editor.GoToField(k);
    const FieldSpan span = FieldSpanOf(editor.Sheet(), k);
    // After moving to the field, one Delete is pressed per position of its current span, which
    // empties it before the new answer is typed.
    for (int i = span.begin; i < span.end; ++i) session_.HandleKey(Key::Of(KeyCode::Delete));
    std::string refused;
    for (char ch : answer) {
      // Characters that the field rules refuse are collected and reported together, while the
      // accepted ones stay typed.
      if (!session_.HandleKey(Key::Char(ch)).key.accepted) refused.push_back(ch);
    }
    if (!refused.empty()) Print("Not typed: " + refused);
    session_.HandleKey(Key::Of(KeyCode::Enter));
    // If Enter left the caret inside field k, k is remembered, so that the next plain line fills
    // the same field again; a caret anywhere else clears it to -1.
    const int at = editor.Place(editor.Caret()).inside ? editor.FieldAt(editor.Caret()).index : -1;
    stayedOn_ = at == k ? k : -1;
    ShowField(k);
    ShowStatus();
  }

  // The field a line without a number fills: the field at the caret when it is empty or when
  // Enter kept the caret on its wrong answer (as typing in the window goes on there); otherwise
  // the next empty field in field order, from the caret on and then from the start.
  int PlainLineField() const {
    const PracticeEditor& editor = session_.Editor();
    const std::vector<std::string> answers = editor.FieldContents();
    const int fields = static_cast<int>(answers.size());
    const int caret =
        editor.Place(editor.Caret()).inside ? editor.FieldAt(editor.Caret()).index : -1;
    if (caret >= 0 && caret < fields &&
        (answers[static_cast<std::size_t>(caret)].empty() || caret == stayedOn_))
      return caret;
    // With 4 fields and the caret in field 2 (0-based), the search visits 3, 0, 1 and then 2. With
    // the caret outside every field it visits 0, 1, 2 and 3. The result -1 means no field is
    // empty, which includes a sheet with no fields.
    for (int n = 1; n <= fields; ++n) {
      const int k = (std::max(caret, 0) + n - (caret < 0 ? 1 : 0)) % fields;
      if (answers[static_cast<std::size_t>(k)].empty()) return k;
    }
    return -1;
  }

  // What the value picker offers in field N (from 1): the choices of the question, the sheet's
  // answer list or the field's word-bank entry.
  void Hint(const std::string& number) {
    PracticeEditor& editor = session_.Editor();
    // Non-digit text and "0" both give k = -1, and FieldCaret gives a negative position for a
    // field that does not exist; both cases get the same message.
    const int k =
        IsDigitsOnly(number) ? static_cast<int>(TryTextToInt(number).value_or(0)) - 1 : -1;
    const int at = FieldCaret(editor.Sheet(), k);
    if (k < 0 || at < 0) {
      std::cout << "There is no field " << number << ".\n";
      return;
    }
    const PickerSource source = editor.PickerSourceAt(at);
    // A word-bank field shows its hint text; other fields list their values, and an empty list
    // means there is nothing to offer.
    if (source.kind == PickerSource::Kind::WordBank) {
      Print("Hint: " + source.hint);
    } else if (!source.values.empty()) {
      Print("Choices: " + JoinFields(source.values));
    } else {
      std::cout << "No hint for this field.\n";
    }
  }

  void Check() {
    // Whether Check is enabled comes from the session's buttons. After a check the whole sheet is
    // reprinted so that its right and wrong marks show.
    if (!session_.Buttons().checkEnabled) {
      std::cout << "The Check button is not available in this correction mode.\n";
      return;
    }
    session_.CheckButton();
    Print(SheetReadingText(session_.Editor().Sheet(), false));
    ShowStatus();
  }

  void Next() {
    JumpTarget target = JumpTarget::Stayed;
    // The jump reports in target where the caret went. Only a jump to an empty or wrong field
    // prints anything; staying put prints nothing.
    session_.GoToEmptyOrWrong(0, &target);
    const PracticeEditor& editor = session_.Editor();
    if (target == JumpTarget::EmptyField || target == JumpTarget::WrongField) {
      const int k = editor.FieldAt(editor.Caret()).index;
      std::cout << "Field " << k + 1
                << (target == JumpTarget::EmptyField ? " is empty" : " is wrong") << ":\n";
      ShowField(k);
    }
  }

  PracticeSession session_;
  // Set by SetProgressHook; while it is null, Leave prints no progress.
  ProgressEvaluation* progress_ = nullptr;
  int stayedOn_ = -1;  // the field Enter kept the caret on
};

// The kind a sheet is opened with: progressive for a sheet of a progressive practice (its status
// line says so and its progress state lies beside it), else ordinary.
SheetKind FreshKind(const Context& ctx, const std::string& path) {
  try {
    const DerivedFile file = ReadDerivedFile(ctx, path);
    // The second line of the file is taken as the status line, so a file with fewer than two lines
    // opens as ordinary. A progressive status without a state file at StatePathOf(path) also opens
    // as ordinary.
    if (file.lines.size() < 2) return SheetKind::Ordinary;
    const std::optional<SheetStatus> status = SheetStatus::Parse(file.lines[1]);
    if (status && status->kind == SheetKind::Progressive && FileExists(StatePathOf(path)))
      return SheetKind::Progressive;
  } catch (const std::exception&) {
    // Opening reports what is wrong with the sheet.
  }
  return SheetKind::Ordinary;
}

int RunPractice(const Args& arguments) {
  Args args = arguments;
  std::string user, resume;
  const bool hasUser = TakeOption(args, "--user", user);
  const bool resuming = TakeOption(args, "--resume", resume);
  // --user is always required. With --resume no other argument may remain; without it exactly one
  // must remain, the sheet path, so "practice a.qst b.qst --user x" gets the usage message.
  if (!hasUser || (resuming ? !args.empty() : args.size() != 1))
    return Fail(std::string("Usage: quillomark-cli ") + kUsage);
  user = In(user);
  if (!ValidUserName(user)) return Fail("Not a user name: " + user);

  TerminalStatus status;
  CliRun run(status);
  Context& ctx = run.ctx;
  // The folders and languages come first. Then the global settings are seeded, and the user's
  // folder is ensured before its Master.ini is read.
  CreateStartupFolders(ctx.folders);
  run.lookup.RefreshLanguages();
  SeedGlobalSettings(ctx);
  const std::string userFolder = ctx.folders.UserFolder(user);
  EnsureFolder(userFolder);
  ReadSettings(ctx, userFolder, kMasterIni);

  TerminalPractice practice(ctx, userFolder);
  TerminalPictures pictures(ctx);
  practice.Session().SetPictureResolver(&pictures);
  ProgressEvaluation progress(ctx, userFolder);
  practice.SetProgressHook(&progress);
  bool opened = false;
  if (resuming) {
    const std::string name = In(resume);
    if (!ValidUserName(name)) return Fail("Not a result name: " + name);
    // The result file of that name is tried first; the revision file is tried only when the result
    // is missing, and the path found goes through ResolveCase before resuming.
    std::string path = userFolder + name + std::string(kResultExtension);
    if (!FileExists(path)) path = userFolder + name + std::string(kRevisionExtension);
    if (!FileExists(path)) return Fail("There is no result " + name + " in " + userFolder);
    opened = practice.Session().Resume(ResolveCase(path));
  } else {
    const std::string sheet = In(args[0]);
    opened = practice.Session().OpenFresh(sheet, FreshKind(ctx, sheet));
  }
  // When opening fails, the last status message the session gave is the error; a generic text is
  // used only when there was none.
  if (!opened) return Fail(status.last.empty() ? "The sheet could not be opened" : status.last);
  practice.ShowOpened();
  practice.Run(std::cin);
  // Leave runs also when input ended without "quit", and its return code (1 when nothing could be
  // written) becomes the command's. Trace lines are printed after it, to standard error.
  const int rc = practice.Leave();
  if (ctx.trace.TraceOn()) {
    for (const std::string& line : ctx.trace.Lines()) std::cerr << "trace: " << Out(line) << "\n";
  }
  return rc;
}

// Makes the command available as "practice" with the usage, help text and entry point above.
Registrar practice{{"practice", kUsage, kSummary, RunPractice}};

}  // namespace
}  // namespace quillo::cli
