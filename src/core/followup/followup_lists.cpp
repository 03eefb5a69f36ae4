// The follow-up window's lists: results, progressive practices and statistics.
#include "followup/followup_lists.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "books/book_text.h"
#include "books/sheet_files.h"
#include "engine/text_toolkit.h"
#include "language/text_lookup.h"
#include "practice/result_files.h"
#include "settings/settings_store.h"
#include "shell/context.h"
#include "shell/error.h"
#include "shell/file_utils.h"

namespace quillo {

namespace {

// Results smaller than this are damaged.
constexpr int64_t kSmallestResult = 80;

// The value with one decimal and "," as separator, halves away from zero, a trailing ",0"
// removed ("0.0" then cut); "0" for a value that is not finite. Any size is written out whole.
std::string OneDecimalText(long double value) {
  // For example 12.34 gives 123 tenths and "12,3", 12.96 gives 130 tenths and "13", and -0.04
  // rounds to a negative zero that is not below zero, so "0".
  if (!std::isfinite(value)) return "0";
  const long double tenths = std::round(value * 10.0L);
  if (!std::isfinite(tenths)) return "0";
  const bool negative = tenths < 0;
  const long double magnitude = negative ? -tenths : tenths;
  const long double whole = std::floor(magnitude / 10.0L);
  // fmod of the magnitude gives the last digit, 0 to 9.
  const auto decimal = static_cast<int>(std::fmod(magnitude, 10.0L));
  // "%.0Lf" writes every digit of a large long double, so the buffer is sized for the longest
  // finite value.
  char digits[8192];
  std::snprintf(digits, sizeof digits, "%.0Lf", whole);
  std::string text = (negative && magnitude > 0 ? "-" : "") + std::string(digits);
  if (decimal != 0) text += "," + std::to_string(decimal);
  return text;
}

// R x S / T with one decimal; the full scale when nothing was counted.
std::string ShareText(int64_t right, int64_t total, int scale) {
  // For example 7 right of 8 on a scale of 20 gives 140 / 8 = 17.5, written "17,5".
  if (total <= 0) return std::to_string(scale);
  return OneDecimalText(static_cast<long double>(right) * scale / static_cast<long double>(total));
}

// Tally texts of line 2 are kept only when, without their "/", they are digits and "-".
bool UsableTally(const std::string& tally) {
  // "3/5/8/2" and "-" pass; "3/a/8" or the empty text fails, leaving the counts at their defaults.
  if (tally.empty()) return false;
  for (char c : tally) {
    if (c != '/' && c != '-' && (c < '0' || c > '9')) return false;
  }
  return true;
}

std::string Lookup(const Context& ctx, const char* key) { return MessageText(ctx, key); }

bool AskDelete(Context& ctx, std::string_view caption, const std::string& what) {
  return ctx.msgBox.Ask(std::string(caption), MessageText(ctx, "svL004"), what);
}

// A count of the tally: a whole number from 0 to the most fields a sheet holds, else missing.
std::optional<int64_t> TallyCount(const std::string& text) {
  const std::optional<int64_t> value = TryTextToInt(text);
  // A count that does not parse, is negative or exceeds kMaxSheetFields is missing, and
  // ReadResultFacts then uses 0 for it.
  if (!value || *value < 0 || *value > kMaxSheetFields) return std::nullopt;
  return value;
}

}  // namespace

ResultFacts ReadResultFacts(const std::vector<std::string>& lines) {
  ResultFacts f;
  std::string joined = (lines.size() > 1 ? lines[1] : "") + (lines.size() > 2 ? lines[2] : "");
  if (!joined.empty()) joined.erase(0, 1);
  const std::size_t cut = joined.find('#');
  // Drops the first and last character; a part shorter than two gives the empty text. Without "#"
  // the whole text is the status part and the identity is empty.
  auto inner = [](std::string_view part) {
    return part.size() < 2 ? std::string() : std::string(part.substr(1, part.size() - 2));
  };
  f.statusPart = inner(std::string_view(joined).substr(0, cut));
  const std::string identity =
      cut == std::string::npos ? std::string() : inner(std::string_view(joined).substr(cut + 1));
  f.key = GetField(identity, '\xA6', 2) + ";" + GetField(identity, '\xA6', 3);
  const std::string tally = GetField(f.statusPart, ';', 1);
  // An unusable tally leaves hasTotal false, which ResultRow treats as a damaged file.
  if (UsableTally(tally)) {
    f.tally = tally;
    f.empty = TallyCount(GetField(tally, '/', 1)).value_or(0);
    f.right = TallyCount(GetField(tally, '/', 2)).value_or(0);
    const std::optional<int64_t> total = TallyCount(GetField(tally, '/', 3));
    f.hasTotal = total.has_value();
    f.total = total.value_or(0);
    f.faultsText = GetField(tally, '/', 4);
    f.faults = ParseFaults(f.faultsText);
  }
  f.kind = ParseKind(GetField(f.statusPart, ';', 2));
  f.seconds = TryTextToInt(Trim(GetField(f.statusPart, ';', 3))).value_or(0);
  f.attempt = TryTextToInt(Trim(GetField(f.statusPart, ';', 4))).value_or(0);
  return f;
}

ResultVerdict ClassifyResult(const ResultFacts& f, const FollowUpSettings& s,
                             const StatusWords& words) {
  const int64_t E = f.empty, R = f.right, T = f.total, secs = f.seconds;
  const std::string prefix = !f.kind                       ? ""
                             : IsRevision(*f.kind)         ? "r "
                             : *f.kind == SheetKind::Saved ? "x "
                                                           : "";
  // The tally's fault count is used when it holds one; otherwise the wrong fields T - R count as
  // faults.
  const int64_t faultsForPoints = f.faults && *f.faults ? **f.faults : T - R;
  ResultVerdict verdict;
  verdict.points = PointsOf(s.points, static_cast<int>(T), static_cast<int>(faultsForPoints));
  const int grade = GradeOf(s.points, verdict.points);
  // The fault text is added in brackets unless it is "0", so a revision with faults "2" shows "r "
  // plus the finished word and " (2)".
  const std::string finishedText =
      prefix + words.finished + (f.faultsText != "0" ? " (" + f.faultsText + ")" : "");

  struct Line {
    bool holds;
    std::string status;
    RowColour colour;
    int picture;  // -1: unchanged
    DeletionRule rule;
    bool points;
  };
  const Line table[] = {
      {R == T && E != T && secs >= 1, finishedText, RowColour::Green, grade, DeletionRule::Finished,
       true},
      {E != 0 && R != T && secs > 0,
       prefix + words.stillOpen + " " + std::to_string(E) + " " + words.openFields,
       RowColour::Purple, kPictureOpen, DeletionRule::Unfinished, false},
      {E == T && R == 0 && secs > 0, prefix + words.untouched, RowColour::Black, -1,
       DeletionRule::Unfinished, false},
      {R == 0 && secs == 0 && f.kind == SheetKind::Revision, words.revision, RowColour::Black, -1,
       DeletionRule::Unfinished, false},
      {R == 0 && secs == 0 && f.kind == SheetKind::Ordinary, "Er-Revision..", RowColour::Black, -1,
       DeletionRule::Unfinished, false},
      {E == 0 && R != T && secs > 0 && s.mode == CorrectionMode::B, finishedText, RowColour::Green,
       grade, DeletionRule::Finished, true},
      {E == 0 && R != T && secs > 0 && s.mode != CorrectionMode::B,
       prefix + words.toImprove + " ( " + std::to_string(T - R) + " " + words.wrongFields + " )",
       RowColour::Red, kPictureImprove, DeletionRule::Unfinished, true},
  };
  // A rule that did not delete the file does not delete it when tried again.
  auto tryRule = [&verdict](DeletionRule rule) {
    if (std::find(verdict.rules.begin(), verdict.rules.end(), rule) == verdict.rules.end())
      verdict.rules.push_back(rule);
  };
  for (const Line& line : table) {
    if (!line.holds) continue;
    verdict.status = line.status;
    verdict.colour = line.colour;
    if (line.picture >= 0) verdict.picture = line.picture;
    verdict.showPoints = line.points;
    tryRule(line.rule);
  }
  // A result never worked on (no seconds, attempt 0) that is not a revision loses its status and
  // points and also gets the Created rule, after any gathered before.
  if (secs == 0 && f.attempt == 0 && f.kind != SheetKind::Revision) {
    verdict.status.clear();
    verdict.colour = RowColour::Black;
    verdict.showPoints = false;
    tryRule(DeletionRule::Created);
  }
  return verdict;
}

namespace {

// Moves a damaged result into the user's "Damaged" folder under a free name; the path it got,
// "" when it could not be moved (it then stays where it is).
std::string SetAsideDamaged(const std::string& path) {
  // The folder sits beside the result; when it cannot be made the result stays in place and the
  // empty path tells the caller.
  const std::string folder = GetFolderPart(path) + std::string(kDamagedFolder) + "/";
  try {
    EnsureFolder(folder);
  } catch (const Error&) {
    return "";
  }
  const std::string target = NextFreeName(folder + FileNameOf(path), " #", 2);
  return MovePath(path, target) ? target : "";
}

// A rule deletes only when its setting is on and DeleteByAge finds the file at least that many
// days old.
bool ApplyRule(Context& ctx, const std::string& path, DeletionRule rule,
               const FollowUpSettings& s) {
  switch (rule) {
    case DeletionRule::Finished: return s.deleteFinished && DeleteByAge(ctx, path, s.finishedDays);
    case DeletionRule::Unfinished:
      return s.deleteUnfinished && DeleteByAge(ctx, path, s.unfinishedDays);
    case DeletionRule::Created: return s.deleteCreated && DeleteByAge(ctx, path, s.createdDays);
  }
  return false;
}

const char* RuleName(DeletionRule rule) {
  switch (rule) {
    case DeletionRule::Finished: return "finished";
    case DeletionRule::Unfinished: return "unfinished";
    case DeletionRule::Created: return "created";
  }
  return "";
}

StatusWords StatusWordsOf(const Context& ctx) {
  // The message keys follow the order of the StatusWords fields they fill.
  return {Lookup(ctx, "svL203"), Lookup(ctx, "svL201"), Lookup(ctx, "svL306"),
          Lookup(ctx, "svL301"), Lookup(ctx, "svL302"), Lookup(ctx, "svL303"),
          Lookup(ctx, "svL305")};
}

// One result file: its row, or nothing when it was deleted or cannot be read.
std::optional<InspectRow> ResultRow(Context& ctx, const std::string& path,
                                    const FollowUpSettings& s, InspectList& list) {
  const std::string name = BaseName(path);
  ResultFacts f;
  std::string reason;
  // Files under 80 bytes are treated as damaged without reading them.
  if (FileSizeOf(path) < kSmallestResult) {
    reason = "File Size Corrupt...";
  } else {
    DerivedFile file;
    try {
      file = ReadDerivedFile(ctx, path);
    } catch (const std::exception& e) {
      // A scrambled result without the scramble key is not damaged: it stays as it is.
      ctx.trace.Trace("Error: result not listed: " + path + ": " + e.what());
      return std::nullopt;
    }
    if (!file.readable) {
      ctx.trace.Trace("Error: result not listed: cannot read " + path);
      return std::nullopt;
    }
    f = ReadResultFacts(file.lines);
    // A readable result without a positive total is damaged; the reason shown is its status part,
    // or "no status line" when it has none.
    if (!f.hasTotal || f.total <= 0)
      reason = f.statusPart.empty() ? "no status line" : f.statusPart;
  }
  // A damaged result is reported, traced, moved aside and recorded as deleted with its damaged
  // flag and kept path; it gets no row.
  if (!reason.empty()) {
    const std::string fileName = FileNameOf(path);
    ctx.msgBox.Inform(
        "Info", Lookup(ctx, "svL102"),
        fileName + " [" + reason + "] " + name + (f.tally.empty() ? "" : " " + f.tally));
    ctx.trace.Trace("Error: File is corrupt, is now deleted...");
    ctx.trace.Trace(fileName);
    ctx.trace.Trace(reason);
    ctx.trace.Trace(name);
    ctx.trace.Trace(f.tally);
    // Nothing is destroyed: the file is kept aside where a teacher can still look at it.
    const std::string keptAs = SetAsideDamaged(path);
    ctx.trace.Trace(keptAs.empty() ? "Error: could not be moved aside: " + path
                                   : "Kept as " + keptAs);
    list.deleted.push_back({path, reason, true, false, keptAs});
    return std::nullopt;
  }

  const ResultVerdict verdict = ClassifyResult(f, s, StatusWordsOf(ctx));
  // Rules are tried in verdict order and the first that deletes ends the row; the record notes
  // whether a file still exists at the path, meaning a revision moved in, which FillResults then
  // reads.
  for (DeletionRule rule : verdict.rules) {
    if (ApplyRule(ctx, path, rule, s)) {
      list.deleted.push_back({path, RuleName(rule), false, FileExists(path), ""});
      return std::nullopt;
    }
  }

  InspectRow row;
  row.name = name;
  row.kind = f.kind;
  row.faults = f.faults;
  row.seconds = f.seconds;
  row.attempt = f.attempt;
  row.total = static_cast<int>(f.total);
  row.key = f.key;
  row.path = path;
  row.status = verdict.status;
  row.colour = verdict.colour;
  row.picture = verdict.picture;
  // Only green rows count as finished, which is also what MayDeleteResult checks for the
  // only-finished setting.
  row.finished = row.colour == RowColour::Green;
  const std::string pointsWord = Lookup(ctx, "svL501");
  // For example the points word followed by " 17 [20]", or by " ? [20]" when the verdict hides
  // points.
  row.points = " " + pointsWord +
               (verdict.showPoints ? " " + std::to_string(verdict.points) : " ?") + " [" +
               std::to_string(f.total) + "]";
  // -1 marks hidden points.
  row.pointsValue = verdict.showPoints ? verdict.points : -1;
  row.duration = DurationText(f.seconds);
  row.start = std::to_string(f.attempt);
  return row;
}

}  // namespace

FollowUpSettings FollowUpSettings::FromSettings(const Context& ctx) {
  FollowUpSettings s;
  s.deleteFinished = ctx.settings.GetBool("CB_DelFinishAfter");
  s.finishedDays = ctx.settings.GetInt("Upd_DelFinishAfter");
  s.deleteUnfinished = ctx.settings.GetBool("CB_DelNotFinishAfter");
  s.unfinishedDays = ctx.settings.GetInt("Upd_DelNotFinishAfter");
  s.deleteCreated = ctx.settings.GetBool("CB_DelCreated");
  s.createdDays = ctx.settings.GetInt("Upd_DelCreated");
  s.manualDelete = ctx.settings.GetBool("Cb_DelManuel");
  s.manualDeleteOnlyFinished = ctx.settings.GetBool("Cb_DelManuelOnlyFinish");
  s.deletePracticesAndStatistics = ctx.settings.GetBool("Cb_DelPractStat");
  s.mode = CorrectionModeOf(ctx);
  s.points = PointsRules::FromSettings(ctx);
  s.acceptMerge = ctx.settings.GetBool("Cb_AcceptMerge");
  s.forceMerge = ctx.settings.GetBool("ChForceToFastStepMerge");
  s.noAdvancedOptions = ctx.settings.GetBool("RB_AdvancedGenNo");
  return s;
}

std::string DurationText(int64_t seconds) {
  // Negative seconds show as zero; 3725 gives "01:02:05", and hours do not wrap, so 90000 gives
  // "25:00:00".
  if (seconds < 0) seconds = 0;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return buf;
}

namespace {

// Deletes a result file; a revision file of the same name takes its place.
bool RemoveResultFile(const std::string& file) {
  // The revision moves in only after a successful removal, and the result stays true even when
  // that move fails.
  if (!RemoveFile(file)) return false;
  const std::string revision = ChangeExtension(file, kRevisionExtension);
  if (FileExists(revision)) MovePath(ResolveCase(revision), file);
  return true;
}

}  // namespace

// Age counts whole days, truncated: a file 6.9 days old counts 6 and stays when days is 7. A file
// without a date is never deleted.
bool DeleteByAge(Context& ctx, std::string_view path, int days) {
  const std::string file = ResolveCase(path);
  const std::optional<DateTime> date = FileDate(file);
  if (!date) return false;
  const double age = std::trunc(ToSerial(Now(ctx)) - ToSerial(*date));
  if (age < days) return false;
  return RemoveResultFile(file);
}

InspectList FillResults(Context& ctx, std::string_view userFolder,
                        const FollowUpSettings& settings) {
  InspectList list;
  const std::string folder = WithSlash(ResolveCase(userFolder));
  if (!FolderExists(folder)) return list;
  std::vector<std::string> names;
  ListFilesChecked(folder, "*.QsR", names, ctx.msgBox);
  // The newest file is marked by its index among the rows, so files that produced no row are not
  // counted.
  const std::string newest = NewestOrOldest(1, folder, names);
  for (const std::string& name : names) {
    const std::string path = folder + name;
    std::optional<InspectRow> row = ResultRow(ctx, path, settings, list);
    // A revision that took the place of a result deleted by age is listed in its place.
    if (!row && !list.deleted.empty() && list.deleted.back().path == path &&
        list.deleted.back().revisionTookPlace)
      row = ResultRow(ctx, path, settings, list);
    if (!row) continue;
    row->newest = path == newest;
    if (row->newest) list.newest = static_cast<int>(list.rows.size());
    list.rows.push_back(std::move(*row));
  }
  return list;
}

bool MayDeleteResult(const InspectRow& row, const FollowUpSettings& settings) {
  // manualDelete allows every row; otherwise only-finished allows green rows only.
  return settings.manualDelete ||
         (settings.manualDeleteOnlyFinished && row.colour == RowColour::Green);
}

bool DeleteResult(Context& ctx, const InspectRow& row, const FollowUpSettings& settings,
                  std::string_view caption) {
  if (!MayDeleteResult(row, settings)) return false;
  if (!AskDelete(ctx, caption, row.name)) return false;
  // The user is asked first; the file is removed only if it still exists then.
  return FileExists(row.path) && RemoveResultFile(ResolveCase(row.path));
}

// --- Progress ------------------------------------------------------------------------------------

ProgressRow MakeProgressRow(const ProgressState& state, std::string_view statePath,
                            const FollowUpSettings& settings, const Context& ctx) {
  ProgressRow row;
  row.statePath = std::string(statePath);
  row.name = BaseName(statePath);
  // The state's own progress file name is used only when it lies inside the user data root;
  // otherwise the ".STP" file beside the state file is used.
  row.progressPath =
      !state.STPFileName.empty() && IsInside(state.STPFileName, ctx.folders.userDataRoot)
          ? state.STPFileName
          : ChangeExtension(statePath, ".STP");
  const int64_t C = state.TotPosCount;
  const int64_t A = state.MargeAskAgain;
  const int64_t a = std::min<int64_t>(state.StartPos, C);
  // Merging adds two steps to the plan. With C 10, A 0 and a 10 and no merge, A + a equals C + e
  // and the icon is complete; with merge, completion needs A + a = 12.
  const int64_t e = settings.acceptMerge || settings.forceMerge ? 2 : 0;
  if (a == -1) {
    row.icon = kIconNotStarted;
  } else if (A + a == C + e) {
    row.icon = kIconComplete;
  } else if (a >= 0 && A + a < C + e) {
    row.icon = state.DirUpDown ? kIconForward : kIconBack;
  } else {
    // Positions the rules above do not cover (a damaged state): before the plan or past it.
    row.icon = a < 0 ? kIconNotStarted : kIconComplete;
  }
  // For example C 10, A 1, a 4 and e 2 give c = 1 + 4 * 3 = 13 and n = 2 + 3 * 10 = 32; on a scale
  // of 20 that is 260 / 32 = 8.125, shown "8,1".
  const int64_t c = A + a * (e + 1);
  const int64_t n = e + (e + 1) * C;
  const int scale = settings.points.scale;
  row.finish =
      a < 1 || n <= 0
          ? "0"
          : OneDecimalText(static_cast<long double>(c) * scale / static_cast<long double>(n));
  if (c < n && n > 0) {
    // Steps done are c scaled to C and rounded: 13 * 10 / 32 = 4.06 gives 4, so " [~6]" remain.
    const auto done = static_cast<int64_t>(
        std::nearbyint(static_cast<long double>(c) * C / static_cast<long double>(n)));
    row.finish += " [~" + std::to_string(C - done) + "]";
  }
  row.lastDate = DateTimeText(state.LastDate);
  row.finishCount = " " + std::to_string(state.FinishCount);
  return row;
}

std::vector<ProgressRow> FillProgress(Context& ctx, std::string_view folder,
                                      const FollowUpSettings& settings) {
  std::vector<ProgressRow> rows;
  if (!FolderExists(folder)) return rows;
  std::vector<std::string> states;
  ListFolder(ResolveCase(folder), "*.SNI", states, true, true, true);
  // Keys a state file lacks take these values; StartPos -1 makes its row show not started.
  ProgressState defaults;
  defaults.StartPos = -1;
  defaults.TotPosCount = -1;
  defaults.FinishCount = 0;
  defaults.MargeAskAgain = 0;
  defaults.DirUpDown = true;
  defaults.LastDate = Now(ctx);
  for (const std::string& path : states) {
    const ProgressState state = ReadProgressState(path, defaults);
    // States without a progress file name get no row.
    if (state.STPFileName.empty()) continue;
    rows.push_back(MakeProgressRow(state, path, settings, ctx));
  }
  return rows;
}

bool DeleteProgressPractice(Context& ctx, const ProgressRow& row, const FollowUpSettings& settings,
                            std::string_view caption) {
  if (!settings.deletePracticesAndStatistics) return false;
  if (!AskDelete(ctx, caption, row.name)) return false;
  // The four files sharing the progress path's base name are removed only inside the user data
  // root; the state file follows.
  for (const char* ext : {".STP", ".SNI", ".SQF", ".QST"}) {
    const std::string file = ChangeExtension(row.progressPath, ext);
    if (IsInside(file, ctx.folders.userDataRoot) && FileExists(file)) RemoveFile(ResolveCase(file));
  }
  if (!row.statePath.empty() && FileExists(row.statePath)) RemoveFile(ResolveCase(row.statePath));
  return true;
}

// --- Statistik -----------------------------------------------------------------------------------

std::vector<StatisticsListRow> FillStatistics(Context& ctx, std::string_view userFolder,
                                              const FollowUpSettings& settings) {
  std::vector<StatisticsListRow> rows;
  const std::string path = WithSlash(userFolder) + std::string(kStatisticsFileName);
  // A missing file is created empty when the folder exists, and no rows are listed.
  if (!FileExists(path)) {
    if (FolderExists(userFolder)) CreateEmptyFile(path);
    return rows;
  }
  std::string content;
  if (!ReadWholeFile(ResolveCase(path), content)) return rows;
  for (const std::string& line : SplitLines(content)) {
    if (line.empty()) continue;
    StatisticsListRow row;
    row.data = StatisticsRow::Parse(line);
    row.book = GetField(row.data.key, ';', 1);
    row.level = GetField(row.data.key, ';', 2);
    // Points come from the first right/total pair and revision points from the second, each
    // through ShareText.
    row.points = ShareText(row.data.r1, row.data.t1, settings.points.scale);
    row.revisionPoints = ShareText(row.data.r2, row.data.t2, settings.points.scale);
    rows.push_back(std::move(row));
  }
  (void)ctx;
  return rows;
}

std::vector<std::string> CurveTimeLabels(const StatisticsRow& row) {
  std::vector<std::string> labels;
  for (const std::string& time : row.times) {
    const std::size_t space = time.find(' ');
    // At most 5 characters before the first space form the date and 5 after it the clock; without
    // a space the label is only the first 5 characters.
    const std::string date = time.substr(0, std::min<std::size_t>(space, 5));
    const std::string clock =
        space == std::string::npos ? std::string() : time.substr(space + 1, 5);
    labels.push_back(clock.empty() ? date : date + " " + clock);
  }
  return labels;
}

bool DeleteStatistics(Context& ctx, std::string_view userFolder,
                      const std::vector<std::string>& keys, const FollowUpSettings& settings,
                      std::string_view caption) {
  if (!settings.deletePracticesAndStatistics || keys.empty()) return false;
  std::string shown;
  // All keys are shown in one question, separated by ", ".
  for (const std::string& key : keys) shown += (shown.empty() ? "" : ", ") + key;
  if (!AskDelete(ctx, caption, shown)) return false;
  const std::string path = ResolveCase(WithSlash(userFolder) + std::string(kStatisticsFileName));
  std::string content;
  if (!ReadWholeFile(path, content)) return false;
  std::vector<std::string> kept;
  for (const std::string& line : SplitLines(content)) {
    if (line.empty()) continue;
    // Lines are matched on their first field; every other line is kept, empty lines are dropped
    // and the rest is written back atomically.
    const std::string key = GetField(line, '\xA6', 1);
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) kept.push_back(line);
  }
  WriteFileAtomic(path, JoinLines(kept));
  return true;
}

// --- The window's choice -------------------------------------------------------------------------

FollowUpChoice ChooseResult(const InspectRow& row) {
  // A result row always resumes that result and closes the window.
  FollowUpChoice choice;
  choice.code = kFollowUpResume;
  choice.resultName = row.name;
  choice.kind = row.kind;
  choice.faults = row.faults;
  choice.closeWindow = true;
  return choice;
}

FollowUpChoice ChooseProgress(Context& ctx, std::string_view user, const ProgressRow& row,
                              const FollowUpSettings& settings) {
  (void)settings;
  // The window stays open only for kContinueEnd; a new sheet is reported as progressive, and a
  // restart sends a row refreshed to show not started with finish "0".
  const Continuation c = ContinueProgress(ctx, user, row.progressPath);
  FollowUpChoice choice;
  choice.code = c.code;
  choice.closeWindow = c.code != kContinueEnd;
  choice.removeRow = c.removeFromList;
  choice.resultName = c.resultName;
  choice.kind = c.code == kContinueNewSheet ? SheetKind::Progressive : c.kind;
  choice.faults = c.faults;
  choice.sheetPath = c.sheetPath;
  if (c.restarted) {
    ProgressRow refreshed = row;
    refreshed.finish = "0";
    refreshed.lastDate = DateTimeText(c.state.LastDate);
    refreshed.finishCount = " " + std::to_string(c.state.FinishCount);
    refreshed.icon = kIconNotStarted;
    choice.refreshedRow = refreshed;
  }
  return choice;
}

}  // namespace quillo
