// The sheet as plain text. A drawing description is read into a tree of groups (text runs and
// nested groups) and written back on one line.
#include "practice/sheet_reading.h"

#include <memory>
#include <vector>

#include "engine/text_toolkit.h"
#include "practice/field_model.h"
#include "practice/media_library.h"

namespace quillo {

namespace {

// Groups nested deeper than this are read as text, so no description can exhaust the stack.
constexpr int kMaxDepth = 100;

struct Group;

// A word of a group: a nested group, or a run of text between groups.
struct Word {
  std::string text;
  std::unique_ptr<Group> group;
};

struct Group {
  std::vector<Word> words;
};

// Splits the text runs of a group at its top-level fraction bars, so that "\" is a word of its
// own ("3\4" gives "3", "\", "4").
void AddText(Group& group, std::string_view text) {
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t bar = text.find('\\', start);
    const std::string_view run =
        text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
    if (!run.empty()) group.words.push_back({std::string(run), nullptr});
    if (bar == std::string_view::npos) break;
    group.words.push_back({"\\", nullptr});
    start = bar + 1;
  }
}

// The description as a tree: the whole is the root group's content; a group whose closing
// delimiter is missing runs to the end, a closing delimiter without its opening one is dropped.
Group ParseDescription(std::string_view text) {
  char open = '<', close = '>';
  if (!text.empty() && text[0] == '{') open = '{', close = '}';
  if (!text.empty() && text[0] == '[') open = '[', close = ']';
  Group root;
  std::vector<Group*> stack{&root};
  std::string run;
  auto flush = [&] {
    AddText(*stack.back(), run);
    run.clear();
  };
  for (char ch : text) {
    if (ch == ' ') continue;
    if (ch == open && static_cast<int>(stack.size()) <= kMaxDepth) {
      flush();
      Group* parent = stack.back();
      parent->words.push_back({"", std::make_unique<Group>()});
      stack.push_back(parent->words.back().group.get());
    } else if (ch == close && stack.size() > 1) {
      flush();
      stack.pop_back();
    } else if (ch != open && ch != close) {
      run.push_back(ch);
    }
  }
  flush();
  return root;
}

bool IsOperatorWord(std::string_view word) {
  if (word == "x" || word == "X") return true;
  if (word.empty()) return false;
  for (char ch : word) {
    if (std::string_view("+-=*:<>/\xD7\xF7").find(ch) == std::string_view::npos) return false;
  }
  return true;
}

// Operators beside which a fraction is put in brackets.
bool BindsFractions(std::string_view word) {
  return word == "x" || word == "X" || word == "*" || word == ":" || word == "/" ||
         word == "\xD7" || word == "\xF7" || (!word.empty() && word[0] == '^');
}

// A part that reads as one: a number or a word.
bool IsSimple(std::string_view text) {
  if (text.empty()) return true;
  for (char ch : text) {
    const bool plain = (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') ||
                       (ch >= 'A' && ch <= 'Z') || ch == ',' || ch == '.' ||
                       static_cast<unsigned char>(ch) >= 0xC0;
    if (!plain) return false;
  }
  return true;
}

std::string Bracketed(const std::string& text) { return IsSimple(text) ? text : "(" + text + ")"; }

// Runs of spaces become one; no space at either end.
std::string Squeezed(std::string_view text) {
  std::string out;
  for (char ch : text) {
    if (ch == ' ' && (out.empty() || out.back() == ' ')) continue;
    out.push_back(ch);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The position of the fraction bar of a group: the first "\" word with a word before it.
std::size_t BarOf(const Group& group) {
  for (std::size_t i = 1; i < group.words.size(); ++i) {
    if (!group.words[i].group && group.words[i].text == "\\") return i;
  }
  return std::string::npos;
}

bool IsFraction(const Word& word) { return word.group && BarOf(*word.group) != std::string::npos; }

std::string Linear(const Group& group);

std::string LinearWord(const Word& word) {
  if (word.group) return Linear(*word.group);
  if (word.text == "\\") return "/";
  return word.text;
}

std::string JoinRow(const std::vector<Word>& words, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to; ++i) {
    const Word& word = words[i];
    if (!word.group && IsOperatorWord(word.text)) {
      out += " " + LinearWord(word) + " ";
      continue;
    }
    std::string text = LinearWord(word);
    const bool before = i > from && !words[i - 1].group && BindsFractions(words[i - 1].text);
    const bool after = i + 1 < to && !words[i + 1].group && BindsFractions(words[i + 1].text);
    if (IsFraction(word) && (before || after)) text = "(" + text + ")";
    out += text;
  }
  return out;
}

std::string Linear(const Group& group) {
  const std::vector<Word>& words = group.words;
  const std::size_t bar = BarOf(group);
  if (bar == std::string::npos) return Squeezed(JoinRow(words, 0, words.size()));
  // prefix numerator "\" denominator suffix
  std::string out = JoinRow(words, 0, bar - 1);
  if (!out.empty()) out += " ";
  out += Bracketed(Squeezed(LinearWord(words[bar - 1]))) + "/";
  if (bar + 1 < words.size()) {
    out += Bracketed(Squeezed(LinearWord(words[bar + 1])));
    const std::string suffix = JoinRow(words, bar + 2, words.size());
    if (!suffix.empty()) out += " " + suffix;
  }
  return Squeezed(out);
}

// The file name of a media entry without its folder and extension.
std::string EntryName(std::string_view reference) {
  std::string entry = ParseMediaReference(reference).entry;
  const std::size_t slash = entry.find_last_of("\\/");
  if (slash != std::string::npos) entry.erase(0, slash + 1);
  const std::size_t dot = entry.rfind('.');
  if (dot != std::string::npos && dot > 0) entry.erase(dot);
  return entry;
}

// Field k (from 0) as the reading text shows it.
std::string FieldText(const SheetDocument& doc, const FieldSpan& span, int k, bool log) {
  const std::string content = Trim(doc.Text().substr(
      static_cast<std::size_t>(span.begin), static_cast<std::size_t>(span.end - span.begin)));
  std::string out = "[" + std::to_string(k + 1);
  if (content.empty()) return out + "]";
  out += ": " + content;
  if (!log) {
    for (int i = span.begin; i < span.end; ++i) {
      if (doc.ByteAt(i) == ' ') continue;
      if (doc.FormatAt(i).colour == kGreen) out += " (right)";
      if (doc.FormatAt(i).colour == kRed) out += " (wrong)";
      break;
    }
  }
  return out + "]";
}

}  // namespace

std::string LinearExpression(std::string_view description) {
  return Linear(ParseDescription(description));
}

std::string PictureText(const PictureRequest& request) {
  switch (request.kind) {
    case PictureKind::DrawnFraction: {
      const std::size_t bar = request.argument.find('\\');
      if (bar == std::string::npos) return Trim(request.argument);
      return Bracketed(Squeezed(Trim(request.argument.substr(0, bar)))) + "/" +
             Bracketed(Squeezed(Trim(request.argument.substr(bar + 1))));
    }
    case PictureKind::Figure: return LinearExpression(request.argument);
    case PictureKind::Media: return "[picture: " + EntryName(request.argument) + "]";
  }
  return "";
}

std::string SheetReadingText(const SheetDocument& doc, bool log, int fromLine, int toLine) {
  const std::vector<FieldSpan> spans = FieldSpans(doc);
  std::string out;
  int line = 0;
  std::size_t field = 0;
  for (int i = 0; i < doc.Size(); ++i) {
    const bool shown = line >= fromLine && (toLine < 0 || line <= toLine);
    switch (doc.KindAt(i)) {
      case ElementKind::Char:
        if (shown) out.push_back(doc.ByteAt(i));
        break;
      case ElementKind::Glyph: break;
      case ElementKind::Picture: {
        const int index = doc.PictureAt(i);
        if (shown && index >= 0 && index < static_cast<int>(doc.Pictures().size()))
          out += PictureText(doc.Pictures()[static_cast<std::size_t>(index)]);
        break;
      }
      case ElementKind::LineBreak:
        if (shown) out.push_back('\n');
        ++line;
        break;
      case ElementKind::Delimiter:
        if (doc.ByteAt(i) == kFieldOpen && field < spans.size()) {
          if (shown) out += FieldText(doc, spans[field], static_cast<int>(field), log);
          i = spans[field].end;  // the closing delimiter
          ++field;
        }
        break;
    }
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

}  // namespace quillo
