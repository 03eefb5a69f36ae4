// Answer checking, colouring and the answer histories of the log view.
#include "practice/checking.h"

#include "engine/text_toolkit.h"
#include "language/text_lookup.h"
#include "settings/settings_store.h"
#include "shell/codec.h"
#include "shell/context.h"

namespace quillo {

namespace {

// A field numbered beyond the list of expected answers is never right, so fields without an
// expected answer count as wrong wherever this is used.
bool RightAt(const PracticeEditor& editor, std::size_t k, std::string_view answer) {
  const auto& expected = editor.ExpectedAnswers();
  return k < expected.size() && IsRightAnswer(answer, expected[k].Expected);
}

// Takes the bytes from span.begin up to span.end, the field's content between its delimiters,
// untrimmed; callers pass spans from FieldSpans or from a CaretPlace that is inside a field.
std::string FieldText(const SheetDocument& doc, const FieldSpan& span) {
  return doc.Text().substr(static_cast<std::size_t>(span.begin),
                           static_cast<std::size_t>(span.end - span.begin));
}

// The answer as the log keeps it: the two separators of result files cannot be part of an
// entry (an answer inserted through the insert box may hold them).
std::string HistoryForm(std::string answer) {
  // Each byte is mapped on its own: the history separator becomes '|' and ';' becomes ',', so
  // "a;b" is logged as "a,b".
  for (char& ch : answer) {
    if (ch == kHistorySeparator) ch = '|';
    if (ch == ';') ch = ',';
  }
  return answer;
}

// The part after the last separator, or the whole history when it has none; with history "go",
// separator, "went" it gives "went".
std::string LastEntry(std::string_view history) {
  const std::size_t at = history.rfind(kHistorySeparator);
  return std::string(at == std::string_view::npos ? history : history.substr(at + 1));
}

// First* writes the answer into an empty log field; Append* writes a separator and then the
// answer; None leaves the field as it is.
enum class LogAction { None, AppendRight, AppendWrong, FirstRight, FirstWrong };

// What RebuildLog does with an answer given the history the log field holds.
LogAction LogActionFor(std::string_view history, const std::string& answer, bool right) {
  // An empty answer is never logged.
  if (answer.empty()) return LogAction::None;
  if (history.empty()) return right ? LogAction::FirstRight : LogAction::FirstWrong;
  const std::string last = LastEntry(history);
  // A right answer is appended whenever it differs byte for byte from the last entry; a right
  // answer equal to it falls through to the test below and gives None.
  if (right && answer != last) return LogAction::AppendRight;
  // A wrong answer is logged only when it differs from the last entry ignoring letter case: last
  // entry "Went" and wrong answer "went" give None.
  if (LowerCase1252(answer) != LowerCase1252(last)) return LogAction::AppendWrong;
  return LogAction::None;
}

}  // namespace

CorrectionMode CorrectionModeOf(const Context& ctx) {
  // The first set option wins, in the order 1 to 4; with none set the mode is A.
  if (ctx.settings.GetBool("Rb1_PerCor")) return CorrectionMode::A;
  if (ctx.settings.GetBool("Rb2_PerCor")) return CorrectionMode::B;
  if (ctx.settings.GetBool("Rb3_PerCor")) return CorrectionMode::C;
  if (ctx.settings.GetBool("Rb4_PerCor")) return CorrectionMode::D;
  return CorrectionMode::A;
}

// The letter at the mode's enum value counted from 'A'.
char ModeLetter(CorrectionMode mode) { return static_cast<char>('A' + static_cast<int>(mode)); }

bool IsRightAnswer(std::string_view answer, std::string_view expected) {
  // Only the answer is trimmed; an empty or all-space answer is never right, even against an empty
  // expected text.
  const std::string trimmed = Trim(answer);
  return !trimmed.empty() && trimmed == expected;
}

std::string Tally::Text() const {
  // Empty, right and total joined by '/': 2 empty, 5 right of 10 gives "2/5/10".
  return std::to_string(empty) + "/" + std::to_string(right) + "/" + std::to_string(total);
}

Tally ComputeTally(const PracticeEditor& editor) {
  Tally tally;
  // FieldContents gives trimmed texts, so a field of spaces counts as empty; total counts every
  // field, those without an expected answer included.
  const std::vector<std::string> answers = editor.FieldContents();
  tally.total = static_cast<int>(answers.size());
  for (std::size_t k = 0; k < answers.size(); ++k) {
    if (answers[k].empty()) ++tally.empty;
    if (RightAt(editor, k, answers[k])) ++tally.right;
  }
  return tally;
}

std::string StatusText(const Context& ctx, const Tally& tally) {
  const std::string total = " (" + std::to_string(tally.total) + ")";
  if (tally.AllRight()) return MessageText(ctx, "svL203") + total;
  // With 10 fields and 7 right the result is the svL201 text, " 3 ", the svL202 text and " (10)".
  return MessageText(ctx, "svL201") + " " + std::to_string(tally.total - tally.right) + " " +
         MessageText(ctx, "svL202") + total;
}

// The 0-based number of the first field with no content after trimming; -1 when there is none or
// there are no fields.
int FirstEmptyField(const PracticeEditor& editor) {
  const std::vector<std::string> answers = editor.FieldContents();
  for (std::size_t k = 0; k < answers.size(); ++k)
    if (answers[k].empty()) return static_cast<int>(k);
  return -1;
}

// Empty fields and fields without an expected answer count as wrong, so -1 only when every field
// is right.
int FirstWrongField(const PracticeEditor& editor) {
  const std::vector<std::string> answers = editor.FieldContents();
  for (std::size_t k = 0; k < answers.size(); ++k)
    if (!RightAt(editor, k, answers[k])) return static_cast<int>(k);
  return -1;
}

ButtonStates ButtonsForMode(CorrectionMode mode) {
  switch (mode) {
    case CorrectionMode::A: return {true, true, true};
    case CorrectionMode::B: return {false, false, true};
    case CorrectionMode::C: return {true, false, true};
    case CorrectionMode::D: return {true, false, false};
  }
  // Reached only for a value outside the four cases; gives default-constructed states.
  return {};
}

// Fields that are empty after trimming keep their style; each restyle's DocEdit is collected for
// the caller, and span number k is matched with expected answer k.
std::vector<DocEdit> ColourAllFields(PracticeEditor& editor) {
  std::vector<DocEdit> edits;
  const std::vector<FieldSpan> spans = FieldSpans(editor.Sheet());
  for (std::size_t k = 0; k < spans.size(); ++k) {
    const std::string answer = Trim(FieldText(editor.Sheet(), spans[k]));
    if (answer.empty()) continue;
    edits.push_back(editor.RestyleSheet(spans[k].begin, spans[k].end - spans[k].begin,
                                        RightAt(editor, k, answer) ? kRightText : kWrongText));
  }
  return edits;
}

std::vector<DocEdit> ColourCurrentField(PracticeEditor& editor, const ShowAnswerRule& rule) {
  std::vector<DocEdit> edits;
  const CaretPlace place = editor.Place(editor.Caret());
  // A caret outside every field colours nothing.
  if (!place.inside) return edits;
  // The field number is the count of opening delimiters before the caret less one, the same order
  // the expected answers are in.
  const std::size_t k = static_cast<std::size_t>(editor.FieldAt(editor.Caret()).index);
  const FieldSpan span{place.openPos + 1, place.closePos};
  const std::string answer = Trim(FieldText(editor.Sheet(), span));
  if (answer.empty()) return edits;
  const bool right = RightAt(editor, k, answer);
  edits.push_back(
      editor.RestyleSheet(span.begin, span.end - span.begin, right ? kRightText : kWrongText));
  // After colouring, a right answer or a field without an expected answer ends here.
  if (right || k >= editor.ExpectedAnswers().size()) return edits;

  TG_EdRTrue& record = editor.ExpectedAnswers()[k];
  // The correct answer is shown at most once per field, and only when the rule is on.
  if (!rule.enabled || record.AnswerShown) return edits;
  // Only an answer that the log records as a new distinct wrong answer can bring the count of
  // wrong answers to the rule's number; pressing Enter again on the same answer does not.
  const std::vector<FieldSpan> logSpans = FieldSpans(editor.Log());
  // When the log has no field of this number the log check is skipped and the fault count alone
  // decides.
  if (k < logSpans.size()) {
    const LogAction action =
        LogActionFor(FieldText(editor.Log(), logSpans[k]), HistoryForm(answer), false);
    if (action != LogAction::FirstWrong && action != LogAction::AppendWrong) return edits;
  }
  // Counts the current, new wrong answer on top of the recorded ones: with rule.after 3 and
  // FaultCount 2, 2 + 1 is not below 3, so the answer is shown; the 64-bit sum keeps the +1 from
  // overflowing.
  if (static_cast<int64_t>(record.FaultCount) + 1 < rule.after) return edits;
  record.AnswerShown = 1;
  int at = span.end + 1;
  // The text goes after the closing delimiter, and past one glyph when one directly follows it.
  if (at < editor.Sheet().Size() && editor.Sheet().KindAt(at) == ElementKind::Glyph) ++at;
  edits.push_back(
      editor.InsertIntoSheet(at, TextElements(" # " + record.Expected, kShownAnswerText)));
  return edits;
}

std::vector<DocEdit> ResetFieldColours(PracticeEditor& editor) {
  // Every field, empty ones included, goes back to the typed style.
  std::vector<DocEdit> edits;
  for (const FieldSpan& span : FieldSpans(editor.Sheet()))
    edits.push_back(editor.RestyleSheet(span.begin, span.end - span.begin, kTypedText));
  return edits;
}

std::vector<DocEdit> RebuildLog(PracticeEditor& editor) {
  std::vector<DocEdit> edits;
  const std::vector<std::string> answers = editor.FieldContents();
  const std::vector<FieldSpan> spans = FieldSpans(editor.Log());
  // Answers and log fields are paired by number; surplus ones on either side are ignored.
  const std::size_t n = std::min(answers.size(), spans.size());
  auto& expected = editor.ExpectedAnswers();
  // From the last field back, so that every span found above stays valid.
  for (std::size_t k = n; k-- > 0;) {
    const bool right = RightAt(editor, k, answers[k]);
    const std::string answer = HistoryForm(answers[k]);
    const LogAction action = LogActionFor(FieldText(editor.Log(), spans[k]), answer, right);
    std::vector<Element> added;
    switch (action) {
      case LogAction::None: continue;
      case LogAction::FirstRight:
      case LogAction::FirstWrong:
        added = TextElements(answer, right ? kRightText : kWrongText);
        break;
      case LogAction::AppendRight:
      case LogAction::AppendWrong:
        added.push_back({ElementKind::Char, kHistorySeparator, kHistorySeparatorFormat, -1});
        for (const Element& e : TextElements(answer, right ? kRightText : kWrongText))
          added.push_back(e);
        break;
    }
    // Each logged wrong answer adds one fault, so FaultCount counts distinct wrong entries, not
    // Enter presses.
    if ((action == LogAction::FirstWrong || action == LogAction::AppendWrong) &&
        k < expected.size())
      ++expected[k].FaultCount;
    // The new text goes at the log field's end, just before its closing delimiter.
    edits.push_back(editor.InsertIntoLog(spans[k].end, added));
  }
  return edits;
}

std::vector<std::string> HistoryEntries(std::string_view history) {
  std::vector<std::string> entries;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = history.find(kHistorySeparator, from);
    // With no further separator, substr with npos takes the rest; n separators give n + 1 entries,
    // and an empty history gives one empty entry.
    entries.emplace_back(history.substr(from, at == std::string_view::npos ? at : at - from));
    if (at == std::string_view::npos) break;
    from = at + 1;
  }
  return entries;
}

}  // namespace quillo
