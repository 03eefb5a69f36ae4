// Result and revision files of a practice run.
#include "practice/result_files.h"

#include <algorithm>
#include <cstdio>

#include "books/scramble.h"
#include "engine/text_toolkit.h"
#include "practice/sheet_render.h"
#include "shell/context.h"
#include "shell/error.h"
#include "shell/file_utils.h"

namespace quillo {

namespace {

// Separates the sheet path, book and level inside the third line of a result file; ReadResultFile
// splits that line on the same byte literal, so the two must stay equal.
constexpr char kPathSep = '\xA6';

// Accepts only a non-empty run of ASCII digits, so "12" gives 12 while "", "-3", "+3" and " 3"
// give nullopt; a digit run that TryTextToInt cannot turn into a value also gives nullopt.
std::optional<int64_t> NonNegative(std::string_view text) {
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  std::optional<int64_t> value = TryTextToInt(text);
  if (!value || *value < 0) return std::nullopt;
  return value;
}

// Drops only the field open and close marks and keeps every other character, so a question line
// copied into a revision sheet becomes plain text around its answers.
std::string RemoveFieldMarks(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (char ch : line)
    if (ch != kFieldOpen && ch != kFieldClose) out.push_back(ch);
  return out;
}

// Keeps whatever the reading already holds, such as the chosen encoding, and only sets the Damaged
// outcome and its reason.
ResultReading Damaged(ResultReading reading, std::string problem) {
  reading.outcome = ResultReading::Outcome::Damaged;
  reading.problem = std::move(problem);
  return reading;
}

}  // namespace

// --- Line encoding ---------------------------------------------------------------------------

LineEncoding LineEncoding::ForRawHeader(const Context& ctx, std::string_view rawHeader) {
  // An unscrambled header gives the default encoding; otherwise the key comes from the program
  // settings folder, and an Error thrown while loading it is turned into a Damaged reading by
  // ReadResultFile.
  if (!IsScrambled(rawHeader)) return {};
  return WithKey(true, LoadScrambleKey(ctx.folders.programSettingsDir));
}

LineEncoding LineEncoding::WithKey(bool scrambled, std::string keyDigits) {
  LineEncoding encoding;
  encoding.scrambled_ = scrambled;
  encoding.key_ = std::move(keyDigits);
  return encoding;
}

// Both directions pass the scrambled flag on, so an unscrambled encoding is handled by the same
// calls.
std::string LineEncoding::Encode(std::string_view line) const {
  return ScrambleLine(line, scrambled_, key_);
}

std::string LineEncoding::Decode(std::string_view line) const {
  return UnscrambleLine(line, scrambled_, key_);
}

// Splits on '\n', drops the one empty entry a final newline leaves, then strips one trailing '\r'
// per line: "a\r\nb\r\n" gives {"a","b"}, while "a\n\n" keeps {"a",""}.
std::vector<std::string> WholeLines(std::string_view content) {
  std::vector<std::string> lines;
  if (content.empty()) return lines;
  lines = SplitAll('\n', content);
  if (lines.back().empty()) lines.pop_back();
  for (std::string& line : lines)
    if (!line.empty() && line.back() == '\r') line.pop_back();
  return lines;
}

// Each line is encoded on its own and ended with CRLF, which WholeLines undoes line by line; the
// folder is created before the atomic write.
void WriteEncodedLines(std::string_view path, const std::vector<std::string>& lines,
                       const LineEncoding& encoding) {
  std::string data;
  for (const std::string& line : lines) {
    data += encoding.Encode(line);
    data += "\r\n";
  }
  EnsureFolder(GetFolderPart(path));
  WriteFileAtomic(path, data);
}

std::string Wrapped(std::string_view text) { return "#[" + std::string(text) + "]"; }

// The trimmed line must start with "#[" and end with "]"; the size check of 3 lets "#[]" yield an
// empty string while "#[" alone is rejected.
std::optional<std::string> Unwrapped(std::string_view line) {
  const std::string trimmed = Trim(line);
  if (trimmed.size() < 3 || trimmed.compare(0, 2, "#[") != 0 || trimmed.back() != ']')
    return std::nullopt;
  return trimmed.substr(2, trimmed.size() - 3);
}

std::vector<std::string> SplitAnswers(std::string_view text) { return SplitAll(';', text); }

// --- Status line -----------------------------------------------------------------------------

std::string SheetStatus::Line() const {
  // Layout: "#[empty/right/total/faults;kind;seconds;attempt]", so 1 empty, 2 right of 5 fields
  // gives "#[1/2/5/" followed by the faults text, then the kind, seconds and attempt.
  return Wrapped(std::to_string(tally.empty) + "/" + std::to_string(tally.right) + "/" +
                 std::to_string(tally.total) + "/" + FaultsText(faults) + ";" + KindText(kind) +
                 ";" + std::to_string(seconds) + ";" + std::to_string(attempt));
}

std::optional<SheetStatus> SheetStatus::Parse(std::string_view line) {
  const std::optional<std::string> inner = Unwrapped(line);
  if (!inner) return std::nullopt;
  const std::vector<std::string> parts = SplitAll(';', *inner);
  // Exactly four ';' parts and four '/' counts are required; a single count or time that is not
  // plain digits rejects the whole line.
  if (parts.size() != 4) return std::nullopt;
  const std::vector<std::string> counts = SplitAll('/', parts[0]);
  if (counts.size() != 4) return std::nullopt;
  SheetStatus status;
  const auto e = NonNegative(counts[0]), r = NonNegative(counts[1]), t = NonNegative(counts[2]);
  const auto seconds = NonNegative(parts[2]), attempt = NonNegative(parts[3]);
  if (!e || !r || !t || !seconds || !attempt) return std::nullopt;
  // Empty and right fields may not exceed the total, and the total is capped at kMaxSheetFields.
  if (*e > *t || *r > *t || *t > kMaxSheetFields) return std::nullopt;
  status.tally = {static_cast<int>(*e), static_cast<int>(*r), static_cast<int>(*t)};
  const std::optional<FirstTryFaults> faults = ParseFaults(counts[3]);
  const std::optional<SheetKind> kind = ParseKind(parts[1]);
  if (!faults || !kind) return std::nullopt;
  status.faults = *faults;
  status.kind = *kind;
  status.seconds = *seconds;
  status.attempt = *attempt;
  return status;
}

// --- Names, faults, histories ----------------------------------------------------------------

std::string UniqueResultName(std::string_view userFolder, std::string_view sheetPath) {
  return FreeResultName(userFolder, BaseName(sheetPath));
}

// A name counts as taken when either a result or a revision file of that name exists; candidates
// run base, "base #01", "base #02" and so on, the %02ld padding only to two digits (9 gives "#09",
// 100 gives "#100"), and an Error is thrown once the loop runs out.
std::string FreeResultName(std::string_view userFolder, std::string_view baseName) {
  const std::string folder = WithSlash(userFolder);
  const std::string base(baseName);
  auto taken = [&](const std::string& name) {
    return FileExists(folder + name + std::string(kResultExtension)) ||
           FileExists(folder + name + std::string(kRevisionExtension));
  };
  if (!taken(base)) return base;
  for (long n = 1; n < 10000000; ++n) {
    char number[16];
    std::snprintf(number, sizeof number, "%02ld", n);
    std::string candidate = base + " #" + number;
    if (!taken(candidate)) return candidate;
  }
  throw Error("Error: no free result name for " + base);
}

FirstTryFaults CountFirstTryFaults(const std::vector<std::string>& histories,
                                   const std::vector<TG_EdRTrue>& expected) {
  // Any empty history returns nullopt at once (the sheet is not complete); a field is right first
  // time only when its history holds a single entry equal to the trimmed expected answer, so 4
  // histories with 3 such fields give 1 fault, and fields past the end of expected always count as
  // faults.
  long rightFirst = 0;
  for (std::size_t k = 0; k < histories.size(); ++k) {
    const std::string history = Trim(histories[k]);
    if (history.empty()) return std::nullopt;
    if (history.find(kHistorySeparator) == std::string::npos && k < expected.size() &&
        history == Trim(expected[k].Expected))
      ++rightFirst;
  }
  return static_cast<int>(static_cast<long>(histories.size()) - rightFirst);
}

std::string KeepLastEntries(std::string_view history, std::size_t limit) {
  std::vector<std::string> entries = HistoryEntries(history);
  // At or under the limit the text is returned unchanged, which lets ReadResultFile detect a cut
  // by comparing sizes; with 5 entries and a limit of 3 only the last 3 are joined again.
  if (entries.size() <= limit) return std::string(history);
  entries.erase(entries.begin(), entries.end() - static_cast<std::ptrdiff_t>(limit));
  return JoinWith(entries, std::string(1, kHistorySeparator));
}

// --- Result file -----------------------------------------------------------------------------

std::vector<std::string> ResultFileLines(const ResultContent& content) {
  std::vector<std::string> lines;
  lines.reserve(6 + content.questionLines.size());
  // Six lines come before the questions (header, status, place, expected answers, histories, word
  // bank); ReadResultFile reads them back at exactly these positions.
  lines.push_back(content.header);
  lines.push_back(content.status.Line());
  const std::string sep(1, kPathSep);
  lines.push_back(Wrapped(content.sheetPath + sep + content.book + sep + content.level));
  lines.push_back(Wrapped(JoinFields(content.expected)));
  lines.push_back(Wrapped(JoinFields(content.histories)));
  lines.push_back(Wrapped(JoinFields(content.wordBank)));
  lines.insert(lines.end(), content.questionLines.begin(), content.questionLines.end());
  return lines;
}

int CountFields(const std::vector<std::string>& questionLines) {
  int count = 0;
  for (const std::string& line : questionLines) count += static_cast<int>(LineAnswers(line).size());
  return count;
}

// --- Revision --------------------------------------------------------------------------------

std::vector<int> RevisionFields(const std::vector<std::string>& histories,
                                const std::vector<std::string>& expected, int revFromNo) {
  std::vector<int> selected;
  // Picks fields whose revFromNo-th history entry, counted from 1, differs from the expected
  // answer; fields with fewer entries are skipped, and a revFromNo below 1 selects none. With
  // revFromNo 2 and entries {x,y}, expected y is not picked and expected z is.
  if (revFromNo < 1) return selected;
  const std::size_t v = static_cast<std::size_t>(revFromNo);
  for (std::size_t k = 0; k < histories.size(); ++k) {
    const std::vector<std::string> entries = HistoryEntries(histories[k]);
    if (entries.size() < v) continue;
    const std::string& expectedAnswer = k < expected.size() ? expected[k] : std::string();
    if (entries[v - 1] != expectedAnswer) selected.push_back(static_cast<int>(k));
  }
  return selected;
}

std::optional<std::vector<std::string>> RevisionFileLines(const ResultContent& source,
                                                          const std::vector<int>& selected,
                                                          TraceLog& trace) {
  if (selected.empty()) return std::nullopt;
  const int lastSelected = *std::max_element(selected.begin(), selected.end());
  const int total = CountFields(source.questionLines);
  // The word bank is carried over per field only when it holds exactly one entry per field;
  // otherwise the revision's bank stays empty.
  const bool bankPerField = static_cast<int>(source.wordBank.size()) == total;

  std::vector<std::string> taken, expected, bank;
  int field = 0;
  for (const std::string& line : source.questionLines) {
    // Lines after the one holding the highest selected field are left out, while field-less lines
    // before it are always copied as text.
    if (field > lastSelected) break;
    const int n = static_cast<int>(LineAnswers(line).size());
    if (n == 0) {
      taken.push_back(RemoveFieldMarks(line));
      continue;
    }
    // A line is copied whole once any of its fields is selected, and all its fields come along:
    // with fields 4 to 6 on a line and only 5 selected, 4, 5 and 6 are taken, so the expected
    // answers stay aligned with the copied lines.
    const bool holdsSelected = std::any_of(selected.begin(), selected.end(),
                                           [&](int k) { return k >= field && k < field + n; });
    if (holdsSelected) {
      taken.push_back(RemoveFieldMarks(line));
      for (int k = field; k < field + n; ++k) {
        const std::size_t at = static_cast<std::size_t>(k);
        expected.push_back(at < source.expected.size() ? source.expected[at] : std::string());
        if (bankPerField) bank.push_back(source.wordBank[at]);
      }
    }
    field += n;
  }
  // Nothing is written when no field was taken; the trace records the case.
  if (expected.empty()) {
    trace.Trace("Error: 7298glo32  ars_RefaireSesQst ; Empty!");
    return std::nullopt;
  }

  // "[n] Revision..." counts the revisions: a first line whose bracketed text is a number gets
  // the next number, any other sheet gets the first title.
  bool numbered = false;
  // A first line "[3] Revision..." becomes "[4] Revision..."; the INT64_MAX check keeps n + 1 from
  // overflowing.
  const std::string groups = GroupContents(taken.front(), "[", "]");
  if (IsDigitsOnly(groups) && !groups.empty()) {
    if (std::optional<int64_t> n = TryTextToInt(groups); n && *n < INT64_MAX) {
      taken.front() = ReplaceGroup(taken.front(), std::to_string(*n + 1), '[', ']', 1);
      numbered = true;
    }
  }

  const std::string sep(1, kPathSep);
  // The total equals the copied fields, so ReadResultFile's count checks hold for the revision
  // file.
  const SheetStatus status{
      {1, 0, static_cast<int>(expected.size())}, {}, SheetKind::Revision, 0, 0};
  std::vector<std::string> lines;
  lines.push_back(source.header);
  lines.push_back(status.Line());
  // The place line holds "param supl" where a result file holds its sheet path.
  lines.push_back(Wrapped("param supl" + sep + source.book + sep + source.level));
  lines.push_back(Wrapped(JoinFields(expected)));
  lines.push_back(Wrapped(SeparatorRun(static_cast<long>(expected.size()) - 1)));
  lines.push_back(Wrapped(JoinFields(bank)));
  // Without a numbered first line a "[1] Revision..." heading goes first, so a revision of this
  // revision finds 1 and writes 2.
  if (!numbered) lines.push_back("[1] Revision...");
  lines.insert(lines.end(), taken.begin(), taken.end());
  return lines;
}

// --- Reading back ----------------------------------------------------------------------------

ResultReading ReadResultFile(const Context& ctx, std::string_view path) {
  ResultReading reading;
  std::string data;
  // An unreadable file returns the default reading untouched.
  if (!ReadWholeFile(path, data)) return reading;
  std::vector<std::string> lines = WholeLines(data);
  // The offset avoids starting past the end on an empty file; a header followed only by blank
  // lines counts as Empty, not Damaged.
  const bool onlyHeader = std::all_of(lines.begin() + (lines.empty() ? 0 : 1), lines.end(),
                                      [](const std::string& l) { return Trim(l).empty(); });
  if (lines.empty() || onlyHeader) {
    reading.outcome = ResultReading::Outcome::Empty;
    return reading;
  }
  try {
    // The encoding is chosen from the raw header before anything is decoded, and then every line,
    // the header included, is decoded with it.
    reading.encoding = LineEncoding::ForRawHeader(ctx, lines[0]);
  } catch (const Error& e) {
    return Damaged(std::move(reading), e.what());
  }
  for (std::string& line : lines) line = reading.encoding.Decode(line);
  if (lines.size() < 6) return Damaged(std::move(reading), "the file ends before its questions");

  ResultContent& c = reading.content;
  c.header = lines[0];
  std::optional<SheetStatus> status = SheetStatus::Parse(lines[1]);
  if (!status) return Damaged(std::move(reading), "line 2 is not a status line");
  c.status = *status;
  const std::optional<std::string> place = Unwrapped(lines[2]);
  const std::optional<std::string> expected = Unwrapped(lines[3]);
  const std::optional<std::string> histories = Unwrapped(lines[4]);
  const std::optional<std::string> bank = Unwrapped(lines[5]);
  if (!place || !expected || !histories || !bank)
    return Damaged(std::move(reading), "lines 3 to 6 are not in the result layout");
  // Fields 1 to 3 split on the same byte as kPathSep.
  c.sheetPath = GetField(*place, "\xA6", 1);
  c.book = GetField(*place, "\xA6", 2);
  c.level = GetField(*place, "\xA6", 3);
  c.questionLines.assign(lines.begin() + 6, lines.end());

  const int fields = CountFields(c.questionLines);
  c.expected = SplitAnswers(*expected);
  c.histories = SplitAnswers(*histories);
  if (fields == 0 && c.expected.size() == 1 && c.expected[0].empty()) c.expected.clear();
  if (fields == 0 && c.histories.size() == 1 && Trim(c.histories[0]).empty()) c.histories.clear();
  if (static_cast<int>(c.expected.size()) != fields)
    return Damaged(std::move(reading), "line 4 holds " + std::to_string(c.expected.size()) +
                                           " answers for " + std::to_string(fields) + " fields");
  if (static_cast<int>(c.histories.size()) != fields)
    return Damaged(std::move(reading), "line 5 holds " + std::to_string(c.histories.size()) +
                                           " histories for " + std::to_string(fields) + " fields");
  if (c.status.tally.total != fields)
    return Damaged(std::move(reading), "line 2 counts " + std::to_string(c.status.tally.total) +
                                           " fields, the questions " + std::to_string(fields));
  for (std::string& answer : c.expected) answer = Trim(answer);
  for (std::string& history : c.histories) {
    history = Trim(history);
    // Histories longer than KeepLastEntries keeps are shortened, and historiesCut reports that
    // this happened.
    std::string kept = KeepLastEntries(history);
    if (kept.size() != history.size()) reading.historiesCut = true;
    history = std::move(kept);
  }
  const std::string bankText = Trim(*bank);
  // A blank bank line leaves wordBank empty rather than holding one empty entry.
  if (!bankText.empty()) c.wordBank = SplitAnswers(bankText);
  reading.outcome = ResultReading::Outcome::Read;
  return reading;
}

}  // namespace quillo
