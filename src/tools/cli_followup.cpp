// The follow-up commands: the three lists of the follow-up window as text (results,
// progressive practices, statistics), the teacher's table of results and statistics as CSV, and
// the continuation of a progressive practice.
#include <filesystem>
#include <iostream>

#include "books/sheet_files.h"
#include "cli.h"
#include "engine/text_toolkit.h"
#include "followup/followup_lists.h"
#include "followup/tutor_export.h"
#include "language/text_lookup.h"
#include "practice/progression.h"
#include "settings/settings_store.h"
#include "setup/accounts.h"
#include "shell/error.h"
#include "shell/file_utils.h"

namespace quillo::cli {
namespace {

// These usage and summary strings are shared by the help registration and by RunFollowUp's usage
// error.
const char* const kFollowUpUsage = "followup --user NAME [--trace]";
const char* const kFollowUpSummary =
    "Prints the follow-up window's three lists for the user, as the window shows them after\n"
    "      applying the user's deletion rules (results deleted by age, or moved into the\n"
    "      user's Damaged folder as damaged, are named on standard error): [Inspect] the\n"
    "      results (practice | status | points | duration | start | colour, picture, newest),\n"
    "      [Progress] the progressive practices (practice | finish | last go into | start |\n"
    "      icon | plan), [Statistik] the statistics (book | practices | points | r points).\n"
    "      NAME's own settings (else the global ones) apply.";

// The settings and texts a login of the user would load, as the practice window has them.
struct UserRun {
  // The order matters: the startup folders and languages come first, the global settings are
  // seeded next, and the user's master settings file is read last, on top of them. userFolder ends
  // with a slash, so subfolders can be appended directly.
  explicit UserRun(const std::string& userName) {
    Context& ctx = run.ctx;
    CreateStartupFolders(ctx.folders);
    run.lookup.RefreshLanguages();
    SeedGlobalSettings(ctx);
    user = userName;
    userFolder = WithSlash(ctx.folders.UserFolder(user));
    ReadSettings(ctx, userFolder, kMasterIni);
  }
  CliRun run;
  std::string user;
  std::string userFolder;
};

void PrintTrace(const Context& ctx) {
  for (const std::string& line : ctx.trace.Lines()) std::cerr << "trace: " << Out(line) << "\n";
}

// Every enumerator returns from inside the switch; the empty string is reached only for a value
// outside the four.
const char* ColourName(RowColour colour) {
  switch (colour) {
    case RowColour::Black: return "black";
    case RowColour::Green: return "green";
    case RowColour::Purple: return "purple";
    case RowColour::Red: return "red";
  }
  return "";
}

// Each cell is trimmed and the cells are joined with " | ": {" a", "b "} gives "a | b".
std::string Cells(const std::vector<std::string>& cells) {
  std::string out;
  for (const std::string& cell : cells) out += (out.empty() ? "" : " | ") + Trim(cell);
  return out;
}

// Returns false when --user is missing or has no value; the name is stored in CP1252, like other
// text passed inward.
bool TakeUser(Args& args, std::string& user) {
  std::string value;
  if (!TakeOption(args, "--user", value)) return false;
  user = In(value);
  return true;
}

int RunFollowUp(const Args& all) {
  Args args = all;
  std::string user;
  const bool trace = TakeFlag(args, "--trace");
  // Once --trace and --user are taken, any argument left over is also a usage error.
  if (!TakeUser(args, user) || !args.empty())
    return Fail(std::string("Usage: quillomark-cli ") + kFollowUpUsage);
  if (!IsValidAccountName(user)) return Fail("Not a user name: " + user);
  UserRun u(user);
  Context& ctx = u.run.ctx;
  if (trace) ctx.trace.SwitchOn();
  // The follow-up settings are read from ctx after the user's file, so they reflect NAME's own
  // settings where those exist.
  const FollowUpSettings settings = FollowUpSettings::FromSettings(ctx);

  // The order of the practice window: statistics, results, progressive practices.
  const std::vector<StatisticsListRow> statistics = FillStatistics(ctx, u.userFolder, settings);
  const InspectList results = FillResults(ctx, u.userFolder, settings);
  // Progressive practices are read from the Qst subfolder of the user's folder, which relies on
  // the trailing slash of userFolder.
  const std::vector<ProgressRow> progress = FillProgress(ctx, u.userFolder + "Qst/", settings);

  // Results removed while the lists were filled are reported on standard error. An empty keptAs
  // means the file was deleted; otherwise it was moved to keptAs. Damaged results show their
  // reason after "damaged:".
  for (const DeletedResult& d : results.deleted) {
    std::cerr << (d.keptAs.empty() ? "Deleted " + Out(FileNameOf(d.path))
                                   : "Moved " + Out(FileNameOf(d.path)) + " to " + Out(d.keptAs))
              << " (" << (d.damaged ? "damaged: " + Out(d.reason) : Out(d.reason))
              << (d.revisionTookPlace ? ", its revision took its place" : "") << ")\n";
  }
  std::cout << "[Inspect]\n";
  for (const InspectRow& r : results.rows) {
    // The last column folds the row's colour, picture number and newest mark into one cell, for
    // example "green, picture 3, newest".
    std::string marks = std::string(ColourName(r.colour)) + ", picture " +
                        std::to_string(r.picture) + (r.newest ? ", newest" : "");
    std::cout << Out(Cells({r.name, r.status, r.points, r.duration, r.start, marks})) << "\n";
  }
  std::cout << "[Progress]\n";
  for (const ProgressRow& r : progress) {
    std::cout << Out(Cells({r.name, r.finish, r.lastDate, r.finishCount,
                            "icon " + std::to_string(r.icon), r.progressPath}))
              << "\n";
  }
  std::cout << "[Statistik]\n";
  for (const StatisticsListRow& r : statistics) {
    std::cout << Out(Cells({r.book, r.level, r.points, r.revisionPoints})) << "\n";
  }
  // The trace goes to standard error after all the lists, so standard output holds only the three
  // sections.
  if (trace) PrintTrace(ctx);
  return 0;
}

const char* const kExportUsage = "export --user NAME [--all-users] -o FILE.csv";
const char* const kExportSummary =
    "Writes the results (user, sheet, book, level, kind, status, points, scale, fields, grade,\n"
    "      duration, attempt, date) and the statistics rows of NAME, or with --all-users of\n"
    "      every account (NAME may then be left out), as CSV for a spreadsheet program (UTF-8,\n"
    "      a header row). Each user's settings apply; nothing is deleted by age.";

int RunExport(const Args& all) {
  Args args = all;
  std::string user, output;
  // Both --all-users and --user are taken before the check, so they work in either order on the
  // command line.
  const bool allUsers = TakeFlag(args, "--all-users");
  const bool hasUser = TakeUser(args, user);
  // The usage message is shown when -o is missing or empty, when anything is left over, or when
  // neither a user nor --all-users is given.
  if (!TakeOption(args, "-o", output) || output.empty() || !args.empty() || (!hasUser && !allUsers))
    return Fail(std::string("Usage: quillomark-cli ") + kExportUsage);
  if (hasUser && !IsValidAccountName(user)) return Fail("Not a user name: " + user);
  // UserRun needs a name even when --all-users is given alone, so the anonymous name is used; only
  // its set-up matters then.
  UserRun u(hasUser ? user : std::string(kAnonymousName));
  Context& ctx = u.run.ctx;
  std::vector<std::string> users;
  if (allUsers) {
    users = ListAccounts(ctx);
  } else if (FolderExists(u.userFolder)) {
    users.push_back(user);
  } else {
    return Fail("No such user: " + user);
  }
  std::vector<TableRow> rows;
  std::size_t results = 0;
  for (const std::string& name : users) {
    // Each user's master settings are read into the same context before that user's rows are
    // collected.
    ReadSettings(ctx, WithSlash(ctx.folders.UserFolder(name)), kMasterIni);
    for (TableRow& row : CollectTutorRows(ctx, name)) {
      // Rows whose first cell is "Result" are counted as results; every other row counts as a
      // statistics row in the summary line.
      if (row[0] == "Result") ++results;
      rows.push_back(std::move(row));
    }
  }
  WriteTutorCsv(In(output), rows);
  // results counts a subset of rows, so the subtraction cannot go below zero.
  std::cout << results << " results and " << rows.size() - results << " statistics rows of "
            << users.size() << (users.size() == 1 ? " user" : " users") << " written to " << output
            << "\n";
  return 0;
}

// A path given on the command line, made absolute (as the progress file names itself).
std::string Absolute(const std::string& utf8) {
  // On failure the path is kept as given. Otherwise "." and ".." are resolved lexically, so
  // "./a/../b.STP" run in /home/x becomes "/home/x/b.STP". The result is converted to CP1252.
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(utf8, ec);
  return In(ec ? utf8 : p.lexically_normal().string());
}

}  // namespace

const char* const kProgressContinueUsage =
    "progress continue FILE.STP --user NAME [--seed S] [--cancel] [--trace]";

// Declared outside the anonymous namespace because RunProgress in the generate commands hands
// "progress continue" to it with all its arguments.
int RunProgressContinue(const Args& all) {
  Args args = all;
  std::string user, seed;
  const bool trace = TakeFlag(args, "--trace");
  const bool cancel = TakeFlag(args, "--cancel");
  const bool hasSeed = TakeOption(args, "--seed", seed);
  // After the options are removed, exactly "continue" and the plan file must remain.
  if (!TakeUser(args, user) || args.size() != 2 || args[0] != "continue")
    return Fail(std::string("Usage: quillomark-cli ") + kProgressContinueUsage);
  if (!IsValidAccountName(user)) return Fail("Not a user name: " + user);
  UserRun u(user);
  Context& ctx = u.run.ctx;
  if (trace) ctx.trace.SwitchOn();
  if (hasSeed) {
    const std::optional<int64_t> s = TryTextToInt(seed);
    if (!s || *s < 0) return Fail("The seed must be a whole number: " + In(seed));
    u.run.random.FixSeed(static_cast<uint64_t>(*s));
  }
  // The queued Cancel is consumed by the first question the console message box is asked. At the
  // end of a plan, this answers the restart question with Cancel instead of OK.
  if (cancel) u.run.msgBox.QueueAnswer(kMsgCancel);
  EnsureFolder(u.userFolder);

  const std::string plan = Absolute(args[1]);
  const Continuation c = ContinueProgress(ctx, u.user, plan);
  if (trace) PrintTrace(ctx);
  std::cout << "code " << c.code << "\n";
  switch (c.code) {
    case kContinueNewSheet: {
      std::cout << "sheet " << Out(c.sheetPath) << "\n";
      const bool merge = c.plan.kind == NextSheet::Kind::Merge;
      // The printed range is 1-based and capped at the plan's title count: first 4, titles 3 and
      // TotPosCount 6 print "titles 5-6".
      const int last = std::min(c.plan.first + c.plan.titles, c.state.TotPosCount);
      std::cout << (merge ? "merged titles " : "titles ") << c.plan.first + 1 << "-" << last << ", "
                << c.plan.perTitle << " questions each, " << c.questions << " questions\n";
      if (c.plan.rolledBack) std::cout << "The last result was gone: one window back.\n";
      break;
    }
    case kContinueResume:
      std::cout << "resume " << Out(c.resultName) << " (kind "
                << (c.kind ? KindText(*c.kind) : std::string()) << ", faults "
                << (c.faults ? FaultsText(*c.faults) : std::string()) << ")\n";
      break;
    default:
      // For any other code, one of three things happened: the plan file was missing and its state
      // was removed, the plan is finished (restarted or not, with its finish count), or there is
      // nothing to open.
      if (c.removeFromList) {
        std::cout << "The plan is missing; its progress state was deleted.\n";
      } else if (c.plan.kind == NextSheet::Kind::Finished) {
        std::cout << (c.restarted ? "The practice is complete and starts again (finished "
                                  : "The practice is complete (finished ")
                  << c.state.FinishCount << " times).\n";
      } else {
        std::cout << "Nothing to open.\n";
      }
      break;
  }
  return 0;
}

namespace {

// The continue command has no registration of its own; the progress command's registration reaches
// it.
Registrar followup{{"followup", kFollowUpUsage, kFollowUpSummary, RunFollowUp}};
Registrar tutorExport{{"export", kExportUsage, kExportSummary, RunExport}};

}  // namespace
}  // namespace quillo::cli
