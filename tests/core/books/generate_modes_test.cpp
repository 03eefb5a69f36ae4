// Tests of the rules of the Configurator's dialogs: where each way of generating writes, what it
// lists, loads and deletes, the names typed (which never lead out of the folders), the refusals
// one by one (each writing nothing), the four ways of generating with their practice profile,
// the random draw of themes, the Query dialog's jobs, and the letter and count fields.
#include "books/generate_modes.h"

#include <gtest/gtest.h>

#include <set>

#include "books/job_files.h"
#include "books/progress_files.h"
#include "books/sheet_files.h"
#include "configurator_fixture.h"
#include "setup/accounts.h"
#include "sheet_test_support.h"
#include "shell/file_utils.h"
#include "shell/ini_file.h"

namespace quillo {
namespace {

using test::ConfFixture;

// Every file below a folder, as paths relative to it.
std::set<std::string> FilesBelow(const std::string& folder) {
  // A recursive listing of the folder is filtered with FileExists so that only files remain, and
  // each path loses the folder prefix; snapshots taken before and after generating can then be
  // compared as sets of relative paths.
  std::vector<std::string> all;
  ListFolder(folder, "*", all, true, true, true);
  std::set<std::string> files;
  for (const std::string& path : all)
    if (FileExists(path)) {
      files.insert(path.substr(folder.size()));
    }
  return files;
}

// The sample book with the job rows of levels 1.1, 1.2 and 2.1 (six titles) added, walked to
// the titles of 1.1.
struct GenFixture : ConfFixture {
  // The trace is switched on so tests can check its last line. Levels are walked in the order 1.2,
  // 2.1, 1.1, and all titles of each are ticked and added. Only after the first two does the
  // fixture return to the book list, so every test starts on the titles of 1.1 with six job rows.
  // level[0] picks the top level, "1" or "2", that holds the level.
  GenFixture() {
    tc.ctx.trace.SwitchOn();
    for (const char* level : {"1.2", "2.1", "1.1"}) {
      Walk({level[0] == '1' ? "1" : "2", level});
      TickAll();
      AddTitles(s);
      if (std::string(level) != "1.1") ReloadBookListKeepingJob();
    }
  }
  // Back to the book list without losing the job rows.
  void ReloadBookListKeepingJob() {
    // The rows are copied before the reload and put back afterwards, with modified cleared first,
    // so the reload leaves the job list as it was.
    const std::vector<JobRow> job = s.job;
    s.modified = false;
    ReloadBookList(tc.ctx, s);
    s.job = job;
  }
  bool Generate(GenerateMode mode, const std::string& name, bool shared = false,
                const std::string& profile = "") {
    // The request is built in the order mode, shared, name, profile; an empty profile asks for no
    // practice profile.
    return GenerateByMode(tc.ctx, s, {mode, shared, name, profile});
  }
  // The files of the data tree (user folders and shared folder).
  std::set<std::string> DataFiles() const { return FilesBelow(tc.ctx.folders.userDataRoot); }
  // A global profile in the settings folder.
  void AddGlobalProfile(const std::string& name) {
    // The Theme test reads this exact text back from the generated .SQF, so the profile is copied
    // unchanged.
    WriteFileAtomic(tc.ctx.folders.settingsDir + name + ".INI",
                    "[CompQst]\r\nUpDo_NoLevelSmile=2\r\n");
  }
};

// Each row gives the files one mode uses for the name "T". Theme writes its sheet to the book
// folder, or to the shared folder when shared is set, but always keeps the .JOB in the book
// folder. RandomThemes ignores the shared flag. The two progress modes write no job, only a plan
// (.STP) with its state (.SNI) in "UL/" or "BL/".
TEST(GenerateModes, FoldersAndFilesOfEachMode) {
  GenFixture f;
  const std::string book = f.folder;
  const std::string shared = f.tc.ctx.folders.sharedDir + "Sample/";
  struct Case {
    GenerateMode mode;
    bool shared;
    std::string job, written, state, profile;
    GeneratedKind kind;
  } cases[] = {
      {GenerateMode::Theme, false, book + "T.JOB", book + "T.QST", "", book + "T.SQF",
       GeneratedKind::Sheet},
      {GenerateMode::Theme, true, book + "T.JOB", shared + "T.QST", "", shared + "T.SQF",
       GeneratedKind::Sheet},
      {GenerateMode::RandomThemes, true, book + "T.JOB", book + "T.QST", "", book + "T.SQF",
       GeneratedKind::Sheet},
      {GenerateMode::ProgressThemes, true, "", book + "UL/T.STP", book + "UL/T.SNI",
       book + "UL/T.SQF", GeneratedKind::SelectionProgress},
      {GenerateMode::RandomExercises, false, "", book + "BL/T.STP", book + "BL/T.SNI",
       book + "BL/T.SQF", GeneratedKind::LevelProgress},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    const ModeFiles files = FilesOf(f.tc.ctx, f.s, c.mode, c.shared, "T");
    EXPECT_EQ(files.job, c.job);
    EXPECT_EQ(files.written, c.written);
    EXPECT_EQ(files.state, c.state);
    EXPECT_EQ(files.profile, c.profile);
    EXPECT_EQ(files.kind, c.kind);
    // The listed extension is the last four characters of the written file, for example ".QST" for
    // sheets and ".STP" for plans.
    EXPECT_EQ(ListedExtension(c.mode), c.written.substr(c.written.size() - 4));
  }
}

// GenerateName trims outer spaces and drops separators, dots that lead up, drive colons and
// control characters. For example "a/../../b" keeps only "a" and "b" and gives "ab", while ".."
// and "/" reduce to nothing.
TEST(GenerateModes, TypedNamesNeverLeaveTheirFolders) {
  struct Case {
    const char* typed;
    const char* name;
  } cases[] = {
      {" Sums ", "Sums"},
      {"../../../etc/passwd", "etcpasswd"},
      {"..", ""},
      {"/", ""},
      {"a/../../b", "ab"},
      {"..\\..\\x", "x"},
      {"C:\\Temp\\x", "CTempx"},
      {"x\ny\x01z", "xyz"},
      {"  .hidden", "hidden"},
      {"Week 3 - sums & W\xF6rter", "Week 3 - sums & W\xF6rter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(GenerateName(c.typed), c.name);
  }
  // Keys for quotes, wildcards, path separators, '#' and ';' are refused while the sheet name is
  // being typed; letters, digits, spaces and the punctuation on the next line are accepted.
  for (char ch : std::string("\"'*/:<>?\\#;\xA6")) EXPECT_FALSE(SheetNameKeyAllowed(ch)) << ch;
  for (char ch : std::string("aZ09 -_.&()\xE9")) EXPECT_TRUE(SheetNameKeyAllowed(ch)) << ch;

  // Whatever is typed, every file of every mode lies in the book folder, its "UL/" and "BL/"
  // folders or the shared folder of the book, and generating writes nowhere else.
  GenFixture f;
  const std::string book = f.folder;
  const std::string shared = f.tc.ctx.folders.sharedDir + "Sample/";
  // The folder part must equal one of the four folders exactly, so a file in a deeper folder or in
  // a parent folder fails.
  auto allowed = [&](const std::string& path) {
    const std::string folder = GetFolderPart(path);
    return folder == book || folder == book + "UL/" || folder == book + "BL/" || folder == shared;
  };
  for (const Case& c : cases) {
    for (GenerateMode mode : {GenerateMode::Theme, GenerateMode::ProgressThemes,
                              GenerateMode::RandomThemes, GenerateMode::RandomExercises}) {
      for (bool sharedFolder : {false, true}) {
        const ModeFiles files = FilesOf(f.tc.ctx, f.s, mode, sharedFolder, GenerateName(c.typed));
        for (const std::string& path : {files.job, files.written, files.state, files.profile})
          if (!path.empty()) {
            EXPECT_TRUE(allowed(path)) << c.typed << " -> " << path;
          }
      }
    }
  }
  // Both names are written after reduction: the first as "xy.QST" in the shared folder, the second
  // as "z.STP" in "UL/", as checked below.
  ASSERT_TRUE(f.Generate(GenerateMode::Theme, "../../../../x/y", true));
  ASSERT_TRUE(f.Generate(GenerateMode::ProgressThemes, "../../z"));
  for (const std::string& file : f.DataFiles()) {
    const std::string path = f.tc.ctx.folders.userDataRoot + file;
    // Settings and account files are written outside the generation folders and are left out of
    // the check.
    if (HasExtension(path, ".ini") || HasExtension(path, ".INI")) continue;  // settings, account
    EXPECT_TRUE(allowed(path)) << path;
  }
  EXPECT_TRUE(FileExists(shared + "xy.QST"));
  EXPECT_TRUE(FileExists(book + "UL/z.STP"));
}

// --- Refusals, each writing nothing --------------------------------------------------------

TEST(GenerateModes, ARandomModeWithoutASelectedLevelIsRefused) {
  // A fresh fixture for each mode keeps one refusal from affecting the next.
  for (GenerateMode mode : {GenerateMode::RandomThemes, GenerateMode::RandomExercises}) {
    GenFixture f;
    f.ReloadBookListKeepingJob();  // the book list: no level selected
    const auto before = f.DataFiles();
    const std::vector<JobRow> job = f.s.job;
    EXPECT_FALSE(f.Generate(mode, "R"));
    // The refusal is shown in exactly one message box, and the same title and text end the trace.
    ASSERT_EQ(f.tc.msgBox.Shown().size(), 1u);
    EXPECT_EQ(f.tc.msgBox.Shown()[0].title, "Generator");
    EXPECT_EQ(f.tc.msgBox.Shown()[0].line1, "Please select before a valide Book !");
    EXPECT_NE(f.tc.ctx.trace.Lines().back().find("Generator Please select before a valide Book !"),
              std::string::npos);
    EXPECT_EQ(f.s.job, job);  // the job list is kept
    EXPECT_EQ(f.DataFiles(), before);
    EXPECT_EQ(f.s.generated, GeneratedKind::Nothing);
  }
}

// A quantity of 99 on the first row pushes the total over the limit. The refusal shows no box; it
// marks the total blue and puts the limit into the second info line.
TEST(GenerateModes, OverTheLimitIsRefusedWithTheBlueTotal) {
  for (GenerateMode mode : {GenerateMode::Theme, GenerateMode::ProgressThemes}) {
    GenFixture f;
    f.s.job[0].record.Quantity = "99";
    const auto before = f.DataFiles();
    EXPECT_FALSE(f.Generate(mode, "Big"));
    EXPECT_EQ(f.s.totalColour, TotalColour::Blue);
    EXPECT_NE(InfoLines(f.tc.ctx, f.s)[1].find("(~max 100)"), std::string::npos);
    EXPECT_TRUE(f.tc.msgBox.Shown().empty());
    EXPECT_EQ(f.DataFiles(), before);
  }
}

TEST(GenerateModes, AnEmptyNameIsRefused) {
  for (GenerateMode mode : {GenerateMode::Theme, GenerateMode::ProgressThemes,
                            GenerateMode::RandomThemes, GenerateMode::RandomExercises}) {
    // Every one of these names is refused as empty for every mode, with no box, no file and the
    // six job rows kept.
    for (const char* name : {"", "   ", "./..", "?*:"}) {
      GenFixture f;
      const auto before = f.DataFiles();
      EXPECT_FALSE(f.Generate(mode, name)) << name;
      EXPECT_TRUE(f.tc.msgBox.Shown().empty());
      EXPECT_EQ(f.DataFiles(), before);
      EXPECT_EQ(f.s.job.size(), 6u);
    }
  }
}

TEST(GenerateModes, ThemeWithoutQuestionsIsRefused) {
  GenFixture f;
  // Two ways of having no questions are checked: every row unticked, and no rows at all.
  for (JobRow& row : f.s.job) row.record.Checked = false;  // nothing ticked
  auto before = f.DataFiles();
  EXPECT_FALSE(f.Generate(GenerateMode::Theme, "None"));
  EXPECT_EQ(f.DataFiles(), before);
  f.s.job.clear();  // an empty job list
  EXPECT_FALSE(f.Generate(GenerateMode::Theme, "None"));
  EXPECT_EQ(f.DataFiles(), before);
  EXPECT_TRUE(f.tc.msgBox.Shown().empty());
}

// The fixture has exactly six rows, so popping one leaves five, one below MinProgressTitles. The
// check runs before "UL/" is created.
TEST(GenerateModes, ProgressThemesNeedsSixRows) {
  EXPECT_EQ(MinProgressTitles(), 6);
  GenFixture f;
  f.s.job.pop_back();
  const auto before = f.DataFiles();
  EXPECT_FALSE(f.Generate(GenerateMode::ProgressThemes, "Five"));
  ASSERT_EQ(f.tc.msgBox.Shown().size(), 1u);
  EXPECT_EQ(f.tc.msgBox.Shown()[0].title, "Generator");
  EXPECT_EQ(f.tc.msgBox.Shown()[0].line1, "Please select more lines min: 6");
  EXPECT_NE(f.tc.ctx.trace.Lines().back().find("Generator Please select more lines min: 6"),
            std::string::npos);
  EXPECT_EQ(f.DataFiles(), before);
  EXPECT_FALSE(FolderExists(f.folder + "UL/"));
}

// --- The four ways of generating -------------------------------------------------------------

TEST(GenerateModes, ThemeWritesJobSheetAndProfile) {
  // The name " Monday " is trimmed. tc.dir.Read takes a path relative to the test folder, so that
  // prefix is cut from the book folder. The account's "Last Input" / "Nom 2" entry then holds the
  // new sheet path.
  GenFixture f;
  f.AddGlobalProfile("Strict");
  ASSERT_TRUE(f.Generate(GenerateMode::Theme, " Monday ", false, "Strict"));
  EXPECT_TRUE(FileExists(f.folder + "Monday.JOB"));
  EXPECT_TRUE(FileExists(f.folder + "Monday.QST"));
  EXPECT_EQ(f.tc.dir.Read(f.folder.substr(f.tc.dir.Path().size()) + "Monday.SQF"),
            "[CompQst]\r\nUpDo_NoLevelSmile=2\r\n");
  EXPECT_EQ(f.s.generated, GeneratedKind::Sheet);
  EXPECT_EQ(f.s.generatedPath, f.folder + "Monday.QST");
  EXPECT_EQ(InfoLines(f.tc.ctx, f.s)[2], "Generated: Monday [ok]");
  EXPECT_EQ(f.s.jobPath, f.folder + "Monday.JOB");
  EXPECT_EQ(IniReadString(f.user + kAccountIni, "Last Input", "Nom 2", ""),
            f.folder + "Monday.QST");

  // Again without a profile: the old practice profile goes.
  ASSERT_TRUE(f.Generate(GenerateMode::Theme, "Monday"));
  EXPECT_FALSE(FileExists(f.folder + "Monday.SQF"));
  // A profile that cannot be copied leaves the sheet without one and says so in the trace.
  ASSERT_TRUE(f.Generate(GenerateMode::Theme, "Monday", false, "Missing"));
  EXPECT_FALSE(FileExists(f.folder + "Monday.SQF"));
  EXPECT_EQ(f.tc.ctx.trace.Lines().back(), "Error:98632 not create SQF");

  // Into the shared folder: the sheet and its profile there, the job in the book folder.
  ASSERT_TRUE(f.Generate(GenerateMode::Theme, "Class", true, "Strict"));
  const std::string shared = f.tc.ctx.folders.sharedDir + "Sample/";
  EXPECT_TRUE(FileExists(shared + "Class.QST"));
  EXPECT_TRUE(FileExists(shared + "Class.SQF"));
  EXPECT_TRUE(FileExists(f.folder + "Class.JOB"));
  EXPECT_FALSE(FileExists(f.folder + "Class.QST"));
  // Theme lists .QST names only, so Class.JOB in the book folder does not make "Class" appear in
  // that list.
  EXPECT_EQ(ListedNames(f.tc.ctx, f.s, GenerateMode::Theme, true),
            std::vector<std::string>{"Class"});
  EXPECT_EQ(ListedNames(f.tc.ctx, f.s, GenerateMode::Theme, false),
            std::vector<std::string>{"Monday"});
}

// The plan takes all six rows under the level name "Mixe", ordered by level key. Its state file is
// found through StatePathOf and counts six positions. The progress modes write no .JOB in the book
// folder.
TEST(GenerateModes, ProgressThemesWritesThePlanOfTheJob) {
  GenFixture f;
  f.store.SetInt("UpDo_stpNbrTitre", 4);
  f.AddGlobalProfile("Steps");
  ASSERT_TRUE(f.Generate(GenerateMode::ProgressThemes, "Steps", false, "Steps"));
  const std::string plan = f.folder + "UL/Steps.STP";
  JobContent content = ReadJob(plan, false, "", f.tc.ctx.trace);
  EXPECT_EQ(content.header.LevelName, "Mixe");
  ASSERT_EQ(content.records.size(), 6u);
  // Ordered by level key: 1.1.5 (5), 1.1.1 (10), 1.1.2 (20), then the titles without one.
  EXPECT_EQ(content.records[0].Code, "1.1.5");
  const ProgressState state = ReadProgressState(StatePathOf(plan));
  EXPECT_EQ(state.STPFileName, plan);
  EXPECT_EQ(state.TotPosCount, 6);
  EXPECT_TRUE(FileExists(f.folder + "UL/Steps.SQF"));
  EXPECT_FALSE(FileExists(f.folder + "Steps.JOB"));
  EXPECT_EQ(f.s.generated, GeneratedKind::SelectionProgress);
  EXPECT_EQ(f.s.generatedPath, plan);
  EXPECT_EQ(OutcomeOf(f.s).progressPath, plan);
  const auto info = InfoLines(f.tc.ctx, f.s);
  EXPECT_EQ(info[0], "Project Name: Steps");
  EXPECT_EQ(info[1], "Total Questions: ~ 12");
  EXPECT_EQ(info[2], "Generated: Steps [ok]");
  EXPECT_EQ(ListedNames(f.tc.ctx, f.s, GenerateMode::ProgressThemes, false),
            std::vector<std::string>{"Steps"});
}

// Walk with no codes enters only the book, giving its level list, and entry 0 is selected. Because
// modified is set, a save question is asked first; Cancel skips saving and generation still goes
// on. The name comes from SuggestedName: the book title, " - ", and the level name.
TEST(GenerateModes, RandomExercisesWritesThePlanOfTheWholeLevel) {
  GenFixture f;
  f.ReloadBookListKeepingJob();
  f.Walk({});  // the level list of the book, "Arithmetic" selected
  f.s.selectedEntry = 0;
  f.s.modified = true;
  f.tc.msgBox.QueueAnswer(kMsgCancel);  // the changed job is not saved
  ASSERT_TRUE(
      f.Generate(GenerateMode::RandomExercises, SuggestedName(f.s, GenerateMode::RandomExercises)));
  EXPECT_EQ(f.tc.msgBox.Shown().at(0).line1, "Do you want to Save ?");
  const std::string plan = f.folder + "BL/Test book \x96 Calcul & W\xF6rter - Arithmetic.STP";
  ASSERT_TRUE(FileExists(plan));
  // The plan holds every title of the level, four here, ordered by level key. It replaces the job
  // list, and no .JOB is written beside it.
  JobContent content = ReadJob(plan, false, "", f.tc.ctx.trace);
  EXPECT_EQ(content.header.LevelName, "Arithmetic");
  std::vector<std::string> codes;
  for (const TdBaseJob& r : content.records) codes.push_back(r.Code);
  EXPECT_EQ(codes, (std::vector<std::string>{"1.1.5", "1.1.1", "1.1.2", "1.2.1"}));
  EXPECT_EQ(ReadProgressState(StatePathOf(plan)).TotPosCount, 4);
  // The plan is the job list now.
  ASSERT_EQ(f.s.job.size(), 4u);
  EXPECT_EQ(f.s.jobPath, plan);
  EXPECT_EQ(f.s.generated, GeneratedKind::LevelProgress);
  EXPECT_EQ(OutcomeOf(f.s).progressPath, plan);
  EXPECT_FALSE(FileExists(JobPathOf(plan)));
}

// A book whose level 1.1 holds n titles, each with its own level key, in reverse order.
std::string BigBookSource(int n) {
  // Title i gets level key 100 - i, so keys fall from 99 as titles are added. Sorting by key
  // therefore reverses the order of the source.
  std::string source =
      "book: Big book\nheader: Ver.A 1.0;Big;0102A000;UP.Y\nscramble: no\n"
      "level 1: Many\nlevel 1.1: Many titles - sixteen or more\n";
  for (int i = 1; i <= n; ++i) {
    source += "title: Title " + std::to_string(i) + "\n  example: 1 + 1 = 2\n  spcode: G1\n" +
              "  levelkey: " + std::to_string(100 - i) + "\n  > " + std::to_string(i) +
              " + 1~20_QST()\n";
  }
  return source;
}

// With exactly 16 titles all are taken; with 17 or 30 titles, 15 are drawn. Each record gets
// quantity 3, so the shown total is three times the record count.
TEST(GenerateModes, RandomThemesTakesAllOfSixteenAndFifteenOfMore) {
  for (int n : {16, 17, 30}) {
    SCOPED_TRACE(n);
    ConfFixture f;
    const std::string big =
        test::BuildInto(f.tc.dir, "program/Tremsol/Bib/Big.IDX", BigBookSource(n), false);
    OpenConfigurator(f.tc.ctx, f.s);
    int index = 0;
    while (f.s.entries[index].Key != big) ++index;
    ASSERT_TRUE(EnterEntry(f.tc.ctx, f.s, index));
    // Entry 0 of the book is "Many"; entering it lists its sub-levels, and selecting entry 0 picks
    // the level whose caption LevelNameOf cuts to "Many titles".
    ASSERT_TRUE(EnterEntry(f.tc.ctx, f.s, 0));  // the level list of "Many"
    f.s.selectedEntry = 0;
    ASSERT_TRUE(GenerateByMode(f.tc.ctx, f.s, {GenerateMode::RandomThemes, false, "R", ""}));
    const std::string folder = f.user + "Qst/Big/";
    ASSERT_TRUE(FileExists(folder + "R.QST"));
    JobContent job = ReadJob(folder + "R.JOB", false, "", f.tc.ctx.trace);
    EXPECT_EQ(job.header.LevelName, "Many titles");
    ASSERT_EQ(job.records.size(), n > 16 ? 15u : 16u);
    std::set<std::string> titles;
    for (std::size_t i = 0; i < job.records.size(); ++i) {
      titles.insert(job.records[i].Title);
      EXPECT_EQ(job.records[i].Quantity, "3");
      // Sorted by level key (which falls as the title number grows).
      if (i > 0) {
        // Level keys rise from record to record, so title numbers fall.
        EXPECT_GT(std::stoi(job.records[i].LevelKey), std::stoi(job.records[i - 1].LevelKey));
      }
    }
    EXPECT_EQ(titles.size(), job.records.size());
    EXPECT_EQ(f.s.shownTotal, 3 * static_cast<int>(job.records.size()));
    EXPECT_EQ(f.s.generated, GeneratedKind::Sheet);
    EXPECT_EQ(f.s.generatedPath, folder + "R.QST");
  }
}

// Reseeding with 3 makes DrawExercises repeat the draw that DrawRandomThemes made. Its 1-based
// line numbers name the titles in drawn order: order[i] = k means "Tk".
TEST(GenerateModes, TheRandomDrawOfThemes) {
  std::vector<TdBaseJob> titles(20);
  for (int i = 0; i < 20; ++i) titles[i].Title = "T" + std::to_string(i + 1);
  StdRandomSource random;
  random.FixSeed(3);
  const std::vector<TdBaseJob> drawn = DrawRandomThemes(random, titles);
  random.FixSeed(3);
  const std::vector<int> order = DrawExercises(random, 20, 15);
  ASSERT_EQ(drawn.size(), 15u);
  for (std::size_t i = 0; i < drawn.size(); ++i)
    EXPECT_EQ(drawn[i].Title, "T" + std::to_string(order[i]));  // in drawn order
  // At 16 titles nothing is drawn: all of them come back unchanged and in their order.
  titles.resize(16);
  EXPECT_EQ(DrawRandomThemes(random, titles), titles);
}

// --- Listing, loading and deleting -----------------------------------------------------------

TEST(GenerateModes, DeletingAListedName) {
  // "Test" exists with every extension both in the book folder and in "UL/", so the checks can
  // show which folder each mode deletes from.
  GenFixture f;
  // "Test" with every file of its name in the book folder, and a progression of the same name.
  EnsureFolder(f.folder + "UL/");
  for (const char* ext : {".QST", ".JOB", ".STP", ".SNI", ".SQF"}) {
    WriteFileAtomic(f.folder + "Test" + ext, "x");
    WriteFileAtomic(f.folder + "UL/Test" + ext, "x");
  }
  WriteFileAtomic(f.folder + "Other.QST", "x");

  // The queued Cancel answers the confirmation, so nothing is deleted.
  f.tc.msgBox.QueueAnswer(kMsgCancel);
  EXPECT_FALSE(DeleteListed(f.tc.ctx, f.s, GenerateMode::Theme, false, "Test", "Generate"));
  EXPECT_TRUE(FileExists(f.folder + "Test.QST"));

  // RandomThemes refuses to delete, leaves its code in the trace and keeps the files.
  EXPECT_FALSE(DeleteListed(f.tc.ctx, f.s, GenerateMode::RandomThemes, false, "Test", "Generate"));
  EXPECT_EQ(f.tc.ctx.trace.Lines().back(), "Error:QSTSTP092362");
  EXPECT_TRUE(FileExists(f.folder + "Test.QST"));

  // This deletion goes ahead after a confirmation titled with the caption passed in, naming "Test"
  // on the second line.
  EXPECT_TRUE(DeleteListed(f.tc.ctx, f.s, GenerateMode::Theme, false, "Test", "Generate"));
  EXPECT_EQ(f.tc.msgBox.Shown().back().title, "Generate");
  EXPECT_EQ(f.tc.msgBox.Shown().back().line1, "Do you want to delete ?");
  EXPECT_EQ(f.tc.msgBox.Shown().back().line2, "Test");
  // Deleting a Theme name removes all five extensions in the book folder, while its namesakes in
  // "UL/" stay.
  for (const char* ext : {".QST", ".JOB", ".STP", ".SNI", ".SQF"}) {
    EXPECT_FALSE(FileExists(f.folder + "Test" + ext)) << ext;
    EXPECT_TRUE(FileExists(f.folder + "UL/Test" + ext)) << ext;
  }
  EXPECT_TRUE(FileExists(f.folder + "Other.QST"));
  // Deleting a ProgressThemes name empties "UL/" of that name's files.
  EXPECT_TRUE(DeleteListed(f.tc.ctx, f.s, GenerateMode::ProgressThemes, false, "Test", "G"));
  EXPECT_TRUE(FilesBelow(f.folder + "UL/").empty());
  // A name that is not a plain file name is never followed.
  EXPECT_FALSE(DeleteListed(f.tc.ctx, f.s, GenerateMode::Theme, false, "../Sample/Other", "G"));
  EXPECT_FALSE(DeleteListed(f.tc.ctx, f.s, GenerateMode::Theme, false, "..", "G"));
  EXPECT_TRUE(FileExists(f.folder + "Other.QST"));
}

// Theme and RandomThemes both load the .JOB of a sheet. The shared folder holds no job.
// RandomExercises looks in "BL/", so the plan "Plan" in "UL/" is not found, and a path-like name
// yields "".
TEST(GenerateModes, WhatADoubleClickLoads) {
  GenFixture f;
  ASSERT_TRUE(f.Generate(GenerateMode::Theme, "Sheet"));
  ASSERT_TRUE(f.Generate(GenerateMode::Theme, "Shared", true));
  ASSERT_TRUE(f.Generate(GenerateMode::ProgressThemes, "Plan"));
  struct Case {
    GenerateMode mode;
    bool shared;
    const char* name;
    std::string path;
  } cases[] = {
      {GenerateMode::Theme, false, "Sheet", f.folder + "Sheet.JOB"},
      {GenerateMode::RandomThemes, false, "Sheet", f.folder + "Sheet.JOB"},
      {GenerateMode::Theme, true, "Shared", ""},  // nothing in the shared folder
      {GenerateMode::ProgressThemes, false, "Plan", f.folder + "UL/Plan.STP"},
      {GenerateMode::RandomExercises, false, "Plan", ""},
      {GenerateMode::Theme, false, "Missing", ""},
      {GenerateMode::Theme, false, "../Sample/Sheet", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LoadablePath(f.tc.ctx, f.s, c.mode, c.shared, c.name), c.path);
  }
  // Loading the plan turns it back into the six job rows.
  ASSERT_TRUE(LoadJob(f.tc.ctx, f.s, f.folder + "UL/Plan.STP"));
  EXPECT_EQ(f.s.job.size(), 6u);
}

// Theme suggests the book title, and after SaveJob "Week" ProgressThemes suggests the job's name.
// RandomThemes suggests the book title, " - " and the level name. LevelNameOf cuts only at " - "
// with spaces, so "Additions-Subtractions" is kept whole.
TEST(GenerateModes, SuggestedNames) {
  GenFixture f;
  EXPECT_EQ(SuggestedName(f.s, GenerateMode::Theme), "Test book \x96 Calcul & W\xF6rter");
  ASSERT_TRUE(SaveJob(f.tc.ctx, f.s, "Week"));
  EXPECT_EQ(SuggestedName(f.s, GenerateMode::ProgressThemes), "Week");
  f.s.entries[f.s.selectedEntry].Caption = "Additions - up to 100";
  EXPECT_EQ(SuggestedName(f.s, GenerateMode::RandomThemes),
            "Test book \x96 Calcul & W\xF6rter - Additions");
  EXPECT_EQ(LevelNameOf("Additions - up to 100"), "Additions");
  EXPECT_EQ(LevelNameOf("Additions-Subtractions"), "Additions-Subtractions");
}

// --- The Query dialog --------------------------------------------------------------------------

TEST(GenerateModes, QueryJobs) {
  // JobNames come sorted, so "A" is listed before "B" although saved after it. The first delete is
  // cancelled, the second deletes, and a path-like name is refused.
  GenFixture f;
  EXPECT_TRUE(JobNames(f.tc.ctx, f.s).empty());
  ASSERT_TRUE(SaveJob(f.tc.ctx, f.s, "B"));
  ASSERT_TRUE(SaveJob(f.tc.ctx, f.s, "A"));
  EXPECT_EQ(JobNames(f.tc.ctx, f.s), (std::vector<std::string>{"A", "B"}));
  f.tc.msgBox.QueueAnswer(kMsgCancel);
  EXPECT_FALSE(DeleteJobNamed(f.tc.ctx, f.s, "B"));
  EXPECT_TRUE(DeleteJobNamed(f.tc.ctx, f.s, "B"));
  EXPECT_EQ(f.tc.msgBox.Shown().back().line2, "B");
  EXPECT_EQ(JobNames(f.tc.ctx, f.s), std::vector<std::string>{"A"});
  EXPECT_FALSE(DeleteJobNamed(f.tc.ctx, f.s, "../Sample/A"));

  // Accepting the Query dialog with rows sets the level name to "Mixe"; with no rows it is
  // refused.
  f.s.levelName = "Additions";
  EXPECT_TRUE(AcceptQuery(f.s));
  EXPECT_EQ(f.s.levelName, "Mixe");
  f.s.job.clear();
  EXPECT_FALSE(AcceptQuery(f.s));
}

// --- The letter and count fields -------------------------------------------------------------

TEST(GenerateModes, MergeLetterAndCountFields) {
  // The merge letter is the last letter at or before the cursor, uppercased. "A1" at cursor 2
  // skips the digit and gives 'A'. A digit alone, an empty text or a byte above ASCII give none.
  struct Letter {
    const char* text;
    int cursor;
    char letter;  // 0: none
  } letters[] = {
      {"c", 1, 'C'}, {"AC", 2, 'C'}, {"CA", 1, 'C'}, {"A1", 2, 'A'},
      {"1", 1, 0},   {"", 0, 0},     {"\xE9", 1, 0}, {"z", 1, 'Z'},
  };
  for (const Letter& l : letters) {
    SCOPED_TRACE(l.text);
    const std::optional<char> got = TypedMergeLetter(l.text, l.cursor);
    EXPECT_EQ(got.value_or(0), l.letter);
  }
  EXPECT_EQ(MaxQuestionCount(), 12);
  // The text check allows an empty field or one or two digits with no leading zero. It refuses
  // zero, three digits, letters, signs and spaces.
  for (const char* ok : {"", "1", "9", "12", "99"}) EXPECT_TRUE(QuestionCountTextAllowed(ok)) << ok;
  for (const char* bad : {"0", "05", "123", "1a", "-1", " 1"})
    EXPECT_FALSE(QuestionCountTextAllowed(bad)) << bad;
}

}  // namespace
}  // namespace quillo
