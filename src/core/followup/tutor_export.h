// A teacher's table of the pupils' work: every result of a user as the follow-up window lists
// it, and every statistics row, as CSV (UTF-8, RFC 4180 quoting, a header row) that a
// spreadsheet program opens with one row per result.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "followup/followup_lists.h"

namespace quillo {

struct Context;

// One row of the table, cells in Windows-1252.
using TableRow = std::vector<std::string>;

// The columns: "Record" ("Result" or "Statistics"), "User", "Sheet", "Book", "Level", "Kind",
// "Status", "Points", "Scale", "Fields", "Grade", "Duration", "Attempt", "Date",
// "Revision points".
const TableRow& TutorTableHeader();

// The rows of one user: a "Result" row per result row (points, grade and date only where the
// window shows points; the date is the result file's time, "YYYY-MM-DD hh:mm:ss"), then a
// "Statistics" row per statistics row (points and revision points on the scale with one decimal,
// the fields counted, the time of the last sheet). Decimals use ".", so that spreadsheets read
// them as numbers.
std::vector<TableRow> TutorRows(std::string_view user, const InspectList& results,
                                const std::vector<StatisticsListRow>& statistics,
                                const FollowUpSettings& settings);

// The work of a user as the follow-up window lists it, read with the settings in force in the
// context (the user's own, else the global ones); nothing is deleted by age. Damaged results
// are dealt with as the window does.
std::vector<TableRow> CollectTutorRows(Context& ctx, std::string_view user);

// One cell as CSV: quoted when it holds a comma, a quote or a line break (quotes doubled); a
// text that a spreadsheet would take for a formula (starting with "=", "+", "-", "@", a tab or
// a carriage return) gets a leading apostrophe. The cell is UTF-8 already.
std::string CsvCell(std::string_view utf8);

// The CSV text: the header, then the rows; cells converted to UTF-8, lines ending in CR LF, a
// byte order mark first (so that spreadsheet programs recognise UTF-8).
std::string TutorCsv(const std::vector<TableRow>& rows);

// Writes TutorCsv(rows) to a file, whole or not at all. Throws Error when it cannot be written.
void WriteTutorCsv(std::string_view path, const std::vector<TableRow>& rows);

}  // namespace quillo
