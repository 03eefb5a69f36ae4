// Progressive practice: evaluation after a saved sheet and continuation to the next sheet.
#include "practice/progression.h"

#include <algorithm>
#include <limits>

#include "books/book_text.h"
#include "books/generator.h"
#include "books/job_version.h"
#include "books/sheet_files.h"
#include "engine/text_toolkit.h"
#include "language/text_lookup.h"
#include "practice/result_files.h"
#include "settings/settings_store.h"
#include "shell/context.h"
#include "shell/file_utils.h"
#include "shell/ini_file.h"

namespace quillo {

namespace {

// Positions are computed wide so that junk in a damaged state cannot overflow, and stored back
// within the range of the file's integers.
int Narrow(int64_t value) {
  // Example: a computed start of 3000000000 is stored as 2147483647.
  return static_cast<int>(
      std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool InsideUserData(const Context& ctx, std::string_view path) {
  // An empty path never counts as inside, whatever IsInside would say of it.
  return !path.empty() && IsInside(path, ctx.folders.userDataRoot);
}

bool InsideProgramFolders(const Context& ctx, std::string_view path) {
  return InsideUserData(ctx, path) ||
         (!path.empty() && IsInside(path, ctx.folders.programDataRoot));
}

// A result name that names a file of the user's folder and nothing else.
bool IsPlainName(std::string_view name) {
  // Only the forward slash is tested here; the state file records names written by this module.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

// keys is a mask of kPos flags: only flagged keys are written, the others stay as the file has
// them, and a zero mask leaves the file unopened. Save runs once after all writes.
void WritePosKeys(std::string_view path, const ProgressState& s, uint32_t keys) {
  if (keys == 0) return;
  IniFile ini{std::string(path)};
  if (keys & kPosLastFileName) ini.WriteString(kPosSection, "QsRLastFileName", s.QsRLastFileName);
  if (keys & kPosStartPos) ini.WriteInteger(kPosSection, "StartPos", s.StartPos);
  if (keys & kPosMargeMin) ini.WriteInteger(kPosSection, "MargeMin", s.MargeMin);
  if (keys & kPosMargeAskAgain) ini.WriteInteger(kPosSection, "MargeAskAgain", s.MargeAskAgain);
  if (keys & kPosMargeMaxFault) ini.WriteInteger(kPosSection, "MargeMaxFault", s.MargeMaxFault);
  if (keys & kPosFinishCount) ini.WriteInteger(kPosSection, "FinishCount", s.FinishCount);
  if (keys & kPosDirUpDown) ini.WriteBool(kPosSection, "DirUpDown", s.DirUpDown);
  if (keys & kPosFinishNextOK) ini.WriteBool(kPosSection, "QsRFinishNextOK", s.QsRFinishNextOK);
  if (keys & kPosLastDate) ini.WriteString(kPosSection, "LastDate", DateTimeText(s.LastDate));
  ini.Save();
}

// Loads the practice profile of a plan or sheet (its path with ".SQF") when it exists inside
// the program's folders, and reads the user's own settings back when it goes out of scope.
class ProfileScope {
 public:
  // With always false, the user's settings are read back only if a profile was actually loaded.
  // With always true they are read back in every case.
  ProfileScope(Context& ctx, std::string userFolder, std::string_view planOrSheet, bool always)
      : ctx_(ctx), userFolder_(std::move(userFolder)), restore_(always) {
    if (planOrSheet.empty()) return;
    const std::string profile = ProfilePathOf(planOrSheet);
    // A profile outside the program's folders or not on disk leaves the current settings
    // untouched.
    if (!InsideProgramFolders(ctx_, profile) || !FileExists(profile)) return;
    ReadSettings(ctx_, GetFolderPart(ResolveCase(profile)), FileNameOf(ResolveCase(profile)));
    restore_ = true;
  }
  ~ProfileScope() {
    if (!restore_) return;
    try {
      // Destructors are implicitly noexcept, so an escaping exception would end the program; the
      // failure is traced instead.
      ReadSettings(ctx_, userFolder_, kMasterIni);
    } catch (const std::exception& e) {
      ctx_.trace.Trace(std::string("Error: the user's settings were not read back: ") + e.what());
    }
  }
  // Not copyable, so the user's settings are read back exactly once per scope.
  ProfileScope(const ProfileScope&) = delete;
  ProfileScope& operator=(const ProfileScope&) = delete;

 private:
  Context& ctx_;
  std::string userFolder_;
  bool restore_ = false;
};

}  // namespace

// --- Rules -------------------------------------------------------------------------------------

ProgressRules ProgressRules::FromSettings(const Context& ctx) {
  // Values are read from ctx.settings at call time, so a profile loaded by ProfileScope beforehand
  // shapes the rules.
  ProgressRules r;
  r.titlesPerSheet = ctx.settings.GetInt("UpDo_stpNbrTitre");
  r.mergeAfter = ctx.settings.GetInt("UpDo_stpMergeAfter");
  r.questionsPerTitle = ctx.settings.GetInt("UpDo_stpNbrQstParTitre");
  r.acceptMerge = ctx.settings.GetBool("Cb_AcceptMerge");
  r.forceMerge = ctx.settings.GetBool("ChForceToFastStepMerge");
  r.mergeToHigh = ctx.settings.GetBool("Cb_MergeToHigh");
  r.allFieldsCorrect = ctx.settings.GetBool("Cb_ConFieldCorrect");
  r.points = PointsRules::FromSettings(ctx);
  return r;
}

int ProgressRules::MergeTitles() const {
  // Example: 3 titles a sheet with mergeAfter 4 gives 3 + 4 - 1 = 6 merged titles. A mergeAfter of
  // 0 or 1 gives 3.
  return mergeAfter < 2 ? titlesPerSheet : titlesPerSheet + mergeAfter - 1;
}

int ProgressRules::MergeQuestionsPerTitle() const {
  const int g = MergeTitles();
  if (g <= 0) return std::max(questionsPerTitle, 1);
  const int all = titlesPerSheet * questionsPerTitle;
  int q = std::max(all / g, 1);
  // Spreads an ordinary sheet's question total over the merged titles. Example: 3 × 5 = 15 over 6
  // titles gives 15 / 6 = 2; since 12 < 15, mergeToHigh raises it to 3. With g at most 0 the
  // result is questionsPerTitle, at least 1.
  if (mergeToHigh && g * q < all) ++q;
  return q;
}

ProgressState ProgressDefaults(const DateTime& now) {
  ProgressState s;
  // Used when no state file exists and as the fallback for keys missing from one.
  s.StartPos = 1;
  s.TotPosCount = 0;
  s.FinishCount = -1;
  s.QsRFinishNextOK = false;
  s.DirUpDown = true;
  s.LastDate = now;
  return s;
}

// --- Evaluation --------------------------------------------------------------------------------

WindowMove MoveWindow(const WindowPosition& before, int64_t titleCount, bool failed,
                      const ProgressRules& rules) {
  const int64_t sheetTitles = rules.titlesPerSheet;
  const int64_t mergeAfter = rules.mergeAfter;
  WindowMove move;
  WindowPosition& at = move.after;
  at = before;
  // With merging refused the merge counter restarts at zero, so while mergeAfter is positive the
  // ordinary branch is taken.
  if (!rules.acceptMerge) at.towardsMerge = 0;
  if (rules.forceMerge) {
    // A forced merge sends every evaluation down the merged branch. A pass count of 2 starts over,
    // and the start is kept at least one sheet in.
    at.towardsMerge = mergeAfter;
    if (at.mergePasses == 2) at.mergePasses = 0;
    if (at.start < sheetTitles) at.start = sheetTitles;
  }
  // Ordinary sheet: a failure steps one title back and lowers the counter, neither below zero.
  // Example: start 4, counter 2, failed gives 3 and 1. A pass steps one forward and counts toward
  // a merge only when merging is accepted.
  if (at.towardsMerge < mergeAfter) {
    at.mergePasses = 0;
    if (failed) {
      if (at.towardsMerge > 0) --at.towardsMerge;
      if (at.start > 0) --at.start;
    } else {
      if (rules.acceptMerge) ++at.towardsMerge;
      ++at.start;
    }
  } else if (failed) {
    move.mergeSheet = true;
    at.mergePasses = 0;
    // The post-increment compares the old value, so the counts run 0→1, 1→2, and at 2 the window
    // moves and the count restarts at 0.
    if (at.mergeFailures++ == 2) {  // the third failed merged sheet in a row
      if (rules.forceMerge) {
        // Example: start 10 with 3 titles a sheet gives 7, while start 4 gives 3, never below one
        // sheet.
        at.start = std::max(at.start - sheetTitles, sheetTitles);
      } else if (rules.acceptMerge) {
        at.start -= rules.MergeTitles();
      } else {
        move.unknownPlace = true;
        at.start = 0;
      }
      at.towardsMerge = 0;
      at.mergeFailures = 0;
      // Stepping back by MergeTitles can go below zero, so the start is clamped here.
      if (at.start < 0) at.start = 0;
    }
  } else {
    move.mergeSheet = true;
    at.mergeFailures = 0;
    // Old value 1 means the second pass. The counter restarts so ordinary sheets follow, and a
    // forced merge jumps a sheet forward, capped at titleCount.
    if (at.mergePasses++ == 1) {  // the second passed merged sheet in a row
      at.towardsMerge = 0;
      if (rules.forceMerge && at.start != titleCount) {
        at.mergePasses = 0;
        at.start = std::min(at.start + sheetTitles, titleCount);
      }
    }
  }
  // Keeps the pass count within 0 to 2.
  if (at.mergePasses > 2) at.mergePasses = 0;
  return move;
}

EvaluationStep EvaluateState(ProgressState& s, const SheetOutcome& sheet,
                             const ProgressRules& rules, const DateTime& now, TraceLog& trace) {
  EvaluationStep step;
  // Without a plan name nothing is decided and nothing is written; the state stays as read.
  if (s.STPFileName.empty()) {
    trace.Trace("Error:738846 Var for path with SNI is empty...");
    step.outcome = Evaluation::NoPlan;
    return step;
  }

  std::string last = s.QsRLastFileName;
  // The tracked sheet is the recorded one. When none is recorded, or the recorded one was already
  // finished, it becomes this result.
  if (last.empty() || s.QsRFinishNextOK) last = sheet.resultName;
  const bool complete = sheet.faults.has_value();
  const bool allRight = sheet.tally.right == sheet.tally.total;
  // The sheet stays open when it has no faults (not complete), when it is not the tracked result,
  // or when all fields must be right and some are not. Only the tracked name and a false finish
  // flag are written then.
  if (!complete || last != sheet.resultName || (rules.allFieldsCorrect && !allRight)) {
    s.QsRLastFileName = last;
    s.QsRFinishNextOK = false;
    step.outcome = Evaluation::StillOpen;
    step.written = kPosLastFileName | kPosFinishNextOK;
    return step;
  }

  const bool fails = SheetFails(rules.points, sheet.tally.total, *sheet.faults);
  // A StartPos of -1, set by RestartProgress, enters the window as 0.
  const WindowPosition before{s.StartPos == -1 ? 0 : s.StartPos, s.MargeMin, s.MargeAskAgain,
                              s.MargeMaxFault};
  // The plan's title count caps the forced jump of MoveWindow.
  const WindowMove move = MoveWindow(before, s.TotPosCount, fails, rules);
  if (move.unknownPlace) trace.Trace("Error:0923726 invalide place code:KLGT98");
  step.mergeSheet = move.mergeSheet;
  s.StartPos = Narrow(move.after.start);
  s.MargeMin = Narrow(move.after.towardsMerge);
  s.MargeAskAgain = Narrow(move.after.mergePasses);
  s.MargeMaxFault = Narrow(move.after.mergeFailures);
  s.DirUpDown = !fails;
  s.LastDate = now;
  // Marks the sheet finished, so the next evaluation tracks the next result's name.
  s.QsRFinishNextOK = true;
  step.outcome = fails ? Evaluation::Failed : Evaluation::Passed;
  step.written = kPosStartPos | kPosMargeMin | kPosMargeAskAgain | kPosMargeMaxFault |
                 kPosDirUpDown | kPosLastDate | kPosFinishNextOK;
  return step;
}

EvaluationReport DecideProgress(Context& ctx, std::string_view userFolder,
                                const ProgressInput& input, SheetKind& kind) {
  EvaluationReport report;
  const DateTime now = Now(ctx);
  report.state = ProgressDefaults(now);
  if (!input.sheetPath.empty()) {
    // The state file is derived from the sheet path. When it is missing, the defaults are kept
    // along with the path, so a later write targets it.
    report.statePath = StatePathOf(input.sheetPath);
    // A path read from a sheet is only followed inside the user's data.
    if (!InsideUserData(ctx, report.statePath)) {
      ctx.trace.Trace("Error: progress state out of reach: " + report.statePath);
      // A cleared path makes WriteEvaluation write nothing.
      report.statePath.clear();
    } else if (FileExists(report.statePath)) {
      report.statePath = ResolveCase(report.statePath);
      report.state = ReadProgressState(report.statePath, ProgressDefaults(now));
    }
  }
  ProgressRules rules;
  {
    ProfileScope profile(ctx, WithSlash(userFolder), input.sheetPath, false);
    rules = ProgressRules::FromSettings(ctx);
  }
  report.step = EvaluateState(report.state, {input.resultName, input.faults, input.tally}, rules,
                              now, ctx.trace);
  // Only a decisive outcome resets the caller's kind; StillOpen and NoPlan leave it as passed in.
  if (report.step.outcome == Evaluation::Passed || report.step.outcome == Evaluation::Failed)
    kind = SheetKind::Ordinary;
  return report;
}

void WriteEvaluation(const EvaluationReport& report) {
  // Writes only the keys the step flagged, and only with a usable state path.
  if (report.step.written != 0 && !report.statePath.empty())
    WritePosKeys(report.statePath, report.state, report.step.written);
}

EvaluationReport EvaluateProgress(Context& ctx, std::string_view userFolder,
                                  const ProgressInput& input, SheetKind& kind) {
  EvaluationReport report = DecideProgress(ctx, userFolder, input, kind);
  WriteEvaluation(report);
  return report;
}

void ProgressEvaluation::EvaluateProgress(const ProgressInput& input, SheetKind& kind) {
  last_ = DecideProgress(ctx_, userFolder_, input, kind);
  // Decides now and defers the write; a new decision re-arms WriteProgress for exactly one write.
  written_ = false;
}

void ProgressEvaluation::WriteProgress() {
  // A repeated call, or a call before any evaluation, writes nothing.
  if (written_ || !last_) return;
  written_ = true;
  WriteEvaluation(*last_);
}

// --- Continuation ------------------------------------------------------------------------------

NextSheet PlanNextSheet(ProgressState& s, const ProgressRules& rules, bool resultExists) {
  NextSheet next;
  // perSheet titles a sheet, a merged sheet after mergeAfter ordinary ones (merges counts them),
  // planTitles in the plan, and position: where the pupil stands in it.
  const int64_t perSheet = rules.titlesPerSheet;
  const int64_t mergeAfter = rules.mergeAfter;
  const int64_t perTitle = rules.questionsPerTitle;
  const int64_t mergeTitles = rules.MergeTitles();
  const int64_t planTitles = s.TotPosCount;
  const int64_t askAgain = s.MargeAskAgain;
  int64_t position = s.StartPos;
  int64_t merges = s.MargeMin;
  bool ok = s.QsRFinishNextOK;
  // A forced merge acts as if at the merge point. At or past the plan's end with two passes, the
  // counter drops to 0 so the ordinary path decides whether the plan is finished. A restart
  // position of -1 becomes one sheet in.
  if (rules.forceMerge) {
    merges = mergeAfter;
    if (position >= planTitles && askAgain > 1) merges = 0;
    if (position == -1) position = perSheet;
  }
  // A state that says a sheet is open without naming its result (a damaged state) could never
  // move again: its position is taken up as if the sheet had been evaluated.
  if (!ok && s.QsRLastFileName.empty()) ok = true;

  if (!ok) {
    // The sheet is still open and its result exists, so it is resumed and the state is left as it
    // is.
    if (resultExists) {
      next.kind = NextSheet::Kind::Resume;
      return next;
    }
    // The open sheet's result is gone: one window back, and a new sheet there.
    position = std::max<int64_t>(
        static_cast<int64_t>(s.StartPos) - perSheet - (merges == mergeAfter ? 1 : 0), 0);
    merges = 0;
    ok = true;
    s.QsRLastFileName = "Del";
    s.StartPos = Narrow(position);
    s.QsRFinishNextOK = true;
    s.DirUpDown = false;
    s.MargeMin = 0;
    next.rolledBack = true;
    next.written =
        kPosLastFileName | kPosStartPos | kPosFinishNextOK | kPosDirUpDown | kPosMargeMin;
  }

  if (merges < mergeAfter) {
    // With merging on, a sheet is still given at the plan's end while fewer than two merged passes
    // stand; otherwise only before the end.
    const bool mayContinue = rules.forceMerge || rules.acceptMerge
                                 ? (position < planTitles || askAgain < 2)
                                 : position < planTitles;
    if (!mayContinue) {
      next.kind = NextSheet::Kind::Finished;
      return next;
    }
    if (position == -1) position = 0;
    position = std::min(position, planTitles);
    // Example: plan of 10 titles, 3 a sheet, position 9 becomes 7, so titles 7 to 9 are given. A
    // plan shorter than a sheet starts at 0 below.
    if (position + perSheet > planTitles) position = planTitles - perSheet;
    next.kind = NextSheet::Kind::Ordinary;
    next.first = Narrow(std::max<int64_t>(position, 0));
    next.titles = Narrow(perSheet);
    next.perTitle = Narrow(perTitle);
    return next;
  }

  // merges >= mergeAfter with the sheet evaluated: a merged sheet of the titles up to the position.
  if (position < planTitles) {
    // Before the plan's end the position steps one back; at or past it, it becomes the last
    // sheet's start plus one.
    --position;
  } else {
    position = planTitles - perSheet + 1;
  }
  next.kind = NextSheet::Kind::Merge;
  // Example: 3 a sheet, 6 merged titles, position 10 in a plan of 20 becomes 9; 3 + 9 - 6 = 6, so
  // first is 5 and titles 5 to 10 are merged.
  next.first =
      Narrow(perSheet + position - mergeTitles < 1 ? 0 : perSheet + position - mergeTitles - 1);
  next.titles = Narrow(mergeTitles);
  next.perTitle = rules.MergeQuestionsPerTitle();
  return next;
}

void RestartProgress(ProgressState& s, const DateTime& now) {
  // FinishCount counts restarts, clamped. StartPos -1 marks a fresh start, which later becomes 0,
  // or one sheet in when the merge is forced. MargeMaxFault is not reset.
  s.FinishCount = Narrow(static_cast<int64_t>(s.FinishCount) + 1);
  s.QsRLastFileName.clear();
  s.StartPos = -1;
  s.MargeMin = 0;
  s.MargeAskAgain = 0;
  s.DirUpDown = true;
  s.QsRFinishNextOK = true;
  s.LastDate = now;
}

std::optional<SheetKind> ResumedKind(std::optional<SheetKind> fileKind) {
  // Counted and revision kinds resume as progressive; any other kind, or none, is passed through
  // unchanged.
  if (fileKind == SheetKind::Revision || fileKind == SheetKind::RevisionCounted ||
      fileKind == SheetKind::OrdinaryCounted)
    return SheetKind::Progressive;
  return fileKind;
}

std::vector<std::string> TitlesOfSheet(const std::vector<std::string>& planLines,
                                       const NextSheet& next) {
  std::vector<std::string> records;
  for (int64_t k = next.first; k < static_cast<int64_t>(next.first) + next.titles; ++k) {
    const std::size_t line = static_cast<std::size_t>(k) + 1;
    if (line < planLines.size() && !planLines[line].empty()) records.push_back(planLines[line]);
  }
  return records;
}

namespace {

// Kind and first-try faults of a result file's line 2; nothing for what it does not hold.
void ReadResultKind(const Context& ctx, const std::string& path, std::optional<SheetKind>& kind,
                    std::optional<FirstTryFaults>& faults) {
  // Cleared before reading, so an unreadable file leaves no kind and default-constructed faults.
  kind.reset();
  faults = FirstTryFaults();
  DerivedFile file;
  try {
    file = ReadDerivedFile(ctx, path);
  } catch (const std::exception&) {
    return;  // resuming reports what is wrong with the file
  }
  if (file.lines.size() < 2) return;
  const std::optional<std::string> inner = Unwrapped(file.lines[1]);
  if (!inner) return;
  // Field 2 of the unwrapped line is the kind. Field 1 is the tally, whose fourth '/' field holds
  // the first-try faults.
  kind = ParseKind(GetField(*inner, ';', 2));
  const std::string tally = GetField(*inner, ';', 1);
  faults = ParseFaults(GetField(tally, '/', 4));
}

// The book of a plan: BooksDir + the name of its book folder + ".IDX", else the book path of
// its header when that lies inside the program's folders.
std::string BookOfPlan(const Context& ctx, std::string_view progressPath,
                       const std::string& headerBook) {
  std::string book = BookPathFor(ctx.folders.booksDir, progressPath);
  // A book file found under BooksDir wins; next the header's book, if inside the program's folders
  // and present. Otherwise the unresolved path is returned, preferring the BooksDir one.
  if (!book.empty() && FileExists(book)) return ResolveCase(book);
  if (InsideProgramFolders(ctx, headerBook) && FileExists(headerBook))
    return ResolveCase(headerBook);
  return book.empty() ? headerBook : book;
}

// Hands over the practice's open result to be resumed.
void ResumeOpenSheet(Context& ctx, const std::string& userFolder, const std::string& last,
                     Continuation& out) {
  out.resultName = last;
  std::optional<SheetKind> fileKind;
  ReadResultKind(ctx, ResolveCase(userFolder + last + std::string(kResultExtension)), fileKind,
                 out.faults);
  // A non-progressive result is traced but still resumed, with the kind mapped by ResumedKind.
  if (fileKind != SheetKind::Progressive)
    ctx.trace.Trace(".Error:29372282 strange must be [p] ! It is -> " +
                    (fileKind ? KindText(*fileKind) : std::string()));
  out.kind = ResumedKind(fileKind);
  out.code = kContinueResume;
}

// Asks whether a finished plan is to start again, and restarts its state on OK.
void OfferRestart(Context& ctx, const std::string& statePath, ProgressState& s, const DateTime& now,
                  Continuation& out) {
  out.code = kContinueEnd;
  // Only OK restarts; any other answer ends with the state unchanged.
  const bool again = ctx.msgBox.ShowMsgBox("Progress", MessageText(ctx, "svL010"), "", kPicCancel,
                                           kPicOk, kNoPicture, kIconInfo) == kMsgOk;
  if (!again) return;
  RestartProgress(s, now);
  WritePosKeys(statePath, s,
               kPosFinishCount | kPosLastFileName | kPosStartPos | kPosMargeMin |
                   kPosMargeAskAgain | kPosDirUpDown | kPosFinishNextOK | kPosLastDate);
  out.restarted = true;
  out.state = s;
}

// Generates the ordinary or merged sheet the plan's next step calls for beside the plan.
void GenerateNextSheet(Context& ctx, std::string_view user, std::string_view progressPath,
                       const std::string& book, const std::vector<std::string>& planLines,
                       Continuation& out) {
  const std::vector<std::string> records = TitlesOfSheet(planLines, out.plan);
  // Without titles the trace is the only trace of it: out.code is left as it was and no sheet is
  // made.
  if (records.empty()) {
    ctx.trace.Trace("Error: no titles at position " + std::to_string(out.plan.first) + " of " +
                    std::string(progressPath));
    return;
  }
  SheetTarget target;
  target.sheetPath = SheetPathOf(progressPath);
  target.bookPath = book;
  target.bookTitle = GetField(planLines[0], book_text::kSep, 2);
  target.levelName = GetField(planLines[0], book_text::kSep, 3);
  target.user = std::string(user);
  const bool merge = out.plan.kind == NextSheet::Kind::Merge;
  // A merged sheet passes "A" to the generator. The new-sheet code is set only when the sheet was
  // written.
  const SheetResult result = GenerateFromLines(ctx, target, SheetKind::Progressive,
                                               merge ? "A" : "", records, out.plan.perTitle);
  if (!result.written) return;
  out.questions = result.questions;
  out.sheetPath = target.sheetPath;
  out.code = kContinueNewSheet;
}

}  // namespace

Continuation ContinueProgress(Context& ctx, std::string_view user, std::string_view progressPath) {
  Continuation out;
  const std::string userFolder = WithSlash(ctx.folders.UserFolder(user));
  const std::string statePath = StatePathOf(progressPath);
  const DateTime now = Now(ctx);
  const bool stateExists = FileExists(statePath);
  ProgressState s = ProgressDefaults(now);
  // Read early only to find the plan and its profile; it is read again after the version check.
  if (stateExists) s = ReadProgressState(ResolveCase(statePath), ProgressDefaults(now));
  out.state = s;

  // The plan's practice profile rules this step; the user's own settings come back at the end.
  ProfileScope profile(ctx, userFolder, stateExists ? s.STPFileName : std::string(), true);
  const ProgressRules rules = ProgressRules::FromSettings(ctx);

  if (s.STPFileName.empty() || !FileExists(s.STPFileName)) {
    ctx.trace.Trace("Er09808236;  File not exist...");
    // A plan that cannot be found takes its state file with it, and the caller is told to drop the
    // entry.
    if (stateExists) RemoveFile(ResolveCase(statePath));
    out.removeFromList = true;
    out.code = kContinueEnd;
    return out;
  }

  DerivedFile plan = ReadDerivedFile(ctx, progressPath);
  const std::string headerLine = plan.lines.empty() ? std::string() : plan.lines[0];
  // The header's first field is the book fallback for BookOfPlan.
  const std::string book = BookOfPlan(ctx, progressPath, GetField(headerLine, book_text::kSep, 1));
  const BookBasics basics = ReadCurrentBook(ctx, book);
  if (basics.header.empty()) {
    ctx.trace.Trace("Er98423 File not fond: " + book);
    return out;
  }
  if (!CheckJobVersion(ctx, progressPath, book)) return out;
  plan = ReadDerivedFile(ctx, progressPath);  // the check may have brought it up to date
  // Read again so the decision works on the state as it stands after CheckJobVersion.
  s = ReadProgressState(ResolveCase(statePath), ProgressDefaults(now));

  const std::string last = s.QsRLastFileName;
  // The name is checked before it is joined to the folder, so a recorded name with a slash is
  // never followed.
  const bool resultExists =
      IsPlainName(last) && FileExists(userFolder + last + std::string(kResultExtension));
  out.plan = PlanNextSheet(s, rules, resultExists);
  // A rollback made by PlanNextSheet is saved before any sheet is resumed or generated.
  WritePosKeys(statePath, s, out.plan.written);
  out.state = s;

  switch (out.plan.kind) {
    case NextSheet::Kind::Resume: ResumeOpenSheet(ctx, userFolder, last, out); break;
    case NextSheet::Kind::Finished: OfferRestart(ctx, statePath, s, now, out); break;
    case NextSheet::Kind::Nothing: break;
    case NextSheet::Kind::Ordinary:
    case NextSheet::Kind::Merge:
      GenerateNextSheet(ctx, user, progressPath, book, plan.lines, out);
      break;
  }
  return out;
}

}  // namespace quillo
