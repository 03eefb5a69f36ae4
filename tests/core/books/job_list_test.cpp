// Tests of the Configurator's core: the job list's rules (adding, quantities, the limit and the
// total line, deleting, merging, reordering), the vocabulary columns and the seek box, and the
// actions over files: the walk through a book, saving and loading jobs with their version check,
// and generating without the advanced options.
#include "books/job_list.h"

#include <gtest/gtest.h>

#include "book_test_support.h"
#include "books/job_files.h"
#include "books/sheet_files.h"
#include "configurator_fixture.h"
#include "settings/settings_store.h"
#include "setup/accounts.h"
#include "setup/login_state.h"
#include "sheet_test_support.h"
#include "shell/error.h"
#include "shell/file_utils.h"
#include "shell/ini_file.h"
#include "support/error_text.h"

namespace quillo {
namespace {

using test::ConfFixture;
using test::TestContext;

// A job row: title, quantity, line count, SpCode, merge letter, selected, ticked.
JobRow Row(const std::string& title, int quantity, int lines = 10, const std::string& sp = "",
           const std::string& merge = "", bool selected = false, bool ticked = true) {
  JobRow row;
  row.record.Checked = ticked;
  row.record.Code = "1." + title;
  row.record.Title = title;
  row.record.Quantity = std::to_string(quantity);
  row.record.LineCount = std::to_string(lines);
  row.record.SpCode = sp;
  row.record.MergeGroup = merge;
  row.selected = selected;
  return row;
}

std::string Titles(const std::vector<JobRow>& job) {
  std::string out;
  for (const JobRow& r : job) out += r.record.Title + (r.selected ? "*" : "") + " ";
  return out;
}

std::string Merges(const std::vector<JobRow>& job) {
  std::string out;
  for (const JobRow& r : job) out += r.record.Title + "=" + r.record.MergeGroup + " ";
  return out;
}

TEST(JobList, QuantityRule) {
  struct Case {
    const char* sp;
    int lines;
    int n;
    const char* quantity;
    const char* lineCount;
  } cases[] = {
      {"G1", 3, 5, "5", "5"},    {"GD1", 3, 5, "5", "5"},  {"", 3, 5, "3", "3"},
      {"G1n", 10, 5, "5", "10"}, {"LO1", 2, 12, "2", "2"}, {"", 3, 0, "7", "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sp) + " n=" + std::to_string(c.n));
    std::vector<JobRow> job{Row("a", 7, c.lines, c.sp, "", true), Row("b", 7, c.lines, c.sp)};
    ApplyQuantityRule(job, c.n);
    EXPECT_EQ(job[0].record.Quantity, c.quantity);
    EXPECT_EQ(job[0].record.LineCount, c.lineCount);
    EXPECT_EQ(job[1].record.Quantity, "7");  // not selected: untouched
  }
}

TEST(JobList, TotalCountsTickedRowsAndShowsTheLimit) {
  ConfiguratorState s;
  s.job = {Row("a", 40), Row("b", 50), Row("c", 30, 10, "", "", false, false)};
  RecomputeTotal(s);
  EXPECT_EQ(s.shownTotal, 90);
  EXPECT_EQ(s.totalColour, TotalColour::Green);
  EXPECT_TRUE(WithinLimit(s, 10));
  EXPECT_FALSE(WithinLimit(s, 11));
  EXPECT_EQ(s.shownTotal, 90);  // the total without the amount
  EXPECT_EQ(s.totalColour, TotalColour::Blue);
  s.job[2].record.Checked = true;
  RecomputeTotal(s);
  EXPECT_EQ(s.shownTotal, 120);
  EXPECT_EQ(s.totalColour, TotalColour::Blue);
  EXPECT_EQ(InfoLines(TestContext().ctx, s)[1], "Total Questions: 120 (~max 100)");
}

TEST(JobList, AddingTicksSelectsAndKeepsTheLimit) {
  ConfiguratorState s;
  s.trackBar = 5;
  s.job = {Row("old", 88, 10, "", "", true)};
  TdBaseJob g1 = Row("g1", 2, 3, "G1").record;
  TdBaseJob plain = Row("plain", 2, 3, "", "A").record;
  TdBaseJob unticked = Row("unticked", 2).record;
  TdBaseJob old = Row("old", 2).record;
  TdBaseJob late = Row("late", 2).record;
  g1.Checked = plain.Checked = old.Checked = late.Checked = true;
  unticked.Checked = false;
  s.titles = {old, g1, unticked, plain, late};

  // "old" is a row already; g1 takes 5 (G1: its line count follows); plain gets its 3 lines;
  // "late" would take the total over 100 with the track bar's 5.
  EXPECT_EQ(AddTitles(s), 2);
  EXPECT_EQ(Titles(s.job), "old g1* plain* ");
  EXPECT_EQ(s.job[1].record.Quantity, "5");
  EXPECT_EQ(s.job[1].record.LineCount, "5");
  EXPECT_EQ(s.job[2].record.Quantity, "3");
  EXPECT_EQ(s.job[2].record.MergeGroup, "A");
  EXPECT_TRUE(s.job[2].record.Checked);
  EXPECT_TRUE(s.modified);
  EXPECT_EQ(s.shownTotal, 96);
  EXPECT_EQ(s.totalColour, TotalColour::Blue);

  // Nothing new to add: nothing changes but the selection.
  s.modified = false;
  s.titles = {g1};
  EXPECT_EQ(AddTitles(s), 0);
  EXPECT_FALSE(s.modified);
  EXPECT_EQ(Titles(s.job), "old g1 plain ");
}

TEST(JobList, SettingTheNumberOfQuestions) {
  ConfiguratorState s;
  s.job = {Row("a", 2, 3, "G1", "", true), Row("b", 2, 3, "", "", true), Row("c", 80)};
  EXPECT_EQ(QuantityOfRow(s, 2), 80);
  EXPECT_EQ(QuantityOfRow(s, 3), 0);
  // 12 on two rows holding 4 asks 20 more: 84 + 20 > 100.
  EXPECT_FALSE(SetQuantity(s, 12));
  EXPECT_EQ(s.totalColour, TotalColour::Blue);
  EXPECT_EQ(s.job[0].record.Quantity, "2");
  EXPECT_TRUE(SetQuantity(s, 5));
  EXPECT_EQ(s.job[0].record.Quantity, "5");
  EXPECT_EQ(s.job[0].record.LineCount, "5");
  EXPECT_EQ(s.job[1].record.Quantity, "3");
  EXPECT_EQ(s.shownTotal, 88);
  EXPECT_EQ(s.totalColour, TotalColour::Green);
  for (JobRow& r : s.job) r.selected = false;
  EXPECT_FALSE(SetQuantity(s, 5));  // no row selected
}

TEST(JobList, DeletingAsksFirst) {
  TestContext tc;
  ConfiguratorState s;
  s.generatedName = "Sums";
  s.job = {Row("a", 1), Row("b", 1, 10, "", "", true), Row("c", 1)};
  tc.msgBox.QueueAnswer(kMsgCancel);
  EXPECT_FALSE(DeleteRows(tc.ctx, s));
  EXPECT_EQ(tc.msgBox.Shown().back().line1, "Do you want to delete ?");
  EXPECT_EQ(s.job.size(), 3u);
  EXPECT_TRUE(s.generatedName.empty());
  EXPECT_TRUE(DeleteRows(tc.ctx, s));
  EXPECT_EQ(Titles(s.job), "a c ");
  EXPECT_TRUE(DeleteRows(tc.ctx, s));
  EXPECT_EQ(tc.msgBox.Shown().back().line1, "Do you want to delete all ?");
  EXPECT_TRUE(s.job.empty());
  EXPECT_EQ(s.shownTotal, 0);
  EXPECT_FALSE(DeleteRows(tc.ctx, s));  // an empty list asks nothing
  EXPECT_EQ(tc.msgBox.Shown().size(), 3u);
}

TEST(JobList, Merging) {
  struct Case {
    const char* name;
    std::vector<bool> selected;
    MergeChoice choice;
    const char* expected;
  } cases[] = {
      // Without sorting only the first run of selected rows gets the letter; selected rows after
      // an unselected one lose theirs.
      {"first run", {false, true, true, false, true}, {"B", false}, "a=b b=B c=B d=a e= "},
      // With sorting all selected rows get it and the list is ordered by letter, case ignored.
      {"sorted", {false, true, true, false, true}, {"B", true}, "d=a a=b b=B c=B e=B "},
      {"clear", {true, false, false, false, false}, {"", true}, "a= c= d=a b=C e=C "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConfiguratorState s;
    s.job = {Row("a", 1, 10, "", "b"), Row("b", 1, 10, "", "C"), Row("c", 1),
             Row("d", 1, 10, "", "a"), Row("e", 1, 10, "", "C")};
    for (std::size_t i = 0; i < s.job.size(); ++i) s.job[i].selected = c.selected[i];
    MergeRows(s, c.choice);
    EXPECT_EQ(Merges(s.job), c.expected);
    EXPECT_TRUE(s.modified);
  }

  TestContext tc;
  ConfiguratorState s;
  s.job = {Row("a", 1)};
  s.generatedName = "Sums";
  EXPECT_FALSE(MergeAllowed(tc.ctx, s));
  ASSERT_EQ(tc.msgBox.Shown().size(), 1u);
  EXPECT_EQ(tc.msgBox.Shown()[0].title, "Merge");
  EXPECT_EQ(tc.msgBox.Shown()[0].line1, "Please select more Items !");
  EXPECT_TRUE(s.generatedName.empty());
  s.job[0].selected = true;
  EXPECT_TRUE(MergeAllowed(tc.ctx, s));
}

TEST(JobList, DraggingSelectedRows) {
  struct Case {
    std::vector<bool> selected;
    int target;
    const char* expected;
    bool changed;
  } cases[] = {
      {{false, false, true, false, true}, 1, "a c* e* b d ", true},   // before a row
      {{true, false, true, false, false}, -1, "b d e a* c* ", true},  // onto free space
      {{false, true, true, false, false}, 1, "a b* c* d e ", false},  // onto itself
      {{false, true, false, true, false}, 3, "a c b* d* e ", true},   // onto a selected row
      {{false, false, false, false, false}, 0, "a b c d e ", false},  // nothing selected
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    std::vector<JobRow> job{Row("a", 1), Row("b", 1), Row("c", 1), Row("d", 1), Row("e", 1)};
    for (std::size_t i = 0; i < job.size(); ++i) job[i].selected = c.selected[i];
    EXPECT_EQ(MoveSelectedRows(job, c.target), c.changed);
    EXPECT_EQ(Titles(job), c.expected);
  }
}

TEST(JobList, VocabularyColumnsAndSeeking) {
  const char* text = "Pets;le hamster;der Hamster;hamster";
  EXPECT_EQ(VocabularyColumns(text, 2, 0, 1), "Pets - der Hamster - le hamster");
  EXPECT_EQ(VocabularyColumns(text, 3, 1, 2), "Pets - hamster - le hamster - der Hamster");
  EXPECT_EQ(VocabularyColumns(" ;le chat;die Katze;cat ", 0, 0, 3), "- cat");

  TestContext tc;  // the settings' defaults: German shown, French to fill in
  Context& ctx = tc.ctx;
  std::vector<TtableStr2Col> levels{{"1", "Animals;Les animaux;Die Tiere;Animals", ""},
                                    {"2", "Plain caption", ""}};
  ApplyVocabularyColumns(ctx, levels);
  EXPECT_EQ(levels[0].Caption, "Animals - Die Tiere - Les animaux");
  EXPECT_EQ(levels[1].Caption, "Plain caption");
  std::vector<TdBaseJob> titles(2);
  titles[0].Title = "Pets;Animaux;Haustiere;Pets";
  titles[0].Example = "Pets;le chien;der Hund;dog";
  titles[1].Title = "Without columns";
  ApplyVocabularyColumns(ctx, titles);
  EXPECT_EQ(titles[0].Title, "Pets - Haustiere - Animaux");
  EXPECT_EQ(titles[0].Example, "Pets - der Hund - le chien");
  EXPECT_EQ(titles[1].Title, "Without columns");
  std::vector<TdBaseJob> arithmetic(1);
  arithmetic[0].Title = "a;b;c;d";  // the first Example decides
  ApplyVocabularyColumns(ctx, arithmetic);
  EXPECT_EQ(arithmetic[0].Title, "a;b;c;d");

  std::vector<TtableStr2Col> books{{"", "Arithmetic", ""},
                                   {"",
                                    "\xC9"
                                    "criture",
                                    ""},
                                   {"", "Vocabulary words of the week", ""}};
  struct Seek {
    const char* text;
    int line;
  } seeks[] = {{"ar", 0},
               {"VOC", 2},
               {"\xE9"
                "cr",
                1},
               {"x", -1},
               {"", -1},
               {"Vocabulary words of the week and more", 2}};
  for (const Seek& s : seeks) EXPECT_EQ(SeekEntry(books, s.text), s.line) << s.text;
}

TEST(JobList, Outcome) {
  ConfiguratorState s;
  s.generatedPath = "/x/UL/Week.STP";
  EXPECT_EQ(OutcomeOf(s).generated, ConfiguratorOutcome::Generated::Nothing);
  s.generated = GeneratedKind::Sheet;
  EXPECT_EQ(OutcomeOf(s).generated, ConfiguratorOutcome::Generated::Ordinary);
  for (GeneratedKind kind : {GeneratedKind::SelectionProgress, GeneratedKind::LevelProgress}) {
    s.generated = kind;
    EXPECT_EQ(OutcomeOf(s).generated, ConfiguratorOutcome::Generated::Progressive);
    EXPECT_EQ(OutcomeOf(s).progressPath, "/x/UL/Week.STP");
  }
}

// --- Over files ------------------------------------------------------------------------------

TEST(Configurator, WalksABookAndBack) {
  ConfFixture f;
  EXPECT_EQ(f.s.page, ConfiguratorPage::Books);
  EXPECT_EQ(f.s.trackBar, 4);
  // The damaged book is listed by its caption; the empty one is not.
  ASSERT_EQ(f.s.books.size(), 2u);
  EXPECT_EQ(f.s.books[0].Caption, "A damaged book");
  // Entering the damaged one shows nothing and changes nothing.
  const ConfiguratorState before = f.s;
  EXPECT_FALSE(EnterEntry(f.tc.ctx, f.s, f.BookIndex(f.damaged)));
  EXPECT_EQ(f.s.entries, before.entries);
  EXPECT_TRUE(f.s.captions.empty());
  EXPECT_TRUE(f.s.indexStack.empty());
  ASSERT_EQ(f.tc.msgBox.Shown().size(), 1u);
  EXPECT_EQ(f.tc.msgBox.Shown()[0].line1, "A damaged book");
  EXPECT_EQ(f.tc.msgBox.Shown()[0].line2, "Error IDX_NO_Data E4001");
  EXPECT_FALSE(EnterEntry(f.tc.ctx, f.s, 7));

  f.Walk({"1"});
  EXPECT_EQ(f.s.page, ConfiguratorPage::List);
  EXPECT_EQ(f.s.prefixStack, (std::vector<std::string>{"0", "1."}));
  EXPECT_EQ(f.s.captions,
            (std::vector<std::string>{"Test book \x96 Calcul & W\xF6rter", "Arithmetic"}));
  EXPECT_EQ(f.s.bookTitle, "Test book \x96 Calcul & W\xF6rter");
  ASSERT_EQ(f.s.entries.size(), 2u);
  EXPECT_EQ(f.s.entries[1].Caption, "Drawn fractions");

  ASSERT_TRUE(EnterEntry(f.tc.ctx, f.s, 0));
  EXPECT_EQ(f.s.page, ConfiguratorPage::Titles);
  ASSERT_EQ(f.s.titles.size(), 3u);
  EXPECT_EQ(f.s.titles[2].Title, "Fixed sums");
  EXPECT_FALSE(f.s.titles[2].Checked);
  EXPECT_EQ(f.s.captions.back(), "Additions");

  // Back to the list of 1, then to the top list, each with the entry entered selected.
  ASSERT_TRUE(GoBack(f.tc.ctx, f.s));
  EXPECT_EQ(f.s.page, ConfiguratorPage::List);
  EXPECT_EQ(f.s.selectedEntry, 0);
  EXPECT_EQ(f.s.captions.size(), 2u);
  ASSERT_TRUE(GoBack(f.tc.ctx, f.s));
  EXPECT_EQ(f.s.prefixStack, std::vector<std::string>{"0"});
  EXPECT_EQ(f.s.entries.size(), 3u);
  EXPECT_EQ(f.s.selectedEntry, 0);
  EXPECT_FALSE(CanGoBack(f.s));
  EXPECT_FALSE(GoBack(f.tc.ctx, f.s));
  // Level 3 is a separator line: not entered.
  EXPECT_FALSE(EnterEntry(f.tc.ctx, f.s, f.EntryIndex("3")));
}

TEST(Configurator, SavesAndFindsTheJobAgain) {
  ConfFixture f;
  f.Walk({"1", "1.1"});
  EXPECT_FALSE(SaveJob(f.tc.ctx, f.s));  // nothing for an empty list
  EXPECT_FALSE(FolderExists(f.folder));
  f.TickAll();
  ASSERT_EQ(AddTitles(f.s), 3);
  f.s.job[2].record.Checked = false;  // kept in the job all the same
  EXPECT_EQ(InfoLines(f.tc.ctx, f.s)[0], "Project Name: *");
  ASSERT_TRUE(SaveJob(f.tc.ctx, f.s, " My/sums. "));
  const std::string path = f.folder + "Mysums.JOB";
  EXPECT_EQ(f.s.jobPath, path);
  EXPECT_EQ(f.s.levelName, "Mixe");
  EXPECT_FALSE(f.s.modified);
  EXPECT_EQ(InfoLines(f.tc.ctx, f.s)[0], "Project Name: Mysums");
  EXPECT_EQ(IniReadString(f.user + kAccountIni, "Last Input", "Nom 1", ""), path);
  JobContent saved = ReadJob(path, false, "", f.tc.ctx.trace);
  EXPECT_EQ(saved.header.BookTitle, f.s.bookTitle);
  EXPECT_EQ(saved.header.BookHeader, "Ver.A 1.0;Test book;0102A000;UP.Y");
  ASSERT_EQ(saved.records.size(), 3u);
  EXPECT_EQ(saved.records[1].Quantity, "4");  // G1 row: 4 questions of its one line
  EXPECT_EQ(saved.records[1].LineCount, "4");

  // A save that cannot be written throws and leaves the file as it was.
  const std::string before = f.tc.dir.Read(path.substr(f.tc.dir.Path().size()));
  f.s.job[0].record.Title = "broken \xA6 title";
  EXPECT_EQ(
      test::ErrorOf([&] { SaveJob(f.tc.ctx, f.s, "Mysums"); }),
      "Cannot write job " + path + ": a field holds \"\xA6\" or a line break: broken \xA6 title");
  EXPECT_EQ(f.tc.dir.Read(path.substr(f.tc.dir.Path().size())), before);
  f.s.job[0].record.Title = "Add two numbers";

  // Leaving the book with changes asks to save; re-entering the book finds the newest job.
  f.s.job[0].record.MergeGroup = "Z";
  f.s.modified = true;
  ReloadBookList(f.tc.ctx, f.s);
  EXPECT_EQ(f.tc.msgBox.Shown().back().title, "Job");
  EXPECT_EQ(f.tc.msgBox.Shown().back().line1, "Do you want to Save ?");
  EXPECT_TRUE(f.s.job.empty());
  EXPECT_TRUE(f.s.captions.empty());
  f.Walk({});
  EXPECT_EQ(f.s.jobPath, path);
  ASSERT_EQ(f.s.job.size(), 3u);
  EXPECT_EQ(f.s.job[0].record.MergeGroup, "Z");
  EXPECT_TRUE(f.s.job[2].record.Checked);  // loaded jobs are ticked whole
  EXPECT_EQ(f.s.levelName, "Mixe");
  EXPECT_EQ(f.s.shownTotal, 10);
}

TEST(Configurator, AJobOfAnOlderBookIsMigratedOrRefused) {
  for (bool accept : {true, false}) {
    SCOPED_TRACE(accept ? "accepted" : "refused");
    ConfFixture f;
    // A job saved from version 0.9 of the book, with a title that no longer exists.
    std::vector<TdBaseJob> records = test::Pick(test::AllTitles(f.book, ""), {"1.1.1", "1.1.5"});
    records.push_back(records[0]);
    records.back().Code = "9.9.9";
    records[0].Quantity = "3";
    const std::string path = f.folder + "Old.JOB";
    WriteJob(path, {path, "Sample", "Additions", "Ver.A 0.9;Test book;0102A000;UP.Y"}, records,
             false, "");
    if (!accept) f.tc.msgBox.QueueAnswer(kMsgCancel);
    f.Walk({});
    EXPECT_EQ(f.tc.msgBox.Shown().at(0).line1, "New version detected !");
    if (accept) {
      EXPECT_EQ(f.tc.progress.steps, std::vector<std::string>{"Old.JOB [1/1]"});
      ASSERT_EQ(f.s.job.size(), 2u);
      EXPECT_EQ(f.s.job[0].record.Quantity, "3");
      EXPECT_EQ(f.s.jobPath, path);
      EXPECT_EQ(ReadJob(path, false, "", f.tc.ctx.trace).header.BookHeader,
                "Ver.A 1.0;Test book;0102A000;UP.Y");
    } else {
      EXPECT_FALSE(FileExists(path));
      EXPECT_TRUE(f.s.job.empty());
      EXPECT_TRUE(f.s.jobPath.empty());
      EXPECT_EQ(f.s.page, ConfiguratorPage::List);  // the book is entered all the same
    }
  }
}

TEST(Configurator, GeneratesWithoutTheAdvancedOptions) {
  ConfFixture f;
  EXPECT_FALSE(StartGenerate(f.s));  // no book entered
  f.Walk({"1", "1.1"});
  ASSERT_TRUE(StartGenerate(f.s));
  EXPECT_FALSE(GenerateWithoutOptions(f.tc.ctx, f.s));  // an empty job list
  f.TickAll();
  AddTitles(f.s);

  // Over the limit: refused with the blue total, nothing written.
  f.s.job[0].record.Quantity = "99";
  EXPECT_FALSE(GenerateWithoutOptions(f.tc.ctx, f.s));
  EXPECT_EQ(f.s.totalColour, TotalColour::Blue);
  EXPECT_EQ(InfoLines(f.tc.ctx, f.s)[1], "Total Questions: 106 (~max 100)");
  EXPECT_FALSE(FolderExists(f.folder));

  f.s.job[0].record.Quantity = "2";
  f.s.job[2].record.Quantity = "5";
  ASSERT_TRUE(GenerateWithoutOptions(f.tc.ctx, f.s));
  const std::string sheet = f.folder + "Test book \x96 Calcul & W\xF6rter.QST";
  EXPECT_TRUE(FileExists(sheet));
  EXPECT_TRUE(FileExists(JobPathOf(sheet)));
  EXPECT_EQ(f.s.generated, GeneratedKind::Sheet);
  EXPECT_EQ(InfoLines(f.tc.ctx, f.s)[2], "Generated: Test book \x96 Calcul & W\xF6rter [ok]");
  EXPECT_EQ(IniReadString(f.user + kAccountIni, "Last Input", "Nom 2", ""), sheet);
  // "Fixed sums" asks 5 questions of its 3 lines and gives none: fewer come out, in red.
  EXPECT_EQ(f.s.totalColour, TotalColour::Red);
  EXPECT_EQ(f.s.shownTotal, 2 + 4);

  f.tc.msgBox.QueueAnswer(kMsgCancel);
  EXPECT_FALSE(ConfirmEditPractice(f.tc.ctx, f.s));
  EXPECT_EQ(f.tc.msgBox.Shown().back().line1, "Would you like to edit the practice ?");
  EXPECT_EQ(f.s.generated, GeneratedKind::Nothing);
  EXPECT_FALSE(ConfirmEditPractice(f.tc.ctx, f.s));  // nothing generated: no question
  ASSERT_TRUE(GenerateWithoutOptions(f.tc.ctx, f.s));
  EXPECT_TRUE(ConfirmEditPractice(f.tc.ctx, f.s));
  EXPECT_EQ(OutcomeOf(f.s).generated, ConfiguratorOutcome::Generated::Ordinary);
}

TEST(Configurator, VocabularyTitlesShowTheChosenColumns) {
  ConfFixture f;
  f.store.SetInt("UpD_Lang_ToLookAt1", 3);
  f.Walk({"2", "2.1"});
  ASSERT_EQ(f.s.titles.size(), 2u);
  EXPECT_EQ(f.s.titles[0].Example,
            "Heading - English - Fran\xE7"
            "ais");
  EXPECT_EQ(f.s.titles[1].Example, "Complete the sentence");
}

}  // namespace
}  // namespace quillo
