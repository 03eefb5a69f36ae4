// The open practice sheet: opening fresh or resumed, checking, the timer and leaving.
#include "practice/practice_session.h"

#include <algorithm>

#include "engine/text_toolkit.h"
#include "language/text_lookup.h"
#include "practice/practice_start.h"
#include "practice/statistics.h"
#include "settings/settings_store.h"
#include "shell/context.h"
#include "shell/error.h"
#include "shell/file_utils.h"

namespace quillo {

namespace {

constexpr const char* kEmptySheetMessage = "Error: 983745-A Empty file ..";
constexpr const char* kEmptyResultMessage = "Error: 983745-B Empty file ..";
constexpr const char* kDamagedResultMessage = "Error: 983745-C Damaged file ..";

// Compares only the file name's ending with the extension, ignoring ASCII case. The name must be
// strictly longer than the extension, so a file named just ".QST" does not match. For example,
// "a.qst" against ".QST" keeps the last four characters ".qst", and those match.
bool HasExtension(std::string_view path, std::string_view extension) {
  const std::string name = FileNameOf(path);
  return name.size() > extension.size() &&
         LowerCaseAscii(name.substr(name.size() - extension.size())) == LowerCaseAscii(extension);
}

// Joins the path's folder part, its base name and the given extension. LoadProfile and OpenFresh
// use it to find the ".SQF" profile and ".JOB" job that sit beside a sheet.
std::string WithExtension(std::string_view path, std::string_view extension) {
  return GetFolderPart(path) + BaseName(path) + std::string(extension);
}

// When Unwrapped yields nothing, or the text inside trims to nothing, the bank is an empty list
// rather than a list holding one empty answer.
std::vector<std::string> WordBankOf(std::string_view line) {
  const std::optional<std::string> inner = Unwrapped(line);
  const std::string text = inner ? Trim(*inner) : std::string();
  if (text.empty()) return {};
  return SplitAnswers(text);
}

}  // namespace

// Reads every rule from ctx.settings as they stand when called. StartRules calls it after
// LoadProfile, so a sheet's profile values take effect.
PracticeRules PracticeRules::FromSettings(const Context& ctx) {
  PracticeRules rules;
  rules.mode = CorrectionModeOf(ctx);
  rules.showAnswer.enabled = ctx.settings.GetBool("Cb_InsResultAfter");
  rules.showAnswer.after = ctx.settings.GetInt("UpDo_InsResultAfter");
  rules.points = PointsRules::FromSettings(ctx);
  rules.revFromNo = ctx.settings.GetInt("UpDo1_RevFromNo");
  rules.saveEmptyToRevision = ctx.settings.GetBool("cbSaveEmptyToRevFiles");
  return rules;
}

// userFolder_ always ends with a separator, so SaveResult and SaveRevision can build file paths by
// plain concatenation.
PracticeSession::PracticeSession(Context& ctx, std::string userFolder)
    : ctx_(ctx), userFolder_(WithSlash(userFolder)), editor_(&ctx.trace) {}

// Button states are derived from the mode. Replacing the rules therefore also drops any state
// CheckSheet set on them, such as jumpToWrongEnabled.
void PracticeSession::SetRules(const PracticeRules& rules) {
  rules_ = rules;
  buttons_ = ButtonsForMode(rules_.mode);
}

// Clears every per-sheet field. The rules, hooks, resolver, regenerator, useProfiles_ and
// userFolder_ are left alone, so they carry over to the next sheet.
void PracticeSession::Reset() {
  editor_.Clear();
  open_ = false;
  resumed_ = false;
  counted_ = false;
  statisticsDue_ = false;
  progressDue_ = false;
  kind_ = SheetKind::Ordinary;
  faults_.reset();
  seconds_ = 0;
  attempt_ = 0;
  tally_ = {};
  status_.clear();
  buttons_ = {};
  timerRunning_ = false;
  resultName_.clear();
  resultBase_.clear();
  sheetPath_.clear();
  book_.clear();
  level_.clear();
  header_.clear();
  optionText_.clear();
  encoding_ = {};
  saved_ = {};
}

void PracticeSession::Flash(const std::string& text) { ctx_.status.StatusMessage(text, true); }

// Does nothing when profiles are off or no path is known. The profile is read into the shared
// settings and stays in force until Leave reads the master settings again.
void PracticeSession::LoadProfile(const std::string& sheetPath) {
  if (!useProfiles_ || sheetPath.empty()) return;
  const std::string profile = WithExtension(sheetPath, ".SQF");
  if (FileExists(profile)) ReadSettings(ctx_, GetFolderPart(profile), FileNameOf(profile));
}

// A progressive sheet shows its pass mark, unless the points rules always let the pupil continue.
void PracticeSession::StartRules() {
  SetRules(PracticeRules::FromSettings(ctx_));
  if (kind_ == SheetKind::Progressive && !rules_.points.alwaysContinue)
    ctx_.status.StatusMessage(PassMarkText(rules_.points), false);
}

// --- Opening ---------------------------------------------------------------------------------

bool PracticeSession::OpenFresh(const std::string& path, SheetKind kind) {
  // Resetting first means a failed open leaves the session closed, not half filled from an earlier
  // sheet.
  Reset();
  try {
    std::vector<std::string> lines;
    // Reads and decodes the sheet; false (after the report) when it cannot be opened.
    auto readSheet = [&]() {
      std::string data;
      if (!ReadWholeFile(path, data)) {
        Flash("Error: cannot read " + path);
        return false;
      }
      lines = WholeLines(data);
      if (lines.size() < 3) {
        // Only a practice sheet (and its job) is ever deleted, never another file given by
        // mistake.
        if (HasExtension(path, ".QST")) {
          RemoveFile(path);
          const std::string job = WithExtension(path, ".JOB");
          if (FileExists(job)) RemoveFile(ResolveCase(job));
        }
        Flash(kEmptySheetMessage);
        return false;
      }
      // The encoding is chosen from the raw first line before any decoding. Every line, including
      // the header, is then decoded with it.
      encoding_ = LineEncoding::ForRawHeader(ctx_, lines[0]);
      for (std::string& line : lines) line = encoding_.Decode(line);
      header_ = lines[0];
      const std::string place = CopyStr(lines[2], 3, static_cast<long>(lines[2].size()) - 3);
      sheetPath_ = GetField(place, "\xA6", 1);
      book_ = GetField(place, "\xA6", 2);
      level_ = GetField(place, "\xA6", 3);
      return true;
    };
    if (!readSheet()) return false;
    kind_ = kind;
    faults_.reset();
    seconds_ = 0;
    attempt_ = 1;
    resultBase_ = BaseName(path);
    resultName_ = FreeResultName(userFolder_, resultBase_);
    // The profile is loaded before StartRules and before RegeneratesOnOpening, so both see the
    // profile's settings.
    LoadProfile(path);
    StartRules();
    // New questions from the sheet's job, when the settings (the profile's included) ask for
    // them; without a job the sheet opens as it is.
    if (regenerator_ && RegeneratesOnOpening(ctx_, kind_, path)) {
      if (!FileExists(WithExtension(path, ".JOB"))) {
        ctx_.msgBox.Inform("Info", MessageText(ctx_, "svL101"), resultName_);
      } else if (regenerator_(path)) {
        if (!readSheet()) {
          Reset();
          return false;
        }
      }
    }
    // Taken after any regeneration, because a rewritten sheet may have a different header.
    optionText_ = RemoveSpaces(GetField(header_, ";", 3));

    const std::vector<std::string> wordBank =
        lines.size() >= 6 ? WordBankOf(lines[5]) : std::vector<std::string>{};
    std::vector<std::string> questions;
    if (lines.size() > 6) questions.assign(lines.begin() + 6, lines.end());
    editor_.RenderSheet(questions, wordBank, pictureResolver_);
    open_ = true;
    // open_ must be set first, because CheckSheet returns at once on a closed sheet. The check
    // colours the fields and sets the timer.
    CheckSheet(true);
    editor_.GoToField(0);
    return true;
  } catch (const std::exception& e) {
    Reset();
    Flash(e.what());
    return false;
  }
}

bool PracticeSession::Resume(const std::string& path, std::optional<SheetKind> kindOverride,
                             std::optional<FirstTryFaults> faultsOverride) {
  Reset();
  try {
    // Each outcome other than Read flashes its own message and returns false. Only Empty deletes
    // anything.
    ResultReading reading = ReadResultFile(ctx_, path);
    switch (reading.outcome) {
      case ResultReading::Outcome::Read: break;
      case ResultReading::Outcome::Unreadable: Flash("Error: cannot read " + path); return false;
      case ResultReading::Outcome::Empty:
        // Only a result or revision file is removed, never some other file given by mistake.
        if (HasExtension(path, kResultExtension) || HasExtension(path, kRevisionExtension))
          RemoveFile(path);
        Flash(kEmptyResultMessage);
        return false;
      case ResultReading::Outcome::Damaged:
        Flash(std::string(kDamagedResultMessage) + " " + FileNameOf(path) + ": " + reading.problem);
        return false;
    }
    ResultContent& c = reading.content;
    if (reading.historiesCut)
      ctx_.trace.Trace("Result " + path + ": histories cut to their last " +
                       std::to_string(kHistoryLimit) + " entries");

    encoding_ = reading.encoding;
    header_ = c.header;
    kind_ = kindOverride.value_or(c.status.kind);
    faults_ = faultsOverride.value_or(c.status.faults);
    seconds_ = c.status.seconds;
    // A finished run keeps its attempt number. For example, attempt 2 with 7 of 9 right resumes as
    // attempt 3, while 9 of 9 right stays at 2.
    attempt_ = c.status.attempt + (c.status.tally.right != c.status.tally.total ? 1 : 0);
    sheetPath_ = c.sheetPath;
    book_ = c.book;
    level_ = c.level;
    resultName_ = BaseName(path);
    resultBase_ = resultName_;
    // Taken from the file's own kind, not the override, so a result already counted is never
    // counted again.
    counted_ = IsCounted(c.status.kind);
    // A revision stands in for its result only once that result is gone; while it exists, the
    // revision's run is a new run with a name of its own.
    resumed_ = !(HasExtension(path, kRevisionExtension) &&
                 FileExists(userFolder_ + resultName_ + std::string(kResultExtension)));
    optionText_ = RemoveSpaces(GetField(header_, ";", 3));
    // A path read from the file is followed only inside the program's own folders.
    if (IsInside(sheetPath_, ctx_.folders.userDataRoot) ||
        IsInside(sheetPath_, ctx_.folders.programDataRoot))
      LoadProfile(sheetPath_);
    StartRules();

    editor_.RenderSheet(c.questionLines, c.wordBank, pictureResolver_);
    // The answers stored in the file replace the ones the editor derived from the questions. The
    // two counts must match, or nothing opens.
    std::vector<TG_EdRTrue>& expected = editor_.ExpectedAnswers();
    if (expected.size() != c.expected.size()) {
      const std::string problem = "the questions render " + std::to_string(expected.size()) +
                                  " fields for " + std::to_string(c.expected.size()) + " answers";
      Reset();
      Flash(std::string(kDamagedResultMessage) + " " + FileNameOf(path) + ": " + problem);
      return false;
    }
    // The first two members are zeroed; only the expected text comes from the file.
    for (std::size_t k = 0; k < expected.size(); ++k) expected[k] = {0, 0, c.expected[k]};
    open_ = true;
    // Histories are replayed before the check, so the check sees the final answers.
    ReplayHistories(c.histories);
    if (rules_.mode != CorrectionMode::B) {
      CheckSheet(true);
    } else {
      // The check is skipped in this mode, but the clock runs while answers remain.
      tally_ = ComputeTally(editor_);
      timerRunning_ = !tally_.AllRight();
    }
    editor_.GoToField(0);
    return true;
  } catch (const std::exception& e) {
    Reset();
    Flash(e.what());
    return false;
  }
}

void PracticeSession::ReplayHistories(const std::vector<std::string>& histories) {
  // Only histories up to the number of fields are used; any extra ones are ignored. With fewer
  // histories than fields, the remaining fields are left untouched. rounds is at least 1 even when
  // every history is empty.
  const std::size_t fields = std::min(histories.size(), editor_.ExpectedAnswers().size());
  if (fields == 0) return;
  std::vector<std::string> rest(histories.begin(), histories.begin() + fields);
  std::size_t rounds = 1;
  for (const std::string& h : rest) rounds = std::max(rounds, HistoryEntries(h).size());
  const CorrectionMode mode = rules_.mode;
  for (std::size_t round = 1; round <= rounds; ++round) {
    for (std::size_t k = 0; k < fields; ++k) {
      std::string entry;
      // Round r writes each field's r-th entry. When no separator is left, the whole remainder is
      // written and never erased, so a shorter history repeats its last entry. For example, a
      // field with entries x, y beside a field with only z gives rounds (x, z) then (y, z).
      const std::size_t at = rest[k].find(kHistorySeparator);
      if (at == std::string::npos) {
        entry = rest[k];
      } else {
        entry = rest[k].substr(0, at);
        rest[k].erase(0, at + 1);
      }
      // A field never holds more than typing can put into it.
      if (entry.size() > static_cast<std::size_t>(kMaxFieldLength)) entry.resize(kMaxFieldLength);
      editor_.SetFieldText(static_cast<int>(k), entry);
    }
    tally_ = ComputeTally(editor_);
    RebuildLog(editor_);
    const bool last = round == rounds;
    // Fields are emptied between rounds so the next round starts blank. Only the last round's text
    // stays as the answers.
    if (!last)
      for (std::size_t k = 0; k < fields; ++k) editor_.SetFieldText(static_cast<int>(k), "");
    // Mode C is never coloured. Mode A keeps the colours after the last round. Other modes colour
    // each round and are reset after the last one.
    if (mode != CorrectionMode::C) ColourAllFields(editor_);
    if ((last && mode != CorrectionMode::A) || mode == CorrectionMode::C)
      ResetFieldColours(editor_);
  }
}

// --- Work ------------------------------------------------------------------------------------

SessionChange PracticeSession::CheckSheet(bool allFields) {
  SessionChange change;
  if (!open_) return change;
  tally_ = ComputeTally(editor_);
  const CorrectionMode mode = rules_.mode;
  // Mode C hides the log, and mode D shows it once no field is empty.
  if (mode == CorrectionMode::C) buttons_.logVisible = false;
  if (mode == CorrectionMode::D && tally_.empty == 0) buttons_.logVisible = true;

  const bool colour = tally_.AllRight() || mode == CorrectionMode::A ||
                      (mode == CorrectionMode::D && tally_.empty == 0);
  if (colour) {
    // A sheet that has just become all right turns green as a whole, also in the modes that
    // coloured nothing before.
    change.sheetEdits = allFields || tally_.AllRight()
                            ? ColourAllFields(editor_)
                            : ColourCurrentField(editor_, rules_.showAnswer);
    change.logEdits = RebuildLog(editor_);
  }
  // The status text is refreshed only when every field is filled, or in mode A.
  if (tally_.empty == 0 || mode == CorrectionMode::A) {
    status_ = StatusText(ctx_, tally_);
    if (mode == CorrectionMode::D && tally_.empty == 0) buttons_.jumpToWrongEnabled = true;
  }
  // The clock stops once all answers are right, and restarts when a later check finds one no
  // longer right.
  timerRunning_ = !tally_.AllRight();
  change.redrawBoard = true;
  change.caret = editor_.Caret();
  return change;
}

PracticeSession::KeyResult PracticeSession::HandleKey(const Key& key) {
  KeyResult result;
  // The editor handles the key first. Enter's check runs only when the editor asks for it and the
  // sheet is open. The caret is read again because Enter may move it.
  result.key = editor_.HandleKey(key);
  if (result.key.runCheck && open_) {
    result.checked = true;
    result.check = Enter();
    result.key.caret = editor_.Caret();
  }
  return result;
}

SessionChange PracticeSession::Enter() {
  // Passing false colours only the field at the caret, unless the sheet has just become all right.
  SessionChange change = CheckSheet(false);
  if (!open_) return change;
  const int caret = editor_.Caret();
  const CaretPlace place = editor_.Place(caret);
  bool right = false;
  if (place.inside) {
    const std::size_t k = static_cast<std::size_t>(editor_.FieldAt(caret).index);
    const auto& expected = editor_.ExpectedAnswers();
    right =
        k < expected.size() && IsRightAnswer(editor_.FieldAt(caret).content, expected[k].Expected);
  }
  // In mode A, a wrong answer keeps the caret in its field. In every other case it moves to the
  // next field.
  if (right || rules_.mode != CorrectionMode::A || !place.inside) editor_.GoToNextField();
  change.caret = editor_.Caret();
  return change;
}

SessionChange PracticeSession::CheckButton() {
  SessionChange change;
  change.caret = editor_.Caret();
  // The changed flag is cleared after the check, so pressing again without new typing does
  // nothing.
  if (!open_ || !buttons_.checkEnabled || !editor_.AnswersChanged()) return change;
  change = CheckSheet(true);
  editor_.SetAnswersChanged(false);
  return change;
}

SessionChange PracticeSession::GoToEmptyOrWrong(int firstVisibleLine, JumpTarget* target) {
  SessionChange change;
  change.caret = editor_.Caret();
  JumpTarget reached = JumpTarget::Stayed;
  auto moveTo = [&](int k) {
    editor_.GoToField(k);
    change.caret = editor_.Caret();
    const int line = editor_.Sheet().LineOf(change.caret);
    change.scrollLines = std::max(line - 1, 0) - firstVisibleLine;
  };
  if (open_) {
    const int empty = FirstEmptyField(editor_);
    const int wrong = FirstWrongField(editor_);
    const bool wrongAllowed = rules_.mode == CorrectionMode::A ||
                              (rules_.mode == CorrectionMode::D && buttons_.jumpToWrongEnabled);
    if (empty >= 0) {
      const int caret = editor_.Caret();
      const bool inEmpty =
          editor_.Place(caret).inside && Trim(editor_.FieldAt(caret).content).empty();
      // If the caret already sits in an empty field shown on the second visible line, nothing
      // moves and the target stays Stayed.
      if (!(inEmpty && editor_.Sheet().LineOf(caret) == firstVisibleLine + 1)) {
        moveTo(empty);
        reached = JumpTarget::EmptyField;
      }
    } else if (wrong >= 0 && wrongAllowed) {
      moveTo(wrong);
      reached = JumpTarget::WrongField;
    } else {
      reached = JumpTarget::Finished;
      ctx_.msgBox.Inform("Info", MessageText(ctx_, "svL007"));
    }
  }
  if (target) *target = reached;
  return change;
}

// Returns false while closed or stopped, so the view need not redraw.
bool PracticeSession::Tick() {
  if (!open_ || !timerRunning_) return false;
  ++seconds_;
  return true;
}

// --- Leaving ---------------------------------------------------------------------------------

void PracticeSession::SetUserFolder(const std::string& userFolder) {
  // An open sheet keeps writing to the folder it was opened with.
  if (!open_) userFolder_ = WithSlash(userFolder);
}

// Joins the non-empty errors with line breaks, with no trailing break. The result is "" when none
// failed.
std::string LeaveReport::Problems() const {
  std::string text;
  for (const std::string* error : {&revisionError, &statisticsError, &progressError}) {
    if (error->empty()) continue;
    if (!text.empty()) text += "\n";
    text += *error;
  }
  return text;
}

LeaveReport PracticeSession::Leave() {
  LeaveReport report;
  if (!open_) return report;
  // SaveResult changes kind_, faults_, resultName_, resumed_ and the due flags. These copies let a
  // failed write restore them.
  const bool timerWasRunning = timerRunning_;
  const SheetKind kind = kind_;
  const FirstTryFaults faults = faults_;
  const std::string resultName = resultName_;
  const bool resumed = resumed_;
  // The clock is stopped so the seconds saved are the seconds restored on failure.
  timerRunning_ = false;
  try {
    SaveResult(report);
  } catch (...) {
    // Nothing was written: the sheet stays as it was, and leaving again decides anew.
    kind_ = kind;
    faults_ = faults;
    resultName_ = resultName;
    resumed_ = resumed;
    statisticsDue_ = progressDue_ = false;
    timerRunning_ = timerWasRunning;
    throw;
  }
  // The editor is cleared only once the result exists. The later steps work from saved_.
  editor_.Clear();
  try {
    SaveRevision(report);
  } catch (const std::exception& e) {
    report.revisionPath.clear();
    report.revisionError = e.what();
    ctx_.trace.Trace(std::string("Error: revision not written: ") + e.what());
  }
  // WriteCounts catches its own failures into the report, so leaving still completes.
  WriteCounts(report);
  const SheetKind savedKind = kind_;
  Reset();
  // kind_ survives the Reset, so Kind() still reports the kind left after saving.
  kind_ = savedKind;
  if (useProfiles_) ReadSettings(ctx_, userFolder_, kMasterIni);
  return report;
}

void PracticeSession::SaveResult(LeaveReport& report) {
  tally_ = ComputeTally(editor_);
  RebuildLog(editor_);
  std::vector<std::string> histories = quillo::FieldContents(editor_.Log());
  // Faults already carried by the file or an override are kept, and only missing ones are counted.
  // They are counted before the histories are trimmed, so the count sees the full histories.
  if (!faults_) faults_ = CountFirstTryFaults(histories, editor_.ExpectedAnswers());
  for (std::string& history : histories) history = KeepLastEntries(history);

  // A fresh run never takes the name of files written since it was opened.
  if (!resumed_) {
    // If another result has taken this name since the sheet opened, a fresh free name is made from
    // the base instead.
    const std::string free = FreeResultName(userFolder_, resultName_);
    if (free != resultName_) resultName_ = FreeResultName(userFolder_, resultBase_);
  }

  // The evaluation decides now and writes after the result.
  progressDue_ = kind_ == SheetKind::Progressive && progressHook_;
  if (progressDue_)
    progressHook_->EvaluateProgress({sheetPath_, resultName_, faults_, tally_}, kind_);
  if (kind_ == SheetKind::Saved) ctx_.trace.Trace("Error786231 Observe why: " + KindText(kind_));

  // The first save with known faults turns an Ordinary or Revision sheet into its counted kind.
  if (faults_ && (kind_ == SheetKind::Ordinary || kind_ == SheetKind::Revision)) {
    kind_ = kind_ == SheetKind::Ordinary ? SheetKind::OrdinaryCounted : SheetKind::RevisionCounted;
    // A sheet without fields has no first-attempt share to record.
    statisticsDue_ = !counted_ && tally_.total > 0;
  }

  // Kept in saved_ because SaveRevision and WriteCounts run after the editor is cleared.
  ResultContent& c = saved_;
  c.header = header_;
  c.status = {tally_, faults_, kind_, seconds_, attempt_};
  c.sheetPath = sheetPath_;
  c.book = book_;
  c.level = level_;
  c.expected.clear();
  for (const TG_EdRTrue& e : editor_.ExpectedAnswers()) c.expected.push_back(e.Expected);
  c.histories = std::move(histories);
  c.wordBank = editor_.WordBank();
  c.questionLines = editor_.QuestionLines();

  // report.kind takes the kind just written, before kind_ becomes Saved. resumed_ is set only
  // after a successful write, so a retry does not rename the result.
  report.resultPath = userFolder_ + resultName_ + std::string(kResultExtension);
  WriteEncodedLines(report.resultPath, ResultFileLines(c), encoding_);
  report.kind = kind_;
  report.faults = faults_;
  report.tally = tally_;
  resumed_ = true;  // the name is ours from now on
  kind_ = SheetKind::Saved;
}

void PracticeSession::WriteCounts(LeaveReport& report) {
  const ResultContent& c = saved_;
  if (statisticsDue_) {
    try {
      // Recorded under "book;level". Missing faults count as 0.
      RecordStatistics(ctx_, userFolder_, c.book + ";" + c.level, c.status.tally.total,
                       c.status.faults.value_or(0), c.status.kind);
      report.statisticsRecorded = true;
    } catch (const std::exception& e) {
      report.statisticsError = e.what();
      ctx_.trace.Trace(std::string("Error: statistics not written: ") + e.what());
    }
  }
  if (progressDue_) {
    try {
      progressHook_->WriteProgress();
    } catch (const std::exception& e) {
      report.progressError = e.what();
      ctx_.trace.Trace(std::string("Error: progress state not written: ") + e.what());
    }
  }
  // Cleared so a later call cannot write the counts twice.
  statisticsDue_ = progressDue_ = false;
}

void PracticeSession::SaveRevision(LeaveReport& report) {
  const ResultContent& c = saved_;
  // RevisionFields picks fields using revFromNo. When it picks none, no revision file is written.
  const std::vector<int> selected = RevisionFields(c.histories, c.expected, rules_.revFromNo);
  if (selected.empty()) return;
  // A run without faults, or with a negative count, counts as incomplete. Its revision is written
  // only when the rule allows saving empty sheets.
  const bool incomplete = !faults_ || *faults_ < 0;
  if (incomplete && !rules_.saveEmptyToRevision) return;
  const std::optional<std::vector<std::string>> lines = RevisionFileLines(c, selected, ctx_.trace);
  if (!lines) return;
  report.revisionPath = userFolder_ + resultName_ + std::string(kRevisionExtension);
  WriteEncodedLines(report.revisionPath, *lines, encoding_);
  kind_ = SheetKind::Saved;
}

}  // namespace quillo
