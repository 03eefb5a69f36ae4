/*
 * Turns practice question lines and book sources into spoken-sentence entries and plays them.
 * Option text decides whether sentence practice, the phone keyboard and the answer list are on.
 * PrepareSentences rewrites line tags into line breaks and "label + kSep" prefixes, then strips
 * the other tags and braces, so each entry reads label, separator, sentence. PlaySentence turns an
 * entry into a library reference, fetches its audio into the temporary file and returns the text
 * for a SentencePlayerView; EndSentencePlay must follow to delete that audio and clear the status
 * message.
 */
#include "practice/sentences.h"

#include <algorithm>
#include <cmath>

#include "engine/text_toolkit.h"
#include "practice/media_library.h"
#include "practice/practice_editor.h"
#include "shell/codec.h"
#include "shell/context.h"
#include "shell/file_utils.h"

namespace quillo {
namespace {

// Separates a label from its sentence inside an entry; ReadSentenceEntry and
// SentenceLinesOfBookSource split at it.
constexpr char kSep[] = "\xA6";
// Order matters: kLabels[k - 1] labels column k + 1 of a template line in SentencesOfExerciseLine.
constexpr const char* kLabels[] = {"FR: ", "DE: ", "EN: "};

// NormaliseSentence removes spaces on both sides of these, and MakeSentenceAudio leaves them out
// of the compact name.
bool IsJoiner(char ch) { return ch == '\'' || ch == '\x92' || ch == '-'; }

// Every stretch from "#" to the next "$" removed; a "#" with no "$" after it stays.
std::string RemoveTags(std::string_view text) {
  // Example: "a#x$b#c" gives "ab#c"; the trailing "#c" has no "$" and stays.
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '#') {
      const std::size_t end = text.find('$', i + 1);
      if (end != std::string_view::npos) {
        i = end + 1;
        continue;
      }
    }
    out.push_back(text[i++]);
  }
  return out;
}

// Always yields at least one piece; "a\nb\n" gives "a", "b" and "". With end at npos, substr takes
// the rest of the text.
std::vector<std::string> SplitAtLineBreaks(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

std::string Capitalised(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = CapitaliseAudioChar(ch);
  return out;
}

void RemoveTempAudio(Context& ctx) {
  // Names differing in letter case are one file to the program: remove each of them.
  for (int i = 0; i < 4 && FileExists(TempAudioPath(ctx, "mp3")); ++i) {
    RemoveFile(TempAudioPath(ctx, "mp3"));
  }
}

}  // namespace

// --- Option text ----------------------------------------------------------------------------

SentenceOptions ReadSentenceOptions(std::string_view optionText) {
  SentenceOptions o;
  // Layout: characters 0-1 "Sp" for sentence practice, 2-3 "Ph" for the keyboard, 4 'A' for the
  // answer list. Text shorter than 8 characters leaves every option off.
  if (optionText.size() < 8) return o;
  o.sentencePractice = optionText.substr(0, 2) == "Sp";
  o.keyboard = optionText.substr(2, 2) == "Ph";
  o.answerList = optionText[4] == 'A';
  return o;
}

bool PrepareAnswerList(PracticeEditor& editor, std::string_view optionText,
                       bool allResultMouseClick) {
  std::vector<std::string> answers;
  const bool wanted = allResultMouseClick && ReadSentenceOptions(optionText).answerList;
  if (wanted) {
    for (const TG_EdRTrue& e : editor.ExpectedAnswers()) answers.push_back(e.Expected);
  }
  // An empty list is still set when not wanted, which clears any earlier list.
  editor.SetAnswerList(std::move(answers));
  return wanted;
}

// --- Sentence list --------------------------------------------------------------------------

SentenceList PrepareSentences(const std::vector<std::string>& questionLines,
                              std::string_view optionText, bool playSetting) {
  SentenceList list;
  // When off, the list is empty and showPlayButton stays false.
  if (!playSetting || !ReadSentenceOptions(optionText).sentencePractice) return list;
  list.showPlayButton = true;
  std::string text;
  bool first = true;
  for (const std::string& line : questionLines) {
    // Skipping empty lines keeps blank entries out of the list.
    if (line.empty()) continue;
    if (!first) text += '\n';
    text += line;
    first = false;
  }
  // Both break tags end up as "#Ch13$" followed by a newline; RemoveTags later drops the tag, and
  // the newline alone splits the entries.
  text = ReplaceAll(text, "#Ch13$", "#Ch13$\n");
  text = ReplaceAll(text, "#EndLig$", "#Ch13$\n");
  // Must run before RemoveTags, which would otherwise drop the label. "#FoPur_FR: $" becomes "FR:
  // " then kSep.
  for (const char* label : kLabels) {
    text = ReplaceAll(text, std::string("#FoPur_") + label + "$", std::string(label) + kSep);
  }
  text = RemoveTags(text);
  // Braces go so that answer fields read as plain words of the sentence.
  text = ReplaceAll(ReplaceAll(text, "{", ""), "}", "");
  text = SqueezeChar(text, ' ');
  list.entries = SplitAtLineBreaks(text);
  return list;
}

// --- Audio reference ------------------------------------------------------------------------

std::string NormaliseSentence(std::string_view sentence) {
  // Example: "well - known" gives "well-known": the space before "-" is popped, the one after is
  // skipped.
  const std::string grouped = RemoveGroups(sentence, "([{", ")]}");
  std::string out;
  bool afterJoiner = false;
  for (char ch : grouped) {
    if (IsJoiner(ch)) {
      while (!out.empty() && out.back() == ' ') out.pop_back();
      out.push_back(ch);
      afterJoiner = true;
    } else if (ch == ' ' && afterJoiner) {
      // spaces after a joiner are dropped
    } else {
      out.push_back(ch);
      afterJoiner = false;
    }
  }
  return Trim(SqueezeChar(out, ' '));
}

char CapitaliseAudioChar(char ch) {
  const auto c = static_cast<unsigned char>(ch);
  // Only bytes 0xE0 to 0xF6 and ASCII 'a' to 'z' are shifted down by 32; every other byte is
  // returned unchanged.
  if (c >= 0xE0 && c <= 0xF6) return static_cast<char>(c - 32);
  if (ch >= 'a' && ch <= 'z') return static_cast<char>(ch - 'a' + 'A');
  return ch;
}

std::string SentenceLibrary(std::string_view label) {
  if (label == "FR") return "Frausena01";
  if (label == "DE") return "Deausena01";
  if (label == "EN") return "Enausena01";
  // An unknown label gives an empty library, so the reference then begins with ";".
  return "";
}

SentenceAudio MakeSentenceAudio(std::string_view label, std::string_view sentence) {
  SentenceAudio a;
  a.label = std::string(label);
  a.shown = NormaliseSentence(sentence);
  a.name = Trim(RemovePunctuation(a.shown));
  // Example: name "Good morning" gives first six characters "Good m", compact "Goodm", c1 "G", c2
  // "GO", entry "AudioPhB\EN\G\GO\Good morning.mp3".
  for (char ch : a.name.substr(0, 6)) {
    if (ch != ' ' && !IsJoiner(ch)) a.compact.push_back(ch);
  }
  a.c1 = Capitalised(a.compact.substr(0, 1));
  a.c2 = Capitalised(a.compact.substr(0, 2));
  a.entry = "AudioPhB\\" + a.label + "\\" + a.c1 + "\\" + a.c2 + "\\" + a.name + ".mp3";
  a.reference = SentenceLibrary(a.label) + ";" + a.entry;
  return a;
}

std::optional<SentenceEntry> ReadSentenceEntry(std::string_view entry) {
  SentenceEntry e;
  // An entry with nothing after the separator is refused. The label loses its ":", so "FR: "
  // becomes "FR".
  e.sentence = Trim(GetField(entry, kSep, 2));
  if (e.sentence.empty()) return std::nullopt;
  e.label = ReplaceAll(Trim(GetField(entry, kSep, 1)), ":", "");
  return e;
}

// --- Playing a sentence ---------------------------------------------------------------------

std::optional<SentencePlay> PlaySentence(Context& ctx, const std::vector<std::string>& entries,
                                         int caretLine) {
  // A caret outside the entry list plays nothing.
  if (caretLine < 0 || static_cast<std::size_t>(caretLine) >= entries.size()) return std::nullopt;
  const std::optional<SentenceEntry> entry =
      ReadSentenceEntry(entries[static_cast<std::size_t>(caretLine)]);
  if (!entry) return std::nullopt;
  SentencePlay play;
  play.audio = MakeSentenceAudio(entry->label, entry->sentence);
  play.text = play.audio.shown;
  // The old temporary audio is removed first, so a failed fetch cannot leave the previous sentence
  // to be played.
  RemoveTempAudio(ctx);
  const MediaFetch fetched = FetchMedia(ctx, play.audio.reference);
  if (fetched.kind == MediaFetch::Kind::Audio) {
    play.audioPath = fetched.audioPath;
  } else {
    // The leading "#" is how SentencePlayerView recognises a missing recording and shows the text
    // unmasked.
    play.text = "#" + play.text;
    ctx.status.StatusMessage(std::string(kSentenceNoAudio), false);
  }
  return play;
}

void EndSentencePlay(Context& ctx, const SentencePlay& play) {
  if (!play.audioPath.empty()) RemoveFile(play.audioPath);
  ctx.status.StatusMessage("", false);
}

// Never narrower than 130; wider texts get 60 extra.
int SentencePlayerWidth(int textWidth) { return std::max(130, textWidth + 60); }

SentencePlayerView::SentencePlayerView(std::string text, bool hideSentence)
    : text_(std::move(text)), hide_(hideSentence), noAudio_(!text_.empty() && text_[0] == '#') {}

std::string SentencePlayerView::ShownText() const {
  if (noAudio_ || revealed_) return text_;
  // One '*' per character hides the sentence while keeping its length.
  return std::string(text_.size(), '*');
}

void SentencePlayerView::PressEyes() {
  // hideSentence keeps the mask on for good.
  if (hide_ || !EyesEnabled()) return;
  revealed_ = !revealed_;
}

void SentencePlayerView::StartPlaying() {
  if (!PlayEnabled()) return;
  playing_ = true;
  highlighted_ = 0;
}

int SentencePlayerView::Highlight(double position, double length) {
  if (!playing_) return highlighted_;
  // Example: Length() 40, position 5 of 20 gives 10, plus 6 gives 16; the result is capped at
  // Length() and stays 6 ahead of the playback.
  const double share = length > 0 ? Length() * position / length : 0;
  const double count = std::round(std::max(0.0, share)) + 6;
  highlighted_ = static_cast<int>(std::min<double>(count, Length()));
  return highlighted_;
}

void SentencePlayerView::EndPause() {
  playing_ = false;
  highlighted_ = 0;
}

// --- Sentences of a book ---------------------------------------------------------------------

std::vector<BookSentence> SentencesOfExerciseLine(std::string_view templateLine) {
  // The preparation of a sentence line for a sheet: "oe" for the ligature, spaces around the
  // joiners, every word an answer field, bracketed parts in grey.
  std::string t = ReplaceAll(templateLine, "\x9C", "oe");
  for (char joiner : {'\'', '\x92', '-'}) t = SpaceAround(t, joiner, " ");
  t = WrapWords(t, true, 1);
  t = ReplaceAll(t, "(", "#FoGra_(");
  t = ReplaceAll(t, ")", ")$");
  t = ReplaceAll(t, "[", "#FoGra_[");
  t = ReplaceAll(t, "]", "]$");
  // Each language column as the sheet shows it behind its label, whichever columns the pupil's
  // settings choose; the hints before the fields are tags and leave no trace in the list.
  std::vector<BookSentence> out;
  for (int k = 1; k <= 3; ++k) {
    // Columns 2 to 4 of the ";"-separated template line hold the sentences; an empty column adds
    // nothing.
    const std::string column = Trim(GetField(t, ";", k + 1));
    if (column.empty()) continue;
    const std::string line = std::string("#FoPur_") + kLabels[k - 1] + "$ " + column + "#EndLig$";
    // Going through PrepareSentences with "Sp000000" splits and labels exactly as practice does.
    const SentenceList list = PrepareSentences({line}, "Sp000000", true);
    for (const std::string& entry : list.entries) {
      const std::optional<SentenceEntry> e = ReadSentenceEntry(entry);
      if (e) {
        // Pairs the audio of the prepared text with the raw column, normalised before any field
        // wrapping.
        out.push_back({MakeSentenceAudio(e->label, e->sentence),
                       NormaliseSentence(GetField(templateLine, ";", k + 1))});
      }
    }
  }
  return out;
}

std::vector<std::string> SentenceLinesOfBookSource(std::string_view source) {
  std::vector<std::string> lines;
  std::vector<std::string> titleLines;
  bool sentences = false;
  // Title lines are kept only for a section marked "spcode: STB"; the flag resets for the next
  // section.
  auto endTitle = [&] {
    if (sentences) lines.insert(lines.end(), titleLines.begin(), titleLines.end());
    titleLines.clear();
    sentences = false;
  };
  for (std::string raw : SplitLines(source)) {
    // A UTF-8 byte order mark is dropped before the indent is measured.
    if (raw.compare(0, 3, "\xEF\xBB\xBF") == 0) raw.erase(0, 3);
    const std::size_t indent = raw.find_first_not_of(" \t");
    const std::string line = Utf8ToCp1252(indent == std::string::npos ? "" : raw.substr(indent));
    const std::string lower = LowerCaseAscii(line);
    if (lower.compare(0, 5, "title") == 0 || lower.compare(0, 6, "level ") == 0) {
      endTitle();
    } else if (line.compare(0, 2, ">>") == 0) {
      std::string whole = line.substr(2);
      if (!whole.empty() && whole[0] == ' ') whole.erase(0, 1);
      // ">>" lines keep only their second kSep field.
      titleLines.push_back(GetField(whole, kSep, 2));
    } else if (line.compare(0, 1, ">") == 0) {
      std::string text = line.substr(1);
      if (!text.empty() && text[0] == ' ') text.erase(0, 1);
      titleLines.push_back(text);
    } else if (lower.compare(0, 7, "spcode:") == 0) {
      // The last spcode line of a section decides, and it counts for title lines before it too.
      sentences = Trim(line.substr(7)) == "STB";
    }
  }
  endTitle();
  return lines;
}

}  // namespace quillo
