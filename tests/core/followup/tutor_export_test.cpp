/*
 * Checks the tutor export from single cells up to the written file. It covers how single cells are
 * quoted and guarded against being read as formulas, and shows that a table of rows becomes CSV
 * text that an independent reader gets back cell for cell. Rows are collected from a user's result
 * and statistics files without deleting any of them. A file is either written whole or an error is
 * raised. ParseCsv is the reader the text tests rely on, and ExportFixture supplies the settings
 * store and user folder the collection tests need.
 */
#include "followup/tutor_export.h"

#include <gtest/gtest.h>

#include "followup_test_util.h"
#include "setup/settings_store.h"
#include "shell/error.h"
#include "support/error_text.h"

namespace quillo {
namespace {

using test::DaysBefore;
using test::ResultText;
using test::SetFileTime;

// Reads CSV as a spreadsheet program does (RFC 4180): fields separated by commas, quoted
// fields with doubled quotes and line breaks inside, records ending in CR LF.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // Inside quotes a doubled quote stands for one quote character and both bytes are consumed,
      // while a single quote closes the field, so "a""b" reads back as a"b.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"' && field.empty()) {
      quoted = true;
    } else if (c == ',') {
      record.push_back(field);
      field.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      record.push_back(field);
      records.push_back(record);
      record.clear();
      field.clear();
      ++i;
    } else {
      EXPECT_NE(c, '"') << "a quote inside an unquoted field";
      EXPECT_NE(c, '\n') << "a bare line break";
      field += c;
    }
  }
  // The text must end with every quote closed and its last record terminated; a trailing record
  // without CR LF is reported rather than returned.
  EXPECT_FALSE(quoted) << "an unterminated quoted field";
  EXPECT_TRUE(record.empty() && field.empty()) << "the last record lacks its CR LF";
  return records;
}

TEST(TutorExportTest, CellsAreQuotedOnlyWhereNeededAndNeverReadAsFormulas) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""},
      {"Sums #01", "Sums #01"},
      {"6.5", "6.5"},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\r\nlines", "\"two\r\nlines\""},
      {"=SUM(A1:A9)", "'=SUM(A1:A9)"},
      {"+1", "'+1"},
      {"-1", "'-1"},
      {"@cmd", "'@cmd"},
      {"=1,2", "\"'=1,2\""},
  };
  // Cells starting with =, +, - or @ get a leading apostrophe. Cells holding a comma, a quote or a
  // line break are wrapped in quotes, with inner quotes doubled. The last case needs both, and the
  // apostrophe goes inside the quotes. Plain text, numbers and a # after the start are left alone.
  for (const auto& c : cases) EXPECT_EQ(CsvCell(c.in), c.out) << c.in;
}

TEST(TutorExportTest, TheTextReadsBackCellForCell) {
  const std::vector<TableRow> rows = {
      {"Result", "Ren\xE9", "Sums, \"hard\"", "Book", "Level\r\nTwo", "s", "Finished", "6", "6",
       "7", "0", "00:01:35", "1", "2024-03-07 14:05:09", ""},
      {"Statistics", "Ren\xE9", "", "Book", "Level", "", "", "5.5", "6", "12", "", "", "", "", ""},
  };
  // The three bytes checked next come before the first record, so they are cut off before parsing.
  // The header is a record of its own, hence three records for two rows.
  const std::string text = TutorCsv(rows);
  ASSERT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
  const auto records = ParseCsv(text.substr(3));
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0], TutorTableHeader());
  TableRow first = rows[0];
  // The row's single-byte accented name is expected back in its two-byte form. Every other cell,
  // including those with a comma, quotes or CR LF, must come back unchanged.
  first[1] = "Ren\xC3\xA9";  // UTF-8
  EXPECT_EQ(records[1], first);
  EXPECT_EQ(records[2][7], "5.5");
}

struct ExportFixture {
  test::TestContext tc;
  SettingsStore store;
  // The user folder lies inside the test's temporary directory. Result relies on this when it cuts
  // the directory prefix off to get a relative path for Write.
  std::string user = tc.ctx.folders.UserFolder("pupil");

  ExportFixture() {
    // The context only points at the store, so the store must outlive every use of this context.
    tc.ctx.settings = &store;
    // This value 20 reappears in the expected rows as column 8 of each result row and as the last
    // column of the statistics row.
    store.SetInt("UpDo2_TauxUnites", 20);
    EnsureFolder(user);
  }
  std::string Result(const std::string& name, const std::string& statusLine) {
    return tc.dir.Write(user.substr(tc.dir.Path().size()) + name + ".QsR", ResultText(statusLine));
  }
};

TEST(TutorExportTest, OneRowPerResultThenTheStatisticsAndNothingDeleted) {
  ExportFixture f;
  // Old enough for every automatic deletion: the export leaves them all.
  f.store.SetBool("CB_DelFinishAfter", true);
  f.store.SetInt("Upd_DelFinishAfter", 1);
  const DateTime made{2024, 3, 1, 9, 30, 5, 0};
  // The status line's 120 comes back as 00:02:00 and its last number 1 as column 12, while the
  // file time set here becomes the date column.
  SetFileTime(f.Result("done", "#[0/7/7/2;S;120;1]"), made);
  SetFileTime(f.Result("open", "#[3/2/7/-1;s;40;2]"), DaysBefore(f.tc.clock.Now(), 30));
  // Of the two time stamps in the last part, the statistics row shows the second one, reformatted
  // as 2024-02-02 18:19:20.
  f.tc.dir.Write(f.user.substr(f.tc.dir.Path().size()) + "Statistic.f01",
                 JoinLines({"Arithmetic;Additions\xA6"
                            "11;12;0;0\xA6"
                            "60,100\xA6"
                            "01.02.24 08:09:10,02.02.24 18:19:20"}));

  const std::vector<TableRow> rows = CollectTutorRows(f.tc.ctx, "pupil");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0],
            (TableRow{"Result", "pupil", "done", "Arithmetic", "Additions", "S", "Finished (2)",
                      "14", "20", "7", "3", "00:02:00", "1", "2024-03-01 09:30:05", ""}));
  // Points and grade only where the window shows points.
  EXPECT_EQ(rows[1][2], "open");
  EXPECT_EQ(rows[1][6], "Still 3 Question(s)");
  EXPECT_EQ(rows[1][7], "");
  EXPECT_EQ(rows[1][10], "");
  EXPECT_EQ(rows[1][12], "2");
  EXPECT_EQ(rows[2], (TableRow{"Statistics", "pupil", "", "Arithmetic", "Additions", "", "", "18.3",
                               "20", "12", "", "", "", "2024-02-02 18:19:20", "20"}));
  // Both result files are older than the one-day deletion limit set above, yet collecting rows
  // leaves them in place.
  EXPECT_TRUE(FileExists(f.user + "done.QsR"));
  EXPECT_TRUE(FileExists(f.user + "open.QsR"));
}

TEST(TutorExportTest, AFileIsWrittenWholeOrAnErrorIsRaised) {
  ExportFixture f;
  f.Result("done", "#[0/7/7/0;S;95;1]");
  const std::string path = f.tc.dir.Path() + "out.csv";
  WriteTutorCsv(path, CollectTutorRows(f.tc.ctx, "pupil"));
  // One result gives a header plus one row, hence two records once the leading bytes are cut.
  EXPECT_EQ(ParseCsv(f.tc.dir.Read("out.csv").substr(3)).size(), 2u);
  // The error names the full target path followed by the system's reason text.
  EXPECT_EQ(test::ErrorOf([&] { WriteTutorCsv(f.tc.dir.Path() + "no/such/folder/out.csv", {}); }),
            "Cannot write file " + f.tc.dir.Path() +
                "no/such/folder/out.csv (No such file or directory)");
  // A user without a folder has no rows.
  EXPECT_TRUE(CollectTutorRows(f.tc.ctx, "nobody").empty());
}

}  // namespace
}  // namespace quillo
