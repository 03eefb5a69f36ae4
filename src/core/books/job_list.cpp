/*
 * Keeps the Configurator's state and turns its user actions into changes of that state. Opening
 * and reloading reset it and list the books, EnterEntry and GoBack walk a book's levels with three
 * parallel stacks, and the job-list functions edit rows while every change ends in RecomputeTotal
 * or WithinLimit. Loading, saving and generating connect the job list to the book's folder, with
 * the scramble key chosen per file. The order runs from entering a book (which sets bookPath) to
 * saving, which needs that path, and then to generating, which saves first so the sheet takes the
 * job's name.
 */
#include "books/job_list.h"

#include <algorithm>

#include "books/job_files.h"
#include "books/job_version.h"
#include "books/scramble.h"
#include "books/sheet_files.h"
#include "engine/text_toolkit.h"
#include "language/text_lookup.h"
#include "settings/settings_store.h"
#include "shell/codec.h"
#include "shell/context.h"
#include "shell/error.h"
#include "shell/file_utils.h"
#include "shell/ini_file.h"

namespace quillo {

namespace {

// The caption of the Configurator, the title of its own questions.
constexpr const char* kConfiguratorTitle = "Configurator";

// Text that is not a number counts 0, and the value is clamped to 0..1000000: "12" gives 12, "-5"
// gives 0, "5000000" gives 1000000.
int QuantityOf(const TdBaseJob& record) {
  return static_cast<int>(
      std::clamp<int64_t>(TryTextToInt(Trim(record.Quantity)).value_or(0), 0, 1000000));
}

// True when at least one row is selected; an empty list gives false.
bool AnySelected(const std::vector<JobRow>& job) {
  return std::any_of(job.begin(), job.end(), [](const JobRow& r) { return r.selected; });
}

// The key digits for the book list: without the installed key, scrambled books list with the
// captions as they come out.
std::string TryKeyDigits(const Context& ctx) {
  // A missing or unreadable key is not an error here: the empty result lists the books without
  // unscrambling their captions.
  try {
    return LoadScrambleKey(ctx.folders.programSettingsDir);
  } catch (const Error&) {
    return "";
  }
}

// The name of the folder holding a file ("" for none).
std::string FolderNameOf(std::string_view path) {
  // The last character of the folder part is dropped so that FileNameOf yields the folder's own
  // name, not an empty tail.
  std::string folder = GetFolderPart(path);
  if (!folder.empty()) folder.pop_back();
  return FileNameOf(folder);
}

// The current job when it belongs to another book than the one entered: the newest job of the
// book's folder takes its place.
void LoadNewestJobOfBook(Context& ctx, ConfiguratorState& state) {
  // The job's folder name is compared, letter case ignored, with the book's base name; a match
  // keeps the current job.
  if (!state.jobPath.empty() &&
      EqualsNoCase1252(FolderNameOf(state.jobPath), BaseName(state.bookPath))) {
    return;
  }
  std::vector<std::string> jobs;
  ListFolder(StateBookFolder(ctx, state), "*.JOB", jobs, true, true, false);
  // A book folder without any job leaves the current job as it was.
  if (jobs.empty()) return;
  LoadJob(ctx, state, NewestOrOldest(1, "", jobs));
}

}  // namespace

// Only Sheet and the two progress kinds change the outcome; only the progress kinds carry the
// generated path.
ConfiguratorOutcome OutcomeOf(const ConfiguratorState& state) {
  ConfiguratorOutcome outcome;
  switch (state.generated) {
    case GeneratedKind::Sheet: outcome.generated = ConfiguratorOutcome::Generated::Ordinary; break;
    case GeneratedKind::SelectionProgress:
    case GeneratedKind::LevelProgress:
      outcome.generated = ConfiguratorOutcome::Generated::Progressive;
      outcome.progressPath = state.generatedPath;
      break;
    case GeneratedKind::Nothing: break;
  }
  return outcome;
}

// --- The job list ------------------------------------------------------------------------------

int JobTotal(const std::vector<JobRow>& job) {
  // Only ticked rows count. Each quantity is at most 1000000 and the sum is capped at 1000000000,
  // so adding a quantity to the capped sum cannot overflow an int.
  int total = 0;
  for (const JobRow& row : job) {
    if (row.record.Checked) total = std::min(total + QuantityOf(row.record), 1000000000);
  }
  return total;
}

void RecomputeTotal(ConfiguratorState& state) {
  // Any approximate total is dropped, so the exact sum is shown again.
  state.approxTotal.clear();
  state.shownTotal = JobTotal(state.job);
  state.totalColour =
      state.shownTotal > kMaxSheetQuestions ? TotalColour::Blue : TotalColour::Green;
}

bool WithinLimit(ConfiguratorState& state, int amount) {
  // Example: a total of 98 with amount 4 gives 102, over 100, so 98 is shown in blue and the
  // caller refuses.
  const int total = JobTotal(state.job);
  if (total + amount <= kMaxSheetQuestions) return true;
  state.shownTotal = total;
  state.totalColour = TotalColour::Blue;
  return false;
}

int AddTitles(ConfiguratorState& state) {
  // Every row is unselected first so that only the rows added here end up selected, and the
  // quantity rule below then touches only them.
  for (JobRow& row : state.job) row.selected = false;
  const int quantity = state.trackBar;
  int added = 0;
  bool refused = false;
  for (const TdBaseJob& title : state.titles) {
    if (!title.Checked) continue;
    // A title already in the job list, by an exact Title match, is skipped rather than added
    // twice.
    const bool present = std::any_of(state.job.begin(), state.job.end(), [&](const JobRow& r) {
      return r.record.Title == title.Title;
    });
    if (present) continue;
    // The limit is checked per title: with a total of 95 and a track bar of 4, the first title is
    // added (99) and the next is refused.
    if (JobTotal(state.job) + quantity > kMaxSheetQuestions) {
      refused = true;
      continue;
    }
    JobRow row{title, true};
    row.record.Checked = true;
    row.record.Quantity = std::to_string(quantity);
    state.job.push_back(std::move(row));
    ++added;
  }
  if (added > 0) {
    state.modified = true;
    ApplyQuantityRule(state.job, quantity);
  }
  // After a refusal, WithinLimit decides whether the total line turns blue with the current total
  // or is recomputed normally.
  if (!refused || WithinLimit(state, quantity)) RecomputeTotal(state);
  return added;
}

void ApplyQuantityRule(TdBaseJob& title, int n) {
  // Zero or negative n leaves the title untouched.
  if (n <= 0) return;
  if (title.SpCode == "G1" || title.SpCode == "GD1") title.LineCount = std::to_string(n);
  const std::optional<int64_t> lines = TryTextToInt(Trim(title.LineCount));
  // Example with n = 5: LineCount "3" gives quantity 3, and a LineCount that is not a number gives
  // 5.
  title.Quantity = std::to_string(lines ? std::clamp<int64_t>(*lines, 0, n) : n);
}

void ApplyQuantityRule(std::vector<JobRow>& job, int n) {
  for (JobRow& row : job) {
    if (row.selected) ApplyQuantityRule(row.record, n);
  }
}

// The quantity the selected rows already hold is summed first, so only the growth counts against
// the limit.
bool SetQuantity(ConfiguratorState& state, int n) {
  int rows = 0;
  int current = 0;
  for (const JobRow& row : state.job) {
    if (!row.selected) continue;
    ++rows;
    current += QuantityOf(row.record);
  }
  if (rows == 0 || n <= 0) return false;
  // Example: two selected rows holding 4 and 3 with n = 6 need 12 - 7 = 5 more. Lowering
  // quantities gives 0 and passes unless the total is already over 100.
  if (!WithinLimit(state, std::max(n * rows - current, 0))) return false;
  ApplyQuantityRule(state.job, n);
  state.modified = true;
  RecomputeTotal(state);
  return true;
}

int QuantityOfRow(const ConfiguratorState& state, int row) {
  if (row < 0 || row >= static_cast<int>(state.job.size())) return 0;
  // Out-of-range rows, including -1 for no row, give 0.
  return QuantityOf(state.job[row].record);
}

bool DeleteRows(Context& ctx, ConfiguratorState& state) {
  if (state.job.empty()) return false;
  // The generated name is cleared and the modified mark set before the question, so both stay that
  // way even when the answer is no.
  state.generatedName.clear();
  state.modified = true;
  const bool selected = AnySelected(state.job);
  const bool ok =
      ctx.msgBox.Ask(kConfiguratorTitle, MessageText(ctx, selected ? "svL004" : "svL005"));
  if (!ok) return false;
  // With a selection only the selected rows go; without one the question asked is about all rows,
  // and all of them are cleared.
  if (selected) {
    std::erase_if(state.job, [](const JobRow& r) { return r.selected; });
  } else {
    state.job.clear();
  }
  RecomputeTotal(state);
  return true;
}

bool MergeAllowed(Context& ctx, ConfiguratorState& state) {
  if (state.job.empty()) return false;
  state.generatedName.clear();
  if (AnySelected(state.job)) return true;
  ctx.msgBox.Inform("Merge", MessageText(ctx, "svL008"));
  return false;
}

void MergeRows(ConfiguratorState& state, const MergeChoice& choice) {
  // Tracks whether a selected run has begun and then been broken by an unselected row; later
  // selected rows count as outside the first run.
  bool runEnded = false;
  bool inRun = false;
  for (JobRow& row : state.job) {
    if (!row.selected) {
      if (inRun) runEnded = true;
      continue;
    }
    inRun = true;
    // Example with rows S S U S and the letter "A", without sorting: the first two get "A" and the
    // fourth gets "". Unselected rows keep their own groups.
    row.record.MergeGroup = choice.autoSort || !runEnded ? choice.letter : "";
  }
  if (choice.autoSort) {
    // A stable sort keeps the row order within each letter; rows with an empty group sort before
    // lettered ones.
    std::stable_sort(state.job.begin(), state.job.end(), [](const JobRow& a, const JobRow& b) {
      return LowerCase1252(a.record.MergeGroup) < LowerCase1252(b.record.MergeGroup);
    });
  }
  state.modified = true;
  RecomputeTotal(state);
}

bool MoveSelectedRows(std::vector<JobRow>& job, int target) {
  if (!AnySelected(job)) return false;
  const int size = static_cast<int>(job.size());
  // The anchor is the first unselected row at or after the target; a selected target slides
  // forward.
  int anchor = target < 0 || target >= size ? size : target;
  while (anchor < size && job[anchor].selected) ++anchor;
  std::vector<JobRow> moved;
  std::vector<JobRow> rest;
  int insertAt = 0;
  for (int i = 0; i < size; ++i) {
    if (job[i].selected) {
      moved.push_back(job[i]);
    } else {
      // The insertion point is the number of unselected rows before the anchor. Example: rows A B
      // C D E with B and D selected and target 4 give A C B D E.
      if (i < anchor) ++insertAt;
      rest.push_back(job[i]);
    }
  }
  rest.insert(rest.begin() + insertAt, moved.begin(), moved.end());
  // Uses JobRow's defaulted equality, so a move that lands the rows where they were reports no
  // change.
  if (rest == job) return false;
  job = std::move(rest);
  return true;
}

// --- Lists and names -----------------------------------------------------------------------------

namespace {

// A text without the four columns of its own is shown as it is.
std::string ReducedColumns(const Context& ctx, std::string_view text) {
  // Text without its own vocabulary columns is returned as it is, since there is nothing to
  // reduce.
  if (!HasVocabularyColumns(text)) return std::string(text);
  return VocabularyColumns(text, ctx.settings.GetInt("UpD_Lang_ToLookAt1"),
                           ctx.settings.GetInt("UpD_Lang_TryToLookAt2"),
                           ctx.settings.GetInt("UpD_Lang_ToFillIn3"));
}

}  // namespace

void ApplyVocabularyColumns(const Context& ctx, std::vector<TtableStr2Col>& levels) {
  // Only the first caption decides whether the rule applies to the list; ReducedColumns still
  // checks each caption on its own.
  if (levels.empty() || !HasVocabularyColumns(levels.front().Caption)) return;
  for (TtableStr2Col& level : levels) level.Caption = ReducedColumns(ctx, level.Caption);
}

void ApplyVocabularyColumns(const Context& ctx, std::vector<TdBaseJob>& titles) {
  if (titles.empty() || !HasVocabularyColumns(titles.front().Example)) return;
  for (TdBaseJob& title : titles) {
    title.Title = ReducedColumns(ctx, title.Title);
    title.Example = ReducedColumns(ctx, title.Example);
  }
}

int SeekEntry(const std::vector<TtableStr2Col>& entries, std::string_view text) {
  // The text is cut to kSeekTextLength characters before lowering, so only its first 20 characters
  // matter.
  const std::string seek = LowerCase1252(text.substr(0, kSeekTextLength));
  if (seek.empty()) return -1;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (StartsWith(LowerCase1252(entries[i].Caption), seek)) return static_cast<int>(i);
  }
  return -1;
}

std::string JobName(const ConfiguratorState& state) {
  return state.jobPath.empty() ? std::string() : BaseName(state.jobPath);
}

std::string CleanFileName(std::string_view name) {
  std::string cleaned;
  for (char ch : RemovePunctuation(name)) {
    // The cast to unsigned char keeps bytes at or above 128, such as accented letters, and drops
    // only control bytes below 32.
    if (static_cast<unsigned char>(ch) >= 32) cleaned.push_back(ch);
  }
  return Trim(cleaned);
}

std::array<std::string, 3> InfoLines(const Context& ctx, const ConfiguratorState& state) {
  std::string total = std::to_string(state.shownTotal);
  if (state.totalColour == TotalColour::Blue) total += " (~max 100)";
  // An approximate total replaces the whole total text, blue suffix included.
  if (!state.approxTotal.empty()) total = "~ " + state.approxTotal;
  const std::string project = state.shownProject.empty()
                                  ? JobName(state) + (state.modified ? "*" : "")
                                  : state.shownProject;
  // TrimRight removes the trailing space when the project or generated name is empty.
  return {TrimRight(MessageText(ctx, "svL232") + " " + project),
          MessageText(ctx, "svL233") + " " + total,
          TrimRight(MessageText(ctx, "svL231") + " " +
                    (state.generatedName.empty() ? "" : state.generatedName + " [ok]"))};
}

std::string StateBookFolder(const Context& ctx, const ConfiguratorState& state) {
  return BookFolder(ctx.folders, state.user, state.bookPath);
}

// --- Actions over files ------------------------------------------------------------------------

bool AdvancedOptions(const Context& ctx) { return !ctx.settings.GetBool("RB_AdvancedGenNo"); }

void OpenConfigurator(Context& ctx, ConfiguratorState& state) {
  state = ConfiguratorState{};
  state.user = ctx.login.currentUser;
  // A stored value outside the track bar's range is clamped: 20 gives 12 and 0 gives 1.
  state.trackBarStart =
      std::clamp(ctx.settings.GetInt("UpDo_DistribuerQst"), kMinTrackBar, kMaxTrackBar);
  state.trackBar = state.trackBarStart;
  state.queryShown = ctx.trace.TraceOn() && AdvancedOptions(ctx);
  // The state was just reset, so modified is false and the save question inside ReloadBookList is
  // not asked.
  ReloadBookList(ctx, state);
}

void AskToSaveJob(Context& ctx, ConfiguratorState& state, const JobNameQuery& askName) {
  // The question is shown only for a modified, non-empty job; the checks short-circuit before Ask.
  if (!state.modified || state.job.empty() || !ctx.msgBox.Ask("Job", MessageText(ctx, "svL006"))) {
    return;
  }
  if (AdvancedOptions(ctx) && askName) {
    // A cancelled name query saves nothing.
    if (std::optional<std::string> name = askName()) SaveJob(ctx, state, *name);
  } else {
    SaveJob(ctx, state, JobName(state));
  }
}

void ReloadBookList(Context& ctx, ConfiguratorState& state, const JobNameQuery& askName) {
  AskToSaveJob(ctx, state, askName);
  // Only the user and the track bar and query settings survive; every book, job and stack field
  // starts fresh.
  ConfiguratorState fresh;
  fresh.user = state.user;
  fresh.trackBar = state.trackBar;
  fresh.trackBarStart = state.trackBarStart;
  fresh.queryShown = state.queryShown;
  state = std::move(fresh);
  state.books = ListBooks(ctx.folders.booksDir, TryKeyDigits(ctx));
  state.entries = state.books;
  state.page = ConfiguratorPage::Books;
}

bool EnterEntry(Context& ctx, ConfiguratorState& state, int index) {
  if (index < 0 || index >= static_cast<int>(state.entries.size())) return false;
  // Copied, because state.entries is replaced below and a reference into it would no longer be
  // valid.
  const TtableStr2Col entry = state.entries[index];
  if (StartsWith(entry.Caption, "-")) return false;
  // A key whose last dot-separated field is "IDX" (any case) is a book; anything else is a level
  // of the current book.
  const bool isBook = EqualsNoCase1252(GetFieldFromEnd(entry.Key, '.', 1), "IDX");
  if (isBook) {
    // A book lists its levels; one that cannot be read, or whose index yields none, shows
    // nothing and says so.
    auto unreadable = [&] {
      ctx.trace.Trace(std::string(kNoDataTrace) + " " + entry.Key);
      ctx.msgBox.Warn(kConfiguratorTitle, entry.Caption, std::string(kNoDataTrace));
      return false;
    };
    const BookBasics basics = ReadCurrentBook(ctx, entry.Key);
    if (!basics.readable || basics.header.empty()) return unreadable();
    ScanResult scan = ScanLevel(entry.Key, "0", basics.trailer.levelOffset, ScanMode::Run,
                                KeyDigitsFor(ctx, basics.scrambled), ctx.trace);
    if (scan.state != ScanState::Levels) return unreadable();
    state.bookPath = entry.Key;
    state.bookHeader = basics.header;
    state.bookScrambled = basics.scrambled;
    state.levelOffset = basics.trailer.levelOffset;
    state.bookTitle = entry.Caption;
    state.indexStack.push_back(index);
    // Entering a book restarts the walk: one prefix "0", no level infos, and its caption as the
    // only one.
    state.prefixStack.assign(1, "0");
    state.levelInfoStack.clear();
    state.captions.assign(1, entry.Caption);
    ApplyVocabularyColumns(ctx, scan.levels);
    state.entries = std::move(scan.levels);
    state.selectedEntry = -1;
    state.page = ConfiguratorPage::List;
  } else {
    // A level line can only be entered inside a book.
    if (state.bookPath.empty()) return false;
    ScanResult scan =
        ScanLevel(state.bookPath, entry.Key + ".", LevelEnterOffset(entry.Info, state.levelOffset),
                  ScanMode::Run, KeyDigitsFor(ctx, state.bookScrambled), ctx.trace);
    if (scan.state == ScanState::Nothing) return false;
    // A titles page pushes no prefix or level info, so GoBack from it only pops the index and
    // caption.
    if (scan.state == ScanState::Titles) {
      std::vector<TdBaseJob> titles = ReadTitleRecords(scan.titleLines);
      if (titles.empty()) return false;
      ApplyVocabularyColumns(ctx, titles);
      state.titles = std::move(titles);
      state.selectedEntry = index;
      state.page = ConfiguratorPage::Titles;
    } else {
      ApplyVocabularyColumns(ctx, scan.levels);
      state.entries = std::move(scan.levels);
      // Prefix and Info are pushed together, so levelInfoStack always has one entry fewer than
      // prefixStack.
      state.prefixStack.push_back(entry.Key + ".");
      state.levelInfoStack.push_back(entry.Info);
      state.selectedEntry = -1;
    }
    state.indexStack.push_back(index);
    state.captions.push_back(entry.Caption);
  }
  LoadNewestJobOfBook(ctx, state);
  return true;
}

bool CanGoBack(const ConfiguratorState& state) {
  return state.page == ConfiguratorPage::Titles ||
         (state.page == ConfiguratorPage::List && state.prefixStack.size() > 1);
}

bool GoBack(Context& ctx, ConfiguratorState& state) {
  if (!CanGoBack(state)) return false;
  if (!state.captions.empty()) state.captions.pop_back();
  // The index that led into the list being left, restored as the selection of the list returned
  // to.
  const int entered = state.indexStack.empty() ? -1 : state.indexStack.back();
  if (!state.indexStack.empty()) state.indexStack.pop_back();
  if (state.page == ConfiguratorPage::Titles) {
    state.titles.clear();
    state.page = ConfiguratorPage::List;
    state.selectedEntry = entered;
    return true;
  }
  state.prefixStack.pop_back();
  const std::string info = state.levelInfoStack.back();
  state.levelInfoStack.pop_back();
  // The parent list is scanned again from its prefix and the Info of the level left; if that scan
  // finds no levels, the current entries stay as they were.
  ScanResult scan =
      ScanLevel(state.bookPath, state.prefixStack.back(), LevelBackOffset(info, state.levelOffset),
                ScanMode::Run, KeyDigitsFor(ctx, state.bookScrambled), ctx.trace);
  if (scan.state == ScanState::Levels) {
    ApplyVocabularyColumns(ctx, scan.levels);
    state.entries = std::move(scan.levels);
  }
  // An index beyond the rescanned list leaves no selection.
  state.selectedEntry = entered < static_cast<int>(state.entries.size()) ? entered : -1;
  return true;
}

bool LoadJob(Context& ctx, ConfiguratorState& state, std::string_view path) {
  // Inside a book the version check is also given the book's path; outside one only the job's path
  // is passed.
  const bool kept = state.bookPath.empty() ? CheckJobVersion(ctx, path)
                                           : CheckJobVersion(ctx, path, state.bookPath);
  if (!kept) {
    state.job.clear();
    // The current job path is cleared only when the refused job is the current one.
    if (state.jobPath == path) state.jobPath.clear();
    RecomputeTotal(state);
    return false;
  }
  const bool scrambled = ReadDerivedFile(ctx, path).scrambled;
  JobContent content = ReadJob(path, scrambled, KeyDigitsFor(ctx, scrambled), ctx.trace);
  ApplyVocabularyColumns(ctx, content.records);
  state.bookTitle = content.header.BookTitle;
  state.levelName = content.header.LevelName;
  state.job.clear();
  for (TdBaseJob& record : content.records) {
    // Every loaded record is ticked and every row starts unselected.
    record.Checked = true;
    state.job.push_back({std::move(record), false});
  }
  state.jobPath = std::string(path);
  state.shownProject.clear();
  state.modified = false;
  RecomputeTotal(state);
  return true;
}

bool SaveJob(Context& ctx, ConfiguratorState& state, std::string_view name) {
  if (state.job.empty() || state.bookPath.empty()) return false;
  // Name fallback: the cleaned name given, then the cleaned first caption, then the book file's
  // base name.
  std::string fileName = CleanFileName(name);
  if (fileName.empty() && !state.captions.empty()) fileName = CleanFileName(state.captions.front());
  if (fileName.empty()) fileName = BaseName(state.bookPath);
  const std::string path = StateBookFolder(ctx, state) + fileName + ".JOB";
  std::string levelName = state.levelName;
  if (!FileExists(path) || levelName.empty()) levelName = std::string(kMixedLevel);
  std::vector<TdBaseJob> records;
  records.reserve(state.job.size());
  for (const JobRow& row : state.job) records.push_back(row.record);
  // The file is written before any state changes, so if WriteJob throws, the path, level name and
  // modified mark stay as they were.
  WriteJob(path, JobHeader{path, state.bookTitle, levelName, state.bookHeader}, records,
           state.bookScrambled, KeyDigitsFor(ctx, state.bookScrambled));
  state.levelName = levelName;
  state.jobPath = ResolveCase(path);
  state.shownProject.clear();
  state.modified = false;
  const std::string userFolder = WithSlash(ctx.folders.UserFolder(state.user));
  // The last-input entry is written only for a named user whose folder exists.
  if (!state.user.empty() && FolderExists(userFolder)) {
    IniWriteString(userFolder + kAccountIni, "Last Input", "Nom 1", state.jobPath);
  }
  return true;
}

SheetResult GenerateFromJobList(Context& ctx, ConfiguratorState& state,
                                std::string_view sheetPath) {
  std::vector<TdBaseJob> titles;
  titles.reserve(state.job.size());
  // All rows go to the generator, ticked or not; the total asked counts only the ticked ones.
  for (const JobRow& row : state.job) titles.push_back(row.record);
  const int total = JobTotal(state.job);
  SheetTarget target{std::string(sheetPath), state.bookPath, state.bookTitle, state.levelName,
                     state.user};
  const SheetResult result = GenerateSheet(ctx, target, SheetKind::Ordinary, total, titles);
  RecomputeTotal(state);
  // The recomputed total is overwritten in red when the generator produced another count than
  // asked.
  if (result.questions != total) {
    state.shownTotal = result.questions;
    state.totalColour = TotalColour::Red;
  }
  return result;
}

bool StartGenerate(ConfiguratorState& state) {
  state.generated = GeneratedKind::Nothing;
  // Without a book entered there is no folder for the job or sheet, so generation stops.
  if (state.bookPath.empty()) {
    RecomputeTotal(state);
    return false;
  }
  return true;
}

bool GenerateWithoutOptions(Context& ctx, ConfiguratorState& state) {
  if (JobTotal(state.job) == 0) {
    RecomputeTotal(state);
    return false;
  }
  // A total already over the limit is refused with the total shown in blue.
  if (!WithinLimit(state, 0)) return false;
  if (!SaveJob(ctx, state, JobName(state))) return false;
  // Read again after the save, since SaveJob may have chosen a fallback name and set jobPath.
  const std::string name = JobName(state);
  const std::string sheet = StateBookFolder(ctx, state) + name + ".QST";
  if (!GenerateFromJobList(ctx, state, sheet).written) return false;
  state.generatedName = name;
  state.generatedPath = ResolveCase(sheet);
  state.generated = GeneratedKind::Sheet;
  return true;
}

bool ConfirmEditPractice(Context& ctx, ConfiguratorState& state) {
  if (state.generated == GeneratedKind::Nothing) return false;
  // On a no answer the generated kind is reset, so OutcomeOf reports nothing generated.
  if (ctx.msgBox.Ask("Job", MessageText(ctx, "svL011"))) return true;
  state.generated = GeneratedKind::Nothing;
  return false;
}

}  // namespace quillo
