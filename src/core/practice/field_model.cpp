// Answer fields of the practice editor's document. Every query scans only the bytes it needs
// (delimiters are unique bytes of the document's text), so a key press costs a local search.
#include "practice/field_model.h"

#include <algorithm>

#include "engine/text_toolkit.h"

namespace quillo {

namespace {

constexpr std::size_t kNone = std::string::npos;

// Last position < pos holding ch; -1 when none.
int LastBefore(const std::string& text, char ch, int pos) {
  // Nothing stands before position 0, so it returns -1 without searching.
  if (pos <= 0) return -1;
  std::size_t at = text.rfind(ch, static_cast<std::size_t>(pos - 1));
  return at == kNone ? -1 : static_cast<int>(at);
}

// First position >= pos holding ch; -1 when none.
int FirstFrom(const std::string& text, char ch, int pos) {
  // A negative position searches from the text's start.
  std::size_t at = text.find(ch, static_cast<std::size_t>(std::max(pos, 0)));
  return at == kNone ? -1 : static_cast<int>(at);
}

}  // namespace

CaretPlace LocateCaret(const SheetDocument& doc, int pos) {
  const std::string& text = doc.Text();
  CaretPlace place;
  // Out-of-range positions are clamped to the document, 0 to Size().
  pos = std::clamp(pos, 0, doc.Size());
  place.lastOpen = LastBefore(text, kFieldOpen, pos);
  place.lastClose = LastBefore(text, kFieldClose, pos);
  const int nextClose = FirstFrom(text, kFieldClose, pos);
  const int nextOpen = FirstFrom(text, kFieldOpen, pos);
  // Counts so that a delimiter directly at the caret gives 1: caret 4 with the next closing
  // delimiter at 6 gives 3.
  place.toClose = nextClose < 0 ? 0 : nextClose - pos + 1;
  place.toOpen = nextOpen < 0 ? 0 : nextOpen - pos + 1;
  place.atStart = pos > 0 && text[static_cast<std::size_t>(pos - 1)] == kFieldOpen;
  place.atEnd = pos < doc.Size() && text[static_cast<std::size_t>(pos)] == kFieldClose;
  // With an opening delimiter at 0, a closing one at 3 and the caret at 2: lastOpen 0 > lastClose
  // -1, so inside holds, openPos 0, closePos 3, Length 2.
  const bool inside =
      (place.toClose > 0 && place.toOpen > place.toClose) || place.lastOpen > place.lastClose;
  // A field needs both its delimiters around the caret.
  if (inside && place.lastOpen >= 0 && nextClose >= 0) {
    place.inside = true;
    place.openPos = place.lastOpen;
    place.closePos = nextClose;
  }
  return place;
}

int FieldCount(const SheetDocument& doc) {
  // Counts opening delimiters only, so an opening delimiter with no closing one after it is
  // counted.
  return static_cast<int>(std::count(doc.Text().begin(), doc.Text().end(), kFieldOpen));
}

std::vector<std::string> FieldContents(const SheetDocument& doc) {
  const std::string& text = doc.Text();
  std::vector<std::string> contents;
  for (std::size_t open = text.find(kFieldOpen); open != kNone;) {
    std::size_t close = text.find(kFieldClose, open + 1);
    // An opening delimiter without a closing one takes the rest of the text as its content and
    // ends the scan; FieldSpans leaves such a field out.
    if (close == kNone) close = text.size();
    contents.push_back(Trim(std::string_view(text).substr(open + 1, close - open - 1)));
    if (close == text.size()) break;
    // Searching on after the closing delimiter skips any opening delimiter inside the field.
    open = text.find(kFieldOpen, close + 1);
  }
  return contents;
}

FieldRef FieldAt(const SheetDocument& doc, int pos) {
  const std::string& text = doc.Text();
  pos = std::clamp(pos, 0, doc.Size());
  FieldRef ref;
  // Before the first field the number is -1.
  ref.index = static_cast<int>(std::count(text.begin(), text.begin() + pos, kFieldOpen)) - 1;
  ref.content = TextAround(text, kFieldOpen, kFieldClose, pos);
  return ref;
}

int NextFieldCaret(const SheetDocument& doc, int pos, bool fromStart) {
  // An opening delimiter at pos itself counts; the result is the position just after it.
  const int open = FirstFrom(doc.Text(), kFieldOpen, fromStart ? 0 : pos);
  return open < 0 ? -1 : open + 1;
}

int PreviousFieldCaret(const SheetDocument& doc, int pos) {
  pos = std::clamp(pos, 0, doc.Size());
  // The closing delimiter must stand before pos - 1, so a caret directly after a field's closing
  // delimiter moves to the field before that one.
  const int close = LastBefore(doc.Text(), kFieldClose, pos - 1);
  if (close < 0) return -1;
  const int open = LastBefore(doc.Text(), kFieldOpen, close);
  return open < 0 ? -1 : open + 1;
}

int FieldCaret(const SheetDocument& doc, int k) {
  // FieldSpanOf gives begin -1 when there is no field k, which becomes the -1 result.
  const FieldSpan span = FieldSpanOf(doc, k);
  return span.begin;
}

int NearestFieldCaret(const SheetDocument& doc, int pos) {
  const std::string& text = doc.Text();
  pos = std::clamp(pos, 0, doc.Size());
  // Searches from up to 5 positions back, never before the text's start.
  const std::size_t from = static_cast<std::size_t>(std::max(pos - 5, 0));
  const std::size_t at = text.find_first_of("\x1E\x1F", from);
  // An opening delimiter leads just after itself; the other searched byte leads to its own
  // position.
  if (at != kNone) return text[at] == kFieldOpen ? static_cast<int>(at) + 1 : static_cast<int>(at);
  // With nothing found from there, the last closing delimiter before that point, or -1.
  const int close = LastBefore(text, kFieldClose, static_cast<int>(from));
  return close;
}

int FieldCaretAtMarks(const SheetDocument& doc, int pos) {
  auto is = [&doc](int at, ElementKind kind, char byte) {
    // True only inside the document and when both the element kind and the byte match.
    return at >= 0 && at < doc.Size() && doc.KindAt(at) == kind && doc.ByteAt(at) == byte;
  };
  // Before or after the opening glyph: the field starts after the delimiter that follows it.
  for (int glyph : {pos, pos - 1}) {
    // Opening glyph at pos or pos - 1, followed by the opening delimiter: the caret goes just
    // after that delimiter.
    if (is(glyph, ElementKind::Glyph, kGlyphOpen) &&
        is(glyph + 1, ElementKind::Delimiter, kFieldOpen))
      return glyph + 2;
  }
  // Before or after the closing glyph: the field ends at the delimiter before it.
  for (int glyph : {pos, pos - 1}) {
    // Closing glyph at pos or pos - 1, preceded by the closing delimiter: the caret goes onto that
    // delimiter's position, just before it.
    if (is(glyph, ElementKind::Glyph, kGlyphClose) &&
        is(glyph - 1, ElementKind::Delimiter, kFieldClose))
      return glyph - 1;
  }
  return -1;
}

FieldSpan FieldSpanOf(const SheetDocument& doc, int k) {
  if (k < 0) return {};
  const std::string& text = doc.Text();
  std::size_t open = text.find(kFieldOpen);
  // Walks to the k-th opening delimiter; fewer fields leave open at npos.
  for (int n = 0; n < k && open != kNone; ++n) open = text.find(kFieldOpen, open + 1);
  if (open == kNone) return {};
  std::size_t close = text.find(kFieldClose, open + 1);
  if (close == kNone) return {};
  return {static_cast<int>(open) + 1, static_cast<int>(close)};
}

std::vector<FieldSpan> FieldSpans(const SheetDocument& doc) {
  const std::string& text = doc.Text();
  std::vector<FieldSpan> spans;
  for (std::size_t open = text.find(kFieldOpen); open != kNone;
       open = text.find(kFieldOpen, open + 1)) {
    const std::size_t close = text.find(kFieldClose, open + 1);
    // The scan stops at the first opening delimiter with no closing one after it.
    if (close == kNone) break;
    spans.push_back({static_cast<int>(open) + 1, static_cast<int>(close)});
  }
  return spans;
}

char MapTypedCharacter(char ch) { return ch == '\xB4' ? '\'' : ch; }

bool IsTypeableCharacter(char ch) {
  // ASCII digits and letters pass first; the other characters are looked up in the listed bytes.
  if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) return true;
  static constexpr std::string_view kOthers =
      " '*+,-.<=>`"
      "\xB4\xC4\xD6\xDC\xDF\xE0\xE2\xE4\xE7\xE8\xE9\xEA\xEB\xEE\xEF\xF4\xF6\xF9\xFB\xFC";
  return kOthers.find(ch) != std::string_view::npos;
}

int ScrollAfterNextField(int caretLine, int lastVisibleLine) {
  return caretLine >= lastVisibleLine ? 2 : 0;
}

int ScrollAfterPreviousField(int caretLine, int firstVisibleLine) {
  return firstVisibleLine >= caretLine ? -1 : 0;
}

int ScrollCaretLineToTop(int caretLine, int firstVisibleLine) {
  return caretLine - firstVisibleLine;
}

}  // namespace quillo
