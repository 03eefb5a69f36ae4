/*
 * Tests for the follow-up lists: pupil results, progress states of practice plans, and statistics.
 * Each test builds a FollowUpFixture, which gives a fresh test context and an empty user folder.
 * The test writes result, state or statistics files into that folder and calls FillResults,
 * FillProgress or FillStatistics. It then checks the returned rows and deletions, the message
 * boxes and trace lines recorded by the context, and which files remain on disk. Confirmation
 * prompts are steered by queuing answers on the context's message box before the call that asks.
 */
#include "followup/followup_lists.h"

#include <gtest/gtest.h>

#include "books/sheet_files.h"
#include "followup_test_util.h"
#include "setup/settings_store.h"
#include "shell/ini_file.h"

namespace quillo {
namespace {

using test::DaysBefore;
using test::ResultText;
using test::SetFileTime;

// Lists without automatic deletion, on a points scale of 6.
FollowUpSettings Quiet(CorrectionMode mode = CorrectionMode::A) {
  // On a scale of 6, the expected points below are 6 minus the faults: 2 faults give 4, 1 fault
  // gives 5, 3 faults give 3.
  FollowUpSettings s;
  // With all three age rules off, FillResults removes only damaged results, so a test sees the
  // rule it switches on and nothing else.
  s.deleteFinished = s.deleteUnfinished = s.deleteCreated = false;
  s.mode = mode;
  s.points.scale = 6;
  return s;
}

// Each instance owns its own TestContext, so every loop case starts with an empty folder, an empty
// message-box log and a fresh trace.
struct FollowUpFixture {
  test::TestContext tc;
  std::string user = tc.ctx.folders.UserFolder("pupil");

  // The user folder must exist before Write puts files in it.
  FollowUpFixture() { EnsureFolder(user); }
  std::string Write(const std::string& name, const std::string& content) {
    // tc.dir.Write takes paths relative to the test directory, so the directory prefix is cut from
    // the user folder before the name is appended. The returned path is the one the tests later
    // pass to FileExists.
    return tc.dir.Write(user.substr(tc.dir.Path().size()) + name, content);
  }
  std::string Result(const std::string& name, const std::string& statusLine) {
    // ResultText wraps the status line into a whole result file, and ".QsR" is the extension
    // FillResults lists.
    return Write(name + ".QsR", ResultText(statusLine));
  }
  // Linear search by name that returns nullptr when no row matches. The pointer is valid only
  // while the list lives.
  const InspectRow* Row(const InspectList& list, const std::string& name) const {
    for (const InspectRow& r : list.rows) {
      if (r.name == name) return &r;
    }
    return nullptr;
  }
};

// Each case is one result file. The first mode-B case has the same line as the red "Improve" case
// in mode A, yet is green and "Finished (2)": the mode alone decides whether faults still need
// improving.
TEST(FillResultsTest, RowsShowStatusColourPointsAndPicture) {
  struct Case {
    const char* line2;
    CorrectionMode mode;
    const char* status;
    RowColour colour;
    const char* points;
    int picture;
  } cases[] = {
      {"#[0/7/7/0;S;95;1]", CorrectionMode::A, "Finished", RowColour::Green, " Points 6 [7]", 0},
      {"#[0/7/7/2;S;120;1]", CorrectionMode::A, "Finished (2)", RowColour::Green, " Points 4 [7]",
       2},
      {"#[3/2/7/-1;s;40;1]", CorrectionMode::A, "Still 3 Question(s)", RowColour::Purple,
       " Points ? [7]", 5},
      {"#[0/5/7/2;s;60;2]", CorrectionMode::A, "Improve ( 2 Fault )", RowColour::Red,
       " Points 4 [7]", 6},
      {"#[0/5/7/2;s;60;2]", CorrectionMode::B, "Finished (2)", RowColour::Green, " Points 4 [7]",
       2},
      // Improving a sheet whose first-try faults are unknown counts the wrong answers.
      {"#[0/4/7/-1;s;60;2]", CorrectionMode::A, "Improve ( 3 Fault )", RowColour::Red,
       " Points 3 [7]", 6},
      // "New.." replaces "Still" when every field is empty.
      {"#[7/0/7/-1;s;30;1]", CorrectionMode::A, "New..", RowColour::Black, " Points ? [7]", 5},
      {"#[1/0/7/-1;r;0;0]", CorrectionMode::A, "Revise", RowColour::Black, " Points ? [7]", 5},
      // A saved sheet nobody worked on: "Er-Revision..", then no status at all.
      {"#[7/0/7/-1;s;0;0]", CorrectionMode::A, "", RowColour::Black, " Points ? [7]", 5},
      {"#[7/0/7/-1;s;0;1]", CorrectionMode::A, "Er-Revision..", RowColour::Black, " Points ? [7]",
       5},
      {"#[0/7/7/0;R;50;1]", CorrectionMode::A, "r Finished", RowColour::Green, " Points 6 [7]", 0},
      {"#[0/7/7/1;X;50;3]", CorrectionMode::A, "x Finished (1)", RowColour::Green, " Points 5 [7]",
       1},
  };
  // A fresh fixture per case keeps exactly one result in the folder, so rows[0] is that result.
  for (const Case& c : cases) {
    FollowUpFixture f;
    f.Result("sums", c.line2);
    const InspectList list = FillResults(f.tc.ctx, f.user, Quiet(c.mode));
    ASSERT_EQ(list.rows.size(), 1u) << c.line2;
    const InspectRow& r = list.rows[0];
    EXPECT_EQ(r.name, "sums");
    EXPECT_EQ(r.status, c.status) << c.line2;
    EXPECT_EQ(r.colour, c.colour) << c.line2;
    EXPECT_EQ(r.points, c.points) << c.line2;
    EXPECT_EQ(r.picture, c.picture) << c.line2;
    // The key is the same for every case, so the book and level do not come from the status line.
    EXPECT_EQ(r.key, "Arithmetic;Additions");
    EXPECT_TRUE(r.newest);
  }
  // The duration field is in seconds: 3725 is 1 hour, 2 minutes and 5 seconds, which gives
  // "01:02:05".
  FollowUpFixture f;
  f.Result("sums", "#[0/7/7/2;S;3725;4]");
  const InspectRow& r = FillResults(f.tc.ctx, f.user, Quiet()).rows[0];
  EXPECT_EQ(r.duration, "01:02:05");
  EXPECT_EQ(r.start, "4");
  EXPECT_EQ(r.kind, SheetKind::OrdinaryCounted);
  EXPECT_EQ(r.faults, std::optional<FirstTryFaults>(FirstTryFaults(2)));
  // Hours are not capped at two digits: 360000 seconds is 100 whole hours.
  EXPECT_EQ(DurationText(360000), "100:00:00");
}

// ClassifyResult is tested on facts parsed straight from text, with no file. It returns the status
// string and the ordered list of deletion rules that apply to it.
TEST(ClassifyResultTest, EachDeletionRuleIsTriedOnceInTheOrderOfTheTable) {
  using R = DeletionRule;
  // Words that differ from the defaults seen in the first test ("Done", "open", "wrong") show that
  // the status is assembled from the given StatusWords.
  const StatusWords words{"Done", "Still", "open", "New", "Revise", "Improve", "wrong"};
  struct Case {
    const char* line2;
    CorrectionMode mode;
    const char* status;
    std::vector<DeletionRule> rules;
  } cases[] = {
      {"#[0/7/7/0;S;95;1]", CorrectionMode::A, "Done", {R::Finished}},
      {"#[0/5/7/2;s;60;2]", CorrectionMode::B, "Done (2)", {R::Finished}},
      {"#[0/5/7/2;s;60;2]", CorrectionMode::A, "Improve ( 2 wrong )", {R::Unfinished}},
      {"#[3/2/7/-1;r;40;1]", CorrectionMode::A, "r Still 3 open", {R::Unfinished}},
      // "Still" and then "New" hold: the rule for unfinished results is tried once.
      {"#[7/0/7/-1;s;30;1]", CorrectionMode::A, "New", {R::Unfinished}},
      // Never practised: its line, then the rule for created results.
      {"#[7/0/7/-1;s;0;0]", CorrectionMode::A, "", {R::Unfinished, R::Created}},
      {"#[7/0/7/-1;X;0;0]", CorrectionMode::A, "", {R::Created}},
      // A revision never started is never a created result.
      {"#[1/0/7/-1;r;0;0]", CorrectionMode::A, "Revise", {R::Unfinished}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line2);
    // ReadResultFacts works on the split lines of the whole result text, the same text the fixture
    // would write to disk.
    const ResultFacts facts = ReadResultFacts(SplitLines(test::ResultText(c.line2)));
    const ResultVerdict verdict = ClassifyResult(facts, Quiet(c.mode), words);
    EXPECT_EQ(verdict.status, c.status);
    // The rules vector is compared in order, so both the order and the single appearance of each
    // rule are checked.
    EXPECT_EQ(verdict.rules, c.rules);
  }
}

// Three files are damaged in different ways: too small, all counts zero, and letters in the
// counts. Only "good" survives as a row.
TEST(FillResultsTest, DamagedResultsAreReportedAndMovedAside) {
  FollowUpFixture f;
  // Tracing is off by default in the context, and it is switched on here so the error line can be
  // found afterwards.
  f.tc.ctx.trace.SwitchOn();
  const std::string small = f.Write("small.QsR", std::string(50, 'x'));
  const std::string empty = f.Result("empty", "#[0/0/0/-1;s;5;1]");
  const std::string letters = f.Result("letters", "#[a/b/7/0;S;5;1]");
  const std::string good = f.Result("good", "#[0/7/7/0;S;5;1]");
  const InspectList list = FillResults(f.tc.ctx, f.user, Quiet());
  ASSERT_EQ(list.rows.size(), 1u);
  EXPECT_EQ(list.rows[0].name, "good");
  EXPECT_FALSE(FileExists(small));
  EXPECT_FALSE(FileExists(empty));
  EXPECT_FALSE(FileExists(letters));
  ASSERT_EQ(list.deleted.size(), 3u);
  // Every deletion here is marked damaged, unlike deletions made by age rules.
  for (const DeletedResult& d : list.deleted) EXPECT_TRUE(d.damaged);
  const auto& shown = f.tc.msgBox.Shown();
  // One "Info" box appears per damaged file. The second line shows the file name, the bracketed
  // status or a size note, and the sheet name.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].title, "Info");
  EXPECT_EQ(shown[0].line1, "Practice is corrupt, is now deleted !");
  EXPECT_EQ(shown[0].line2, "empty.QsR [0/0/0/-1;s;5;1] empty 0/0/0/-1");
  EXPECT_EQ(shown[2].line2, "small.QsR [File Size Corrupt...] small");
  const auto& trace = f.tc.ctx.trace.Lines();
  EXPECT_NE(std::find(trace.begin(), trace.end(), "Error: File is corrupt, is now deleted..."),
            trace.end());

  // Nothing is destroyed: each file lies unchanged in the "Damaged" folder, a second one of
  // the same name beside the first.
  const std::string aside = f.user + "Damaged/";
  // keptAs records where the file went: the "Damaged" folder under the user folder, under its own
  // name.
  EXPECT_EQ(list.deleted[2].keptAs, aside + "small.QsR");
  EXPECT_EQ(f.tc.dir.Read(aside.substr(f.tc.dir.Path().size()) + "small.QsR"),
            std::string(50, 'x'));
  EXPECT_TRUE(FileExists(aside + "letters.QsR"));
  // A second damaged file of the same name cannot overwrite the first copy, so the next run stores
  // it as "small #01.QsR".
  f.Write("small.QsR", "again");
  const InspectList again = FillResults(f.tc.ctx, f.user, Quiet());
  ASSERT_EQ(again.deleted.size(), 1u);
  EXPECT_EQ(again.deleted[0].keptAs, aside + "small #01.QsR");
  // The only row is "good": the "Damaged" subfolder created by the first run is not read as a
  // result.
  EXPECT_EQ(again.rows.size(), 1u);  // the folder is not listed
}

TEST(FillResultsTest, OnlyResultsWithoutAUsableFieldCountAreDamaged) {
  // Lines 2 and 3 are read as one text: its first character dropped, cut at the first "#",
  // one character taken off each end of both parts. Brackets that are lost or replaced
  // therefore cost nothing; counts beyond what a sheet holds are damage, not numbers.
  struct Case {
    const char* line2;
    bool damaged;
    // This is the last field of the status line as the row shows it. The cases show how trimming
    // at the end changes it.
    const char* start;  // the attempt column of the row
  } cases[] = {
      {"#[0/7/7/0;S;95;1]", false, "1"},
      {"#[0/7/7/0;S;95;1", false, "0"},   // the closing "]" lost: the last digit goes with it
      {"#[0/7/7/0;S;95;1)", false, "1"},  // "]" replaced
      {"#(0/7/7/0;S;95;1]", false, "1"},
      {"x[0/7/7/0;S;95;1]", false, "1"},
      {"#[0/7/7/0;S;95;1] ", false, "0"},
      {"#[0/7/7/0;S;95;11]", false, "11"},
      {"#[0/-9223372036854775808/7/0;S;95;1]", false, "1"},  // a hostile R reads as 0
      {"#[0/7/0/0;S;95;1]", true, ""},
      {"#[0/7/x/0;S;95;1]", true, ""},
      {"#[0/7//0;S;95;1]", true, ""},
      {"#[0/4/2147483645/0;S;0;1]", true, ""},
      {"#[0/4/-7/0;S;0;1]", true, ""},
      {"#[0/4/99999999999999999999/0;S;0;1]", true, ""},
      {"#[0/7#7/0;S;95;1]", true, ""},
  };
  // A damaged case must disappear from its place and be counted once. A usable case must stay and
  // give a row whose attempt column matches.
  for (const Case& c : cases) {
    FollowUpFixture f;
    const std::string path = f.Result("sums", c.line2);
    const InspectList list = FillResults(f.tc.ctx, f.user, Quiet());
    EXPECT_EQ(list.deleted.size(), c.damaged ? 1u : 0u) << c.line2;
    EXPECT_EQ(FileExists(path), !c.damaged) << c.line2;
    if (c.damaged) continue;
    ASSERT_EQ(list.rows.size(), 1u) << c.line2;
    EXPECT_EQ(list.rows[0].start, c.start) << c.line2;
    EXPECT_EQ(list.rows[0].key, "Arithmetic;Additions") << c.line2;
  }
  // A sheet path holding "#" keeps the book and level of the row.
  FollowUpFixture f;
  // The second argument of ResultText sets the sheet path. Its "#" must not be taken for the cut
  // that separates the status fields.
  f.Write("sums.QsR", test::ResultText("#[0/7/7/0;S;95;1]", "/sheets/Sums #01.QST"));
  EXPECT_EQ(FillResults(f.tc.ctx, f.user, Quiet()).rows.at(0).key, "Arithmetic;Additions");
}

// All four files are set to 6 hours old, so a rule deletes them only with 0 days.
TEST(FillResultsTest, OldResultsAreDeletedByTheirRuleAndARevisionTakesTheirPlace) {
  FollowUpFixture f;
  const DateTime now = f.tc.clock.Now();
  const std::string finished = f.Result("done", "#[0/7/7/1;S;50;1]");
  const std::string revision = f.Write("done.QsV", ResultText("#[1/0/1/-1;r;0;0]"));
  const std::string open = f.Result("open", "#[2/5/7/-1;s;50;1]");
  const std::string created = f.Result("created", "#[7/0/7/-1;s;0;0]");
  for (const std::string& p : {finished, revision, open, created})
    SetFileTime(p, DaysBefore(now, 0.25));

  // 0 days: every finished result goes, its revision is listed in its place.
  FollowUpSettings s = Quiet();
  s.deleteFinished = true;
  s.finishedDays = 0;
  InspectList list = FillResults(f.tc.ctx, f.user, s);
  // The .QsV file is gone while done.QsR still exists and now lists as a revision: the revision
  // stands under the finished result's name.
  EXPECT_FALSE(FileExists(revision));
  ASSERT_TRUE(FileExists(finished));
  ASSERT_EQ(list.deleted.size(), 1u);
  EXPECT_EQ(list.deleted[0].reason, "finished");
  EXPECT_TRUE(list.deleted[0].revisionTookPlace);
  const InspectRow* row = f.Row(list, "done");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->status, "Revise");
  EXPECT_EQ(row->kind, SheetKind::Revision);
  // The rows are done (now a revision), open and created: the deletion removed no row.
  EXPECT_EQ(list.rows.size(), 3u);

  // Unfinished and never used results by their own rules and days.
  s = Quiet();
  s.deleteUnfinished = true;
  s.unfinishedDays = 1;
  s.deleteCreated = true;
  s.createdDays = 0;
  // With 1 day, the 6-hour-old open result stays. With 0 days, the never-used created result goes.
  list = FillResults(f.tc.ctx, f.user, s);
  EXPECT_TRUE(FileExists(open));
  EXPECT_FALSE(FileExists(created));
  // Aging the open result to 1.5 days passes its 1-day limit on the next run.
  SetFileTime(open, DaysBefore(now, 1.5));
  FillResults(f.tc.ctx, f.user, s);
  EXPECT_FALSE(FileExists(open));
}

// A file goes when its age in whole days reaches the limit. 3.04 days counts as 3, so it meets 3
// but not 4. 2.9 days counts as 2, below 3. 0.1 days meets 0 but not 1.
TEST(DeleteByAgeTest, WholeDaysBetweenTheFileTimeAndNow) {
  struct Case {
    double age;
    int days;
    bool deleted;
  } cases[] = {{3.04, 3, true}, {3.04, 4, false}, {2.9, 3, false}, {0.1, 0, true}, {0.1, 1, false}};
  for (const Case& c : cases) {
    FollowUpFixture f;
    const std::string path = f.Result("old", "#[0/7/7/0;S;5;1]");
    SetFileTime(path, DaysBefore(f.tc.clock.Now(), c.age));
    // DeleteByAge reports whether it deleted, and the file's presence must agree.
    EXPECT_EQ(DeleteByAge(f.tc.ctx, path, c.days), c.deleted) << c.age << " " << c.days;
    EXPECT_EQ(FileExists(path), !c.deleted);
  }
}

// "b" has the latest file time, at 0.1 days old. list.newest is its index in rows, and only that
// row has newest set.
TEST(FillResultsTest, TheNewestResultIsMarked) {
  FollowUpFixture f;
  const DateTime now = f.tc.clock.Now();
  SetFileTime(f.Result("a", "#[0/7/7/0;S;5;1]"), DaysBefore(now, 0.3));
  SetFileTime(f.Result("b", "#[0/7/7/0;S;5;1]"), DaysBefore(now, 0.1));
  SetFileTime(f.Result("c", "#[0/7/7/0;S;5;1]"), DaysBefore(now, 0.2));
  const InspectList list = FillResults(f.tc.ctx, f.user, Quiet());
  ASSERT_EQ(list.rows.size(), 3u);
  EXPECT_EQ(list.newest, 1);
  EXPECT_EQ(list.rows[1].name, "b");
  EXPECT_TRUE(list.rows[1].newest);
  EXPECT_FALSE(list.rows[0].newest);
}

// manualDelete allows deleting any result. manualDeleteOnlyFinished allows only finished ones.
// With neither set, nothing may be deleted.
TEST(DeleteResultTest, ThePupilDeletesWhatTheSettingsAllow) {
  struct Case {
    bool all, onlyFinished;
    const char* line2;
    bool allowed;
  } cases[] = {
      {true, false, "#[2/5/7/-1;s;50;1]", true},
      {false, true, "#[0/7/7/0;S;50;1]", true},
      {false, true, "#[2/5/7/-1;s;50;1]", false},
      {false, false, "#[0/7/7/0;S;50;1]", false},
  };
  for (const Case& c : cases) {
    FollowUpFixture f;
    const std::string path = f.Result("r", c.line2);
    // A waiting revision lets the test see it take the deleted result's place.
    f.Write("r.QsV", ResultText("#[1/0/1/-1;r;0;0]"));
    FollowUpSettings s = Quiet();
    s.manualDelete = c.all;
    s.manualDeleteOnlyFinished = c.onlyFinished;
    const InspectRow row = FillResults(f.tc.ctx, f.user, s).rows.at(0);
    EXPECT_EQ(MayDeleteResult(row, s), c.allowed) << c.line2;
    // No answer is queued, so the confirmation lets the deletion go ahead, and DeleteResult
    // returns what MayDeleteResult allowed.
    EXPECT_EQ(DeleteResult(f.tc.ctx, row, s), c.allowed);
    if (!c.allowed) continue;
    ASSERT_EQ(f.tc.msgBox.Shown().size(), 1u);
    EXPECT_EQ(f.tc.msgBox.Shown()[0].title, "Follow up");
    EXPECT_EQ(f.tc.msgBox.Shown()[0].line1, "Do you want to delete ?");
    EXPECT_EQ(f.tc.msgBox.Shown()[0].line2, "r");
    // The revision took the result's place.
    EXPECT_EQ(FillResults(f.tc.ctx, f.user, s).rows.at(0).status, "Revise");
  }
  FollowUpFixture f;
  const std::string path = f.Result("r", "#[0/7/7/0;S;50;1]");
  FollowUpSettings s = Quiet();
  s.manualDelete = true;
  // A cancelled confirmation makes DeleteResult return false and leaves the file in place.
  f.tc.msgBox.QueueAnswer(kMsgCancel);
  EXPECT_FALSE(DeleteResult(f.tc.ctx, FillResults(f.tc.ctx, f.user, s).rows.at(0), s));
  EXPECT_TRUE(FileExists(path));
}

// --- Progress ------------------------------------------------------------------------------------

TEST(ProgressRowTest, IconAndFinishTextFollowThePosition) {
  struct Case {
    int startPos, total, askAgain;
    bool forward, merge;
    int icon;
    const char* finish;
  } cases[] = {
      // c = A + a (e + 1), n = e + (e + 1) C, on a scale of 100.
      {2, 5, 0, true, true, 7, "35,3 [~3]"},   // 6 / 17
      {2, 5, 0, false, true, 8, "35,3 [~3]"},  //
      {5, 5, 2, true, true, 0, "100"},         // 17 / 17: complete
      {9, 5, 2, true, true, 0, "100"},         // past the end counts as the end
      {5, 5, 0, true, true, 7, "88,2 [~1]"},   // 15 / 17
      {-1, 5, 0, true, true, 9, "0 [~6]"},     // not started
      {0, 5, 0, true, true, 7, "0 [~5]"},      //
      {1, 4, 0, true, false, 7, "25 [~3]"},    // no merging: 1 / 4
      {4, 4, 0, true, false, 0, "100"},        //
      {-1, -1, 0, true, true, 9, "0"},         // the defaults of a damaged state
      {3, 0, 0, true, false, 0, "0"},          // an empty plan
  };
  for (const Case& c : cases) {
    ProgressState s;
    s.STPFileName = "/nowhere/plan.STP";
    s.StartPos = c.startPos;
    s.TotPosCount = c.total;
    s.MargeAskAgain = c.askAgain;
    s.DirUpDown = c.forward;
    s.FinishCount = 3;
    // The date fields are written day/month/two-digit year, so this gives "07/03/24 14:05:09".
    s.LastDate = {2024, 3, 7, 14, 5, 9, 0};
    FollowUpSettings settings = Quiet();
    settings.points.scale = 100;
    settings.acceptMerge = c.merge;
    test::TestContext tc;
    const ProgressRow row = MakeProgressRow(s, "/data/plan.SNI", settings, tc.ctx);
    EXPECT_EQ(row.icon, c.icon) << c.startPos << "/" << c.total;
    EXPECT_EQ(row.finish, c.finish) << c.startPos << "/" << c.total;
    EXPECT_EQ(row.name, "plan");
    EXPECT_EQ(row.lastDate, "07/03/24 14:05:09");
    // The finish count is shown with a leading space.
    EXPECT_EQ(row.finishCount, " 3");
    // A plan outside the user's data is not followed: the state's own sibling is.
    EXPECT_EQ(row.progressPath, "/data/plan.STP");
  }
}

TEST(FillProgressTest, EveryStateWithAPlanUnderTheFolder) {
  FollowUpFixture f;
  const std::string qst = f.user + "Qst/";
  const std::string plan = qst + "Arithmetic/BL/level.STP";
  // This state's plan lies inside the searched folder, so its own path is kept as progressPath.
  f.Write("Qst/Arithmetic/BL/level.SNI",
          "[Pos]\r\nSTPFileName=" + plan + "\r\nStartPos=2\r\nTotPosCount=5\r\n");
  f.Write("Qst/Fractions/UL/mine.SNI", "[Pos]\r\nSTPFileName=" + qst +
                                           "Fractions/UL/mine.STP\r\nStartPos=x\r\n"
                                           "FinishCount=?\r\n");
  // A state with an empty plan name gives no row, so only two of the three files are listed.
  f.Write("Qst/Fractions/UL/empty.SNI", "[Pos]\r\nSTPFileName=\r\nStartPos=2\r\n");
  const std::vector<ProgressRow> rows = FillProgress(f.tc.ctx, qst, Quiet());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "level");
  EXPECT_EQ(rows[0].progressPath, plan);
  EXPECT_EQ(rows[0].icon, kIconForward);
  // Missing or junk keys: not started, no plan size, never finished, dated now.
  EXPECT_EQ(rows[1].name, "mine");
  EXPECT_EQ(rows[1].icon, kIconNotStarted);
  EXPECT_EQ(rows[1].finishCount, " 0");
  // Without a readable date, the row takes the test clock's current time.
  EXPECT_EQ(rows[1].lastDate, "07/03/24 14:05:09");
}

TEST(DeleteProgressPracticeTest, TheFourFilesOfThePracticeGo) {
  FollowUpFixture f;
  const std::string plan = f.Write("Qst/Arithmetic/UL/mine.STP", "plan");
  f.Write("Qst/Arithmetic/UL/mine.SNI", "[Pos]\r\nSTPFileName=" + plan + "\r\n");
  f.Write("Qst/Arithmetic/UL/mine.SQF", "profile");
  f.Write("Qst/Arithmetic/UL/mine.QST", "sheet");
  const std::string other = f.Write("Qst/Arithmetic/UL/other.STP", "plan");
  // mine.SNI is the only state file, so row 0 is this practice.
  const ProgressRow row = FillProgress(f.tc.ctx, f.user + "Qst/", Quiet()).at(0);

  FollowUpSettings s = Quiet();
  s.deletePracticesAndStatistics = false;
  // With the setting off, nothing is asked or deleted.
  EXPECT_FALSE(DeleteProgressPractice(f.tc.ctx, row, s));
  s.deletePracticesAndStatistics = true;
  f.tc.msgBox.QueueAnswer(kMsgCancel);
  // A cancelled confirmation keeps every file.
  EXPECT_FALSE(DeleteProgressPractice(f.tc.ctx, row, s));
  EXPECT_TRUE(FileExists(plan));
  EXPECT_TRUE(DeleteProgressPractice(f.tc.ctx, row, s));
  for (const char* ext : {".STP", ".SNI", ".SQF", ".QST"})
    EXPECT_FALSE(FileExists(ChangeExtension(plan, ext))) << ext;
  EXPECT_TRUE(FileExists(other));
}

// --- Statistik -----------------------------------------------------------------------------------

TEST(FillStatisticsTest, PointsOnTheScaleWithOneDecimal) {
  FollowUpFixture f;
  // Reading with no statistics file creates an empty one and returns no rows.
  const std::string file = f.user + "Statistic.f01";
  EXPECT_TRUE(FillStatistics(f.tc.ctx, f.user, Quiet()).empty());
  EXPECT_TRUE(FileExists(file));

  f.Write("Statistic.f01",
          "Arithmetic;Additions\xA6"
          "3;5;0;0\xA6"
          "60\xA6"
          "07.03.24 14:05:09\r\n\r\n"
          "Arithmetic;Tables\xA6"
          "2;3;5;8\xA6"
          "50,100\xA6"
          "01.02.24 08:09:10,02.02.24 "
          "18:19:20\r\n");
  FollowUpSettings s = Quiet();
  s.points.scale = 20;
  const std::vector<StatisticsListRow> rows = FillStatistics(f.tc.ctx, f.user, s);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].book, "Arithmetic");
  EXPECT_EQ(rows[0].level, "Additions");
  // Points are the first count over the second times the scale: 3 × 20 / 5 = 12.
  EXPECT_EQ(rows[0].points, "12");
  EXPECT_EQ(rows[0].revisionPoints, "20");  // no revision counted: the full scale
  EXPECT_EQ(rows[1].points, "13,3");        // 2 x 20 / 3
  // Revision points use the third and fourth counts: 5 × 20 / 8 = 12.5, written "12,5".
  EXPECT_EQ(rows[1].revisionPoints, "12,5");
  // Curve labels drop the year and seconds of each stored date.
  EXPECT_EQ(CurveTimeLabels(rows[1].data),
            (std::vector<std::string>{"01.02 08:09", "02.02 18:19"}));

  // Large sums are written out whole; a sum beyond any real count is damaged and reads as 0.
  f.Write("Statistic.f01",
          "Big;L\xA6"
          "999999999999;1;0;0\xA6\xA6\r\n"
          "Huge;L\xA6"
          "9000000000000000000;1;0;0\xA6\xA6\r\n");
  const std::vector<StatisticsListRow> big = FillStatistics(f.tc.ctx, f.user, s);
  ASSERT_EQ(big.size(), 2u);
  // 999999999999 × 20 / 1 is printed whole, with no exponent or rounding.
  EXPECT_EQ(big[0].points, "19999999999980");
  EXPECT_EQ(big[1].points, "0");
  // Records without curve fields must still be read and deleted by key.
  f.Write("Statistic.f01", std::string("Arithmetic;Additions\xA6") + "3;5;0;0\r\n" +
                               "Arithmetic;Tables\xA6"
                               "2;3;5;8\r\n");

  // A cancelled confirmation deletes nothing and returns false. The next call, with nothing
  // queued, deletes the record.
  f.tc.msgBox.QueueAnswer(kMsgCancel);
  EXPECT_FALSE(DeleteStatistics(f.tc.ctx, f.user, {"Arithmetic;Additions"}, s));
  EXPECT_TRUE(DeleteStatistics(f.tc.ctx, f.user, {"Arithmetic;Additions"}, s));
  const std::vector<StatisticsListRow> left = FillStatistics(f.tc.ctx, f.user, s);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].level, "Tables");
  // With the setting off, deleting statistics is refused outright.
  s.deletePracticesAndStatistics = false;
  EXPECT_FALSE(DeleteStatistics(f.tc.ctx, f.user, {"Arithmetic;Tables"}, s));
}

}  // namespace
}  // namespace quillo
