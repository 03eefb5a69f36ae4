// Tests of the practice editor: the key rules inside and outside fields, the reported edits (a
// mirror replays them like a view), field moves, the mouse rules, the value picker and
// InsertAtCaret; then a seeded storm of random input over hostile sheets.
#include "practice/practice_editor.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "practice_test_util.h"
#include "shell/trace_log.h"

namespace quillo {
namespace {

using test::Mirror;
using test::Shown;
using Strings = std::vector<std::string>;

// An editor over "Q {x} R" whose only field holds exactly `content`, caret at `offset` in it.
struct OneField {
  // Each case builds its own editor, so no caret, hold, read-only state or answer flag carries
  // over from an earlier case.
  PracticeEditor editor;
  // Sheet offset of the field's first content position; the tests subtract it from carets to turn
  // them into offsets inside the field.
  int begin = 0;

  // A fresh field holds two placeholder spaces. InsertAtCaret puts `content` in front of them,
  // leaving the caret between the content and the spaces, and the two Deletes then remove the
  // spaces. For "ab" the field goes from "  " to "ab  " to "ab". An empty `content` skips all
  // three steps, so the field keeps its placeholder "  ".
  OneField(const std::string& content, int offset) {
    editor.RenderSheet({"Q {x} R"});
    begin = FieldSpanOf(editor.Sheet(), 0).begin;
    if (!content.empty()) {
      editor.InsertAtCaret(content);
      editor.HandleKey(Key::Of(KeyCode::Delete));
      editor.HandleKey(Key::Of(KeyCode::Delete));
    }
    // Set after the setup edits, which leave the caret at the end of the inserted content rather
    // than at the offset the case asks for.
    editor.SetCaret(begin + offset);
    // The setup edits raise the answers flag; clearing it here means each case sees only the
    // effect of its own key.
    editor.SetAnswersChanged(false);
  }
  // Returns the raw text between the delimiters, placeholder spaces included. That is why the
  // emptied cases expect "  ", while FieldContents would report the same field as empty.
  std::string Content() const {
    const FieldSpan span = FieldSpanOf(editor.Sheet(), 0);
    return editor.Sheet().Text().substr(static_cast<std::size_t>(span.begin),
                                        static_cast<std::size_t>(span.end - span.begin));
  }
};

// Ctrl is set on an ordinary printable character, so the ctrl+v case checks that the modifier
// alone makes the editor refuse a key it would otherwise type.
Key CtrlChar(char c) {
  Key k = Key::Char(c);
  k.ctrl = true;
  return k;
}

// Each row gives the field before the key, the key, and the expected acceptance, field, caret
// offset and answer flag. Refused Backspace or Delete at a field edge, and refused characters in a
// full field, still raise the answer flag. Refused moves and refused characters do not.
TEST(PracticeEditorKeys, FieldRules) {
  // 29 characters is the most a field takes: the 28-character field accepts one more letter, while
  // this one refuses both letters and spaces.
  const std::string k29(29, 'a');
  const std::string k28(28, 'a');
  struct Case {
    const char* what;
    std::string content;
    int offset;
    Key key;
    bool accepted;
    std::string after;
    int offsetAfter;
    bool changesAnswers;
  };
  // Emptying a field with Backspace or Delete restores the two placeholder spaces and leaves the
  // caret at offset 0. A space after a space is refused, but one at the field start is typed.
  const Case cases[] = {
      {"backspace at field start", "ab", 0, Key::Of(KeyCode::Backspace), false, "ab", 0, true},
      {"delete at field end", "ab", 2, Key::Of(KeyCode::Delete), false, "ab", 2, true},
      {"left at field start", "ab", 0, Key::Of(KeyCode::Left), false, "ab", 0, false},
      {"right at field end", "ab", 2, Key::Of(KeyCode::Right), false, "ab", 2, false},
      {"left inside", "ab", 1, Key::Of(KeyCode::Left), true, "ab", 0, false},
      {"right inside", "ab", 1, Key::Of(KeyCode::Right), true, "ab", 2, false},
      {"shift+left selects nothing", "ab", 1, Key::Of(KeyCode::Left, true), false, "ab", 1, false},
      {"backspace", "ab", 1, Key::Of(KeyCode::Backspace), true, "b", 0, true},
      {"delete", "ab", 1, Key::Of(KeyCode::Delete), true, "a", 1, true},
      {"emptied by backspace", "a", 1, Key::Of(KeyCode::Backspace), true, "  ", 0, true},
      {"emptied by delete", "a", 0, Key::Of(KeyCode::Delete), true, "  ", 0, true},
      {"shift+backspace erases", "ab", 2, Key::Of(KeyCode::Backspace, true), true, "a", 1, true},
      {"letter", "ab", 2, Key::Char('c'), true, "abc", 3, true},
      {"accented letter", "ab", 0, Key::Char('\xE9'), true,
       "\xE9"
       "ab",
       1, true},
      {"acute accent types an apostrophe", "ab", 1, Key::Char('\xB4'), true, "a'b", 2, true},
      {"second space", "a ", 2, Key::Char(' '), false, "a ", 2, true},
      {"space after a letter", "ab", 1, Key::Char(' '), true, "a b", 2, true},
      {"space at field start before a space", "  ", 0, Key::Char(' '), true, "   ", 1, true},
      {"slash", "ab", 1, Key::Char('/'), false, "ab", 1, false},
      {"colon", "ab", 1, Key::Char(':'), false, "ab", 1, false},
      {"question mark", "ab", 1, Key::Char('?'), false, "ab", 1, false},
      {"tab", "ab", 1, Key::Char('\t'), false, "ab", 1, false},
      {"sharp s", "gro", 3, Key::Char('\xDF'), true, "gro\xDF", 4, true},
      {"capital U umlaut", "ab", 0, Key::Char('\xDC'), true,
       "\xDC"
       "ab",
       1, true},
      {"capital A grave is not typeable", "ab", 1, Key::Char('\xC0'), false, "ab", 1, false},
      {"ctrl+v", "ab", 1, CtrlChar('v'), false, "ab", 1, false},
      {"full field refuses a letter", k29, 29, Key::Char('b'), false, k29, 29, true},
      {"full field refuses a space", k29, 3, Key::Char(' '), false, k29, 3, true},
      {"full field takes backspace", k29, 29, Key::Of(KeyCode::Backspace), true, k28, 28, true},
      {"full field takes delete", k29, 0, Key::Of(KeyCode::Delete), true, k28, 0, true},
      {"full field takes left", k29, 5, Key::Of(KeyCode::Left), true, k29, 4, false},
      {"full field takes right", k29, 5, Key::Of(KeyCode::Right), true, k29, 6, false},
      {"28 characters take one more", k28, 28, Key::Char('b'), true, k28 + "b", 29, true},
      {"home does nothing", "ab", 1, Key::Of(KeyCode::Home), false, "ab", 1, false},
      {"end does nothing", "ab", 1, Key::Of(KeyCode::End), false, "ab", 1, false},
      {"up does nothing", "ab", 1, Key::Of(KeyCode::Up), false, "ab", 1, false},
      {"insert does nothing", "ab", 1, Key::Of(KeyCode::Insert), false, "ab", 1, false},
  };
  // SCOPED_TRACE tags every failure with the case name, because all the cases share the same
  // assertions.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OneField f(c.content, c.offset);
    // Guards the setup itself, so a failing row points at OneField rather than at the key under
    // test.
    ASSERT_EQ(f.Content(), c.content);
    // The mirror copies the sheet before the key. Replaying out.edits onto it must reproduce the
    // editor's sheet, so the reported edits alone are enough to update a view.
    Mirror mirror(f.editor.Sheet());
    KeyOutcome out = f.editor.HandleKey(c.key);
    EXPECT_EQ(out.accepted, c.accepted);
    EXPECT_EQ(f.Content(), c.after);
    // out.caret is absolute; subtracting begin compares it with the offset stored in the row.
    EXPECT_EQ(out.caret - f.begin, c.offsetAfter);
    EXPECT_EQ(f.editor.Caret(), out.caret);
    EXPECT_EQ(f.editor.AnswersChanged(), c.changesAnswers);
    // No key in the table asks for a check. EnterAndPageKeys shows that Enter does.
    EXPECT_FALSE(out.runCheck);
    mirror.Apply(out.edits);
    EXPECT_TRUE(mirror.Matches(f.editor.Sheet()));
    // "Q <|" is how Shown renders the text before the field and the opening delimiter, so no key
    // in the table may touch anything outside the field.
    EXPECT_EQ(Shown(f.editor.Sheet()).substr(0, 4), "Q <|");
  }
}

// Starts from the placeholder field, so '7' is typed in front of the two spaces.
TEST(PracticeEditorKeys, TypedTextIsBlueAndRefusalsMakeTheViewReadOnly) {
  OneField f("", 0);
  KeyOutcome typed = f.editor.HandleKey(Key::Char('7'));
  EXPECT_TRUE(typed.writable);
  // Typed characters carry the kTypedText format, unlike the kDefaultText used for sheet text
  // inserted in FieldTextAndInsertsKeepTheCaretOnItsCharacter.
  EXPECT_EQ(f.editor.Sheet().FormatAt(f.begin), kTypedText);
  // FieldContents leaves out the trailing placeholder spaces that Shown still displays below.
  EXPECT_EQ(f.editor.FieldContents(), Strings{"7"});

  // Outside a field every key is refused and the view turns read-only.
  f.editor.SetCaret(0);
  for (char ch : {'a', '/', ' '}) {
    KeyOutcome out = f.editor.HandleKey(Key::Char(ch));
    EXPECT_FALSE(out.accepted);
    EXPECT_TRUE(out.edits.empty());
  }
  // The refusals outside the field turn the whole view read-only, not just the single key.
  EXPECT_FALSE(f.editor.Writable());
  EXPECT_FALSE(f.editor.HandleKey(Key::Of(KeyCode::Backspace)).accepted);
  EXPECT_FALSE(f.editor.HandleKey(Key::Of(KeyCode::Right)).accepted);
  // Right is refused outside a field, so the caret cannot walk into the field from position 0.
  EXPECT_EQ(f.editor.Caret(), 0);
  // Nothing changed after the '7', and Shown ends the sheet with four newlines.
  EXPECT_EQ(Shown(f.editor.Sheet()), "Q <|7  |> R\n\n\n\n");
}

// Enter and the page keys leave the text and the caret alone; they only ask the caller to check or
// to scroll.
TEST(PracticeEditorKeys, EnterAndPageKeys) {
  OneField f("ab", 1);
  KeyOutcome enter = f.editor.HandleKey(Key::Of(KeyCode::Enter));
  EXPECT_TRUE(enter.runCheck);
  EXPECT_TRUE(enter.edits.empty());
  struct Case {
    Key key;
    PageScroll scroll;
  };
  const Case cases[] = {{Key::Of(KeyCode::PageDown), PageScroll::PageDown},
                        {Key::Of(KeyCode::PageUp), PageScroll::PageUp},
                        {Key::Of(KeyCode::PageDown, true), PageScroll::None}};
  for (const Case& c : cases) {
    KeyOutcome out = f.editor.HandleKey(c.key);
    EXPECT_EQ(out.scroll, c.scroll);
    // The caret stays at offset 1 through all three keys.
    EXPECT_EQ(out.caret, f.begin + 1);
  }
}

// Trace: '3' fills field 0. In field 1, "4 2" gives "4 2  " with the placeholder still behind it,
// and two Backspaces remove '2' and ' ', leaving "4  ". FieldContents reports "4", while FieldAt
// returns the raw "4  ".
TEST(PracticeEditorKeys, WriteThreeAndFour) {
  PracticeEditor editor;
  editor.RenderSheet({"Write {3} and {4}."});
  Mirror mirror(editor.Sheet());
  for (char ch : std::string("3")) mirror.Apply(editor.HandleKey(Key::Char(ch)).edits);
  editor.GoToNextField();
  for (char ch : std::string("4 2")) mirror.Apply(editor.HandleKey(Key::Char(ch)).edits);
  mirror.Apply(editor.HandleKey(Key::Of(KeyCode::Backspace)).edits);
  mirror.Apply(editor.HandleKey(Key::Of(KeyCode::Backspace)).edits);
  EXPECT_TRUE(mirror.Matches(editor.Sheet()));
  EXPECT_EQ(editor.FieldContents(), (Strings{"3", "4"}));
  ASSERT_EQ(editor.ExpectedAnswers().size(), 2u);
  // Expected answers come from the brace text of the question line, not from what was typed.
  EXPECT_EQ(editor.ExpectedAnswers()[1].Expected, "4");
  EXPECT_EQ(editor.FieldAt(editor.Caret()).index, 1);
  EXPECT_EQ(editor.FieldAt(editor.Caret()).content, "4  ");
  EXPECT_TRUE(editor.AnswersChanged());
}

// The cases run one after another on the same editor, and each sets its starting caret first. A
// move that fails returns and keeps the caret it started with.
TEST(PracticeEditorFields, Moves) {
  PracticeEditor editor;
  editor.RenderSheet({"A {1} B {2}", "C {3}"});
  // Field starts are read from the rendered sheet, because the delimiters and glyphs shift them
  // away from the source columns.
  auto start = [&](int k) { return FieldSpanOf(editor.Sheet(), k).begin; };
  struct Case {
    const char* what;
    int from;   // caret before the move
    char move;  // n next, N next from start, p previous, 0..9 go to field
    int to;
  };
  // Marks a move that cannot happen; the expected result then becomes the case's own starting
  // caret.
  const int kStays = -1;
  const Case cases[] = {
      {"next from field 0", start(0), 'n', start(1)},
      {"next from inside field 1", start(1) + 1, 'n', start(2)},
      {"next from the last field stays", start(2), 'n', kStays},
      {"next from the text start", 0, 'n', start(0)},
      {"next from start of the text when asked", start(2), 'N', start(0)},
      {"previous from field 2", start(2), 'p', start(1)},
      {"previous from inside field 1", start(1) + 1, 'p', start(0)},
      {"previous from field 0 stays", start(0), 'p', kStays},
      {"previous from the text start stays", 0, 'p', kStays},
      {"go to field 2", 0, '2', start(2)},
      {"go to a missing field stays", start(1), '3', kStays},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    editor.SetCaret(c.from);
    int result = 0;
    if (c.move == 'n') result = editor.GoToNextField();
    if (c.move == 'N') result = editor.GoToNextField(true);
    if (c.move == 'p') result = editor.GoToPreviousField();
    if (c.move >= '0' && c.move <= '9') result = editor.GoToField(c.move - '0');
    // Each Go method returns the new caret, and the editor must have adopted it.
    EXPECT_EQ(result, c.to == kStays ? c.from : c.to);
    EXPECT_EQ(editor.Caret(), result);
  }
  // A negative field index behaves like a missing one: the caret does not move.
  EXPECT_EQ(editor.GoToField(-1), editor.Caret());

  // On a sheet without fields, every move returns caret 0 and typing is refused.
  PracticeEditor empty;
  empty.RenderSheet({"Nothing to fill."});
  EXPECT_EQ(empty.GoToNextField(true), 0);
  EXPECT_EQ(empty.GoToPreviousField(), 0);
  EXPECT_EQ(empty.GoToField(0), 0);
  EXPECT_TRUE(empty.FieldContents().empty());
  EXPECT_FALSE(empty.HandleKey(Key::Char('a')).accepted);
  // With no field to snap to, a click keeps the clicked position as the caret.
  EXPECT_EQ(empty.MousePress(3, MouseButton::Left).caret, 3);
}

// Both span.begin and span.end count as inside the field. The positions just outside them, between
// the delimiter and a glyph, do not.
TEST(PracticeEditorFields, CaretPlaces) {
  PracticeEditor editor;
  editor.RenderSheet({"A {1} B"});
  const FieldSpan span = FieldSpanOf(editor.Sheet(), 0);  // "  " between the delimiters
  struct Case {
    int pos;
    bool inside, atStart, atEnd;
    int length;
  };
  const Case cases[] = {
      {0, false, false, false, 0},
      {span.begin - 1, false, false, false, 0},  // between the glyph and the delimiter
      {span.begin, true, true, false, 2},
      {span.begin + 1, true, false, false, 2},
      {span.end, true, false, true, 2},
      {span.end + 1, false, false, false, 0},  // after the closing delimiter
      {editor.Sheet().Size(), false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pos);
    const CaretPlace place = editor.Place(c.pos);
    EXPECT_EQ(place.inside, c.inside);
    EXPECT_EQ(place.atStart, c.atStart);
    EXPECT_EQ(place.atEnd, c.atEnd);
    // Length is the field's raw length, here the two placeholder spaces, and 0 wherever the caret
    // is outside a field.
    EXPECT_EQ(place.Length(), c.length);
  }
}

// A left click outside a field snaps the caret into one. Four positions after field 0's end pull
// it back to that end, eight go forward to field 1's start, and clicks before the first field or
// past the last go to the nearest end.
TEST(PracticeEditorMouse, ClickMovesIntoTheNearestField) {
  PracticeEditor editor;
  editor.RenderSheet({"Q {1} and then some words {2} end of the line"});
  const FieldSpan f0 = FieldSpanOf(editor.Sheet(), 0);
  const FieldSpan f1 = FieldSpanOf(editor.Sheet(), 1);
  const int size = editor.Sheet().Size();
  struct Case {
    const char* what;
    int click;
    int caret;
    bool moved;
  };
  const Case cases[] = {
      {"before the first field", 0, f0.begin, true},
      {"inside a field", f0.begin + 1, f0.begin + 1, false},
      {"at a field's start", f1.begin, f1.begin, false},
      {"within 5 after a field goes back into it", f0.end + 4, f0.end, true},
      {"farther on goes forward to the next field", f0.end + 8, f1.begin, true},
      {"on the opening glyph", f1.begin - 2, f1.begin, true},
      {"past the last field goes back to it", size, f1.end, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each press is released at once, so the next case does not start with the button held.
    ClickOutcome out = editor.MousePress(c.click, MouseButton::Left);
    editor.MouseRelease(c.click);
    EXPECT_EQ(out.caret, c.caret);
    EXPECT_EQ(out.caretMoved, c.moved);
    // The pointer is asked to follow the caret exactly when the click moved it.
    EXPECT_EQ(out.movePointerToCaret, c.moved);
    EXPECT_TRUE(out.writable);
    EXPECT_EQ(out.picker.kind, PickerSource::Kind::None);
  }
}

// The pointer shape tells a field from the rest: Help over a field, Hand elsewhere. Hovering also
// switches the view between writable and read-only.
TEST(PracticeEditorMouse, HoverAndPressAndHold) {
  PracticeEditor editor;
  editor.RenderSheet({"Q {1} R"});
  const int inField = FieldSpanOf(editor.Sheet(), 0).begin + 1;
  HoverOutcome over = editor.MouseMove(inField);
  EXPECT_EQ(over.shape, PointerShape::Help);
  EXPECT_TRUE(over.writable);
  HoverOutcome away = editor.MouseMove(0);
  EXPECT_EQ(away.shape, PointerShape::Hand);
  EXPECT_FALSE(editor.Writable());

  // While the left button is down, moves and the release happen at the pressed position.
  editor.MousePress(inField, MouseButton::Left);
  // While held, moves and the release are judged at the pressed position. So position 0 still
  // reports Help, and the caret keeps the pressed spot.
  EXPECT_TRUE(editor.Holding());
  EXPECT_EQ(editor.MouseMove(0).shape, PointerShape::Help);
  EXPECT_EQ(editor.MouseRelease(0).shape, PointerShape::Help);
  EXPECT_FALSE(editor.Holding());
  EXPECT_EQ(editor.Caret(), inField);
  // After the release, moves are judged where the pointer really is again.
  EXPECT_EQ(editor.MouseMove(0).shape, PointerShape::Hand);

  // The middle button pastes nothing and leaves the caret alone.
  ClickOutcome middle = editor.MousePress(0, MouseButton::Middle);
  EXPECT_EQ(middle.caret, inField);
  // A fresh render of the same line is the reference length: any pasted text would have made the
  // sheet longer.
  EXPECT_EQ(editor.Sheet().Size(), RenderQuestionLines({"Q {1} R"}).sheet.Size());
}

// A right click inside a field looks for picker values in this order. First come bracketed choices
// on the field's line, blocked entirely by a '*' inside the brackets. Next is the answer list when
// the brackets hold no comma, then the field's word bank entry.
TEST(PracticeEditorPicker, SourcesInOrder) {
  struct Case {
    const char* what;
    Strings lines;
    Strings answerList;
    Strings wordBank;
    int field;  // right click inside this field
    PickerSource::Kind kind;
    Strings values;
    std::string hint;
    int width;
  };
  using K = PickerSource::Kind;
  // The choices are trimmed of spaces ("3,5 " gives "3" and "5"). The answer list comes back
  // sorted and without duplicates. Width for word bank entries is 12 per character plus 20 for the
  // seven-character hint, but 15 per character plus 20 for the two-character one.
  const Case cases[] = {
      {"bracketed choices",
       {"Pick #FoPur_ [2, 3,5 ] $ {3}"},
       {"z"},
       {"w"},
       0,
       K::Choices,
       {"2", "3", "5"},
       "",
       90},
      {"a star blocks every source",
       {"#FoPur_ [*o**e*] $ {chose}"},
       {"z"},
       {"w"},
       0,
       K::None,
       {},
       "",
       0},
      {"no comma: the answer list",
       {"[single] {x}"},
       {"b", "a", "b"},
       {"w"},
       0,
       K::AnswerList,
       {"a", "b"},
       "",
       150},
      {"no list: the word bank entry",
       {"{x} {y}"},
       {},
       {"w*", "*o**e*r"},
       1,
       K::WordBank,
       {},
       "*o**e*r",
       12 * 7 + 20},
      {"short word bank entry", {"{x}"}, {}, {"w*"}, 0, K::WordBank, {}, "w*", 15 * 2 + 20},
      {"no entry for the field", {"{x} {y}"}, {}, {"w*"}, 1, K::None, {}, "", 0},
      {"a bracket of an earlier line does not count",
       {"[1, 2]", "{x}"},
       {},
       {},
       0,
       K::None,
       {},
       "",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PracticeEditor editor;
    editor.RenderSheet(c.lines, c.wordBank);
    editor.SetAnswerList(c.answerList);
    // The click lands one position inside the chosen field, so no snapping takes part.
    ClickOutcome out =
        editor.MousePress(FieldSpanOf(editor.Sheet(), c.field).begin + 1, MouseButton::Right);
    EXPECT_FALSE(out.caretMoved);
    EXPECT_EQ(out.picker.kind, c.kind);
    EXPECT_EQ(out.picker.values, c.values);
    EXPECT_EQ(out.picker.hint, c.hint);
    EXPECT_EQ(out.picker.width, c.width);
    // A right click opens the picker without starting a hold.
    EXPECT_FALSE(editor.Holding());
  }

  // A right click outside a field only moves the caret.
  PracticeEditor editor;
  editor.RenderSheet({"Pick [1, 2] then {x}"});
  // Position 0 is outside every field, so the right click only moves the caret and opens no
  // picker.
  ClickOutcome outside = editor.MousePress(0, MouseButton::Right);
  EXPECT_TRUE(outside.caretMoved);
  EXPECT_EQ(outside.picker.kind, PickerSource::Kind::None);
}

// A right click on a field's glyphs or the gaps beside its delimiters selects that field: its
// begin for the opening side, its end for the closing side. Brackets that directly follow field
// 0's closing glyph still belong to field 1.
TEST(PracticeEditorMouse, ARightClickOnAFieldsMarksOpensItsPicker) {
  // Two short fields close together, each with its own choices: a click on either side of a
  // field's glyphs means that field, not the nearest delimiter.
  PracticeEditor editor;
  editor.RenderSheet({"[1, 2] {1}[3, 4] {3}"});
  const FieldSpan second = FieldSpanOf(editor.Sheet(), 1);
  const FieldSpan first = FieldSpanOf(editor.Sheet(), 0);
  const struct {
    const char* what;
    int pos;
    int caret;
    std::vector<std::string> values;
  } cases[] = {
      {"before the opening glyph", second.begin - 2, second.begin, {"3", "4"}},
      {"between glyph and delimiter", second.begin - 1, second.begin, {"3", "4"}},
      {"between delimiter and closing glyph", second.end + 1, second.end, {"3", "4"}},
      {"after the closing glyph", second.end + 2, second.end, {"3", "4"}},
      {"after the first field's closing glyph", first.end + 2, first.end, {"1", "2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ClickOutcome out = editor.MousePress(c.pos, MouseButton::Right);
    EXPECT_EQ(out.caret, c.caret);
    EXPECT_EQ(out.picker.kind, PickerSource::Kind::Choices);
    EXPECT_EQ(out.picker.values, c.values);
  }
  // A left click on the marks keeps the click rule.
  EXPECT_EQ(editor.MousePress(second.begin - 2, MouseButton::Left).caret,
            NearestFieldCaret(editor.Sheet(), second.begin - 2));
  // Position 0 is on no field's marks, which the function reports as -1.
  EXPECT_EQ(FieldCaretAtMarks(editor.Sheet(), 0), -1);
}

// Unlike HandleKey, InsertAtCaret accepts '/' and the other characters typed keys refuse. Only the
// three trailing control characters are dropped, so the caret advances by 3.
TEST(PracticeEditorInsert, InsertAtCaretAndPickedValues) {
  PracticeEditor editor;
  editor.RenderSheet({"Q {x} R"});
  Mirror mirror(editor.Sheet());
  const int begin = editor.Caret();
  // Not filtered, but control characters cannot forge field marks.
  EditorChange change = editor.InsertAtCaret("\xDC/b\x1E\x1F\x1C");
  mirror.Apply(change.edits);
  // The caret advances by 3 for the three characters kept out of six.
  EXPECT_EQ(change.caret, begin + 3);
  EXPECT_TRUE(change.movePointerToCaret);
  EXPECT_TRUE(editor.AnswersChanged());
  EXPECT_EQ(editor.FieldContents(), Strings{"\xDC/b"});
  EXPECT_EQ(editor.Sheet().FormatAt(begin), kTypedText);

  editor.SetAnswersChanged(false);
  // PickValue inserts at the caret, after what InsertAtCaret left, and raises the answer flag
  // again.
  mirror.Apply(editor.PickValue("12").edits);
  EXPECT_TRUE(editor.AnswersChanged());
  EXPECT_EQ(editor.FieldContents(), Strings{"\xDC/b12"});
  EXPECT_TRUE(mirror.Matches(editor.Sheet()));

  // Wherever the caret stands.
  editor.SetCaret(0);
  mirror.Apply(editor.InsertAtCaret("x").edits);
  EXPECT_TRUE(mirror.Matches(editor.Sheet()));
  EXPECT_EQ(Shown(editor.Sheet()).substr(0, 3), "xQ ");
}

// Two mirrors follow the sheet and the log separately. Each edit batch belongs to one document and
// must be replayed on the matching mirror.
TEST(PracticeEditorChanges, FieldTextAndInsertsKeepTheCaretOnItsCharacter) {
  PracticeEditor editor;
  editor.RenderSheet({"a {1} b {2} c {3}"});
  Mirror sheet(editor.Sheet());
  Mirror log(editor.Log());
  const FieldSpan third = FieldSpanOf(editor.Sheet(), 2);

  // A caret after the changed field moves with its character; one inside goes to the start.
  editor.SetCaret(third.begin + 1);
  // The control character inside the new text is removed, so field 0 reads "123". The caret, which
  // sits in field 2, keeps its offset there even though the sheet before it grew.
  sheet.Apply(editor.SetFieldText(0,
                                  "12\x1E"
                                  "3"));
  EXPECT_EQ(editor.FieldContents(), (Strings{"123", "", ""}));
  EXPECT_EQ(editor.Caret(), FieldSpanOf(editor.Sheet(), 2).begin + 1);
  EXPECT_EQ(editor.Sheet().FormatAt(FieldSpanOf(editor.Sheet(), 0).begin), kTypedText);
  sheet.Apply(editor.SetFieldText(2, "9"));
  // Setting the text of the field holding the caret moves the caret to that field's start.
  EXPECT_EQ(editor.Caret(), FieldSpanOf(editor.Sheet(), 2).begin);
  sheet.Apply(editor.SetFieldText(0, ""));  // back to the two placeholder spaces
  EXPECT_EQ(Shown(editor.Sheet()).substr(0, 8), "a <|  |>");
  // An index past the last field yields no edits and changes nothing.
  EXPECT_TRUE(editor.SetFieldText(7, "x").empty());

  const int caret = editor.Caret();
  // Inserting before the caret shifts it by one; inserting at the very end leaves it where it is.
  sheet.Apply({editor.InsertIntoSheet(0, {{ElementKind::Char, 'z', kDefaultText, -1}})});
  EXPECT_EQ(editor.Caret(), caret + 1);
  sheet.Apply({editor.InsertIntoSheet(editor.Sheet().Size(),
                                      {{ElementKind::Char, 'y', kDefaultText, -1}})});
  EXPECT_EQ(editor.Caret(), caret + 1);
  // The log has fields of its own; an insert at log field 1's begin lands in that field, as
  // FieldContents of the log shows.
  log.Apply({editor.InsertIntoLog(FieldSpanOf(editor.Log(), 1).begin,
                                  {{ElementKind::Char, '5', kTypedText, -1}})});
  EXPECT_EQ(quillo::FieldContents(editor.Log()), (Strings{"", "5", ""}));
  EXPECT_TRUE(sheet.Matches(editor.Sheet()));
  EXPECT_TRUE(log.Matches(editor.Log()));
}

// The trace must be switched on for the failure line to be recorded. The editor writes to the
// trace it was given.
TEST(PracticeEditorPictures, AFailureReportedLaterLeavesBothDocuments) {
  TraceLog trace;
  trace.SwitchOn();
  PracticeEditor editor(&trace);
  editor.RenderSheet({"a #DwF_1\\2$ {5}"});
  Mirror sheet(editor.Sheet());
  Mirror log(editor.Log());
  const int caret = editor.Caret();
  // Removing the failed picture edits both documents and moves the caret back by one, the element
  // the picture took before the field.
  PictureRemoval removal = editor.RemoveFailedPicture(0);
  sheet.Apply(removal.sheetEdits);
  log.Apply(removal.logEdits);
  EXPECT_TRUE(sheet.Matches(editor.Sheet()));
  EXPECT_TRUE(log.Matches(editor.Log()));
  EXPECT_EQ(Shown(editor.Sheet()), "a  <|  |>\n\n\n\n");
  // In the log, an empty field shows no placeholder spaces, unlike the sheet above.
  EXPECT_EQ(Shown(editor.Log()), "a  <||>\n\n\n\n");
  EXPECT_EQ(removal.caret, caret - 1);
  EXPECT_EQ(editor.Caret(), caret - 1);
  EXPECT_TRUE(editor.Place(editor.Caret()).atStart);
  // Exactly one trace line, kPictureFailedTrace, is recorded per removal.
  EXPECT_EQ(trace.Lines(), Strings{std::string(kPictureFailedTrace)});
  // Once removed, or never there: nothing more.
  EXPECT_TRUE(editor.RemoveFailedPicture(0).sheetEdits.empty());
  EXPECT_TRUE(editor.RemoveFailedPicture(7).logEdits.empty());
  EXPECT_EQ(trace.Lines().size(), 1u);
}

// Next field: the caret at or past the last visible line scrolls down 2 (20 or 25 against 20),
// otherwise 0. Previous field: the caret at or above the first visible line scrolls up 1 (5 or 3
// against 5). To-top scroll is caretLine minus firstVisible, e.g. 3 - 5 = -2.
TEST(PracticeEditorNavigation, ScrollDecisions) {
  struct Case {
    int caretLine, firstVisible, lastVisible;
    int afterNext, afterPrevious, toTop;
  };
  const Case cases[] = {
      {10, 0, 20, 0, 0, 10}, {20, 0, 20, 2, 0, 20}, {25, 0, 20, 2, 0, 25},
      {5, 5, 20, 0, -1, 0},  {3, 5, 20, 0, -1, -2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScrollAfterNextField(c.caretLine, c.lastVisible), c.afterNext);
    EXPECT_EQ(ScrollAfterPreviousField(c.caretLine, c.firstVisible), c.afterPrevious);
    EXPECT_EQ(ScrollCaretLineToTop(c.caretLine, c.firstVisible), c.toTop);
  }
}

// Rendering again resets everything from the previous sheet: the word bank, answer list, answer
// flag and read-only state. The new sheet has two fields.
TEST(PracticeEditorState, ClearAndRerender) {
  PracticeEditor editor;
  editor.RenderSheet({"#ChB$T", "a {1}"}, {"*"});
  editor.SetAnswerList({"1"});
  editor.HandleKey(Key::Char('5'));
  editor.RenderSheet({"b {2} {3}"});
  EXPECT_EQ(editor.QuestionLines(), Strings{"b {2} {3}"});
  EXPECT_TRUE(editor.WordBank().empty());
  EXPECT_TRUE(editor.AnswerList().empty());
  EXPECT_FALSE(editor.AnswersChanged());
  EXPECT_EQ(editor.ExpectedAnswers().size(), 2u);
  EXPECT_TRUE(editor.Writable());
  // Clear empties the sheet, the log and the expected answers, after which typing is refused.
  editor.Clear();
  EXPECT_TRUE(editor.Sheet().Empty());
  EXPECT_TRUE(editor.Log().Empty());
  EXPECT_TRUE(editor.ExpectedAnswers().empty());
  EXPECT_FALSE(editor.HandleKey(Key::Char('a')).accepted);
}

// Random keys, clicks and insertions over hostile sheets: nothing crashes, the edits always
// describe the change, and the fields keep their count, order and length limit.
TEST(PracticeEditorRobustness, RandomInputKeepsTheFieldsIntact) {
  // A fixed seed makes every run replay the same storm, so a failure can be reproduced.
  std::mt19937 rng(12345);
  // Returns 0 .. n-1 by modulo; n must be positive, which every call here satisfies.
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  // Mixes braces, brackets, commas, stars and directive characters with refused characters and
  // control characters, so random lines form fields, choices and broken marks.
  const std::string alphabet = "ab {}{}{}#$_ \xB4/:?\x1E\x1F\t\xE9Z9*,[]";
  auto randomChar = [&] {
    return alphabet[static_cast<std::size_t>(pick(static_cast<int>(alphabet.size())))];
  };
  const KeyCode codes[] = {KeyCode::Backspace, KeyCode::Delete, KeyCode::Left,
                           KeyCode::Right,     KeyCode::Enter,  KeyCode::Home};
  // 40 sheets, each of 0 to 5 lines of 0 to 59 characters, with a one-entry word bank.
  for (int sheet = 0; sheet < 40; ++sheet) {
    Strings lines;
    for (int l = pick(6); l > 0; --l) {
      std::string line;
      for (int n = pick(60); n > 0; --n) line.push_back(randomChar());
      lines.push_back(line);
    }
    PracticeEditor editor;
    editor.RenderSheet(lines, {"w"});
    const std::size_t fields = editor.ExpectedAnswers().size();
    Mirror mirror(editor.Sheet());
    for (int step = 0; step < 300; ++step) {
      // Press and release positions range over 0 .. size inclusive, reaching the position past the
      // last element.
      const int size = editor.Sheet().Size();
      switch (pick(6)) {
        case 0:
          // Mouse edits are not replayed: left and right presses change no text, only the caret or
          // the picker.
          editor.MousePress(pick(size + 1), pick(2) ? MouseButton::Left : MouseButton::Right);
          editor.MouseRelease(pick(size + 1));
          break;
        case 1: mirror.Apply(editor.HandleKey(Key::Of(codes[pick(6)])).edits); break;
        case 2:
          // Direct insertion happens in only 1 of 10 draws here, about 1 step in 60, so typed keys
          // take most steps.
          if (pick(10) == 0) mirror.Apply(editor.InsertAtCaret(std::string(1, randomChar())).edits);
          break;
        // Draws 3, 4 and 5 all type a random character, half of all steps.
        default: mirror.Apply(editor.HandleKey(Key::Char(randomChar())).edits); break;
      }
      ASSERT_GE(editor.Caret(), 0);
      // The caret must stay within the sheet after every single step, not only at the end.
      ASSERT_LE(editor.Caret(), editor.Sheet().Size());
    }
    EXPECT_TRUE(mirror.Matches(editor.Sheet()));
    EXPECT_EQ(editor.FieldContents().size(), fields);
    // The sheet's own field count must agree with both the editor's list and the count taken
    // before the storm.
    EXPECT_EQ(FieldCount(editor.Sheet()), static_cast<int>(fields));
    // Delimiters alternate, opening first, and no field is ever empty.
    const std::string& text = editor.Sheet().Text();
    // Expects an opening delimiter first. Each delimiter found flips the expectation, so any two
    // opens or two closes in a row fail.
    char expect = kFieldOpen;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != kFieldOpen && text[i] != kFieldClose) continue;
      ASSERT_EQ(text[i], expect);
      if (text[i] == kFieldClose) {
        // A close never directly follows an open. text[i - 1] exists because the first delimiter
        // must be an opening one.
        EXPECT_NE(text[i - 1], kFieldOpen);
      }
      expect = expect == kFieldOpen ? kFieldClose : kFieldOpen;
    }
  }
}

}  // namespace
}  // namespace quillo
