/*
 * Expands a template line into "question = result", or into "" when a line function rejects it.
 * The template is stripped of spaces outside text, tokenised, and its random ranges are drawn.
 * Line-function calls are then removed and inline calls "_Name(arg)" are replaced by their output.
 * The expression is normalised and evaluated, and the written operator signs are put back into the
 * normalised question. Finally the line functions, found again in the prepared text, run against
 * the built line. They either reject it or record edits, which ApplyPending applies at the end in
 * a fixed order.
 */
#include "engine/template_functions.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/evaluator.h"
#include "engine/random_values.h"
#include "engine/text_toolkit.h"
#include "shell/conventions.h"
#include "shell/error.h"

namespace quillo {
namespace {

// Names keep their "(" and are upper case. The candidate is upper-cased before comparing, so
// line-function names match in any letter case.
const char* const kLineFunctions[] = {
    "_QST(",    "_LESS(",   "_GREAT(",    "_SRPLRESULT(", "_REFRESULTIF(", "_NBRSFROMLASTCHR(",
    "_INSTXT(", "_REPTXT(", "_RESROUND(", "_MOVESTR(",    "_SYMHLE(",
};

bool IsLineFunction(std::string_view upperName) {
  return std::any_of(std::begin(kLineFunctions), std::end(kLineFunctions),
                     [&](const char* name) { return upperName == name; });
}

// The count is clamped to 0…9, so a negative count gives "".
std::string Zeros(int64_t count) {
  return std::string(static_cast<std::size_t>(std::clamp<int64_t>(count, 0, 9)), '0');
}

// The argument parts of an inline function: before the first ";", between the first and the
// last ";", after the last ";", each trimmed (the whole argument when there is no ";").
struct ArgumentParts {
  std::string first;
  std::string middle;
  std::string last;
};

// Example: "12 ; / ; 5" gives "12", "/" and "5". "a;b" leaves middle empty.
ArgumentParts SplitArgument(std::string_view argument) {
  ArgumentParts parts;
  std::size_t firstSep = argument.find(';');
  std::size_t lastSep = argument.rfind(';');
  if (firstSep == std::string_view::npos) {
    parts.first = parts.last = Trim(argument);
    return parts;
  }
  parts.first = Trim(argument.substr(0, firstSep));
  parts.last = Trim(argument.substr(lastSep + 1));
  if (lastSep > firstSep)
    parts.middle = Trim(argument.substr(firstSep + 1, lastSep - firstSep - 1));
  return parts;
}

// Throws an Error for a zero divisor, before any division takes place.
int64_t RequireDivisor(std::string_view text) {
  int64_t b = TextToInt(text);
  if (b == 0) throw Error("Division by zero");
  return b;
}

// The multiple of b next to a on the side of zero.
int64_t MultipleTowardsZero(int64_t a, int64_t b) { return b == -1 ? a : a - a % b; }

// Only "/" keeps the slash. Any other middle part, including an empty one, gives " : ".
std::string DivisionSign(std::string_view op) { return op == "/" ? " / " : " : "; }

// "a-k" of "_DivIntAddZero": a number and a count of zeros after the last "-" that is not a
// sign; a missing count is 0.
std::pair<int64_t, int64_t> NumberAndZeros(std::string_view text) {
  // A dash at position 0 is the number's sign. Examples: "120-2" gives (120, 2), "-5" gives (−5,
  // 0), and "-12-3" gives (−12, 3).
  std::string compact = RemoveSpaces(text);
  std::size_t dash = compact.rfind('-');
  if (dash == std::string::npos || dash == 0) return {TextToInt(compact), 0};
  int64_t zeros = TextToInt(std::string_view(compact).substr(dash + 1));
  return {TextToInt(std::string_view(compact).substr(0, dash)), std::min<int64_t>(zeros, 9)};
}

// For "a;b;c" the count is 3 and the drawn range is "1~4". The drawn value picks a field through
// GetField.
std::string RandomWord(std::string_view argument, RandomSource& random) {
  std::string words = RemoveSpaces(argument);
  long count = CountChar(words, ";") + 1;
  long double j = RandomInRange("1~" + std::to_string(count + 1), random);
  return GetField(words, ";", static_cast<long>(j));
}

std::string ResultOfPrefix(std::string_view currentText) {
  // Up to the gap the removed call left (through its first space), or the whole text; then
  // without its last character.
  std::size_t gap = currentText.find("  ");
  // Example: "3+4  rest" gives "3+4 ", and dropping the last character leaves "3+4", which
  // evaluates to "7".
  std::string prefix(gap == std::string_view::npos ? currentText : currentText.substr(0, gap + 1));
  if (!prefix.empty()) prefix.pop_back();
  prefix = Trim(prefix);
  if (prefix.empty()) return "";
  return FormatResult(EvaluateExpression(prefix));
}

// The text after the last space of a line.
std::string LastWord(std::string_view line) {
  // A line without spaces is its own last word.
  std::size_t space = line.rfind(' ');
  return std::string(space == std::string_view::npos ? line : line.substr(space + 1));
}

// A leniently read integer: 0 when the trimmed text is not one.
int64_t LenientInt(std::string_view text) { return TryTextToInt(Trim(text)).value_or(0); }

// "n;text" or "text" of "_INSTXT(" and "_REPTXT(": the position (0 without one) and the text
// with its spaces held as "~", the space closing the argument included.
Ty_InsTxt TextArgument(std::string_view argument) {
  // Example: "2; a b" gives position 2 and text "a~b". In "x; a" the part before ";" is no
  // integer, so the position stays 0 and the whole argument becomes "x;~a". Positions below −1 are
  // clamped to −1.
  Ty_InsTxt entry;
  std::string_view text = argument;
  std::size_t sep = argument.find(';');
  if (sep != std::string_view::npos) {
    if (auto n = TryTextToInt(Trim(argument.substr(0, sep)))) {
      entry.position =
          static_cast<long>(std::clamp<int64_t>(*n, -1, std::numeric_limits<long>::max()));
      text = argument.substr(sep + 1);
    }
  }
  entry.text = ReplaceAll(TrimLeft(text), " ", "~");
  return entry;
}

// Each space separates words, so consecutive spaces give empty words and JoinWords rebuilds the
// line exactly. An empty line gives one empty word.
std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (true) {
    std::size_t p = line.find(' ', start);
    if (p == std::string_view::npos) {
      words.emplace_back(line.substr(start));
      return words;
    }
    words.emplace_back(line.substr(start, p - start));
    start = p + 1;
  }
}

std::string JoinWords(const std::vector<std::string>& words) {
  std::string line;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) line += ' ';
    line += words[i];
  }
  return line;
}

// A chain of comparisons of the ";" fields of the argument: "e1 > e2 < e3 ...".
std::string ComparisonChain(std::string_view argument) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    std::size_t p = argument.find(';', start);
    fields.emplace_back(argument.substr(start, p == std::string_view::npos ? p : p - start));
    if (p == std::string_view::npos) break;
    start = p + 1;
  }
  std::vector<double> values;
  for (const std::string& field : fields) {
    values.push_back(static_cast<double>(EvaluateExpression(field)));
  }
  // There is always at least one field. Example: "2;5;5" gives "2<5=5".
  std::string line = fields[0];
  for (std::size_t i = 1; i < fields.size(); ++i) {
    const char* sign = values[i - 1] == values[i] ? "=" : values[i - 1] > values[i] ? ">" : "<";
    line += sign;
    line += fields[i];
  }
  return line;
}

// The answer marks, replacements, insertions, spacing and word order recorded during the scan,
// applied to the line in this order.
struct PendingChanges {
  // Word indexes from 0; an empty _QST argument records the last word.
  std::vector<long> answerPositions;
  // Texts with spaces held as "~", so that each counts as one word until ApplyPending turns "~"
  // back into spaces.
  std::vector<Ty_InsTxt> replacements;
  std::vector<Ty_InsTxt> insertions;
  std::vector<Ty_InsTxt> wordOrder;
  bool reorder = false;
};

// Each list is consumed in one forward walk. An entry whose position the walk has already passed
// stops every entry after it.
std::string ApplyPending(std::string line, const PendingChanges& pending) {
  // Answer marks: one walk, positions consumed in the order recorded.
  if (!pending.answerPositions.empty()) {
    std::vector<std::string> words = SplitWords(line);
    std::size_t next = 0;
    for (std::size_t w = 0; w < words.size() && next < pending.answerPositions.size(); ++w) {
      if (pending.answerPositions[next] == static_cast<long>(w)) {
        // Example: in "3 + 4 = 7", position 4 gives "3 + 4 = {7}".
        words[w] = "{" + words[w] + "}";
        ++next;
      }
    }
    line = JoinWords(words);
  }
  // Replacements: word numbers from 1.
  if (!pending.replacements.empty()) {
    std::vector<std::string> words = SplitWords(line);
    std::size_t next = 0;
    for (std::size_t w = 0; w < words.size() && next < pending.replacements.size(); ++w) {
      if (pending.replacements[next].position == static_cast<long>(w) + 1) {
        words[w] = pending.replacements[next].text;
        ++next;
      }
    }
    line = JoinWords(words);
    // When the last replacement lies past the words, the first unmatched replacement is appended
    // to the line.
    if (static_cast<long>(words.size()) < pending.replacements.back().position &&
        next < pending.replacements.size()) {
      line += " " + pending.replacements[next].text;
    }
  }
  // Insertions: after the n-th space, 0 being the front.
  if (!pending.insertions.empty()) {
    std::vector<std::string> words = SplitWords(line);
    std::size_t next = 0;
    for (std::size_t w = 0; w < words.size() && next < pending.insertions.size(); ++w) {
      if (pending.insertions[next].position == static_cast<long>(w)) {
        // The text goes in front of the word. Example: "a b" with position 1 and text "x~" gives
        // "a x~b", which ends as "a x b".
        words[w] = pending.insertions[next].text + words[w];
        ++next;
      }
    }
    line = JoinWords(words);
    if (static_cast<long>(words.size()) - 1 < pending.insertions.back().position &&
        next < pending.insertions.size()) {
      line += " " + pending.insertions[next].text;
    }
  }
  // "~" becomes a space only here, after all the word walks, and SqueezeChar then runs over the
  // spaces.
  line = SqueezeChar(ReplaceAll(line, "~", " "), ' ');
  if (pending.reorder) {
    long wordCount = CountChar(line, " ") + 1;
    std::string head;
    std::string words;
    for (const Ty_InsTxt& entry : pending.wordOrder) {
      // A position beyond the word count puts "*e" in front of the reordered words.
      if (entry.position > wordCount) head = "*e";
      words += GetField(line, " ", entry.position) + " ";
    }
    line = Trim(head + words);
  }
  return line;
}

}  // namespace

// Thrown when a line's inline calls exceed the call count or the length bound.
TemplateNoEndError::TemplateNoEndError()
    : Error(
          "Template error: the template functions of this line never come to an end "
          "(a \"_NAME(\" without its \")\"?)") {}

std::string PrepareTemplateText(std::string_view templateLine, RandomSource& random) {
  // The order matters: spaces outside text are stripped first, then the text is tokenised, then
  // random ranges are drawn, then the result is trimmed.
  return Trim(DrawRandomRanges(TokeniseExpression(StripSpacesOutsideText(templateLine)), random));
}

// Names are compared exactly, so inline names are case-sensitive, unlike line functions. An
// unknown name outputs "".
std::string InlineFunction(std::string_view name, std::string_view argument,
                           std::string_view currentText, RandomSource& random) {
  ArgumentParts args = SplitArgument(argument);
  if (name == "_rZeroTo") {
    // Example: "3;5" gives "5000".
    return args.last + Zeros(TextToInt(args.first));
  }
  if (name == "_DivInt") {
    // Example: "17;/;5" gives "15 / 5". A dividend of −17 gives "-15 / 5".
    int64_t a = TextToInt(args.first);
    int64_t b = RequireDivisor(args.last);
    return std::to_string(MultipleTowardsZero(a, b)) + DivisionSign(args.middle) +
           std::to_string(b);
  }
  if (name == "_DivIntAddZero") {
    auto [a, k] = NumberAndZeros(args.first);
    auto [b, m] = NumberAndZeros(args.last);
    if (b == 0) throw Error("Division by zero");
    // The larger zero count goes on the dividend. Example: "17-1;:;5-3" gives "15000 : 50".
    if (k < m) std::swap(k, m);
    return std::to_string(MultipleTowardsZero(a, b)) + Zeros(k) + DivisionSign(args.middle) +
           std::to_string(b) + Zeros(m);
  }
  if (name == "_CopyFromIns") {
    // The output is "1" unless the argument is digits only and the chosen word holds only digits
    // or commas.
    if (IsDigitsOnly(argument)) {
      // Beyond the number of words the last word repeats, so the index can be capped.
      long words = CountChar(currentText, " ") + 2;
      // The word limit is one more than the number of words. An argument longer than nine digits
      // is not converted and takes that limit.
      long n =
          argument.size() > 9 ? words : std::min(words, static_cast<long>(TextToInt(argument)));
      std::string word = GetFieldOrLast(currentText, " ", n);
      if (IsDigitsOrComma(word)) return word;
    }
    return "1";
  }
  if (name == "_GetResult") return ResultOfPrefix(currentText);
  if (name == "_RandomW") return RandomWord(argument, random);
  // The two spaces are the gap that _GetResult looks for.
  if (name == "_AddSigGrLoEq") return args.first + "  " + args.last;
  return "";
}

std::string ExpandInlineFunctions(std::string_view prepared, RandomSource& random) {
  std::string text(prepared);
  // Line functions are taken out, with the space in front of them.
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '_') {
      ++i;
      continue;
    }
    std::size_t start = i;
    std::size_t j = i + 1;
    while (j < text.size() && text[j] != '(' && text[j] != '_') ++j;
    if (j >= text.size()) break;
    if (text[j] == '_') {
      i = j;
      continue;
    }
    // Only line-function names are removed here. Inline names are skipped and left for the second
    // loop.
    if (!IsLineFunction(UpperCaseAscii(std::string_view(text).substr(start, j - start + 1)))) {
      i = j + 1;
      continue;
    }
    // The argument ends at the first ")". Without one, everything to the end of the text is
    // removed.
    std::size_t close = text.find(')', j + 1);
    std::size_t end = close == std::string::npos ? text.size() : close + 1;
    // The space in front of the call goes as well, so no double space remains.
    std::size_t from = start > 0 && text[start - 1] == ' ' ? start - 1 : start;
    text.erase(from, end - from);
    i = from;
  }
  // Inline functions are replaced by their output, within bounds: an output can hold calls
  // again.
  const std::size_t longest = std::max(kMaxExpressionLength, text.size());
  int calls = 0;
  i = 0;
  while (i < text.size()) {
    if (text[i] != '_') {
      ++i;
      continue;
    }
    std::size_t open = text.find('(', i);
    if (open == std::string::npos) break;  // no "_" from here on can be a call
    std::size_t close = text.find(')', open + 1);
    std::size_t end = close == std::string::npos ? text.size() : close + 1;
    std::string name = text.substr(i, open - i);
    std::string argument = Trim(std::string_view(text).substr(
        open + 1, (close == std::string::npos ? text.size() : close) - open - 1));
    // Every call counts, including calls that came from an output, so self-producing calls end in
    // TemplateNoEndError.
    if (++calls > kMaxInlineCalls) throw TemplateNoEndError();
    text.erase(i, end - i);
    // InlineFunction sees the text with the call removed. That is how _GetResult and _CopyFromIns
    // read what stands around the call.
    std::string output = InlineFunction(name, argument, text, random);
    if (text.size() + output.size() > longest) throw TemplateNoEndError();
    text.insert(i, output);
    // With an empty output, the scan resumes at the character that followed the call. Otherwise it
    // resumes one past the output's first character, so a call opening the output is not read
    // again, but later ones are.
    if (!output.empty()) ++i;
  }
  return text;
}

std::string RestoreDisplaySymbols(std::string_view expression, std::string_view normalised) {
  static const char kWritten[] = "()[]{}<>*+-/:\\^xX\xB7\xD7";  // with the dot and the cross
  static const char kNormal[] = "()*+-/^";
  // The written expression and the normalised question lose what RemoveBetweenChars takes out
  // between '#' and ')'.
  std::string written = Trim(RemoveBetweenChars(expression, '#', ')'));
  std::string question = Trim(RemoveBetweenChars(normalised, '#', ')'));
  std::string symbols;
  for (char ch : written) {
    // strchr also finds the terminating '\0', so '\0' is excluded explicitly.
    if (std::strchr(kWritten, ch) != nullptr && ch != '\0') symbols += ch;
  }
  std::size_t next = 0;
  for (char& ch : question) {
    if (ch == '\0' || std::strchr(kNormal, ch) == nullptr) continue;
    if (next >= symbols.size()) break;
    // Normalised signs are replaced by the written ones in order. Example: written "3x4" and
    // normalised "3*4" give "3x4". When the written signs run out, the remaining normalised signs
    // stay.
    ch = symbols[next++];
  }
  return question;
}

// Line functions run in their order in the prepared text, and each one sees the line as the
// earlier ones left it.
std::string ApplyLineFunctions(std::string_view prepared, std::string_view baseLine) {
  std::string line(baseLine);
  PendingChanges pending;
  bool collecting = false;
  std::string collected;
  for (std::size_t i = 0; i < prepared.size(); ++i) {
    char ch = prepared[i];
    // A new "_" restarts the name, and a ")" before any "(" abandons it.
    if (ch == '_') {
      collecting = true;
      collected = "_";
      continue;
    }
    if (!collecting) continue;
    if (ch == ')') {
      collecting = false;
      continue;
    }
    collected += ch;
    if (ch != '(') continue;
    collecting = false;

    std::string name = UpperCaseAscii(collected);
    std::size_t close = prepared.find(')', i + 1);
    std::string_view argument = prepared.substr(
        i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1);
    bool reject = false;
    if (name == "_QST(") {
      std::string n = Trim(argument);
      // Example: "3 + 4 = 7" has 4 spaces, so an empty argument marks word 4, "7".
      pending.answerPositions.push_back(n.empty() ? CountChar(line, " ")
                                                  : static_cast<long>(LenientInt(n)));
    } else if (name == "_LESS(") {
      // Example: with the line "3 + 4 = 7", _LESS(5) rejects it, because 7 > 5.
      reject = !(TextToFloat(LastWord(line)) <= static_cast<long double>(LenientInt(argument)));
    } else if (name == "_GREAT(") {
      reject = !(TextToFloat(LastWord(line)) >= static_cast<long double>(LenientInt(argument)));
    } else if (name == "_SRPLRESULT(") {
      std::string oldText = Trim(GetField(argument, ";", 1));
      std::string newText = Trim(GetField(argument, ";", 2));
      std::string word = LastWord(line);
      std::size_t at = oldText.empty() ? std::string::npos : word.find(oldText);
      if (at != std::string::npos) word.replace(at, oldText.size(), newText);
      std::size_t equals = line.find('=');
      // Keeps the text before the first "=" and adds "= " and the edited last word. Example: "3 +
      // 4 = 7" with "7;seven" gives "3 + 4 = seven". A line without "=" becomes "= " and the word.
      line = (equals == std::string::npos ? std::string() : line.substr(0, equals)) + "= " + word;
    } else if (name == "_REFRESULTIF(") {
      std::string refused = Trim(argument);
      // An empty argument never rejects.
      reject = !refused.empty() && LastWord(line).find(refused) != std::string::npos;
    } else if (name == "_NBRSFROMLASTCHR(") {
      std::string mark = Trim(GetField(argument, ";", 1));
      std::string mode = UpperCaseAscii(Trim(GetField(argument, ";", 2)));
      int64_t n = TextToInt(Trim(GetField(argument, ";", 3)));
      std::string word = LastWord(line);
      // Finds the mark's last occurrence in the last word. Mode F rejects more than n characters
      // after the mark, mode T anything but exactly n, and mode P a character at n other than the
      // mark; any other mode accepts. Example: "3,25" with "," and F accepts for n = 2 and rejects
      // for n = 1.
      std::size_t at = mark.empty() ? std::string::npos : word.rfind(mark);
      if (at == std::string::npos) {
        reject = true;
      } else {
        auto after = static_cast<int64_t>(word.size() - at - mark.size());
        if (mode == "F") reject = after > n;
        if (mode == "T") reject = after != n;
        if (mode == "P")
          reject = n < 1 || CharAt(word, static_cast<long>(std::min<int64_t>(
                                             n, std::numeric_limits<long>::max()))) != mark;
      }
    } else if (name == "_INSTXT(") {
      pending.insertions.push_back(TextArgument(argument));
    } else if (name == "_REPTXT(") {
      pending.replacements.push_back(TextArgument(argument));
    } else if (name == "_RESROUND(") {
      int64_t value = TextToInt(LastWord(line));
      int64_t zeros = TextToInt(Trim(GetField(argument, ";", 1)));
      // Everything up to and including the last space stays. The last word is replaced by the
      // rounded value.
      std::size_t space = line.rfind(' ');
      line = (space == std::string::npos ? std::string() : line.substr(0, space + 1)) +
             std::to_string(RoundToZeros(value, zeros));
    } else if (name == "_MOVESTR(") {
      pending.reorder = true;
      // Each ";" field of the argument gives one position of the new word order.
      for (int64_t index : SplitToInts(';', RemoveSpaces(argument))) {
        long position = static_cast<long>(std::clamp<int64_t>(
            index, std::numeric_limits<long>::min(), std::numeric_limits<long>::max()));
        pending.wordOrder.push_back({position, ""});
      }
    } else if (name == "_SYMHLE(") {
      // The whole line, question and result, is replaced by the chain.
      line = ComparisonChain(argument);
    }
    // The first rejection ends the scan, so the later line functions do not run.
    if (reject) return "";
  }
  return ApplyPending(std::move(line), pending);
}

std::string ExpandTemplateLine(std::string_view templateLine, RandomSource& random) {
  std::string prepared = PrepareTemplateText(templateLine, random);
  std::string expression = ExpandInlineFunctions(prepared, random);
  std::string normalised = NormaliseOperators(expression);
  // The result comes from the normalised expression, while the shown question keeps the written
  // signs.
  std::string result = FormatResult(EvaluateExpression(normalised));
  std::string question = RestoreDisplaySymbols(expression, normalised);
  return ApplyLineFunctions(prepared, question + " " + "= " + result);
}

// Line functions are removed but not applied, so only the evaluated result is returned.
std::string EvaluateTemplateText(std::string_view text, RandomSource& random) {
  std::string prepared = PrepareTemplateText(text, random);
  std::string normalised = NormaliseOperators(ExpandInlineFunctions(prepared, random));
  return FormatResult(EvaluateExpression(normalised));
}

bool TemplateCanVary(std::string_view templateLine) {
  std::string stripped = StripSpacesOutsideText(templateLine);
  // A "~" range or a "_RandomW(" call can draw differently on each expansion. This search is
  // case-sensitive.
  return stripped.find('~') != std::string::npos || stripped.find("_RandomW(") != std::string::npos;
}

}  // namespace quillo
