// The teacher's table of a pupil's work as CSV.
#include "followup/tutor_export.h"

#include <cstdio>

#include "engine/text_toolkit.h"
#include "shell/codec.h"
#include "shell/context.h"
#include "shell/conventions.h"
#include "shell/file_utils.h"

namespace quillo {

namespace {

constexpr const char* kUtf8Mark = "\xEF\xBB\xBF";

// Formats every field as a zero-padded number with a four-digit year, so a time of 2024, 3, 4, 9,
// 5, 7 gives "2024-03-04 09:05:07"; the buffer is far wider than the 19 characters this needs.
std::string IsoText(const DateTime& t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return buf;
}

// "dd.mm.yy hh:mm:ss" of the statistics file as "YYYY-MM-DD hh:mm:ss"; "" when it is not one.
std::string StatisticsTimeAsIso(const std::string& time) {
  // Field 1 is the date and field 2 the time. Their dots become slashes so that ParseShortDate
  // reads "03.04.24" as "03/04/24". When the time part does not parse, the date alone is written;
  // when the date does not parse, the cell stays empty.
  const std::string date = GetField(time, ' ', 1);
  std::string dateWithSlashes = date;
  for (char& c : dateWithSlashes) {
    if (c == '.') c = '/';
  }
  const std::optional<DateTime> day = ParseShortDate(dateWithSlashes);
  if (!day) return "";
  const std::optional<DateTime> when = ParseLongTime(GetField(time, ' ', 2), *day);
  return IsoText(when.value_or(*day));
}

// The window's one-decimal texts with "." for ",".
std::string WithDecimalPoint(std::string text) {
  // A window text such as "12,5" becomes "12.5". Surrounding blanks are trimmed.
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  return Trim(text);
}

}  // namespace

// Built once on first call. Its 15 columns must stay in the same order as the cells that TutorRows
// pushes for both kinds of record.
const TableRow& TutorTableHeader() {
  static const TableRow header = {"Record", "User",     "Sheet",   "Book",  "Level",
                                  "Kind",   "Status",   "Points",  "Scale", "Fields",
                                  "Grade",  "Duration", "Attempt", "Date",  "Revision points"};
  return header;
}

std::vector<TableRow> TutorRows(std::string_view user, const InspectList& results,
                                const std::vector<StatisticsListRow>& statistics,
                                const FollowUpSettings& settings) {
  std::vector<TableRow> rows;
  // Every row repeats the same scale text from the settings.
  const std::string scale = std::to_string(settings.points.scale);
  for (const InspectRow& r : results.rows) {
    // A pointsValue of -1 means the window shows "?", so the points and grade cells stay empty.
    const bool scored = r.pointsValue >= 0;
    const std::optional<DateTime> date = FileDate(r.path);
    // The key is split at ";" into field 1, the book, and field 2, the level.
    rows.push_back({"Result", std::string(user), r.name, GetField(r.key, ';', 1),
                    GetField(r.key, ';', 2), r.kind ? KindText(*r.kind) : "", r.status,
                    scored ? std::to_string(r.pointsValue) : "", scale, std::to_string(r.total),
                    scored ? std::to_string(GradeOf(settings.points, r.pointsValue)) : "",
                    r.duration, std::to_string(r.attempt), date ? IsoText(*date) : "", ""});
  }
  for (const StatisticsListRow& s : statistics) {
    // Only the last entry of the row's times is exported. A row with no times gets an empty date.
    const std::string last = s.data.times.empty() ? "" : StatisticsTimeAsIso(s.data.times.back());
    rows.push_back({"Statistics", std::string(user), "", s.book, s.level, "", "",
                    WithDecimalPoint(s.points), scale, std::to_string(s.data.t1), "", "", "", last,
                    WithDecimalPoint(s.revisionPoints)});
  }
  return rows;
}

std::vector<TableRow> CollectTutorRows(Context& ctx, std::string_view user) {
  FollowUpSettings settings = FollowUpSettings::FromSettings(ctx);
  // A teacher's look at the work deletes nothing by age.
  settings.deleteFinished = settings.deleteUnfinished = settings.deleteCreated = false;
  const std::string folder = WithSlash(ctx.folders.UserFolder(user));
  // FillStatistics creates "Statistic.f01" when it is missing. It is only called when the user's
  // folder exists, so a missing folder yields no statistics rows. The results are still listed.
  const std::vector<StatisticsListRow> statistics = FolderExists(folder)
                                                        ? FillStatistics(ctx, folder, settings)
                                                        : std::vector<StatisticsListRow>();
  const InspectList results = FillResults(ctx, folder, settings);
  return TutorRows(user, results, statistics, settings);
}

std::string CsvCell(std::string_view utf8) {
  const bool formula =
      !utf8.empty() && std::string_view("=+-@\t\r").find(utf8[0]) != std::string_view::npos;
  const std::string cell = (formula ? "'" : "") + std::string(utf8);
  if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
  std::string quoted = "\"";
  // Each quote is doubled inside the surrounding quotes, so a"b becomes "a""b".
  for (char c : cell) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string TutorCsv(const std::vector<TableRow>& rows) {
  std::string text = kUtf8Mark;
  auto line = [&text](const TableRow& row) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) text += ',';
      // Cells are converted from Windows-1252 to UTF-8 before quoting. Row lengths are not checked
      // against the header.
      text += CsvCell(Cp1252ToUtf8(row[i]));
    }
    text += "\r\n";
  };
  line(TutorTableHeader());
  for (const TableRow& row : rows) line(row);
  return text;
}

void WriteTutorCsv(std::string_view path, const std::vector<TableRow>& rows) {
  WriteFileAtomic(path, TutorCsv(rows));
}

}  // namespace quillo
