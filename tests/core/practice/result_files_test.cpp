// Tests of result, revision and statistics writing when a sheet is left, and of resuming a
// result: result names, the status line, the worked 4-field example with its first-try faults and
// revisions, history limits, revision numbering, the round trip of a result in every correction
// mode, scrambled sheets, damaged files, and the files that must never be overwritten.
#include "practice/result_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "books/scramble.h"
#include "practice/practice_session.h"
#include "practice/statistics.h"
#include "session_test_util.h"
#include "setup/settings_store.h"
#include "shell/error.h"
#include "shell/file_utils.h"
#include "support/error_text.h"

namespace quillo {
namespace {

using test::SessionFixture;
using Strings = std::vector<std::string>;

// Four fields with expected answers 3, 5, 7 and 9 on three question lines. The first line holds no
// field, and "a {3} b {5}" carries two fields, so a revision of either field keeps both.
const Strings kFourFields = {"#ChB$Numbers", "a {3} b {5}", "c {7}", "d {9}"};

// Lists the names of the files in a folder through ListFolder with the pattern "*". The tests use
// it to count what a run left behind and to look for numbered names.
std::vector<std::string> FolderFiles(const std::string& folder) {
  std::vector<std::string> files;
  ListFolder(folder, "*", files, true, true, false);
  return files;
}

// A result name is the sheet's file name without its extension. Once a result or revision file of
// that name exists, in any letter case, a " #NN" number is added.
TEST(PracticeResults, UniqueResultNames) {
  test::TempDir dir;
  const std::string folder = dir.Path();
  EXPECT_EQ(UniqueResultName(folder, "/x/Sheet.QST"), "Sheet");
  dir.Write("Sheet.QsR", "x");
  EXPECT_EQ(UniqueResultName(folder, "/x/Sheet.QST"), "Sheet #01");
  dir.Write("Sheet #01.QsR", "x");
  dir.Write("Sheet #02.QsV", "x");  // a revision alone also holds its name
  dir.Write("sheet #03.qsr", "x");  // whatever the letter case
  // With #01, #02 and #03 taken across .QsR, .QsV and lower-case .qsr, the name given is #04.
  EXPECT_EQ(UniqueResultName(folder, "/x/Sheet.QST"), "Sheet #04");
  // Only the last dot starts the extension, so "my.sheet.QST" keeps "my.sheet".
  EXPECT_EQ(UniqueResultName(folder, "/x/my.sheet.QST"), "my.sheet");
}

TEST(PracticeResults, StatusLines) {
  const std::optional<SheetStatus> fresh = SheetStatus::Parse("#[0/0/12/-1;s;0;0]");
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->tally.Text(), "0/0/12");
  EXPECT_EQ(fresh->faults, FirstTryFaults());
  EXPECT_EQ(fresh->Line(), "#[0/0/12/-1;s;0;0]");
  // Parse trims the surrounding spaces, and an upper-case S reads as OrdinaryCounted; Line() on
  // the fresh status gives back the parsed text unchanged.
  const std::optional<SheetStatus> done = SheetStatus::Parse(" #[0/4/4/1;S;75;2] ");
  ASSERT_TRUE(done);
  EXPECT_EQ(done->kind, SheetKind::OrdinaryCounted);
  EXPECT_EQ(done->seconds, 75);
  EXPECT_EQ(done->attempt, 2);

  // Each rejected form breaks one rule: a missing bracket or count, a non-number in a count or in
  // F, an unknown or doubled kind letter, negative seconds, a middle tally count above the last (2
  // of 1), an F that is too large, or one part too many or too few.
  for (const char* bad :
       {"", "#[]", "0/0/1/-1;s;0;0", "#[0/0/1;s;0;0]", "#[a/0/1/-1;s;0;0]", "#[0/0/1/x;s;0;0]",
        "#[0/0/1/-1;q;0;0]", "#[0/0/1/-1;ss;0;0]", "#[0/0/1/-1;s;-3;0]", "#[0/2/1/-1;s;0;0]",
        "#[0/0/1/123456789;s;0;0]", "#[0/0/1/-1;s;0;0;0]", "#[0/0/1/-1;s;0]"})
    EXPECT_FALSE(SheetStatus::Parse(bad)) << bad;
}

TEST(PracticeResults, FourFieldsIncompleteThenFinished) {
  // Fields 1, 2 and 3 answered (3 with x then 7), field 4 left empty: F stays -1.
  SessionFixture f;
  // In mode A each typed answer enters the field's history as it is typed, so field 3 records x
  // and then 7.
  f.Open(kFourFields, CorrectionMode::A);
  f.Answer(0, "3");
  f.Answer(1, "5");
  f.Answer(2, "x");
  f.Answer(2, "7");
  // Three ticks make the 3 seconds that appear in the status line below.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(f.session.Tick());
  // Field 4 is empty, so the sheet is unfinished: only the result is written, F stays unset, the
  // kind stays Ordinary and no statistics row is added.
  LeaveReport first = f.session.Leave();
  EXPECT_EQ(first.resultPath, f.user + "sheet.QsR");
  EXPECT_EQ(first.faults, FirstTryFaults());
  EXPECT_EQ(first.kind, SheetKind::Ordinary);
  EXPECT_FALSE(first.statisticsRecorded);
  EXPECT_EQ(first.revisionPath, "");  // no history reaches 3 entries
  EXPECT_FALSE(FileExists(f.user + "Statistic.f01"));
  // The result holds, in order: the sheet's header, the status line, the sheet path with book and
  // level, the expected answers, one history per field (empty for field 4), the word bank, then
  // the sheet's question lines.
  EXPECT_EQ(f.Lines(first.resultPath),
            (Strings{test::kPlainHeader, "#[1/3/4/-1;s;3;1]",
                     "#[" + f.tc.dir.Path() +
                         "appdata/sheets/sheet.QST\xA6"
                         "Arithmetic\xA6"
                         "Additions]",
                     "#[3;5;7;9]",
                     "#[3;5;x\xA6"
                     "7;]",
                     "#[]", "#ChB$Numbers", "a {3} b {5}", "c {7}", "d {9}"}));

  // A second fresh run gets its own name; finished with x then 7 in field 3: F = 1.
  for (int v : {1, 3}) {
    // revFromNo 1 asks for a revision of any field whose first entry was wrong. With 3, the third
    // entry decides, and no field here has three entries.
    SCOPED_TRACE(v);
    PracticeRules rules;
    rules.revFromNo = v;
    // Each run reopens the same sheet, then its rules are set and the mirrors refreshed before
    // answering.
    ASSERT_TRUE(f.session.OpenFresh(f.tc.dir.Path() + "appdata/sheets/sheet.QST"));
    f.session.SetRules(rules);
    f.Mirrors();
    f.Answer(0, "3");
    f.Answer(1, "5");
    f.Answer(2, "x");
    f.Answer(2, "7");
    f.Answer(3, "9");
    EXPECT_EQ(f.Histories(), (Strings{"3", "5",
                                      "x\xA6"
                                      "7",
                                      "9"}));
    // Field 4 is filled now, so leaving finishes the sheet: F becomes 1 for the single first-try
    // fault, the sheet is counted and recorded, and the open session turns to Saved.
    LeaveReport report = f.session.Leave();
    EXPECT_EQ(report.faults, FirstTryFaults(1));
    EXPECT_EQ(report.kind, SheetKind::OrdinaryCounted);
    EXPECT_TRUE(report.statisticsRecorded);
    EXPECT_EQ(f.session.Kind(), SheetKind::Saved);
    const Strings lines = f.Lines(report.resultPath);
    ASSERT_GE(lines.size(), 6u);
    // A finished run's status: tally 0/4/4, F 1 and the upper-case S.
    EXPECT_EQ(lines[1], "#[0/4/4/1;S;0;1]");
    EXPECT_EQ(lines[4],
              "#[3;5;x\xA6"
              "7;9]");
    // sheet.QsR from the first leave already exists, so the v == 1 run gets #01 and the v == 3 run
    // #02. A revision takes the same name as its result.
    if (v == 1) {
      EXPECT_EQ(report.resultPath, f.user + "sheet #01.QsR");
      EXPECT_EQ(report.revisionPath, f.user + "sheet #01.QsV");
      // Only field 3 (x before 7) was wrong at entry 1. The revision therefore keeps the
      // field-less first line and "c {7}" under a new "[1] Revision..." title, and "param supl"
      // stands where the sheet path was.
      EXPECT_EQ(f.Lines(report.revisionPath),
                (Strings{test::kPlainHeader, "#[1/0/1/-1;r;0;0]",
                         "#[param supl\xA6"
                         "Arithmetic\xA6"
                         "Additions]",
                         "#[7]", "#[]", "#[]", "[1] Revision...", "#ChB$Numbers", "c {7}"}));
    } else {
      EXPECT_EQ(report.resultPath, f.user + "sheet #02.QsR");
      EXPECT_EQ(report.revisionPath, "");
    }
  }
  // Both finished runs count: each had 3 of 4 fields right at the first try. That gives 75 percent
  // twice, and 6 right of 8 in total (r1 of t1).
  const StatisticsRow row = StatisticsRow::Parse(SplitLines(f.Read(f.user + "Statistic.f01"))[0]);
  EXPECT_EQ(row.key, "Arithmetic;Additions");
  EXPECT_EQ(row.percentages, (Strings{"75", "75"}));
  EXPECT_EQ(row.r1, 6);
  EXPECT_EQ(row.t1, 8);
}

TEST(PracticeResults, HistoriesKeepTheirLastEightEntries) {
  SessionFixture f;
  f.Open({"x {7}", "y {1}"}, CorrectionMode::A);
  // Nine wrong answers and then the right one give field 0 ten entries and nine faults while the
  // sheet is open.
  for (const char* wrong : {"a", "b", "c", "d", "e", "f", "g", "h", "i"}) f.Answer(0, wrong);
  f.Answer(0, "7");
  f.Answer(1, "1");
  EXPECT_EQ(HistoryEntries(f.Histories()[0]).size(), 10u);
  EXPECT_EQ(f.Faults()[0], 9u);
  LeaveReport report = f.session.Leave();
  EXPECT_EQ(report.faults, FirstTryFaults(1));
  // The saved history keeps only the last eight of the ten entries: a and b are dropped, while c
  // to i and 7 remain.
  EXPECT_EQ(f.Lines(report.resultPath)[4],
            "#[c\xA6"
            "d\xA6"
            "e\xA6"
            "f\xA6"
            "g\xA6"
            "h\xA6"
            "i\xA6"
            "7;1]");

  // KeepLastEntries drops from the front: three entries limited to 2 keep b and c, and a history
  // already within the limit comes back unchanged.
  EXPECT_EQ(KeepLastEntries("a\xA6"
                            "b\xA6"
                            "c",
                            2),
            "b\xA6"
            "c");
  EXPECT_EQ(KeepLastEntries("a\xA6"
                            "b",
                            2),
            "a\xA6"
            "b");
}

TEST(PracticeResults, RevisionSelectionAndNumbering) {
  // Candidates have at least V entries; entry V decides.
  const Strings histories = {"", "x",
                             "x\xA6"
                             "1",
                             "1\xA6"
                             "x\xA6"
                             "y",
                             "y\xA6"
                             "3"};
  const Strings expected = {"1", "1", "1", "1", "3"};
  // With V = 1 the first entries are compared with the expected answers. The empty history of
  // field 0 counts, x and x differ from 1, and y differs from 3, while field 3 starts with the
  // right 1; so fields 0, 1, 2 and 4 are chosen.
  EXPECT_EQ(RevisionFields(histories, expected, 1), (std::vector<int>{0, 1, 2, 4}));
  // With V = 2 only fields 2, 3 and 4 have a second entry. Field 2's is 1 and field 4's is 3, both
  // right, so only field 3, with x, is chosen.
  EXPECT_EQ(RevisionFields(histories, expected, 2), (std::vector<int>{3}));
  // At V = 3 field 3's third entry y decides, and at V = 4 no field has enough entries.
  EXPECT_EQ(RevisionFields(histories, expected, 3), (std::vector<int>{3}));
  EXPECT_EQ(RevisionFields(histories, expected, 4), (std::vector<int>{}));

  // The trace is switched on so that the error of the failing call below can be read back from its
  // lines.
  TraceLog trace;
  trace.SwitchOn();
  ResultContent source;
  source.header = test::kPlainHeader;
  source.book = "B";
  source.level = "L";
  source.questionLines = {"[1] Revision...", "q {1} and {2}", "heading", "r {3}", "s {4}"};
  source.expected = {"1", "2", "3", "4"};
  source.wordBank = {"_", "__", "___", "____"};
  // Fields 1 and 2 are the {2} of "q {1} and {2}" and the {3} of "r {3}". Whole lines are kept, so
  // the revision carries three fields (1, 2, 3) with empty histories and their three word-bank
  // entries. "heading" stays, "s {4}" is dropped, and the title number rises from 1 to 2.
  const auto revised = RevisionFileLines(source, {1, 2}, trace);
  ASSERT_TRUE(revised);
  EXPECT_EQ(*revised, (Strings{test::kPlainHeader, "#[1/0/3/-1;r;0;0]",
                               "#[param supl\xA6"
                               "B\xA6"
                               "L]",
                               "#[1;2;3]", "#[;;]", "#[_;__;___]", "[2] Revision...",
                               "q {1} and {2}", "heading", "r {3}"}));

  // A first line without a number gets the title; a word bank that is not one entry per field
  // is left out; field marks never reach a sheet.
  source.questionLines = {"Sum [3 + 4]: {7}",
                          "\x1E"
                          "x {1}"
                          "\x1F"};
  // The word bank has one entry for two fields, and only field 1, on the marked second line, is
  // chosen.
  source.expected = {"7", "1"};
  source.wordBank = {"_"};
  const auto titled = RevisionFileLines(source, {1}, trace);
  ASSERT_TRUE(titled);
  // From index 3 on: the expected answer 1, an empty history, an empty word bank, the new title
  // and the chosen line without its marks.
  EXPECT_EQ((Strings{titled->begin() + 3, titled->end()}),
            (Strings{"#[1]", "#[]", "#[]", "[1] Revision...", "x {1}"}));

  // Selected fields that no line holds: nothing is written.
  EXPECT_FALSE(RevisionFileLines(source, {5}, trace));
  // The refusal is logged to the trace as an error line.
  EXPECT_EQ(trace.Lines().back(), "Error: 7298glo32  ars_RefaireSesQst ; Empty!");
}

TEST(PracticeResults, RevisingARevisionRaisesItsNumber) {
  SessionFixture f;
  PracticeRules rules;
  rules.revFromNo = 1;
  f.Open(kFourFields, CorrectionMode::A, rules);
  // Field 0 gets a wrong 1 before 3, so with revFromNo 1 the first leave writes sheet.QsV. Its
  // only question line, "a {3} b {5}", holds fields 0 and 1.
  f.Answer(0, "1");
  f.Answer(0, "3");
  f.Answer(1, "5");
  f.Answer(2, "7");
  f.Answer(3, "9");
  const LeaveReport first = f.session.Leave();
  ASSERT_EQ(first.revisionPath, f.user + "sheet.QsV");
  const std::string firstResult = f.Read(first.resultPath);
  const std::string firstRevision = f.Read(first.revisionPath);

  // The revision opens like a result: kind "r", empty fields, its questions only.
  // The continuation of a progressive practice resumes with the kind and faults it hands over.
  ASSERT_TRUE(f.session.Resume(first.revisionPath, SheetKind::Progressive, FirstTryFaults(2)));
  EXPECT_EQ(f.session.Kind(), SheetKind::Progressive);
  EXPECT_EQ(f.session.Faults(), FirstTryFaults(2));
  // When nothing is handed over, a revision opens as kind Revision with no F, attempt 1 and the
  // name of its own file, and both fields start empty.
  ASSERT_TRUE(f.session.Resume(first.revisionPath));
  EXPECT_EQ(f.session.Kind(), SheetKind::Revision);
  EXPECT_EQ(f.session.Faults(), FirstTryFaults());
  EXPECT_EQ(f.session.Attempt(), 1);
  EXPECT_EQ(f.session.ResultName(), "sheet");
  EXPECT_EQ(f.session.Editor().FieldContents(), (Strings{"", ""}));
  f.session.SetRules(rules);
  f.Mirrors();
  f.Answer(0, "3");
  // Field 1 gets 4 before 5: one first-try fault in two fields.
  f.Answer(1, "4");
  f.Answer(1, "5");
  const LeaveReport second = f.session.Leave();
  EXPECT_EQ(second.kind, SheetKind::RevisionCounted);
  EXPECT_EQ(second.faults, FirstTryFaults(1));
  // The result of the first run still holds the name: this run takes the next one.
  EXPECT_EQ(second.resultPath, f.user + "sheet #01.QsR");
  EXPECT_EQ(second.revisionPath, f.user + "sheet #01.QsV");
  // Neither file of the first run is touched by the second.
  EXPECT_EQ(f.Read(first.resultPath), firstResult);
  EXPECT_EQ(f.Read(first.revisionPath), firstRevision);
  const Strings lines = f.Lines(second.revisionPath);
  // The header line is skipped. The title rises to 2, and the line holding field 1 again brings
  // both of its fields.
  EXPECT_EQ((Strings{lines.begin() + 1, lines.end()}),
            (Strings{"#[1/0/2/-1;r;0;0]",
                     "#[param supl\xA6"
                     "Arithmetic\xA6"
                     "Additions]",
                     "#[3;5]", "#[;]", "#[]", "[2] Revision...", "#ChB$Numbers", "a {3} b {5}"}));
  const StatisticsRow row = StatisticsRow::Parse(SplitLines(f.Read(f.user + "Statistic.f01"))[0]);
  // The revision is counted in the second pair of columns: 1 of its 2 fields right at the first
  // try.
  EXPECT_EQ(row.r2, 1);
  EXPECT_EQ(row.t2, 2);
  EXPECT_EQ(row.percentages.size(), 1u);  // only the first, ordinary sheet

  // Once the follow-up window has deleted the result, the revision stands in for it and its
  // run keeps the name.
  RemoveFile(first.resultPath);
  ASSERT_TRUE(f.session.Resume(first.revisionPath));
  EXPECT_EQ(f.session.Leave().resultPath, first.resultPath);
}

// Answers a sheet of five fields, leaves it and resumes it: everything the pupil sees and the
// log holds comes back.
TEST(PracticeResults, ResumeGivesBackFieldsHistoriesFaultsColoursKindAndF) {
  // Five fields, each on its own line after a first line without a field.
  const Strings questions = {"#ChB$Mixed", "1 {1}", "2 {2}", "3 {3}", "4 {4}", "5 {5}"};
  for (CorrectionMode mode :
       {CorrectionMode::A, CorrectionMode::B, CorrectionMode::C, CorrectionMode::D}) {
    SCOPED_TRACE(ModeLetter(mode));
    SessionFixture f;
    f.Open(questions, mode);
    f.Answer(0, "1");
    f.Answer(1, "x");
    f.Answer(1, "y");
    f.Answer(1, "2");
    f.Answer(2, "z");
    f.Answer(3, "q");
    // In mode A a Q right after q adds no history entry, as the expected history below shows.
    f.Answer(3, "Q");
    f.Answer(3, "4");
    f.Answer(3, "w");
    // Seven ticks are the seconds expected back after resuming.
    for (int i = 0; i < 7; ++i) f.session.Tick();
    const Strings fields = f.session.Editor().FieldContents();
    const Strings histories = f.Histories();
    const std::string colours = f.Colours();
    const std::vector<uint32_t> faults = f.Faults();
    // Fields 3 and 4 hold wrong answers and field 5 is empty, so the sheet is unfinished and F
    // stays unset.
    const LeaveReport report = f.session.Leave();
    EXPECT_EQ(report.faults, FirstTryFaults());

    // Resume reads the result back into the open session, and the mirrors are refreshed before the
    // fixture reads colours and histories.
    ASSERT_TRUE(f.session.Resume(report.resultPath));
    f.Mirrors();
    EXPECT_EQ(f.session.Editor().FieldContents(), fields);
    EXPECT_EQ(f.session.Kind(), SheetKind::Ordinary);
    EXPECT_EQ(f.session.Faults(), FirstTryFaults());
    EXPECT_EQ(f.session.ElapsedSeconds(), 7);
    // Resuming an unfinished result raises the attempt from 1 to 2, restarts the timer and puts
    // the caret in field 0.
    EXPECT_EQ(f.session.Attempt(), 2);
    EXPECT_EQ(f.session.ResultName(), "sheet");
    EXPECT_EQ(f.CaretField(), 0);
    EXPECT_EQ(f.Colours(), colours);
    EXPECT_TRUE(f.session.TimerRunning());
    if (mode == CorrectionMode::A) {
      EXPECT_EQ(histories, (Strings{"1",
                                    "x\xA6y\xA6"
                                    "2",
                                    "z",
                                    "q\xA6"
                                    "4\xA6w",
                                    ""}));
      // Faults count the wrong entries in each history: x and y give 2, z gives 1, and q and w
      // give 2, while 4 does not count.
      EXPECT_EQ(faults, (std::vector<uint32_t>{0, 2, 1, 2, 0}));
      // One letter per field: the two right fields, the two wrong ones, and "-" for the empty
      // fifth field.
      EXPECT_EQ(colours, "ggrr-");
      EXPECT_EQ(f.Histories(), histories);
      EXPECT_EQ(f.Faults(), faults);
    } else {
      // Without corrections the log only learns the answers when the sheet is saved.
      EXPECT_EQ(colours, "bbbb-");
      // Only the last answer of each field reaches the history, and a wrong last answer counts as
      // one fault.
      EXPECT_EQ(f.Histories(), (Strings{"1", "2", "z", "w", ""}));
      EXPECT_EQ(f.Faults(), (std::vector<uint32_t>{0, 0, 1, 1, 0}));
    }

    // Finished now: F is fixed, the kind moves on and statistics are counted once.
    f.Answer(2, "3");
    f.Answer(3, "4");
    f.Answer(4, "5");
    const LeaveReport done = f.session.Leave();
    EXPECT_EQ(done.resultPath, report.resultPath);  // a resumed result keeps its file
    EXPECT_EQ(done.kind, SheetKind::OrdinaryCounted);
    EXPECT_TRUE(done.statisticsRecorded);
    ASSERT_TRUE(f.session.Resume(done.resultPath));
    EXPECT_EQ(f.session.Kind(), SheetKind::OrdinaryCounted);
    EXPECT_EQ(f.session.Faults(), done.faults);
    EXPECT_EQ(f.session.Attempt(), 2);  // finished: no new attempt
    EXPECT_FALSE(f.session.TimerRunning());
    // Once finished, mode B shows every field with b and the other modes with g.
    EXPECT_EQ(f.Colours(), mode == CorrectionMode::B ? "bbbbb" : "ggggg");
    const LeaveReport again = f.session.Leave();
    EXPECT_FALSE(again.statisticsRecorded);
    EXPECT_EQ(again.faults, done.faults);
    // The five fields were counted once, although the finished result was left twice.
    EXPECT_EQ(StatisticsRow::Parse(SplitLines(f.Read(f.user + "Statistic.f01"))[0]).t1, 5);
    // No file name holds " #": every leave of the resumed result wrote back under its own name.
    for (const std::string& file : FolderFiles(f.user))
      EXPECT_EQ(file.find(" #"), std::string::npos) << file;
  }
}

TEST(PracticeResults, ResumedAnswersHoldNoMoreThanTypingCan) {
  SessionFixture f;
  f.Open({"x {7}", "y {8}"}, CorrectionMode::A);
  f.Answer(0, "5");
  const std::string path = f.session.Leave().resultPath;
  Strings lines = f.Lines(path);
  const std::string huge(280000, '6');
  // The history line is replaced by answers of 280000 characters, far beyond kMaxFieldLength, and
  // the file is saved with the default line encoding.
  lines[4] = "#[" + huge + "\xA6" + huge + ";" + huge + "]";
  WriteEncodedLines(path, lines, LineEncoding());

  ASSERT_TRUE(f.session.Resume(path));
  // Both the last entry of field 0 and the answer of field 1 are cut to kMaxFieldLength.
  EXPECT_EQ(f.session.Editor().FieldContents(),
            (Strings{std::string(kMaxFieldLength, '6'), std::string(kMaxFieldLength, '6')}));
  f.Mirrors();
  // A field that came back full can still be replaced by typing.
  f.Answer(1, "8");
  EXPECT_EQ(f.session.Editor().FieldContents()[1], "8");
}

TEST(PracticeResults, ScrambledSheetsGiveScrambledResults) {
  SessionFixture f;
  // LoadScrambleKey reads the key from the program settings folder, so the key file is written
  // there first.
  f.tc.dir.Write("program/Tremsol/SetG/BookKey.txt", "A key text for the tests: 7 x 8 = 56\r\n");
  const std::string key = LoadScrambleKey(f.tc.ctx.folders.programSettingsDir);
  const std::string header = "Ver.C 1.0;Scrambled;00000000";
  Strings plain = SplitLines(test::SheetText({"Sum {7}", "Word {Paris}"}, "s.QST", "  ", header));
  std::string data;
  // Each plain sheet line is scrambled with the key and ended with CRLF to make the sheet file.
  for (const std::string& line : plain) data += ScrambleLine(line, true, key) + "\r\n";
  const std::string path = f.tc.dir.Write("appdata/sheets/s.QST", data);

  f.ChooseMode(CorrectionMode::A);
  ASSERT_TRUE(f.session.OpenFresh(path));
  // Opening unscrambles the sheet: the header and the expected answers read as plain text.
  EXPECT_EQ(f.session.Header(), header);
  EXPECT_EQ(f.session.Editor().ExpectedAnswers()[1].Expected, "Paris");
  f.Answer(0, "8");
  f.Answer(0, "7");
  const LeaveReport report = f.session.Leave();
  const Strings raw = f.Lines(report.resultPath);
  // The result follows the sheet's scrambling: the header is scrambled as in the sheet, and the
  // status and first question lines read back plain through UnscrambleLine with the same key.
  ASSERT_EQ(raw.size(), 8u);
  EXPECT_EQ(raw[0], ScrambleLine(header, true, key));
  EXPECT_EQ(UnscrambleLine(raw[1], true, key), "#[1/1/2/-1;s;0;1]");
  EXPECT_EQ(UnscrambleLine(raw[6], true, key), "Sum {7}");

  ASSERT_TRUE(f.session.Resume(report.resultPath));
  // Resuming unscrambles again: field 1 holds its last answer 7, and its history is 8 then 7.
  EXPECT_EQ(f.session.Editor().FieldContents(), (Strings{"7", ""}));
  EXPECT_EQ(f.Histories(), (Strings{"8\xA6"
                                    "7",
                                    ""}));
}

TEST(PracticeResults, DamagedFilesAreReportedAndLeftAlone) {
  SessionFixture probe;
  ResultContent good;
  good.header = test::kPlainHeader;
  good.status = *SheetStatus::Parse("#[1/1/2/-1;s;12;1]");
  good.sheetPath = "/nowhere/s.QST";
  good.book = "B";
  good.level = "L";
  good.expected = {"7", "9"};
  good.histories = {
      "x\xA6"
      "7",
      ""};
  good.questionLines = {"a {7}", "b {9}"};
  // ResultFileLines builds a well-formed result, and each case below damages one copy of it.
  const Strings lines = ResultFileLines(good);
  const std::string goodText = JoinLines(lines);
  // Returns the good lines with the line at index replaced, joined as file text.
  auto without = [&](std::size_t index, const std::string& replacement) {
    Strings changed = lines;
    changed[index] = replacement;
    return JoinLines(changed);
  };
  std::string otherKey;
  // The same lines scrambled with a key other than the one each fixture writes.
  for (const std::string& line : lines) otherKey += ScrambleLine(line, true, "31415926") + "\r\n";

  struct Case {
    const char* what;
    std::string content;
    const char* message;  // the start of the flashed message
    bool deleted;
    bool withKey = true;
  };
  // The start of the message for every case that keeps its file.
  const std::string damaged = "Error: 983745-C Damaged file .. r.QsR: ";
  // Only files with nothing after the header (empty, header alone, or header and blank lines) are
  // deleted, with the empty-file message. Every other damage leaves the file unchanged.
  const Case cases[] = {
      {"empty file", "", "Error: 983745-B Empty file ..", true},
      {"header only", JoinLines({lines[0]}), "Error: 983745-B Empty file ..", true},
      {"header and blank lines", JoinLines({lines[0], "", " "}), "Error: 983745-B Empty file ..",
       true},
      {"truncated", JoinLines({lines[0], lines[1], lines[2], lines[3]}), "", false},
      {"status line", without(1, "#[0/1/2;s;12;1]"), "", false},
      {"too few answers", without(3, "#[7]"), "", false},
      {"too many answers", without(3, "#[7;9;11]"), "", false},
      {"too few histories", without(4, "#[x]"), "", false},
      {"tally of another sheet", without(1, "#[0/1/3/-1;s;12;1]"), "", false},
      {"unwrapped line", without(5, "[]"), "", false},
      {"scrambled with another key", otherKey, "", false},
      {"scrambled without a key file",
       JoinLines({"Ver.C;x", "#[0/0/0/-1;s;0;0]", "#[]", "#[]", "#[]", "#[]"}), "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SessionFixture f;
    // The last case sets withKey to false, so its fixture has no key file.
    if (c.withKey) f.tc.dir.Write("program/Tremsol/SetG/BookKey.txt", "The key of these tests\r\n");
    const std::string path = f.user + "r.QsR";
    WriteFileAtomic(path, c.content);
    EXPECT_FALSE(f.session.Resume(path));
    EXPECT_FALSE(f.session.IsOpen());
    EXPECT_TRUE(f.tc.status.lastFlash);
    // A case with an empty message expects the damaged-file message.
    const std::string expected = *c.message ? std::string(c.message) : damaged;
    EXPECT_EQ(f.tc.status.last.substr(0, expected.size()), expected) << f.tc.status.last;
    EXPECT_EQ(FileExists(path), !c.deleted);
    if (!c.deleted) {
      EXPECT_EQ(f.Read(path), c.content);
    }
    // Nothing else was written, and leaving writes nothing either.
    EXPECT_EQ(FolderFiles(f.user).size(), c.deleted ? 0u : 1u);
    // A failed resume leaves no sheet open, so leaving writes nothing.
    EXPECT_EQ(f.session.Leave().resultPath, "");
    EXPECT_EQ(FolderFiles(f.user).size(), c.deleted ? 0u : 1u);
  }

  // The good file opens; a history of 500 entries opens with its last 8.
  SessionFixture f;
  const std::string path = f.user + "r.QsR";
  WriteFileAtomic(path, goodText);
  ASSERT_TRUE(f.session.Resume(path));
  EXPECT_EQ(f.Histories(), (Strings{"x\xA6"
                                    "7",
                                    ""}));
  // A history of 500 entries, 0 to 499, for field 0.
  std::string longHistory = "0";
  for (int i = 1; i < 500; ++i) longHistory += "\xA6" + std::to_string(i);
  WriteFileAtomic(path, without(4, "#[" + longHistory + ";]"));
  ASSERT_TRUE(f.session.Resume(path));
  // Only entries 492 to 499 are kept, and the field shows the last of them. All eight differ from
  // the expected 7, so field 0 has 8 faults.
  EXPECT_EQ(HistoryEntries(f.Histories()[0]).size(), 8u);
  EXPECT_EQ(f.session.Editor().FieldContents()[0], "499");
  EXPECT_EQ(f.Faults()[0], 8u);
}

TEST(PracticeResults, AFreshRunNeverOverwritesAnotherResult) {
  SessionFixture f;
  f.Open({"x {7}"}, CorrectionMode::A);
  // The result name is chosen when the sheet opens, before any file is written.
  EXPECT_EQ(f.session.ResultName(), "sheet");
  // Another run saved under the same name meanwhile.
  WriteFileAtomic(f.user + "sheet.QsR", "another run\r\n");
  f.Answer(0, "7");
  // At leave the name is checked again: sheet.QsR now belongs to another run, so this run takes
  // #01 and the other file stays as it was.
  const LeaveReport report = f.session.Leave();
  EXPECT_EQ(report.resultPath, f.user + "sheet #01.QsR");
  EXPECT_EQ(f.Read(f.user + "sheet.QsR"), "another run\r\n");
}

TEST(PracticeResults, ShortSheetsAreDeletedWithTheirJob) {
  SessionFixture f;
  // The sheet has only a header and a status line.
  const std::string sheet =
      f.tc.dir.Write("appdata/sheets/short.QST", "header\r\n#[0/0/0/-1;s;0;0]\r\n");
  const std::string job = f.tc.dir.Write("appdata/sheets/short.JOB", "job\r\n");
  const std::string notes = f.tc.dir.Write("appdata/sheets/notes.txt", "a\r\nb\r\n");
  // Opening fails with the empty-file message and deletes the sheet together with the .JOB file of
  // the same name.
  EXPECT_FALSE(f.session.OpenFresh(sheet));
  EXPECT_EQ(f.tc.status.last, "Error: 983745-A Empty file ..");
  EXPECT_FALSE(FileExists(sheet));
  EXPECT_FALSE(FileExists(job));
  // Only practice sheets are deleted.
  EXPECT_FALSE(f.session.OpenFresh(notes));
  EXPECT_TRUE(FileExists(notes));
  // A missing sheet also fails and leaves no session open.
  EXPECT_FALSE(f.session.OpenFresh(f.tc.dir.Path() + "missing.QST"));
  EXPECT_FALSE(f.session.IsOpen());
}

struct RecordingHook : ProgressHook {
  // Records every evaluation and turns the kind to Ordinary when the input's faults test true,
  // after which the session counts the sheet.
  void EvaluateProgress(const ProgressInput& input, SheetKind& kind) override {
    inputs.push_back(input);
    if (input.faults) kind = SheetKind::Ordinary;
  }
  std::vector<ProgressInput> inputs;
};

TEST(PracticeResults, ProgressiveSheetsGoThroughTheHook) {
  SessionFixture f;
  f.store.SetBool("Cb_AlwaysContinueEvByFail", false);
  f.ChooseMode(CorrectionMode::A);
  const std::string path = f.WriteSheet("prog.QST", {"x {7}", "y {8}"});
  ASSERT_TRUE(f.session.OpenFresh(path, SheetKind::Progressive));
  // Opening a progressive sheet shows its pass mark in the status.
  EXPECT_EQ(f.tc.status.last, "To pass you must have 75 points");
  f.Mirrors();
  f.Answer(0, "7");
  f.Answer(1, "8");
  // Without a hook the kind stays: nothing is counted.
  LeaveReport report = f.session.Leave();
  EXPECT_EQ(report.kind, SheetKind::Progressive);
  EXPECT_FALSE(report.statisticsRecorded);

  RecordingHook hook;
  f.session.SetProgressHook(&hook);
  ASSERT_TRUE(f.session.OpenFresh(path, SheetKind::Progressive));
  f.Mirrors();
  f.Answer(0, "7");
  f.Answer(1, "1");
  f.Answer(1, "8");
  report = f.session.Leave();
  // The hook is asked once per leave. It gets the result name (#01, since prog.QsR exists from the
  // first run), F 1 for the wrong 1 in field 2, the sheet path and the tally 0/2/2.
  ASSERT_EQ(hook.inputs.size(), 1u);
  EXPECT_EQ(hook.inputs[0].resultName, "prog #01");
  EXPECT_EQ(hook.inputs[0].faults, FirstTryFaults(1));
  EXPECT_EQ(hook.inputs[0].sheetPath, path);
  EXPECT_EQ(hook.inputs[0].tally.Text(), "0/2/2");
  EXPECT_EQ(report.kind, SheetKind::OrdinaryCounted);
  EXPECT_TRUE(report.statisticsRecorded);
}

TEST(PracticeResults, PracticeProfileRulesWhileTheSheetIsOpen) {
  SessionFixture f;
  // The user's own settings: mode A. The sheet's profile: mode B.
  f.ChooseMode(CorrectionMode::A);
  // The current choice is saved first as the user's settings, then mode B as the sheet's profile
  // prof.SQF beside the sheet, and then mode A is chosen again.
  WriteSettings(f.tc.ctx, f.user, kMasterIni);
  const std::string path = f.WriteSheet("prof.QST", {"x {7}"});
  f.ChooseMode(CorrectionMode::B);
  WriteSettings(f.tc.ctx, f.tc.dir.Path() + "appdata/sheets/", "prof.SQF");
  f.ChooseMode(CorrectionMode::A);

  ASSERT_TRUE(f.session.OpenFresh(path));
  // While the sheet is open its profile's mode B rules, and the check button is disabled.
  EXPECT_EQ(f.session.Rules().mode, CorrectionMode::B);
  EXPECT_FALSE(f.session.Buttons().checkEnabled);
  f.session.Leave();
  // Leaving gives back the user's own mode A.
  EXPECT_EQ(CorrectionModeOf(f.tc.ctx), CorrectionMode::A);
}

}  // namespace
}  // namespace quillo

namespace quillo {
namespace {

// A progressive evaluation that passes every sheet and records what was on disk when its
// state was to be written.
struct OrderHook : ProgressHook {
  // Keeps a reference to the fixture so that WriteProgress can look into the user folder, so the
  // fixture must outlive the hook.
  explicit OrderHook(const SessionFixture& f) : f(f) {}
  void EvaluateProgress(const ProgressInput& input, SheetKind& kind) override {
    ++evaluations;
    if (input.faults) kind = SheetKind::Ordinary;
  }
  // Called when the progressive state is written; it notes whether the result and the statistics
  // file exist at that moment.
  void WriteProgress() override {
    ++writes;
    resultThere = FileExists(f.user + "prog.QsR");
    statisticsThere = FileExists(f.user + "Statistic.f01");
  }
  const SessionFixture& f;
  int evaluations = 0, writes = 0;
  bool resultThere = false, statisticsThere = false;
};

TEST(PracticeResults, NothingCountsASheetBeforeItsResultIsWritten) {
  SessionFixture f;
  OrderHook hook(f);
  f.session.SetProgressHook(&hook);
  f.ChooseMode(CorrectionMode::A);
  ASSERT_TRUE(
      f.session.OpenFresh(f.WriteSheet("prog.QST", {"x {7}", "y {8}"}), SheetKind::Progressive));
  f.Mirrors();
  f.Answer(0, "7");
  f.Answer(1, "8");
  // The result cannot be written: no statistics, no progress, and the sheet stays as it was.
  const std::string blocker = f.user.substr(f.tc.dir.Path().size()) + "prog.QsR/blocker";
  f.tc.dir.Write(blocker, "x");
  // Leave throws, and ErrorOf returns its message.
  EXPECT_EQ(test::ErrorOf([&] { f.session.Leave(); }),
            "Cannot write file " + f.user + "prog.QsR (rename: Is a directory)");
  // The evaluation ran before the write failed, but the state was not written, and the kind and F
  // stay as they were before the leave.
  EXPECT_EQ(hook.evaluations, 1);
  EXPECT_EQ(hook.writes, 0);
  EXPECT_FALSE(FileExists(f.user + "Statistic.f01"));
  EXPECT_EQ(f.session.Kind(), SheetKind::Progressive);
  EXPECT_EQ(f.session.Faults(), FirstTryFaults());

  // Tried again: the result, then the statistics, then the state, each once.
  RemoveFile(f.tc.dir.Path() + blocker);
  ::rmdir((f.user + "prog.QsR").c_str());
  const LeaveReport report = f.session.Leave();
  EXPECT_EQ(report.kind, SheetKind::OrdinaryCounted);
  EXPECT_EQ(hook.writes, 1);
  EXPECT_TRUE(hook.resultThere);
  EXPECT_TRUE(hook.statisticsThere);
  // Both fields were right at the first try: 2 fields counted in t1.
  EXPECT_EQ(StatisticsRow::Parse(f.Lines(f.user + "Statistic.f01").at(0)).t1, 2);

  // Statistics that cannot be written are reported; the result is safe and the state written.
  ASSERT_TRUE(f.session.OpenFresh(f.WriteSheet("prog.QST", {"x {7}"}), SheetKind::Progressive));
  f.Mirrors();
  f.Answer(0, "7");
  RemoveFile(f.user + "Statistic.f01");
  f.tc.dir.Write(f.user.substr(f.tc.dir.Path().size()) + "Statistic.f01/blocker", "x");
  const LeaveReport blocked = f.session.Leave();
  EXPECT_FALSE(blocked.statisticsRecorded);
  EXPECT_NE(blocked.statisticsError, "");
  // The report's Problems text is the statistics error alone.
  EXPECT_EQ(blocked.Problems(), blocked.statisticsError);
  EXPECT_TRUE(FileExists(blocked.resultPath));
  // WriteProgress ran a second time, despite the failed statistics.
  EXPECT_EQ(hook.writes, 2);
}

TEST(PracticeResults, AResultThatCannotBeWrittenKeepsTheSheetOpen) {
  SessionFixture f;
  PracticeRules rules;
  rules.revFromNo = 1;
  f.Open({"x {7}", "y {8}"}, CorrectionMode::A, rules);
  f.Answer(0, "5");
  // Field 1 holds a wrong 5 and the timer runs. With revFromNo 1, leaving also asks for a revision
  // of that field.
  ASSERT_TRUE(f.session.TimerRunning());
  // A folder stands where the result file goes: the rename over it fails.
  f.tc.dir.Write(f.user.substr(f.tc.dir.Path().size()) + "sheet.QsR/blocker", "x");
  EXPECT_EQ(test::ErrorOf([&] { f.session.Leave(); }),
            "Cannot write file " + f.user + "sheet.QsR (rename: Is a directory)");
  // The failed leave changes nothing: the sheet stays open, the timer keeps running and the fields
  // keep their contents.
  EXPECT_TRUE(f.session.IsOpen());
  EXPECT_TRUE(f.session.TimerRunning());
  EXPECT_EQ(f.session.Editor().FieldContents(), (std::vector<std::string>{"5", ""}));

  // Once the way is free, leaving writes the result; a revision that cannot be written is
  // reported and the sheet is left all the same.
  RemoveFile(f.user + "sheet.QsR/blocker");
  ::rmdir((f.user + "sheet.QsR").c_str());
  // The revision's place is blocked by a folder in the same way.
  f.tc.dir.Write(f.user.substr(f.tc.dir.Path().size()) + "sheet.QsV/blocker", "x");
  const LeaveReport report = f.session.Leave();
  EXPECT_FALSE(f.session.IsOpen());
  EXPECT_EQ(report.resultPath, f.user + "sheet.QsR");
  EXPECT_TRUE(FileExists(report.resultPath));
  // The blocked revision leaves revisionPath empty and puts its message in revisionError.
  EXPECT_EQ(report.revisionPath, "");
  EXPECT_FALSE(report.revisionError.empty());
}

}  // namespace
}  // namespace quillo
