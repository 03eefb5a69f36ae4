/*
 * Loads a text file of symbol records, looks a record up by the trimmed name in its first seven
 * columns, reads and rewrites its fixed-width header numbers, and turns its point list into
 * strokes. A file line that starts with the continuation marker extends the record before it, so
 * one record can hold more points than one line. Header fields are three-character integers at
 * 1-based columns 9, 13, …, 45. Point pairs follow from column 65, one per eight-character cell,
 * with x in the cell's first three characters and y four columns later. PlanSymbol scales, rotates
 * and centres these points inside the header's box.
 */
#include "engine/line_symbols.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

#include "shell/data_folders.h"
#include "shell/file_utils.h"
#include "shell/seams.h"

namespace quillo {

namespace {

// Seven spaces and a colon: exactly one cell, which LoadSymbolFile drops before appending the rest
// of the line.
constexpr std::string_view kContinuation = "       :";
constexpr std::size_t kNameColumns = 7;
constexpr std::size_t kFirstPointColumn = 65;
constexpr std::size_t kCell = 8;

std::string TrimSpaces(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return "";
  std::size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// The integer in the three characters from the 1-based column; nothing when they hold none.
std::optional<int> NumberAt(std::string_view record, std::size_t column) {
  // Columns are 1-based. A column past the end gives nothing. A field cut short by the record's
  // end is read from what is left.
  if (column - 1 >= record.size()) return std::nullopt;
  std::string field = TrimSpaces(record.substr(column - 1, 3));
  if (field.empty()) return std::nullopt;
  int value = 0;
  std::size_t i = 0;
  bool negative = false;
  if (field[0] == '-' || field[0] == '+') {
    negative = field[0] == '-';
    i = 1;
  }
  // A lone sign is no number. For example, " 7 " gives 7, "-12" gives -12, and "1a" gives nothing.
  if (i == field.size()) return std::nullopt;
  for (; i < field.size(); ++i) {
    if (field[i] < '0' || field[i] > '9') return std::nullopt;
    value = value * 10 + (field[i] - '0');
  }
  return negative ? -value : value;
}

// A missing or unreadable field reads as 0, so short records still give a full header.
int FieldAt(std::string_view record, std::size_t column) {
  return NumberAt(record, column).value_or(0);
}

std::string NameOf(std::string_view record) {
  return TrimSpaces(record.substr(0, std::min(record.size(), kNameColumns)));
}

}  // namespace

std::string SymbolFilePath(const DataFolders& folders) {
  return folders.programSettingsDir + kSymbolFileName;
}

// A missing file shows one warning and gives no records. A file that exists but cannot be read
// also gives no records, with no message. The busy indicator is set only around the read.
std::vector<std::string> LoadSymbolFile(std::string_view path, MessageBox& msgBox,
                                        BusyIndicator* busy) {
  std::vector<std::string> records;
  if (!FileExists(path)) {
    msgBox.Warn("", kMissingDataFileMessage + std::string(path));
    return records;
  }
  if (busy) busy->SetBusy(true);
  std::string content;
  if (ReadWholeFile(path, content)) {
    std::size_t start = 0;
    bool first = true;
    while (start < content.size()) {
      std::size_t end = content.find('\n', start);
      if (end == std::string::npos) end = content.size();
      std::string_view line(content.data() + start, end - start);
      // Line ends of "\r\n" are cut to the bare line.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      start = end + 1;
      // The first line is never taken as a continuation, because records.back() needs a record
      // before it.
      if (!first && line.substr(0, kContinuation.size()) == kContinuation) {
        // The record is padded to its next whole cell first, so that trailing spaces an editor
        // removed do not shift the continued points.
        std::string& record = records.back();
        // Example: a 70-character record has (70 − 64) % 8 = 6, so it is padded to 72. A
        // 50-character record is padded to 64.
        const std::size_t points = kFirstPointColumn - 1;
        if (record.size() < points) {
          record.resize(points, ' ');
        } else if ((record.size() - points) % kCell != 0) {
          record.resize(record.size() + kCell - (record.size() - points) % kCell, ' ');
        }
        // A continuation line no longer than the marker adds nothing.
        if (line.size() > kCell) record.append(line.substr(kCell));
      } else {
        records.emplace_back(line);
      }
      first = false;
    }
  }
  if (busy) busy->SetBusy(false);
  return records;
}

// Returns the first record whose name matches, or "" when none does.
std::string FindSymbolIn(const std::vector<std::string>& records, std::string_view name) {
  std::string wanted = TrimSpaces(name);
  for (const std::string& record : records) {
    if (NameOf(record) == wanted) return record;
  }
  return "";
}

std::string FindSymbol(std::string_view name, std::string_view path, MessageBox& msgBox,
                       BusyIndicator* busy) {
  return FindSymbolIn(LoadSymbolFile(path, msgBox, busy), name);
}

SymbolHeader ReadSymbolHeader(std::string_view record) {
  SymbolHeader h;
  h.name = NameOf(record);
  h.xMin = FieldAt(record, 9);
  h.xMax = FieldAt(record, 13);
  h.yMin = FieldAt(record, 17);
  h.yMax = FieldAt(record, 21);
  h.columnOffset = FieldAt(record, 25);
  h.rowOffset = FieldAt(record, 29);
  h.factor = FieldAt(record, 33);
  h.angle = FieldAt(record, 37);
  h.extraWidth = FieldAt(record, 41);
  h.extraHeight = FieldAt(record, 45);
  return h;
}

// The record is padded so that column 33's three characters exist. Values are clamped to −99…999
// so that "%3d" never writes more than three characters.
std::string SetSymbolScales(std::string_view record, int columnOffset, int rowOffset, int factor) {
  std::string out(record);
  if (out.size() < 35) out.resize(35, ' ');
  auto put = [&out](std::size_t column, int value) {
    char field[8];
    std::snprintf(field, sizeof field, "%3d", std::clamp(value, -99, 999));
    out.replace(column - 1, 3, field, 3);
  };
  put(25, columnOffset);
  put(29, rowOffset);
  put(33, factor);
  return out;
}

// Each axis is scaled by factor minus its offset. Example: xMin −10, xMax 10, factor 3,
// columnOffset 1 gives sx 2 and width 40, so cx is 20. An extraWidth of 5 then makes the width 45,
// but the centre stays at 20.
SymbolPlan PlanSymbol(std::string_view record, int pointLimit) {
  SymbolPlan plan;
  SymbolHeader h = ReadSymbolHeader(record);
  const long long sx = static_cast<long long>(h.factor) - h.columnOffset;
  const long long sy = static_cast<long long>(h.factor) - h.rowOffset;
  long long width = (static_cast<long long>(h.xMax) - h.xMin) * sx;
  long long height = (static_cast<long long>(h.yMax) - h.yMin) * sy;
  const long long cx = width / 2;
  const long long cy = height / 2;
  width += h.extraWidth;
  height += h.extraHeight;
  // A box with a side that is not positive or exceeds kMaxSymbolSide gives an empty plan: width 0
  // and no strokes.
  if (width <= 0 || height <= 0 || width > kMaxSymbolSide || height > kMaxSymbolSide) return plan;
  plan.width = static_cast<int>(width);
  plan.height = static_cast<int>(height);

  const double theta = -h.angle * std::numbers::pi / 180.0;
  const double cosT = std::cos(theta);
  const double sinT = std::sin(theta);
  bool penDown = false;
  long long read = 0;
  for (std::size_t column = kFirstPointColumn; column <= record.size(); column += kCell) {
    // Pen-up pairs count towards pointLimit as well.
    if (read > static_cast<long long>(pointLimit)) break;
    std::optional<int> x = NumberAt(record, column);
    std::optional<int> y = NumberAt(record, column + 4);
    // The first pair that cannot be read ends the point list.
    if (!x || !y) break;
    ++read;
    if (*x == kPenUp || *y == kPenUp) {
      penDown = false;
      continue;
    }
    // Each point is rotated about the symbol's own origin, then scaled and moved to the centre.
    // The clamp keeps the result within int range.
    const long long rx = std::lrint(*x * cosT - *y * sinT);
    const long long ry = std::lrint(*x * sinT + *y * cosT);
    const long long px = std::clamp<long long>(cx + sx * rx, -kMaxSymbolSide, 2 * kMaxSymbolSide);
    const long long py = std::clamp<long long>(cy + sy * ry, -kMaxSymbolSide, 2 * kMaxSymbolSide);
    SymbolPoint point{static_cast<int>(px), static_cast<int>(py)};
    if (!penDown) {
      plan.strokes.push_back({point});
      penDown = true;
    } else {
      plan.strokes.back().push_back(point);
    }
  }
  return plan;
}

}  // namespace quillo
