/*
 * Writes progress (".STP") files and keeps their ".SNI" state. WriteProgressFile orders record
 * lines by the number in field 9, puts a four-field header first and writes the result through
 * WriteDerivedFile; it can also create a fresh state file holding the count written. The state
 * lives in one INI section. ReadProgressState takes each key with a fallback, WriteProgressState
 * rewrites the keys into an existing file, and CreateProgressState builds a new file from nothing
 * with two extra keys.
 */
#include "books/progress_files.h"

#include <algorithm>

#include "books/book_text.h"
#include "books/scramble.h"
#include "books/sheet_files.h"
#include "engine/text_toolkit.h"
#include "shell/context.h"
#include "shell/file_utils.h"
#include "shell/ini_file.h"

namespace quillo {

using book_text::kSep;

long double LevelKeyOf(std::string_view recordLine) {
  std::string key = GetField(recordLine, kSep, 9);
  // Lines with no field 9 all get kNoLevelKey and are ordered by that constant against the
  // numbered ones.
  if (key.empty()) return kNoLevelKey;
  return static_cast<long double>(TextToInt(key));
}

std::vector<std::string> SortByLevelKey(const std::vector<std::string>& recordLines) {
  std::vector<TarrayRec> records;
  records.reserve(recordLines.size());
  for (const std::string& line : recordLines) records.push_back({LevelKeyOf(line), line});
  // stable_sort keeps lines with equal keys, including all keyless ones, in their input order.
  std::stable_sort(records.begin(), records.end(),
                   [](const TarrayRec& a, const TarrayRec& b) { return a.key < b.key; });
  std::vector<std::string> sorted;
  sorted.reserve(records.size());
  for (TarrayRec& r : records) sorted.push_back(std::move(r.line));
  return sorted;
}

int WriteProgressFile(Context& ctx, std::string_view path, const JobHeader& header,
                      const std::vector<std::string>& recordLines, bool writeState) {
  ctx.trace.Trace("P-SaveSTP...001..High(arDynStr)..." +
                  std::to_string(static_cast<long>(recordLines.size()) - 1));
  std::vector<std::string> sorted = SortByLevelKey(recordLines);
  ctx.trace.Trace("P-SaveSTP...002..High(ArRecIdxI)..." +
                  std::to_string(static_cast<long>(sorted.size()) - 1));
  std::vector<std::string> lines;
  lines.push_back(header.Path + kSep + header.BookTitle + kSep + header.LevelName + kSep +
                  header.BookHeader);
  for (std::string& line : sorted) {
    // Empty lines are dropped after sorting, so they reach neither the file nor the count.
    if (!line.empty()) lines.push_back(std::move(line));
  }
  bool scrambled = IsScrambled(header.BookHeader);
  WriteDerivedFile(path, lines, scrambled, KeyDigitsFor(ctx, scrambled));
  // Counts only the record lines written: five inputs with one empty give 4.
  int written = static_cast<int>(lines.size()) - 1;
  if (writeState) {
    DateTime now = Now(ctx);
    // The state is built from scratch, replacing any state file the path already had, with
    // TotPosCount set to the lines written.
    CreateProgressState(StatePathOf(path), NewProgressState(path, written, now));
    ctx.trace.Trace("P-SaveSTP...007..[Write SNI...OK]");
  }
  return written;
}

// --- Progress state ----------------------------------------------------------------------------

ProgressState NewProgressState(std::string_view stpPath, int titleCount, const DateTime& now) {
  // Only the path, total and date are set; every other field keeps the default of ProgressState.
  ProgressState s;
  s.STPFileName = std::string(stpPath);
  s.TotPosCount = titleCount;
  s.LastDate = now;
  return s;
}

// ReadDateTime splits this text at its first space, so the date part must hold no space for the
// value to read back.
std::string DateTimeText(const DateTime& dt) { return ShortDateText(dt) + " " + LongTimeText(dt); }

namespace {

DateTime ReadDateTime(const IniFile& ini, const DateTime& def) {
  if (!ini.ValueExists(kPosSection, "LastDate")) return def;
  std::string text = ini.ReadString(kPosSection, "LastDate", "");
  std::size_t space = text.find(' ');
  std::optional<DateTime> date = ParseShortDate(text.substr(0, space));
  if (!date) return def;
  // A text with no space is read as a date only. A time that fails to parse throws away the date
  // as well and yields def.
  if (space == std::string::npos) return *date;
  std::optional<DateTime> time = ParseLongTime(text.substr(space + 1), *date);
  return time ? *time : def;
}

// Writes the same eleven keys that ReadProgressState reads; MargeMax and MergeFault are left to
// CreateProgressState.
void WriteKeys(IniFile& ini, const ProgressState& s) {
  ini.WriteString(kPosSection, "QsRLastFileName", s.QsRLastFileName);
  ini.WriteString(kPosSection, "STPFileName", s.STPFileName);
  ini.WriteInteger(kPosSection, "StartPos", s.StartPos);
  ini.WriteInteger(kPosSection, "TotPosCount", s.TotPosCount);
  ini.WriteInteger(kPosSection, "MargeMin", s.MargeMin);
  ini.WriteInteger(kPosSection, "MargeAskAgain", s.MargeAskAgain);
  ini.WriteInteger(kPosSection, "MargeMaxFault", s.MargeMaxFault);
  ini.WriteInteger(kPosSection, "FinishCount", s.FinishCount);
  ini.WriteBool(kPosSection, "DirUpDown", s.DirUpDown);
  ini.WriteBool(kPosSection, "QsRFinishNextOK", s.QsRFinishNextOK);
  ini.WriteString(kPosSection, "LastDate", DateTimeText(s.LastDate));
}

}  // namespace

ProgressState ReadProgressState(std::string_view path, const ProgressState& defaults) {
  IniFile ini{std::string(path)};
  ProgressState s;
  // Each key missing from the file falls back to the matching field of defaults.
  s.QsRLastFileName = ini.ReadString(kPosSection, "QsRLastFileName", defaults.QsRLastFileName);
  s.STPFileName = ini.ReadString(kPosSection, "STPFileName", defaults.STPFileName);
  s.StartPos = ini.ReadInteger(kPosSection, "StartPos", defaults.StartPos);
  s.TotPosCount = ini.ReadInteger(kPosSection, "TotPosCount", defaults.TotPosCount);
  s.MargeMin = ini.ReadInteger(kPosSection, "MargeMin", defaults.MargeMin);
  s.MargeAskAgain = ini.ReadInteger(kPosSection, "MargeAskAgain", defaults.MargeAskAgain);
  s.MargeMaxFault = ini.ReadInteger(kPosSection, "MargeMaxFault", defaults.MargeMaxFault);
  s.FinishCount = ini.ReadInteger(kPosSection, "FinishCount", defaults.FinishCount);
  s.DirUpDown = ini.ReadBool(kPosSection, "DirUpDown", defaults.DirUpDown);
  s.QsRFinishNextOK = ini.ReadBool(kPosSection, "QsRFinishNextOK", defaults.QsRFinishNextOK);
  s.LastDate = ReadDateTime(ini, defaults.LastDate);
  return s;
}

void WriteProgressState(std::string_view path, const ProgressState& state) {
  IniFile ini{std::string(path)};
  // Starts from the file's current content rather than from empty text, unlike
  // CreateProgressState.
  WriteKeys(ini, state);
  ini.Save();
}

void CreateProgressState(std::string_view path, const ProgressState& state) {
  IniFile ini = IniFile::FromText("");
  WriteKeys(ini, state);
  ini.WriteInteger(kPosSection, "MargeMax", 0);
  // These two keys are written only when the file is created.
  ini.WriteBool(kPosSection, "MergeFault", true);
  std::string folder = GetFolderPart(path);
  if (!folder.empty()) EnsureFolder(folder);
  WriteFileAtomic(path, ini.Text());
}

}  // namespace quillo
