/*
 * Tests of sheet generation, from the pure helpers (the draw of exercise lines, template
 * expansion, collation, masking, hints, language lines and cloze) to GenerateSheet over a book
 * built from kSource. GenFixture installs the test key, builds the book into the context's book
 * folder and aims SheetTarget at out/Sheet.QST. Tests then pick titles by code, generate, and read
 * the sheet back through ReadDerivedFile, checking its body with BodyOf. Randomness comes either
 * from QueueRandom, with partner values pushed one by one, or from a seeded StdRandomSource, so
 * every expected sheet is repeatable. The last tests cover GenerateFromLines and RegenerateFromJob
 * from a saved job.
 */
#include "books/generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "book_test_support.h"
#include "books/job_files.h"
#include "books/sheet_files.h"
#include "engine/template_functions.h"
#include "engine/text_toolkit.h"
#include "settings/settings_store.h"
#include "setup/accounts.h"
#include "sheet_test_support.h"
#include "shell/error.h"
#include "shell/ini_file.h"
#include "support/error_text.h"

namespace quillo {
namespace {

using test::Bars;
using test::BodyOf;
using test::PartnerValue;
using test::Pick;
using test::QueueRandom;
using test::TestContext;

// Level 1 (codes 1.1 to 1.5) holds plain titles, three of them in merge group A. Level 2 (2.1 to
// 2.4) holds templates: one with two results, one fixed, one that raises an error, and a
// vocabulary line. Level 3 (3.1 to 3.6) holds draws from a template with five results, lines that
// repeat, and a vocabulary title whose example has four columns.
const char* const kSource = R"book(book: Generation book
header: Ver.A 1.0;Generation;00000000;UP.Y
level 1: Lines
title: Seven lines
  example: Seven
  quantity: 3
  > L1
  > L2
  > L3
  > L4
  > L5
  > L6
  > L7
title: First of A
  example: A1
  quantity: 2
  merge: A
  > a1 {1}
  > a2 {2}
title: Between
  example: U
  quantity: 1
  merge: A
  > u1
title: Second of A
  example: A2
  quantity: 2
  merge: A
  > b1 {1}
  > b2 {2}
title: Own group
  example: B
  quantity: 1
  > c1
level 2: Templates
title: Two results
  example: G1
  quantity: 4
  spcode: G1
  > 1~3 + 0_QST()
title: Fixed template
  example: G1n
  quantity: 1
  spcode: G1n
  > 3 + 4_QST()
title: Broken template
  example: Bad
  quantity: 1
  spcode: G1n
  > _rZeroTo(x;7)+1_QST()
title: Vocabulary
  example: V
  quantity: 1
  spcode: VO1
  > ;{maison};{Haus};{house}
level 3: Draws
title: One of five
  example: G1n
  quantity: 1
  spcode: G1n
  > 1~6 x 5_QST()
title: Story of five
  example: LO1
  quantity: 1
  spcode: LO1
  > "1~6 x 5_QST()_MOVESTR(1;5)"Take "" fives: "" in all.
title: Four of five
  example: G1
  quantity: 4
  spcode: G1
  > 1~6 x 5_QST()
title: Four lines, five questions
  example: G1n
  quantity: 4
  spcode: G1n
  > 1~6 + 0_QST()
  > 1~6 + 0_QST()
  > 1~6 + 0_QST()
  > 1~6 + 0_QST()
title: Three times the same
  example: G1n
  quantity: 3
  spcode: G1n
  > 3 + 4_QST()
  > 3 + 4_QST()
  > 3 + 4_QST()
title: Pets
  example: Pets;le chat;die Katze;cat
  quantity: 1
  spcode: VO1
  > ;{le chien};{der Hund};{dog}
)book";

// A book of the test source built into the context's book folder.
struct GenFixture {
  // The test key is installed before building, since the titles are then read with that same key.
  explicit GenFixture(const std::string& source = kSource, bool scramble = false) {
    test::InstallTestKey(tc);
    book = test::BuildInto(tc.dir, "program/Tremsol/Bib/Gen.IDX", source, scramble);
    titles = test::AllTitles(book, test::TestKey());
    target.bookPath = book;
    target.sheetPath = tc.dir.Path() + "out/Sheet.QST";
    target.bookTitle = "Generation book";
    target.levelName = "Lines";
  }
  // The sheet is read through ReadDerivedFile, so a scrambled sheet comes back as plain lines.
  std::vector<std::string> Sheet() { return ReadDerivedFile(tc.ctx, target.sheetPath).lines; }
  // A total of 0 is passed unless a test gives one.
  SheetResult Generate(const std::vector<std::string>& codes, int total = 0) {
    return GenerateSheet(tc.ctx, target, SheetKind::Ordinary, total, Pick(titles, codes));
  }
  TestContext tc;
  std::string book;
  std::vector<TdBaseJob> titles;
  SheetTarget target;
};

// The questions of a sheet's lines: its body without the headings.
std::vector<std::string> QuestionsOf(const std::vector<std::string>& lines) {
  std::vector<std::string> questions;
  for (std::string& line : BodyOf(lines)) {
    // rfind at position 0 tests for the heading tag as a prefix.
    if (line.rfind(kHeadingTag, 0) != 0) questions.push_back(std::move(line));
  }
  return questions;
}

TEST(DrawExercises, SwapsWithPartnersBelowTheLastAndFillsWithZeros) {
  QueueRandom random;
  EXPECT_EQ(DrawExercises(random, 1, 1), std::vector<int>{1});
  EXPECT_EQ(DrawExercises(random, 0, 2), (std::vector<int>{0, 0}));
  for (int i = 0; i < 7; ++i) random.Push(PartnerValue(0, 6));  // every swap with position 0
  EXPECT_EQ(DrawExercises(random, 7, 9), (std::vector<int>{7, 1, 2, 3, 4, 5, 6, 0, 0}));
  // Any draw is a set of distinct lines of the range.
  StdRandomSource seeded;
  seeded.FixSeed(3);
  std::vector<int> drawn = DrawExercises(seeded, 50, 20);
  EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 20u);
  EXPECT_TRUE(std::all_of(drawn.begin(), drawn.end(), [](int d) { return d >= 1 && d <= 50; }));
}

// Four results are asked of "1~3 + 0_QST()" but only two exist, so both come back sorted and
// nothing more. The fixed template gives one line though five are asked. Up to here nothing is
// traced.
TEST(ExpandTemplate, SortedDistinctAndTheEmptyMarker) {
  QueueRandom random;
  TraceLog trace;
  trace.SwitchOn();
  // Two possible results: both come out, sorted, and nothing more however many are asked for.
  EXPECT_EQ(ExpandTemplate(random, trace, 4, "1~3 + 0_QST()"),
            (std::vector<std::string>{"1 + 0 = {1}", "2 + 0 = {2}"}));
  // A template without random parts gives its one line.
  EXPECT_EQ(ExpandTemplate(random, trace, 5, "3 + 4_QST()"),
            std::vector<std::string>{"3 + 4 = {7}"});
  EXPECT_TRUE(trace.Lines().empty());
  // Every draw rejected, with and without random parts.
  for (const char* t : {"1~3 + 10_LESS(5)", "3 + 4_LESS(5)"}) {
    EXPECT_EQ(ExpandTemplate(random, trace, 2, t), std::vector<std::string>{"Er:ExprEmpty:784:"});
    EXPECT_EQ(trace.Lines().back(), std::string("Error:ExprEmpty:784:") + t);
  }
  // A bad integer argument surfaces as the error's own text.
  EXPECT_EQ(test::ErrorOf([&] { ExpandTemplate(random, trace, 1, "_rZeroTo(x;7)"); }),
            "'x' is not a valid integer value");
  // A call that brings itself back ends the generation instead of freezing it.
  EXPECT_THROW(ExpandTemplate(random, trace, 3, "1~9+_AddSigGrLoEq(\\_AddSigGrLoEq(_QST()"),
               TemplateNoEndError);
}

// Braced words sort first and digits compare as text ("10" before "9"). A lowercase letter comes
// before its uppercase, and the word with high bytes sorts last.
TEST(ExpandTemplate, CollationOrder) {
  std::vector<std::string> words = {"b", "B", "a", "\xE9t\xE9", "10", "9", "{x}", "A", "ete"};
  std::sort(words.begin(), words.end(),
            [](const std::string& a, const std::string& b) { return CollateLess(a, b); });
  EXPECT_EQ(words,
            (std::vector<std::string>{"{x}", "10", "9", "a", "A", "b", "B", "ete", "\xE9t\xE9"}));
}

// Mode 4 masks exactly one letter of "chat" and adds a trailing space. Mode 3 shows 2 of 6, 3 of 8
// and 4 of 11 letters. Mode 2 shows one letter of four and stars the others.
TEST(MaskAnswer, Modes) {
  StdRandomSource random;
  random.FixSeed(11);
  auto shown = [](const std::string& mask) {
    return std::count_if(mask.begin(), mask.end(), [](char c) { return c != '*' && c != ' '; });
  };
  for (int round = 0; round < 20; ++round) {
    std::string four = MaskAnswer(random, "chat", 4);
    ASSERT_EQ(four.size(), 5u);
    EXPECT_EQ(std::count(four.begin(), four.end(), '*'), 1) << four;
    EXPECT_EQ(four.back(), ' ');
    EXPECT_EQ(shown(MaskAnswer(random, "maison", 3)), 2);
    EXPECT_EQ(shown(MaskAnswer(random, "chocolat", 3)), 3);
    EXPECT_EQ(shown(MaskAnswer(random, "maisonnette", 3)), 4);
    EXPECT_EQ(shown(MaskAnswer(random, "chat", 2)), 1);
    std::string two = MaskAnswer(random, "chat", 2);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(two[i] == '*' || two[i] == "chat"[i]);
  }
  // Mode 1 stars every letter. Mode 0 trims outer spaces and stars each word. A double space
  // inside gives the error text shown.
  EXPECT_EQ(MaskAnswer(random, "chat", 1), "**** ");
  EXPECT_EQ(MaskAnswer(random, " la maison ", 0), "** ****** ");
  EXPECT_EQ(MaskAnswer(random, "la  maison", 1), "** Error Ws6220 ****** ");
}

// Mode 0 leaves the line alone. Mode 1 puts a hint of one star per letter, plus a space, before
// each field.
TEST(AddHints, HintBeforeEveryField) {
  QueueRandom random;
  EXPECT_EQ(AddHints(random, "Paris is in {France}.", 0), "Paris is in {France}.");
  EXPECT_EQ(AddHints(random, "{le} {chat}", 1), "#FoPur_ [** ] $ {le} #FoPur_ [**** ] $ {chat}");
  // After an empty field the rest keep their plain braces.
  EXPECT_EQ(AddHints(random, "{a}{}{b}", 1), "#FoPur_ [* ] $ {a}{}{b}");
}

// The columns after the heading are FR, DE and EN. lookAt1 = 2 shows DE as plain text, and fillIn3
// = 1 makes FR the field to fill.
TEST(BuildLanguageLine, Columns) {
  QueueRandom random;
  GenerationSettings s;
  s.lookAt1 = 2;
  s.tryLookAt2 = 0;
  s.fillIn3 = 1;
  s.modeStar = 0;
  EXPECT_EQ(BuildLanguageLine(random, ";{maison};{Haus};{house}", s, false),
            "#FoPur_DE: $ Haus#Ch13$#FoPur_FR: $ {maison}#EndLig$");
  // Type "A" books get no hints whatever the mode.
  s.modeStar = 1;
  // The last argument marks a type "A" book, which gets no hint even with modeStar 1; the next
  // call, without it, gets one.
  EXPECT_EQ(BuildLanguageLine(random, ";{maison};{Haus};{house}", s, true),
            "#FoPur_DE: $ Haus#Ch13$#FoPur_FR: $ {maison}#EndLig$");
  EXPECT_EQ(BuildLanguageLine(random, ";{maison};{Haus};{house}", s, false),
            "#FoPur_DE: $ Haus#Ch13$#FoPur_FR: $ #FoPur_ [****** ] $ {maison}#EndLig$");
  // A heading, both shown columns with fields, English to fill in.
  s.lookAt1 = 1;
  s.tryLookAt2 = 2;
  s.fillIn3 = 3;
  s.showLookAt1 = true;
  s.showTryLookAt2 = false;
  EXPECT_EQ(BuildLanguageLine(random, "Home ; {maison} ; {Haus} ; {house}", s, false),
            "Home#Ch13$#FoPur_FR: $ #FoPur_ [****** ] $ {maison}#Ch13$#FoPur_DE: $ Haus#Ch13$"
            "#FoPur_EN: $ #FoPur_ [***** ] $ {house}#EndLig$");
  // No heading and no column to look at: the language after the one to fill in is shown.
  s.lookAt1 = 0;
  s.tryLookAt2 = 0;
  s.modeStar = 0;
  EXPECT_EQ(BuildLanguageLine(random, ";{maison};{Haus};{house}", s, false),
            "#FoPur_FR: $ maison#Ch13$#FoPur_EN: $ {house}#EndLig$");
}

// Seed 5 leaves 2 of 2, 1 of 3, 3 of 6 and 6 of 10 blanks. Both copies of the field keep the same
// count, and the head and last field stay untouched.
TEST(Sentences, ClozeGivesSomeBlanksBack) {
  StdRandomSource random;
  random.FixSeed(5);
  struct Case {
    const char* field;
    long blanksLeft;
  } cases[] = {{"{a} {b}", 2},
               {"{a} {b} {c}", 1},
               {"{a} {b} {c} {d} {e} {f}", 3},
               {"{1} {2} {3} {4} {5} {6} {7} {8} {9} {10}", 6}};
  for (const Case& c : cases) {
    std::string line = std::string("head;") + c.field + ";" + c.field + ";x";
    std::string reduced = ClozeReduce(random, line);
    std::vector<std::string> fields = SplitToStrings(';', reduced);
    ASSERT_EQ(fields.size(), 4u) << reduced;
    EXPECT_EQ(fields[0], "head");
    for (int f : {1, 2}) {
      EXPECT_EQ(std::count(fields[f].begin(), fields[f].end(), '{'), c.blanksLeft) << reduced;
      EXPECT_EQ(std::count(fields[f].begin(), fields[f].end(), '}'), c.blanksLeft) << reduced;
    }
    EXPECT_EQ(fields[3], "x");
  }
  // PrepareSentence makes each word a field, splits at the apostrophe and keeps the parenthesised
  // part outside the fields in a #FoGra_ tag.
  EXPECT_EQ(PrepareSentence(random, ";l'\234uf (gros);x", false),
            ";{l} ' {oeuf} #FoGra_(gros)$;{x}");
}

// "Between" is unticked, so A1 and A2 form one group, and their four lines are mixed under both
// headings. The title without a letter follows on its own. The total of 5 (2 + 2 + 1) appears in
// the second header line.
TEST(GenerateSheet, MergeGroupsAcrossAnUncheckedTitle) {
  GenFixture f;
  std::vector<TdBaseJob> titles = Pick(f.titles, {"1.2", "1.3", "1.4", "1.5"});
  titles[1].Checked = false;  // "Between" is not ticked
  SheetResult r = GenerateSheet(f.tc.ctx, f.target, SheetKind::Ordinary, 5, titles);
  EXPECT_TRUE(r.written);
  EXPECT_EQ(r.questions, 5);
  std::vector<std::string> lines = f.Sheet();
  EXPECT_EQ(lines[1], "#[0/0/5/-1;s;0;0]");
  EXPECT_EQ(lines[2], Bars("#[") + f.target.sheetPath + Bars("|Generation book|Lines]"));
  std::vector<std::string> body = BodyOf(lines);
  ASSERT_EQ(body.size(), 8u);
  EXPECT_EQ(body[0], "#ChB$A1");
  EXPECT_EQ(body[1], "#ChB$A2");
  std::multiset<std::string> mixed(body.begin() + 2, body.begin() + 6);
  EXPECT_EQ(mixed, (std::multiset<std::string>{"a1 {1}", "a2 {2}", "b1 {1}", "b2 {2}"}));
  EXPECT_EQ(body[6], "#ChB$B");
  EXPECT_EQ(body[7], "c1");

  // Ticked, "Between" joins the group; a title without a letter stands alone.
  titles[1].Checked = true;
  f.Generate({"1.5", "1.2", "1.3"});
  body = BodyOf(f.Sheet());
  EXPECT_EQ(body[0], "#ChB$B");
  EXPECT_EQ(body[2], "#ChB$A1");
  EXPECT_EQ(body[3], "#ChB$U");
  EXPECT_EQ(body.size(), 7u);
}

// Three of the seven lines are drawn, and the ascending setting sorts 7, 2, 5 into 2, 5, 7.
TEST(GenerateSheet, DrawnOrAscendingOrder) {
  // Partners 0, 1, 4, 3, 4, 5, 0 turn 1..7 into 7, 2, 5, ...
  const std::vector<int> partners = {0, 1, 4, 3, 4, 5, 0};
  for (bool ascending : {false, true}) {
    GenFixture f;
    f.tc.settings.SetBool(
        ascending ? BoolKey("RB_PoseQstNonMelanger") : BoolKey("RB_PoseQstMelanger"), true);
    QueueRandom random;
    for (int p : partners) random.Push(PartnerValue(p, 6));
    // A Context is built around the queued random source while the fixture's other services are
    // kept, and its folders are copied so the book is found.
    Context ctx(f.tc.msgBox, f.tc.status, f.tc.busy, f.tc.progress, f.tc.clock, random,
                f.tc.settings, f.tc.lookup, f.tc.login);
    ctx.folders = f.tc.ctx.folders;
    GenerateSheet(ctx, f.target, SheetKind::Ordinary, 0, Pick(f.titles, {"1.1"}));
    std::vector<std::string> body = BodyOf(f.Sheet());
    std::vector<std::string> expected =
        ascending ? std::vector<std::string>{"#ChB$Seven", "L2", "L5", "L7"}
                  : std::vector<std::string>{"#ChB$Seven", "L7", "L2", "L5"};
    EXPECT_EQ(body, expected);
  }
}

// Four are asked but the template has two results, so two questions are written and two empty
// lines pad the title.
TEST(GenerateSheet, G1WithFewerDistinctResultsThanAsked) {
  GenFixture f;
  f.tc.settings.SetBool("RB_PoseQstNonMelanger", true);
  SheetResult r = f.Generate({"2.1"}, 4);
  EXPECT_EQ(r.questions, 2);
  EXPECT_EQ(BodyOf(f.Sheet()),
            (std::vector<std::string>{"#ChB$G1", "1 + 0 = {1}", "2 + 0 = {2}", "", ""}));
}

// Over 300 seeds, each of the five results must turn up, and none more than twice as often as the
// rarest.
TEST(GenerateSheet, EveryResultOfATemplateComesAboutEquallyOften) {
  // "1~6 x 5" has five results. Taking the first results in text order would never ask
  // "5 x 5" where one question is drawn, nor where four are drawn from the line.
  GenFixture f;
  SheetBuilder builder(f.tc.ctx, f.target);
  for (const char* code : {"3.1", "3.2", "3.3"}) {
    std::map<std::string, int> counts;
    for (int seed = 0; seed < 300; ++seed) {
      f.tc.random.FixSeed(static_cast<uint64_t>(seed));
      for (const std::string& q :
           QuestionsOf(builder.Make(SheetKind::Ordinary, 1, Pick(f.titles, {code})).lines)) {
        ++counts[q];
      }
    }
    ASSERT_EQ(counts.size(), 5u) << code;
    auto [least, most] =
        std::minmax_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_LE(most->second, 2 * least->second)
        << code << ": " << most->first << " " << most->second << " times, " << least->first << " "
        << least->second << " times";
  }
  // The story title gives a single question line.
  EXPECT_EQ(QuestionsOf(builder.Make(SheetKind::Ordinary, 1, Pick(f.titles, {"3.2"})).lines).size(),
            1u);
}

// Each seed must give four distinct questions from the four template lines.
TEST(GenerateSheet, NoQuestionTwiceWithinATitle) {
  GenFixture f;
  SheetBuilder builder(f.tc.ctx, f.target);
  for (int seed = 0; seed < 50; ++seed) {
    f.tc.random.FixSeed(static_cast<uint64_t>(seed));
    std::vector<std::string> q =
        QuestionsOf(builder.Make(SheetKind::Ordinary, 4, Pick(f.titles, {"3.4"})).lines);
    EXPECT_EQ(q.size(), 4u);
    EXPECT_EQ(std::set<std::string>(q.begin(), q.end()).size(), 4u) << "seed " << seed;
  }
  // Lines that cannot give different questions still give every question asked for.
  SheetLines same = builder.Make(SheetKind::Ordinary, 3, Pick(f.titles, {"3.5"}));
  EXPECT_EQ(same.questions, 3);
  EXPECT_EQ(QuestionsOf(same.lines), std::vector<std::string>(3, "3 + 4 = {7}"));
}

// With the same seed, building in memory matches the written sheet line for line, and a plain book
// gives no scrambling.
TEST(GenerateSheet, MadeInMemoryAsWritten) {
  GenFixture f;
  std::vector<TdBaseJob> titles = Pick(f.titles, {"1.1", "3.4", "2.4"});
  f.tc.random.FixSeed(9);
  SheetResult written = GenerateSheet(f.tc.ctx, f.target, SheetKind::Ordinary, 8, titles);
  f.tc.random.FixSeed(9);
  SheetBuilder builder(f.tc.ctx, f.target);
  SheetLines made = builder.Make(SheetKind::Ordinary, 8, titles);
  EXPECT_EQ(made.lines, f.Sheet());
  EXPECT_EQ(made.questions, written.questions);
  EXPECT_FALSE(builder.Scrambled());
}

// The heading lists the example's columns in the order look at, try to look at, fill in. Set to 3,
// 1 and 2, the order becomes EN, FR, DE.
TEST(GenerateSheet, VocabularyHeadingsShowTheChosenColumns) {
  GenFixture f;
  SettingsStore& store = f.tc.settings;
  f.Generate({"3.6", "1.5"});
  std::vector<std::string> body = BodyOf(f.Sheet());
  EXPECT_EQ(body[0], "#ChB$Pets - die Katze - le chat");
  EXPECT_EQ(body[2], "#ChB$B");  // an example without the four columns stays as it is
  store.SetInt("UpD_Lang_ToLookAt1", 3);
  store.SetInt("UpD_Lang_TryToLookAt2", 1);
  store.SetInt("UpD_Lang_ToFillIn3", 2);
  f.Generate({"3.6"});
  EXPECT_EQ(BodyOf(f.Sheet())[0], "#ChB$Pets - cat - le chat - die Katze");
}

// A title with an empty Location stops the whole sheet before writing, so the old sheet text
// survives.
TEST(GenerateSheet, BrokenTitles) {
  GenFixture f;
  f.tc.ctx.trace.SwitchOn();
  f.tc.dir.Write("out/Sheet.QST", "the old sheet\r\n");

  // An empty Location stops everything: no sheet, the old one stays.
  std::vector<TdBaseJob> titles = Pick(f.titles, {"1.5", "2.2"});
  titles[1].Location.clear();
  SheetResult r = GenerateSheet(f.tc.ctx, f.target, SheetKind::Ordinary, 2, titles);
  EXPECT_FALSE(r.written);
  EXPECT_EQ(r.questions, 0);
  EXPECT_EQ(f.tc.ctx.trace.Lines().back(), "Error: 3973: Gen.IDX -Ligne Vide...");
  EXPECT_EQ(f.tc.dir.Read("out/Sheet.QST"), "the old sheet\r\n");

  // A template that errors ends the generation with its error; the old sheet stays.
  try {
    f.Generate({"1.5", "2.3"});
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "'x' is not a valid integer value");
  }
  EXPECT_EQ(f.tc.dir.Read("out/Sheet.QST"), "the old sheet\r\n");

  // A quantity above the line count skips that title only.
  titles = Pick(f.titles, {"1.5", "1.2"});
  titles[1].Quantity = "3";
  r = GenerateSheet(f.tc.ctx, f.target, SheetKind::Ordinary, 4, titles);
  EXPECT_TRUE(r.written);
  EXPECT_EQ(r.questions, 1);
  EXPECT_EQ(BodyOf(f.Sheet()), (std::vector<std::string>{"#ChB$B", "c1"}));
  EXPECT_EQ(f.tc.ctx.trace.Lines().back(),
            "Error:2764  Nombre de rech. est superieur que autoriser ");

  // Counts that are not numbers, or absurd, are errors.
  const std::string written = f.tc.dir.Read("out/Sheet.QST");
  titles = Pick(f.titles, {"1.5"});
  // A quantity that is not a number, or one beyond range, raises an error instead of skipping the
  // title.
  const struct {
    const char* quantity;
    const char* error;
  } bad[] = {
      {"x", "'x' is not a valid integer value"},
      {"99999999", "Title 1.5: quantity 99999999 is out of range"},
  };
  for (const auto& c : bad) {
    titles[0].Quantity = c.quantity;
    EXPECT_EQ(
        test::ErrorOf([&] { GenerateSheet(f.tc.ctx, f.target, SheetKind::Ordinary, 1, titles); }),
        c.error);
  }
  // A book that cannot be read.
  f.target.bookPath = f.tc.dir.Path() + "missing.IDX";
  EXPECT_EQ(test::ErrorOf([&] { f.Generate({"1.5"}); }),
            "Cannot read the book " + f.tc.dir.Path() + "missing.IDX");
  EXPECT_EQ(f.tc.dir.Read("out/Sheet.QST"), written);
}

// With modeStar 0 the vocabulary line gets no hint.
TEST(GenerateSheet, FixedTemplateAndVocabulary) {
  GenFixture f;
  f.tc.settings.SetInt("UpDo_iModeStar", 0);
  EXPECT_EQ(f.Generate({"2.2", "2.4"}).questions, 2);
  EXPECT_EQ(BodyOf(f.Sheet()),
            (std::vector<std::string>{"#ChB$G1n", "3 + 4 = {7}", "#ChB$V",
                                      "#FoPur_DE: $ Haus#Ch13$#FoPur_FR: $ {maison}#EndLig$"}));
}

// The replaced header "Ver.A 1.0;Generation;00000000" is exactly 29 characters, the length passed
// to replace. The book is built scrambled.
TEST(GenerateSheet, AnswerBankOfTypeABooksAndScrambledSheets) {
  std::string source = kSource;
  source.replace(source.find("Ver.A 1.0;Generation;00000000"), 29, "Ver.C 1.0;Generation;0000A000");
  GenFixture f(source, true);
  f.tc.settings.SetInt("UpDo_iModeStar", 1);
  EXPECT_EQ(f.Generate({"1.2", "1.4"}).questions, 4);
  std::vector<std::string> lines = f.Sheet();
  EXPECT_EQ(lines[0], "Ver.C 1.0;Generation;0000A000;UP.Y");
  EXPECT_EQ(lines[5], "#[*;*;*;*]");
  // The raw file is scrambled throughout.
  std::vector<std::string> raw = test::RawLines(f.tc.dir.Read("out/Sheet.QST"));
  ASSERT_EQ(raw.size(), lines.size());
  EXPECT_TRUE(IsScrambled(raw[0]));
  EXPECT_NE(raw[5], lines[5]);

  // A sheet without answers gets an empty bank; one of fewer than eight lines none.
  f.Generate({"1.5"});
  EXPECT_EQ(f.Sheet()[5], "#[]");
  // Only title 1.2 is picked and it is skipped for its quantity, so the sheet holds its header
  // lines alone.
  std::vector<TdBaseJob> skipped = Pick(f.titles, {"1.2"});
  skipped[0].Quantity = "3";
  EXPECT_TRUE(GenerateSheet(f.tc.ctx, f.target, SheetKind::Ordinary, 3, skipped).written);
  EXPECT_EQ(f.Sheet(),
            SheetHeaderLines("Ver.C 1.0;Generation;0000A000;UP.Y", 3, SheetKind::Ordinary,
                             f.target.sheetPath, "Generation book", "Lines"));
}

// A written sheet is recorded under "Last Input" / "Nom 2" in the named user's account file.
TEST(GenerateSheet, RecordsTheSheetForTheUser) {
  GenFixture f;
  std::string folder = f.tc.ctx.folders.UserFolder("Marie");
  EnsureFolder(folder);
  f.target.user = "Marie";
  f.Generate({"1.5"});
  EXPECT_EQ(IniReadString(folder + kAccountIni, "Last Input", "Nom 2", ""), f.target.sheetPath);
  // Nothing written, nothing recorded.
  f.target.sheetPath = f.tc.dir.Path() + "out/Other.QST";
  // With no titles nothing is written, so the new path is not recorded.
  EXPECT_FALSE(GenerateSheet(f.tc.ctx, f.target, SheetKind::Ordinary, 0, {}).written);
  EXPECT_NE(IniReadString(folder + kAccountIni, "Last Input", "Nom 2", ""), f.target.sheetPath);
}

TEST(GenerateFromLines, JobAndProgressModes) {
  GenFixture f;
  auto line = [&](const std::string& code) { return RecordToLine(Pick(f.titles, {code})[0]); };
  f.tc.ctx.trace.SwitchOn();

  // An ordinary sheet: an empty quantity forces quantity and line count to 1.
  TdBaseJob own = Pick(f.titles, {"1.5"})[0];
  own.Quantity.clear();
  SheetResult r = GenerateFromLines(f.tc.ctx, f.target, SheetKind::Ordinary, "",
                                    {RecordToLine(own), line("1.2")}, 0);
  EXPECT_EQ(r.questions, 3);
  EXPECT_EQ(f.Sheet()[1], "#[0/0/3/-1;s;0;0]");
  EXPECT_EQ(f.tc.ctx.trace.Lines().front(), "Error:98752 not No force to 1");

  // A progressive sheet: every title in the merge letter's group, plain titles capped at their
  // lines, G1 titles get the quantity as quantity and line count.
  r = GenerateFromLines(f.tc.ctx, f.target, SheetKind::Progressive, "A",
                        {line("1.2"), line("2.1"), line("1.5")}, 3);
  EXPECT_EQ(r.questions, 2 + 2 + 1);
  std::vector<std::string> lines = f.Sheet();
  EXPECT_EQ(lines[1], "#[0/0/3/-1;p;0;0]");
  std::vector<std::string> body = BodyOf(lines);
  EXPECT_EQ(std::vector<std::string>(body.begin(), body.begin() + 3),
            (std::vector<std::string>{"#ChB$A1", "#ChB$G1", "#ChB$B"}));
  EXPECT_EQ(body.size(), 3u + 2 + 3 + 1);

  // A revision sheet is never generated from record lines.
  EXPECT_EQ(test::ErrorOf([&] {
              GenerateFromLines(f.tc.ctx, f.target, SheetKind::Revision, "", {line("1.2")}, 1);
            }),
            "Unknown generation mode r");
}

// The job is saved beside the sheet path, so regenerating Test.QST for Marie finds it. The sheet
// takes the job's level name "Mixe".
TEST(RegenerateFromJob, FromTheSavedJobOrTheNotice) {
  GenFixture f;
  std::string folder = f.tc.ctx.folders.UserFolder("Marie") + "Qst/Gen/";
  std::string sheet = folder + "Test.QST";
  std::string header = "Ver.A 1.0;Generation;00000000;UP.Y";
  WriteJob(folder + "Test.JOB", {folder + "Test.JOB", "Generation book", "Mixe", header},
           Pick(f.titles, {"1.5", "2.2"}), false, "");
  SheetResult r = RegenerateFromJob(f.tc.ctx, sheet, "Marie");
  EXPECT_TRUE(r.written);
  EXPECT_EQ(r.questions, 2);
  std::vector<std::string> lines = ReadDerivedFile(f.tc.ctx, sheet).lines;
  EXPECT_EQ(lines[2], Bars("#[") + sheet + Bars("|Generation book|Mixe]"));
  EXPECT_TRUE(f.tc.msgBox.Shown().empty());

  f.tc.ctx.trace.SwitchOn();
  // With no job beside Other.QST an Info box is shown, and the same text goes to the trace.
  r = RegenerateFromJob(f.tc.ctx, folder + "Other.QST", "Marie");
  EXPECT_FALSE(r.written);
  ASSERT_EQ(f.tc.msgBox.Shown().size(), 1u);
  EXPECT_EQ(f.tc.msgBox.Shown()[0].title, "Info");
  EXPECT_EQ(f.tc.msgBox.Shown()[0].line1, "There is no query saved for practice !");
  EXPECT_EQ(f.tc.msgBox.Shown()[0].line2, "Other");
  EXPECT_EQ(f.tc.ctx.trace.Lines().back(), "Info There is no query saved for practice ! Other");

  // A sheet of a book that is not installed: nothing happens.
  std::string lost = f.tc.ctx.folders.UserFolder("Marie") + "Qst/Lost/Test.QST";
  EXPECT_FALSE(RegenerateFromJob(f.tc.ctx, lost, "Marie").written);
  EXPECT_EQ(f.tc.msgBox.Shown().size(), 1u);
}

}  // namespace
}  // namespace quillo
