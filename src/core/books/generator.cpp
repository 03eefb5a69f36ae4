/*
 * Builds question sheets from a book's title records. GenerateSheet opens the book through
 * SheetBuilder, whose Generation reads the drawn exercise lines of each checked title and turns
 * each line into a question by the title's SpCode. Titles are grouped while their merge letters
 * continue, and the sheet gets its header lines, headings and questions, then an answer bank. The
 * lines are written scrambled like the book. GenerateFromLines and RegenerateFromJob prepare
 * records for this path, and the RandomSource of the context, reseeded from the clock at several
 * steps, supplies every draw.
 */
#include "books/generator.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>

#include "books/book_text.h"
#include "books/job_version.h"
#include "books/scramble.h"
#include "books/sheet_files.h"
#include "engine/template_functions.h"
#include "engine/text_toolkit.h"
#include "language/text_lookup.h"
#include "settings/settings_store.h"
#include "shell/context.h"
#include "shell/error.h"
#include "shell/file_utils.h"
#include "shell/ini_file.h"

namespace quillo {

using book_text::kSep;

namespace {

// Bounds that keep a damaged record from asking for absurd amounts of work.
constexpr int64_t kMaxQuantity = 10000;
constexpr int64_t kMaxLineCount = 1000000;

// The expansions ExpandTemplate may spend on n different results: n, and 1100 more for the
// draws a template rejects or repeats.
long ExpandAttempts(int n) { return std::max(n, 0) + 1100L; }

// Redraws of a slot whose question an earlier slot of its title already asks.
constexpr int kRepeatRedraws = 50;

// A uniform whole number in 0..count-1 (count > 0).
int Pick(RandomSource& random, int count) {
  // The clamp keeps p in 0..count-1 even when Next() times count reaches count.
  auto p = static_cast<int>(random.Next() * static_cast<long double>(count));
  return std::clamp(p, 0, count - 1);
}

// Each position in turn swapped with a partner drawn from 0..size-2; the last position is never
// a partner, a one-element list stays as it is.
template <typename T>
void SwapShuffle(RandomSource& random, std::vector<T>& items) {
  if (items.size() < 2) return;
  int partners = static_cast<int>(items.size()) - 1;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Every position, the last one included, is swapped once with a drawn partner; a draw equal to
    // i leaves the item in place.
    std::swap(items[i], items[static_cast<std::size_t>(Pick(random, partners))]);
  }
}

// --- Collation ---------------------------------------------------------------------------------

// Primary weight of a Windows-1252 byte: symbols (by byte) < digits < letters (accents and case
// folded onto the base letter).
int PrimaryWeight(unsigned char c) {
  // Built once, on first use. Symbols weigh their byte value (0..255), digits 300..309 and letters
  // 400 upward in steps of 2, with both cases of a letter sharing one weight.
  static const std::array<int, 256> weights = [] {
    std::array<int, 256> w{};
    for (int i = 0; i < 256; ++i) w[i] = i;  // symbols keep their byte order below 256
    for (int d = 0; d < 10; ++d) w['0' + d] = 300 + d;
    // E.g. 'a' and 'A' both weigh 400, and 'c' weighs 404.
    auto letter = [&](int ch, char base) { w[ch] = 400 + (base - 'a') * 2; };
    for (char ch = 'a'; ch <= 'z'; ++ch) {
      letter(ch, ch);
      letter(ch - 'a' + 'A', ch);
    }
    const char* folds[] = {
        "\212s", "\214o", "\216z", "\232s", "\234o", "\236z", "\237y", "\300a", "\301a", "\302a",
        "\303a", "\304a", "\305a", "\306a", "\307c", "\310e", "\311e", "\312e", "\313e", "\314i",
        "\315i", "\316i", "\317i", "\320d", "\321n", "\322o", "\323o", "\324o", "\325o", "\326o",
        "\330o", "\331u", "\332u", "\333u", "\334u", "\335y", "\337s", "\340a", "\341a", "\342a",
        "\343a", "\344a", "\345a", "\346a", "\347c", "\350e", "\351e", "\352e", "\353e", "\354i",
        "\355i", "\356i", "\357i", "\360d", "\361n", "\362o", "\363o", "\364o", "\365o", "\366o",
        "\370o", "\371u", "\372u", "\373u", "\374u", "\375y", "\377y"};
    // Each entry pairs a byte with the base letter whose weight it takes.
    for (const char* f : folds) letter(static_cast<unsigned char>(f[0]), f[1]);
    return w;
  }();
  return weights[c];
}

// Decides the case pass of CollateLess: ASCII capitals and the listed Windows-1252 bytes count as
// upper case.
bool IsUpperLetter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9F ||
         (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

// Lets std::sort and containers order strings by CollateLess.
struct CollateCmp {
  bool operator()(const std::string& a, const std::string& b) const { return CollateLess(a, b); }
};

// --- Lines of the book ---------------------------------------------------------------------------

// A count field of a title record as a number.
int CountField(const std::string& text, int64_t max, const TdBaseJob& title, const char* what) {
  // Only a value above max throws; a negative value becomes 0.
  int64_t v = TextToInt(text);
  if (v > max) {
    throw Error("Title " + title.Code + ": " + what + " " + text + " is out of range");
  }
  return static_cast<int>(std::max<int64_t>(v, 0));
}

// Drops every brace and keeps the text between them; this is how a column is shown without its
// fields.
std::string WithoutBraces(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != '{' && c != '}') out += c;
  }
  return out;
}

}  // namespace

// One book opened for generation, its settings and the working state of one sheet.
class SheetBuilder::Generation {
 public:
  // The book is opened in the constructor, so a Generation has a header and a reader, or its
  // construction threw.
  Generation(Context& ctx, const SheetTarget& target)
      : ctx_(ctx), target_(target), random_(ctx.random), settings_(ReadGenerationSettings(ctx)) {
    OpenBook();
  }

  SheetLines Build(SheetKind kind, int requestedTotal, const std::vector<TdBaseJob>& titles);
  bool Scrambled() const { return IsScrambled(header_); }

 private:
  // The titles collected until their merge group ends, with their headings and questions; these
  // are written together.
  struct Group {
    std::vector<std::string> headings;
    std::vector<std::string> questions;
    int titles = 0;
  };

  void OpenBook();
  void ReadTitle(const TdBaseJob& title, int quantity, const std::vector<int>& drawn);
  // Turns template line t into slot e; true when the title's reading stops.
  bool FillSlot(const TdBaseJob& title, const std::string& t, int n, std::size_t e,
                std::vector<std::string>& slots);
  std::string DrawSlot(const std::string& code, const std::string& t);
  std::vector<std::string> DrawBlocks(int n, const std::string& t);
  std::string FillFromQuoted(const std::string& t, bool chooseAlternative);
  std::string Heading(const std::string& example) const;
  void WriteGroup(SheetKind kind, int requestedTotal);
  void AddAnswerBank();

  Context& ctx_;
  SheetTarget target_;
  RandomSource& random_;
  GenerationSettings settings_;
  // The book's second line, unscrambled.
  std::string header_;
  // Whether the header announces an answer bank; this decides AddAnswerBank and whether language
  // lines get hints.
  bool typeA_ = false;
  std::unique_ptr<OffsetLineReader> book_;
  std::vector<std::string> lines_;
  Group group_;
  // The non-empty questions written so far.
  int count_ = 0;
};

void SheetBuilder::Generation::OpenBook() {
  std::string content;
  bool readable = ReadWholeFile(target_.bookPath, content);
  // Line 2 is the book header; it tells whether the book is scrambled.
  std::size_t end1 = content.find("\r\n");
  // With no first line break, end2 stays npos and the header stays empty.
  std::size_t end2 = end1 == std::string::npos ? end1 : content.find("\r\n", end1 + 2);
  std::string rawHeader =
      end2 == std::string::npos ? std::string() : content.substr(end1 + 2, end2 - end1 - 2);
  bool scrambled = IsScrambled(rawHeader);
  // No key is fetched when there is no header to unscramble.
  std::string key = rawHeader.empty() ? std::string() : KeyDigitsFor(ctx_, scrambled);
  header_ = UnscrambleLine(rawHeader, scrambled, key);
  // An unreadable file and an empty header both throw the same error.
  if (!readable || header_.empty()) throw Error("Cannot read the book " + target_.bookPath);
  typeA_ = HasAnswerBank(header_);
  // The reader keeps the whole content together with the scramble flag and key, so lines are read
  // as the header was.
  book_ = std::make_unique<OffsetLineReader>(std::move(content), scrambled, std::move(key));
}

SheetLines SheetBuilder::Generation::Build(SheetKind kind, int requestedTotal,
                                           const std::vector<TdBaseJob>& titles) {
  // Resets the per-sheet state, so one Generation can build more than one sheet.
  lines_.clear();
  group_ = Group{};
  count_ = 0;
  for (std::size_t i = 0; i < titles.size(); ++i) {
    const TdBaseJob& title = titles[i];
    // Unchecked titles are skipped and never end a group.
    if (!title.Checked) continue;
    // A checked title without a location ends the whole sheet with no lines, so nothing is
    // written.
    if (title.Location.empty()) {
      ctx_.trace.Trace("Error: 3973: " + BaseName(target_.bookPath) + ".IDX" + " -Ligne Vide...");
      return {};
    }
    int quantity = CountField(title.Quantity, kMaxQuantity, title, "quantity");
    int lineCount = CountField(title.LineCount, kMaxLineCount, title, "line count");
    // Draws line numbers 1..lineCount. When quantity exceeds lineCount the tail is 0, which
    // ReadTitle rejects.
    ReadTitle(title, quantity, DrawExercises(random_, lineCount, quantity));
    ++group_.titles;
    const TdBaseJob* next = nullptr;
    // The next checked title decides whether the current group continues.
    for (std::size_t j = i + 1; j < titles.size() && !next; ++j) {
      if (titles[j].Checked) next = &titles[j];
    }
    // A group ends after the last checked title, after a title without a merge group, or when
    // CharAt of the next title's merge group differs from this title's merge group.
    bool ends =
        !next || title.MergeGroup.empty() || CharAt(next->MergeGroup, 1) != title.MergeGroup;
    if (ends) WriteGroup(kind, requestedTotal);
  }
  // The answer bank is added once, after every group has been written.
  AddAnswerBank();
  return {std::move(lines_), count_};
}

void SheetBuilder::Generation::ReadTitle(const TdBaseJob& title, int quantity,
                                         const std::vector<int>& drawn) {
  const int n = quantity;
  if (n <= 0) return;
  // The book is read forward once, so the drawn numbers are met in ascending order.
  std::vector<int> sorted = drawn;
  std::sort(sorted.begin(), sorted.end());
  std::vector<std::string> slots(static_cast<std::size_t>(n));
  std::size_t e = 0;
  // c numbers the lines from 1 at the title's location, matching the 1-based draw.
  int c = 1;
  for (LineAt line = book_->At(LocationOffset(title.Location)); e < slots.size() && !line.atEnd;
       line = book_->At(line.next), ++c) {
    // After sorting, any 0 padding comes first and is met at the first step; it means more
    // questions were asked than the title has lines.
    if (sorted[e] == 0) {
      ctx_.trace.Trace("Error:2764  Nombre de rech. est superieur que autoriser ");
      return;
    }
    if (sorted[e] != c) continue;
    // The heading is added on reaching the first drawn line, so a title whose lines run out before
    // then adds none.
    if (e == 0) group_.headings.push_back(Heading(title.Example));
    // Field 2 of the line, split on kSep, is the template the slot is made from.
    bool stop = FillSlot(title, GetField(line.text, kSep, 2), n, e, slots);
    ++e;
    // Codes that fill every slot at once end the scan.
    if (stop) break;
  }
  // Ascending keeps the line order; otherwise the questions follow the drawn order. E.g. drawn
  // {5,2,9} sorts to {2,5,9}, which fills slots 0,1,2, and they are pushed as slots 1, 0, 2.
  if (settings_.ascending) {
    for (std::string& s : slots) group_.questions.push_back(std::move(s));
    return;
  }
  std::unordered_map<int, std::size_t> slotOf;
  for (std::size_t k = 0; k < sorted.size(); ++k) slotOf.emplace(sorted[k], k);
  for (int d : drawn) group_.questions.push_back(std::move(slots[slotOf[d]]));
}

// The heading of a title on the sheet: its example, and of a vocabulary example only the
// columns the user's settings show, as the Configurator lists it.
std::string SheetBuilder::Generation::Heading(const std::string& example) const {
  if (!HasVocabularyColumns(example)) return example;
  return VocabularyColumns(example, settings_.lookAt1, settings_.tryLookAt2, settings_.fillIn3);
}

bool SheetBuilder::Generation::FillSlot(const TdBaseJob& title, const std::string& t, int n,
                                        std::size_t e, std::vector<std::string>& slots) {
  const std::string& code = title.SpCode;
  // Without a code the template line itself is the question.
  if (code.empty()) {
    slots[e] = t;
  } else if (code == "G1n" || code == "LO1" || code == "LO2") {
    // A drawn question that an earlier slot of the title already asks is drawn again, so a
    // sheet does not ask the same thing twice.
    auto asked = [&](const std::string& q) {
      // kExprEmpty and empty results do not count as repeats.
      return q != kExprEmpty && !q.empty() &&
             std::find(slots.begin(), slots.begin() + static_cast<long>(e), q) !=
                 slots.begin() + static_cast<long>(e);
    };
    slots[e] = DrawSlot(code, t);
    // After kRepeatRedraws redraws the last draw stays, even when it repeats.
    for (int redraw = 0; redraw < kRepeatRedraws && asked(slots[e]); ++redraw) {
      slots[e] = DrawSlot(code, t);
    }
  } else if (code == "G1") {
    // One expansion serves all n slots, in collation order; missing results leave slots empty, and
    // the scan stops.
    std::vector<std::string> results = ExpandTemplate(random_, ctx_.trace, n, t);
    for (std::size_t k = 0; k < slots.size(); ++k) {
      slots[k] = k < results.size() ? std::move(results[k]) : std::string();
    }
    return true;
  } else if (code == "GD1") {
    // "GD1" builds every slot from this one line and stops the scan.
    slots = DrawBlocks(n, t);
    return true;
  } else if (code == "PQ1") {
    // A modeStar above 1 chooses the mask; otherwise mode 3 is used.
    slots[e] = AddHints(random_, t, settings_.modeStar > 1 ? settings_.modeStar : 3);
  } else if (code == "VO1") {
    slots[e] = BuildLanguageLine(random_, t, settings_, typeA_);
  } else if (code == "STB") {
    slots[e] = BuildLanguageLine(random_, PrepareSentence(random_, t, settings_.clozeTests),
                                 settings_, typeA_);
  } else {
    // An unknown code leaves the slot empty, so it is not counted and is written as an empty line.
    slots[e].clear();
  }
  return false;
}

// One question of a mode that draws a question per line: "G1n", "LO1" or "LO2".
std::string SheetBuilder::Generation::DrawSlot(const std::string& code, const std::string& t) {
  // ExpandTemplate returns at least kExprEmpty, so front() has an element.
  if (code == "G1n") return ExpandTemplate(random_, ctx_.trace, 1, t).front();
  return FillFromQuoted(t, code == "LO2");
}

std::vector<std::string> SheetBuilder::Generation::DrawBlocks(int n, const std::string& t) {
  // Every slot starts as the whole line. Each "#DrawF_…$" block j is cut from all slots and
  // expanded n times, and the k-th result goes into slot k where the block was cut.
  std::vector<std::string> slots(static_cast<std::size_t>(n), t);
  for (long j = 1;; ++j) {
    // The block text is read from slot 0; the other slots carry the same cuts.
    std::string block = Trim(GetNthEnclosed(slots[0], "#DrawF_", "$", j));
    if (block.empty()) break;
    for (std::string& slot : slots) slot = CutAfterNth(slot, "#DrawF_", "$", j);
    // A block written in braces becomes angle brackets before it is expanded.
    if (block.front() == '{') {
      std::replace(block.begin(), block.end(), '{', '<');
      std::replace(block.begin(), block.end(), '}', '>');
    }
    std::vector<std::string> results = ExpandTemplate(random_, ctx_.trace, n, block);
    for (std::size_t k = 0; k < slots.size(); ++k) {
      const std::string result = k < results.size() ? results[k] : std::string();
      // The result goes right after the '_' of the "_$" the cut leaves. A slot with no result or
      // no marker is emptied.
      std::size_t at = slots[k].find("_$");
      if (result.empty() || at == std::string::npos) {
        slots[k].clear();
      } else {
        slots[k].insert(at + 1, result);
      }
    }
  }
  for (std::string& slot : slots) {
    std::replace(slot.begin(), slot.end(), '$', ' ');
    slot = ReplaceAll(slot, " = ", " $ ");
  }
  return slots;
}

std::string SheetBuilder::Generation::FillFromQuoted(const std::string& t, bool chooseAlternative) {
  std::string quoted;
  // Only the first pair of double quotes is read.
  std::size_t open = t.find('"');
  std::size_t close = open == std::string::npos ? open : t.find('"', open + 1);
  if (close != std::string::npos) quoted = t.substr(open + 1, close - open - 1);
  // Missing or empty quotes give an empty question and a trace.
  if (quoted.empty()) {
    ctx_.trace.Trace(chooseAlternative ? "Error: 09725a: Wrong SpCode.."
                                       : "Error: 09725: Wrong SpCode..");
    return "";
  }
  std::vector<std::string> values;
  if (chooseAlternative) {
    // "LO2": the quoted text holds alternatives split on '\\'. One is picked and split on ';' into
    // the values.
    std::vector<std::string> alternatives = SplitAll('\\', quoted);
    random_.SeedFromClock();
    const std::string& chosen = alternatives[static_cast<std::size_t>(
        Pick(random_, static_cast<int>(alternatives.size())))];
    values = SplitAll(';', chosen);
  } else {
    // "LO1": the quoted text is a template, expanded once and split on spaces.
    values = SplitToStrings(' ', ExpandTemplate(random_, ctx_.trace, 1, quoted).front());
  }
  // The values are filled into the rest of the line, past its second quote mark.
  return FillQuoted(DeleteThroughNth(t, '"', 2), '"', values);
}

void SheetBuilder::Generation::WriteGroup(SheetKind kind, int requestedTotal) {
  // Counted before the questions are moved out; empty slots do not count.
  for (const std::string& q : group_.questions) {
    if (!q.empty()) ++count_;
  }
  // The header lines are written once, before the first group.
  if (lines_.empty()) {
    lines_ = SheetHeaderLines(header_, requestedTotal, kind, target_.sheetPath, target_.bookTitle,
                              target_.levelName);
  }
  for (const std::string& heading : group_.headings) {
    lines_.push_back(std::string(kHeadingTag) + heading);
  }
  // Only a group of two or more titles is shuffled, which mixes their questions; a single title
  // keeps the order ReadTitle gave.
  if (group_.titles >= 2) {
    random_.SeedFromClock();
    SwapShuffle(random_, group_.questions);
  }
  for (std::string& q : group_.questions) lines_.push_back(std::move(q));
  // Reset for the next group.
  group_ = Group{};
}

void SheetBuilder::Generation::AddAnswerBank() {
  // No bank is made for a book without one, with modeStar 0, or when the sheet has 7 lines or
  // fewer.
  if (!typeA_ || settings_.modeStar == 0 || lines_.size() <= 7) return;
  std::vector<std::string> answers;
  // Only the lines past the header are scanned; each braced field's answers, split on ';', are
  // masked.
  for (std::size_t i = kSheetHeaderLines; i < lines_.size(); ++i) {
    std::string contents = Trim(GroupContents(lines_[i], "{", "}"));
    if (contents.empty()) continue;
    for (const std::string& answer : SplitAll(';', contents)) {
      std::string masked = Trim(MaskAnswer(random_, answer, settings_.modeStar));
      if (!masked.empty()) answers.push_back(std::move(masked));
    }
  }
  // The bank replaces the last header line.
  lines_[kSheetHeaderLines - 1] = "#[" + JoinFields(answers) + "]";
}

// --- Public steps ------------------------------------------------------------------------------

GenerationSettings ReadGenerationSettings(const Context& ctx) {
  GenerationSettings s;
  s.ascending = ctx.settings.GetBool("RB_PoseQstNonMelanger");
  s.modeStar = ctx.settings.GetInt("UpDo_iModeStar");
  s.clozeTests = ctx.settings.GetBool("Cb_Langs_ClozeTests");
  s.lookAt1 = ctx.settings.GetInt("UpD_Lang_ToLookAt1");
  s.tryLookAt2 = ctx.settings.GetInt("UpD_Lang_TryToLookAt2");
  s.fillIn3 = ctx.settings.GetInt("UpD_Lang_ToFillIn3");
  s.showLookAt1 = ctx.settings.GetBool("cb_Lang_ToLookAt1");
  s.showTryLookAt2 = ctx.settings.GetBool("cb_Lang_TryToLookAt2");
  return s;
}

std::vector<int> DrawExercises(RandomSource& random, int count, int quantity) {
  random.SeedFromClock();
  std::vector<int> list;
  // The numbers 1..count are shuffled and the first quantity kept, padded with 0 when quantity
  // exceeds count. E.g. count 3 and quantity 5 give three shuffled numbers, then 0 and 0.
  for (int i = 1; i <= count; ++i) list.push_back(i);
  SwapShuffle(random, list);
  if (quantity < 0) quantity = 0;
  list.resize(static_cast<std::size_t>(quantity), 0);
  return list;
}

// Compares primary weights first, then puts the shorter string first, then lower case first at the
// first case difference, then raw bytes. E.g. "b" < "C" by weight (402 against 404), and "a" < "A"
// by case.
bool CollateLess(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    int wa = PrimaryWeight(static_cast<unsigned char>(a[i]));
    int wb = PrimaryWeight(static_cast<unsigned char>(b[i]));
    if (wa != wb) return wa < wb;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  for (std::size_t i = 0; i < n; ++i) {
    bool ua = IsUpperLetter(static_cast<unsigned char>(a[i]));
    bool ub = IsUpperLetter(static_cast<unsigned char>(b[i]));
    if (ua != ub) return ub;  // lower case first
  }
  return a < b;
}

std::vector<std::string> ExpandTemplate(RandomSource& random, TraceLog& trace, int n,
                                        std::string_view templateLine) {
  std::set<std::string> seen;
  std::vector<std::string> found;
  auto keep = [&](std::string line) {
    // Empty and repeated lines are dropped.
    if (!line.empty() && seen.insert(line).second) found.push_back(std::move(line));
  };
  if (!TemplateCanVary(templateLine)) {
    // Every expansion gives the same line: one is enough.
    keep(ExpandTemplateLine(templateLine, random));
  } else {
    // The first n different results drawn, not the first n in text order: every result of the
    // template has its fair chance, also the one that sorts last.
    const std::size_t wanted = static_cast<std::size_t>(std::max(n, 1));
    // Stops at the wanted count or after n + 1100 expansions; e.g. n 3 allows up to 1103.
    for (long attempts = 0; found.size() < wanted && attempts < ExpandAttempts(n); ++attempts) {
      keep(ExpandTemplateLine(templateLine, random));
    }
  }
  // A template that yields nothing gives the single kExprEmpty marker, so callers get at least one
  // element.
  if (found.empty()) {
    trace.Trace("Error:ExprEmpty:784:" + std::string(templateLine));
    return {std::string(kExprEmpty)};
  }
  // The results come back in collation order, not in draw order.
  std::sort(found.begin(), found.end(), CollateCmp{});
  return found;
}

std::string MaskAnswer(RandomSource& random, std::string_view answer, int mode) {
  std::string trimmed = Trim(answer);
  if (trimmed.empty()) return "";
  std::string hint;
  // Each word is masked with '*' and followed by a space, so the hint ends in a space.
  for (const std::string& word : SplitAll(' ', trimmed)) {
    if (word.empty()) {
      // An empty word from the split adds an error marker instead of a mask.
      hint += "Error Ws6220 ";
      continue;
    }
    random.SeedFromClock();
    const int len = static_cast<int>(word.size());
    std::string mask = FillLike(word, '*');
    switch (mode) {
      // Mode 2 shows one letter of the word.
      case 2: {
        int p = Pick(random, len);
        mask[p] = word[p];
        break;
      }
      case 3: {
        // Mode 3 shows 1 to 4 letters by word length: a 6-letter word shows 2, a 10-letter word 4.
        // The cap of 119 draws ends the loop if repeated positions keep coming.
        int wanted = len <= 4 ? 1 : len <= 7 ? 2 : len <= 9 ? 3 : 4;
        std::vector<bool> shown(word.size(), false);
        for (int draws = 0, done = 0; done < wanted && draws < 119; ++draws) {
          int p = Pick(random, len);
          if (shown[p]) continue;
          shown[p] = true;
          mask[p] = word[p];
          ++done;
        }
        break;
      }
      // Mode 4 shows the word with one letter hidden.
      case 4:
        mask = word;
        mask[Pick(random, len)] = '*';
        break;
      // Any other mode leaves the word fully starred.
      default: break;
    }
    hint += mask;
    hint += ' ';
  }
  return hint;
}

std::string AddHints(RandomSource& random, std::string_view text, int mode) {
  // Mode 0 leaves the text unchanged.
  if (mode == 0) return std::string(text);
  std::string answers = CollectBetweenChars(text, '{', '}');
  // Every opening brace is first tagged "#{", so each field can be found in turn and given its
  // hint.
  std::string out = ReplaceAll(text, "{", "#{");
  std::size_t from = 0;
  for (const std::string& answer : SplitAll(';', answers)) {
    // An empty answer ends the hinting; the later fields keep their plain braces.
    if (answer.empty()) break;
    std::size_t at = out.find("#{", from);
    if (at == std::string::npos) break;
    std::string hint = "#FoPur_ [" + MaskAnswer(random, answer, mode) + "] $ {";
    out.replace(at, 2, hint);
    // The search resumes after the inserted hint, so the same field is not hinted twice.
    from = at + hint.size();
  }
  // Fields left without a hint (after an empty one) keep their plain opening brace.
  return ReplaceAll(out, "#{", "{");
}

std::string BuildLanguageLine(RandomSource& random, std::string_view line,
                              const GenerationSettings& settings, bool typeA) {
  std::array<std::string, 4> columns;
  // Four ';' columns: the heading, then the three language columns numbered 1 to 3.
  for (int k = 0; k < 4; ++k) columns[k] = Trim(GetField(line, ";", k + 1));
  // A book with an answer bank gets mode 0, that is, fields without hints.
  const int m = typeA ? 0 : settings.modeStar;
  auto label = [](int k) -> std::string {
    switch (k) {
      case 0: return "[None]";
      case 1: return "FR: ";
      case 2: return "DE: ";
      case 3: return "EN: ";
      default: return "Lx";
    }
  };
  // Labels and columns outside 0..3 give "Lx" and empty text.
  auto column = [&](int k) -> const std::string& {
    static const std::string none;
    return k >= 0 && k <= 3 ? columns[k] : none;
  };
  const std::string& heading = columns[0];
  int l1 = settings.lookAt1;
  int l2 = settings.tryLookAt2;
  int l3 = settings.fillIn3;
  std::string out = heading;
  if (!heading.empty()) out += "#Ch13$";
  // Without a heading and with nothing to look at, the column to look at follows the one to fill:
  // 1 gives 2, 2 gives 3, 3 gives 1, and other values keep l1.
  if (heading.empty() && l1 == 0 && l2 == 0) l1 = l3 == 1 ? 2 : l3 == 2 ? 3 : l3 == 3 ? 1 : l1;
  if (l1 > 0) {
    // The look-at column keeps its fields only when it is shown and there is a heading; otherwise
    // its braces are dropped.
    bool withFields = settings.showLookAt1 && !heading.empty();
    out += "#FoPur_" + label(l1) + "$ " +
           (withFields ? AddHints(random, column(l1), m) : WithoutBraces(column(l1))) + "#Ch13$";
  }
  if (l2 > 0) {
    out += "#FoPur_" + label(l2) + "$ " +
           (settings.showTryLookAt2 ? AddHints(random, column(l2), m) : WithoutBraces(column(l2))) +
           "#Ch13$";
  }
  // The fill-in column always gets its fields and hints, and it ends the line.
  out += "#FoPur_" + label(l3) + "$ " + AddHints(random, column(l3), m) + "#EndLig$";
  return out;
}

std::string ClozeReduce(RandomSource& random, std::string_view line) {
  std::vector<std::string> fields = SplitAll(';', line);
  // Only fields 1 to 3 are reduced; field 0 is left as it is.
  for (std::size_t f = 1; f <= 3 && f < fields.size(); ++f) {
    const std::string& field = fields[f];
    int blanks = static_cast<int>(std::count(field.begin(), field.end(), '{'));
    // The number of blanks turned back into text: 3 to 5 blanks give 2, 6 to 8 give 3, more give
    // 4, and fewer than 3 none.
    int k = blanks >= 3 && blanks <= 5 ? 2 : blanks >= 6 && blanks <= 8 ? 3 : blanks > 8 ? 4 : 0;
    if (k == 0) continue;
    std::vector<int> given = DrawExercises(random, blanks, k);
    // Indexed by the 1-based blank number, hence the extra element.
    std::vector<bool> plain(static_cast<std::size_t>(blanks) + 1, false);
    for (int g : given) plain[static_cast<std::size_t>(g)] = true;
    std::string out;
    int number = 0;
    bool dropClose = false;
    for (char c : field) {
      if (c == '{') {
        ++number;
        // The braces of a chosen blank are dropped, and its answer stays as plain text.
        if (plain[static_cast<std::size_t>(number)]) {
          dropClose = true;
          continue;
        }
      } else if (c == '}' && dropClose) {
        dropClose = false;
        continue;
      }
      out += c;
    }
    fields[f] = std::move(out);
  }
  return JoinWith(fields, ";");
}

std::string PrepareSentence(RandomSource& random, std::string_view line, bool clozeTests) {
  std::string s = ReplaceAll(line, "\x9C", "oe");
  // The listed characters get spaces around them before the words are wrapped.
  s = SpaceAround(s, '\'', " ");
  s = SpaceAround(s, '\x92', " ");
  s = SpaceAround(s, '-', " ");
  s = WrapWords(s, true, 1);
  // Cloze reduction runs before the bracket tags are added, so it counts braces in the untagged
  // text.
  if (clozeTests) s = ClozeReduce(random, s);
  // Round and square brackets are wrapped in "#FoGra_" … "$" tags.
  s = ReplaceAll(s, "(", "#FoGra_(");
  s = ReplaceAll(s, ")", ")$");
  s = ReplaceAll(s, "[", "#FoGra_[");
  s = ReplaceAll(s, "]", "]$");
  return s;
}

// --- Generation ----------------------------------------------------------------------------------

SheetBuilder::SheetBuilder(Context& ctx, const SheetTarget& target)
    : generation_(std::make_unique<Generation>(ctx, target)) {}

SheetBuilder::~SheetBuilder() = default;

SheetLines SheetBuilder::Make(SheetKind kind, int requestedTotal,
                              const std::vector<TdBaseJob>& titles) {
  return generation_->Build(kind, requestedTotal, titles);
}

bool SheetBuilder::Scrambled() const { return generation_->Scrambled(); }

SheetResult GenerateSheet(Context& ctx, const SheetTarget& target, SheetKind kind,
                          int requestedTotal, const std::vector<TdBaseJob>& titles) {
  SheetBuilder builder(ctx, target);
  SheetLines sheet = builder.Make(kind, requestedTotal, titles);
  SheetResult result;
  // The count is returned even when nothing is written.
  result.questions = sheet.questions;
  // Fewer than 2 lines means Build stopped early or produced nothing, so no file is written.
  if (sheet.lines.size() < 2) return result;
  bool scrambled = builder.Scrambled();
  // The sheet is written scrambled when the book is, with the matching key digits.
  WriteDerivedFile(target.sheetPath, sheet.lines, scrambled, KeyDigitsFor(ctx, scrambled));
  result.written = true;
  // With a user, the sheet path is recorded in that user's account file; a missing folder is only
  // traced.
  if (!target.user.empty()) {
    std::string folder = WithSlash(ctx.folders.UserFolder(target.user));
    if (FolderExists(folder)) {
      IniWriteString(folder + kAccountIni, "Last Input", "Nom 2", target.sheetPath);
    } else {
      ctx.trace.Trace("Error: no account folder " + folder + " to record the sheet in");
    }
  }
  return result;
}

SheetResult GenerateFromLines(Context& ctx, const SheetTarget& target, SheetKind kind,
                              std::string_view mergeLetter,
                              const std::vector<std::string>& recordLines, int perTitleQuantity) {
  // Only Ordinary and Progressive are accepted; any other kind throws.
  if (kind != SheetKind::Ordinary && kind != SheetKind::Progressive)
    throw Error("Unknown generation mode " + KindText(kind));
  std::vector<TdBaseJob> titles = ReadTitleRecords(recordLines);
  int64_t total = 0;
  for (TdBaseJob& t : titles) {
    t.Checked = true;
    if (kind == SheetKind::Ordinary) {
      // Ordinary: a record missing its quantity or line count is forced to 1 and 1, and the total
      // sums the quantities.
      if (t.Quantity.empty() || t.LineCount.empty()) {
        t.Quantity = "1";
        t.LineCount = "1";
        ctx.trace.Trace("Error:98752 not No force to 1");
      }
      total += TextToInt(t.Quantity);
    } else {
      // Progressive: every title gets the same merge letter, so with a non-empty letter they form
      // one shuffled group.
      t.MergeGroup = std::string(mergeLetter);
      // The line-drawing codes take at most their line count; the others get exactly
      // perTitleQuantity, with the line count set equal. E.g. 4 per title and 2 lines give a
      // quantity of 2.
      if (t.SpCode.empty() || t.SpCode == "LO1" || t.SpCode == "LO2") {
        t.Quantity = std::to_string(std::min<int64_t>(perTitleQuantity, TextToInt(t.LineCount)));
      } else {
        t.Quantity = std::to_string(perTitleQuantity);
        t.LineCount = t.Quantity;
      }
    }
  }
  if (kind == SheetKind::Progressive) total = perTitleQuantity;
  // The total is clamped into the int range.
  return GenerateSheet(ctx, target, kind,
                       static_cast<int>(std::clamp<int64_t>(total, 0, INT32_MAX)), titles);
}

SheetResult RegenerateFromJob(Context& ctx, std::string_view sheetPath, std::string_view user) {
  // The job beside the sheet names the book.
  std::string job = JobPathOf(sheetPath);
  std::string book = BookPathFor(ctx.folders.booksDir, job);
  // A missing book, or one without a header, returns empty with no message.
  if (book.empty() || ReadCurrentBook(ctx, book).header.empty()) return {};
  // The job must exist and its version must match the book.
  if (FileExists(job) && CheckJobVersion(ctx, job, book)) {
    DerivedFile file = ReadDerivedFile(ctx, job);
    if (!file.lines.empty()) {
      SheetTarget target;
      target.sheetPath = std::string(sheetPath);
      target.bookPath = book;
      // The job's first line holds the book title and level name in fields 2 and 3; the remaining
      // lines are title records.
      target.bookTitle = GetField(file.lines[0], kSep, 2);
      target.levelName = GetField(file.lines[0], kSep, 3);
      target.user = std::string(user);
      std::vector<std::string> records(file.lines.begin() + 1, file.lines.end());
      // Regenerated as Ordinary, with the quantities the job records.
      return GenerateFromLines(ctx, target, SheetKind::Ordinary, "", records, 0);
    }
  }
  // Any other failure informs the user with the sheet's name and traces the same text.
  std::string text = MessageText(ctx, "svL101");
  std::string name = BaseName(sheetPath);
  ctx.msgBox.Inform("Info", text, name);
  ctx.trace.Trace("Info " + text + " " + name);
  return {};
}

}  // namespace quillo
