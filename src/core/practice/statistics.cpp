// The statistics file "Statistic.f01".
#include "practice/statistics.h"

#include <cstdio>

#include "engine/text_toolkit.h"
#include "shell/context.h"
#include "shell/error.h"
#include "shell/file_utils.h"

namespace quillo {

namespace {

// Separates the four fields of a line; RecordStatistics searches keys with the same byte written
// as "\xA6", so the two must stay equal.
constexpr char kFieldSep = '\xA6';

// A separator goes only between parts: an empty vector gives "", and {"80","75"} with ',' gives
// "80,75".
std::string Join(const std::vector<std::string>& parts, char sep) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out.push_back(sep);
    out += parts[i];
  }
  return out;
}

// A count of a line; one that is missing, not a number, negative or beyond any real count is
// damaged and reads as 0.
int64_t CountOr0(const std::vector<std::string>& counts, std::size_t i) {
  if (i >= counts.size()) return 0;
  // Leading and trailing blanks are trimmed first, so " 12" reads as 12; text that does not parse
  // becomes 0.
  const int64_t count = TryTextToInt(Trim(counts[i])).value_or(0);
  return count < 0 || count > kMaxStatisticsCount ? 0 : count;
}

// The entries of a percentage or time list; an empty list has none, and empty entries (left by
// older writers that appended to an empty list) are dropped.
std::vector<std::string> ListEntries(std::string_view field) {
  std::vector<std::string> entries;
  for (std::string& entry : SplitAll(',', field)) {
    if (!Trim(entry).empty()) entries.push_back(std::move(entry));
  }
  return entries;
}

void KeepLast(std::vector<std::string>& list) {
  // Drops from the front, so the newest entries stay: with a limit of 20, a list of 21 loses its
  // first entry.
  if (list.size() > kStatisticsListLimit)
    list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(kStatisticsListLimit));
}

// Whole lines at LF or CR LF, however long; empty lines dropped.
std::vector<std::string> FileLines(const std::string& content) {
  std::vector<std::string> lines;
  for (std::string& line : SplitAll('\n', content)) {
    // Removing the trailing CR makes CR LF files give the same lines as LF files, so keys still
    // compare equal.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

std::string TwoDigits(int n) {
  char buf[8];
  // Keeps the last two digits of any value, negative ones included: a year of 2024 gives "24", and
  // -3 gives (-3 + 100) % 100 = 97.
  std::snprintf(buf, sizeof buf, "%02d", ((n % 100) + 100) % 100);
  return buf;
}

}  // namespace

StatisticsRow StatisticsRow::Parse(std::string_view line) {
  StatisticsRow row;
  const std::vector<std::string> fields = SplitAll(kFieldSep, line);
  // With no fields, the row keeps an empty key, zero counts and empty lists.
  if (fields.empty()) return row;
  row.key = fields[0];
  if (fields.size() > 1) {
    const std::vector<std::string> counts = SplitAll(';', fields[1]);
    row.r1 = CountOr0(counts, 0);
    row.t1 = CountOr0(counts, 1);
    row.r2 = CountOr0(counts, 2);
    row.t2 = CountOr0(counts, 3);
  }
  if (fields.size() > 2) row.percentages = ListEntries(fields[2]);
  if (fields.size() > 3) row.times = ListEntries(fields[3]);
  return row;
}

// All four fields are always written, empty lists included, so Parse reads the same row back.
std::string StatisticsRow::Line() const {
  const std::string sep(1, kFieldSep);
  return key + sep + std::to_string(r1) + ";" + std::to_string(t1) + ";" + std::to_string(r2) +
         ";" + std::to_string(t2) + sep + Join(percentages, ',') + sep + Join(times, ',');
}

int FirstTryPercentage(int64_t total, int64_t faults) {
  // Guards the divisions below against a zero or negative total.
  if (total <= 0) return 0;
  // Tenths, rounded half away from zero.
  const int64_t numerator = (total - faults) * 1000;
  // The numerator is negative when faults exceed total; rounding works on the magnitude and
  // restores the sign at the end.
  const bool negative = numerator < 0;
  const int64_t magnitude = negative ? -numerator : numerator;
  int64_t tenths = magnitude / total;
  // Example: total 3, faults 1 gives 2000 / 3 = 666 remainder 2; since 2 * 2 >= 3, tenths becomes
  // 667 (66.7 %).
  if (2 * (magnitude % total) >= total) ++tenths;
  // Whole number, halves to the even neighbour.
  int64_t whole = tenths / 10;
  const int64_t rest = tenths % 10;
  // 667 gives whole 66 and rest 7, so 67. Total 8 with 1 fault gives exactly 875 tenths: rest 5
  // and 87 is odd, so 88; 985 tenths would stay 98.
  if (rest > 5 || (rest == 5 && whole % 2 == 1)) ++whole;
  return static_cast<int>(negative ? -whole : whole);
}

std::string StatisticsTimeText(const DateTime& when) {
  return TwoDigits(when.day) + "." + TwoDigits(when.month) + "." + TwoDigits(when.year) + " " +
         TwoDigits(when.hour) + ":" + TwoDigits(when.minute) + ":" + TwoDigits(when.second);
}

void RecordStatistics(Context& ctx, std::string_view userFolder, std::string_view key,
                      int64_t total, int64_t faults, SheetKind kind) {
  // Kinds that are not counted return before any file is touched.
  if (!IsCounted(kind)) return;
  const std::string path = WithSlash(userFolder) + std::string(kStatisticsFileName);
  std::string content;
  // For a missing file the folder is created and content stays empty, so the row is appended to an
  // empty list of lines.
  if (!FileExists(path)) {
    EnsureFolder(GetFolderPart(path));
    ctx.trace.Trace("Cree Statistic.f01:=>[" + path + "]");
  } else if (!ReadWholeFile(path, content)) {
    // An existing file that cannot be read throws before anything is written.
    throw Error("Error: cannot read " + path);
  }
  std::vector<std::string> lines = FileLines(content);

  // at starts at lines.size() to mean not found; the first line whose key field equals key wins.
  std::size_t at = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (GetFieldOrLast(lines[i], "\xA6", 1) == key) {
      at = i;
      break;
    }
  }
  StatisticsRow row;
  if (at < lines.size()) {
    row = StatisticsRow::Parse(lines[at]);
  } else {
    row.key = std::string(key);
    // The empty placeholder at the new end sits at index at and is replaced by the row at the
    // write below.
    lines.emplace_back();
  }
  if (kind == SheetKind::OrdinaryCounted) {
    row.r1 += total - faults;
    row.t1 += total;
    row.percentages.push_back(std::to_string(FirstTryPercentage(total, faults)));
    SystemClock system;
    // The clock of the context is used when set, otherwise the system clock.
    Clock& clock = ctx.clock ? *ctx.clock : system;
    row.times.push_back(StatisticsTimeText(clock.Now()));
    // Trimmed after each append, so neither list grows past kStatisticsListLimit.
    KeepLast(row.percentages);
    KeepLast(row.times);
  } else {
    row.r2 += total - faults;
    row.t2 += total;
  }
  lines[at] = row.Line();
  // Every line is rewritten, unchanged ones included.
  WriteFileAtomic(path, JoinLines(lines));
}

}  // namespace quillo
