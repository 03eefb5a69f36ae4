// The Configurator's state and actions: the installed books, the walk through a book's levels,
// the titles of a level, the job list with its quantities, merge letters and total, loading and
// saving jobs, and generating a sheet from the job list. The window shows this state and forwards
// its events here; the Generate, Query, Merge and question-count dialogs act on it too.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "books/book_files.h"
#include "books/generator.h"

namespace quillo {

struct Context;

// The most questions a sheet may have: the sum of the ticked job rows' quantities.
inline constexpr int kMaxSheetQuestions = 100;
// The questions per added title (the track bar).
inline constexpr int kMinTrackBar = 1;
inline constexpr int kMaxTrackBar = 12;
// The level name of a job saved without one.
inline constexpr std::string_view kMixedLevel = "Mixe";
// The seek box opens when the book or level list has more lines than this.
inline constexpr std::size_t kSeekListLines = 20;
inline constexpr std::size_t kSeekTextLength = 20;

// The pages of PageControlQJob, by their index.
enum class ConfiguratorPage { List = 0, Titles = 1, Books = 2 };

// What was generated before the Configurator closed: "0" nothing, "1" a sheet, "2" a progression
// of a selection, "3" a progression of a whole level.
enum class GeneratedKind : char {
  Nothing = '0',
  Sheet = '1',
  SelectionProgress = '2',
  LevelProgress = '3',
};

// The colour of the total line: green within the limit, blue over it, red after a generation
// that made fewer questions than asked.
enum class TotalColour { Green, Blue, Red };

// One row of the job list: the title record (Checked is the check box, Quantity and MergeGroup
// the "Quantity" and "Merge" columns) and whether the row is selected.
struct JobRow {
  TdBaseJob record;
  bool selected = false;

  friend bool operator==(const JobRow&, const JobRow&) = default;
};

struct ConfiguratorState {
  // The user whose book folders hold the jobs and sheets.
  std::string user;
  // The book entered: its path, header (unscrambled), scramble flag and level-section offset.
  std::string bookPath;
  std::string bookHeader;
  bool bookScrambled = false;
  int64_t levelOffset = -1;
  // Field 2 and 3 of the job header.
  std::string bookTitle;
  std::string levelName;
  // The current job ("" none) and whether the job list has changes not saved (the "*" mark).
  std::string jobPath;
  bool modified = false;
  // The ScanLevel prefixes of the lists walked ("0" for a book's top level, "2." ...), the index
  // of the entry chosen at each entering, and the Info of each level whose sub-levels are listed
  // (one per prefix after the first), to walk back up.
  std::vector<std::string> prefixStack;
  std::vector<int> indexStack;
  std::vector<std::string> levelInfoStack;
  GeneratedKind generated = GeneratedKind::Nothing;
  // The sheet or progress file generated last.
  std::string generatedPath;

  ConfiguratorPage page = ConfiguratorPage::Books;
  // The installed books (the buttons of page 2).
  std::vector<TtableStr2Col> books;
  // LbBookTitres: the books or the levels of the list walked, and the selected line (-1 none).
  std::vector<TtableStr2Col> entries;
  int selectedEntry = -1;
  // LvConfTorQstSel: the titles of the level entered; Checked is the check box.
  std::vector<TdBaseJob> titles;
  // LvConfTorQstJob.
  std::vector<JobRow> job;
  // LbTitres: the captions entered (book, levels).
  std::vector<std::string> captions;
  // The track bar and the value it starts at (and returns to on a click on its number).
  int trackBar = 4;
  int trackBarStart = 4;
  // LbJobAff line 1: the total shown and its colour; line 2: the sheet generated ("" cleared).
  int shownTotal = 0;
  TotalColour totalColour = TotalColour::Green;
  std::string generatedName;
  // LbJobAff after a progression of a selection: the project name shown instead of the job's
  // (cleared when a job is saved or loaded) and the approximate total shown instead of the
  // total (cleared when the total is recomputed).
  std::string shownProject;
  std::string approxTotal;
  // BtSp_Query is shown.
  bool queryShown = false;
};

// What the practice window does after the Configurator has closed.
struct ConfiguratorOutcome {
  enum class Generated { Nothing, Ordinary, Progressive };
  Generated generated = Generated::Nothing;
  std::string progressPath;  // the progress file of a progressive practice
};
ConfiguratorOutcome OutcomeOf(const ConfiguratorState& state);

// --- The job list ------------------------------------------------------------------------------

// The sum of the quantities of the ticked rows (a quantity that is not a number counts 0).
int JobTotal(const std::vector<JobRow>& job);
// The total line after a change: the total in green, or in blue when it is over the limit.
void RecomputeTotal(ConfiguratorState& state);
// Whether amount more questions keep the total within the limit; when not, the total line shows
// the total without the amount in blue.
bool WithinLimit(ConfiguratorState& state, int amount);

// Adds the ticked titles (action "add"): all rows are unselected; every ticked title whose Title
// is not yet a job row, while the total plus the track bar value stays within the limit, becomes
// a ticked, selected row with the track bar value as quantity; then the quantity rule runs on the
// new rows. Returns the number of rows added; the modified mark is set when any was.
int AddTitles(ConfiguratorState& state);

// The quantity rule on one title for n > 0: a "G1" or "GD1" title (one template that makes all its
// questions) gets LineCount n, so that its drawing always starts at its template line and never
// reads the lines of the next title; the quantity becomes the smaller of n and LineCount.
void ApplyQuantityRule(TdBaseJob& title, int n);
// The quantity rule on the selected rows.
void ApplyQuantityRule(std::vector<JobRow>& job, int n);
// Sets n questions on the selected rows: refused (false, blue total) when the extra amount
// n x rows - their quantities would take the total over the limit; otherwise the quantity rule.
bool SetQuantity(ConfiguratorState& state, int n);
// The quantity the question-count dialog starts at: that of the row (0 when there is none).
int QuantityOfRow(const ConfiguratorState& state, int row);

// Deleting (job list not empty): line 2 is cleared and the modified mark set; the box "Job" asks
// "Do you want to delete ?" for the selected rows, or "Do you want to delete all ?" when none is
// selected, and they go on OK. True when rows were deleted.
bool DeleteRows(Context& ctx, ConfiguratorState& state);

// The choice of the merge dialog.
struct MergeChoice {
  std::string letter;    // "" clears the merge group
  bool autoSort = true;  // "Automatic sorting"
};
// Whether merging may go on (job list not empty): line 2 is cleared; without a selected row the
// box "Merge" says "Please select more Items !" and the answer is false.
bool MergeAllowed(Context& ctx, ConfiguratorState& state);
// Gives the selected rows the letter: without automatic sorting only the first run of selected
// rows (the selected rows after an unselected one get an empty merge value); with it, all of
// them, and the list is then sorted by merge letter, letter case ignored, keeping the order of
// equal letters. Sets the modified mark and recomputes the total.
void MergeRows(ConfiguratorState& state, const MergeChoice& choice);

// Moves the selected rows before row target, or to the end when target is outside the list (a
// drop on free space), keeping their order; a target that is itself selected moves them before
// the next unselected row. True when the order changed.
bool MoveSelectedRows(std::vector<JobRow>& job, int target);

// --- Lists and names -----------------------------------------------------------------------------

// The vocabulary columns rule with the settings of the context: the captions of a level list
// when its first caption holds exactly three ";", the Title and Example of titles when the first
// Example does.
void ApplyVocabularyColumns(const Context& ctx, std::vector<TtableStr2Col>& levels);
void ApplyVocabularyColumns(const Context& ctx, std::vector<TdBaseJob>& titles);

// The line the seek box selects: the first whose caption begins with the text (cut to 20
// characters), letter case ignored; -1 when none does or the text is empty.
int SeekEntry(const std::vector<TtableStr2Col>& entries, std::string_view text);

// The name of the current job ("" when there is none).
std::string JobName(const ConfiguratorState& state);
// A name that can be a file name in a folder: punctuation (the path separators and the
// extension dot among it) and control characters removed, trimmed.
std::string CleanFileName(std::string_view name);
// The three lines of LbJobAff: "Project Name:" with the job's name and the modified mark,
// "Total Questions:" with the total (and " (~max 100)" when over the limit, " ~ " before an
// approximate total), "Generated:" with the sheet's name.
std::array<std::string, 3> InfoLines(const Context& ctx, const ConfiguratorState& state);
// The user's folder of the book entered: UserFolder + "Qst/" + the book's base name + "/".
std::string StateBookFolder(const Context& ctx, const ConfiguratorState& state);

// --- Actions over files ------------------------------------------------------------------------

// Whether the advanced options are chosen (the setting "No advance options" is off).
bool AdvancedOptions(const Context& ctx);

// Opening: a fresh state for the logged-in user, the track bar at "UpDo_DistribuerQst",
// BtSp_Query shown with the trace on and the advanced options, and the book list loaded.
void OpenConfigurator(Context& ctx, ConfiguratorState& state);

// The Query dialog asked for a name before a save with the advanced options; nothing when it was
// cancelled. An empty function saves under the current name.
using JobNameQuery = std::function<std::optional<std::string>()>;

// The save question: when the job is modified and not empty, the box "Job" asks "Do you want to
// Save ?" and on OK the job is saved (under the name of askName with the advanced options).
// Throws the error of a save that failed.
void AskToSaveJob(Context& ctx, ConfiguratorState& state, const JobNameQuery& askName = {});

// Loading the book list: the save question, then everything is cleared and the books of
// BooksDir are listed (those whose caption is empty are not); the books page is shown.
void ReloadBookList(Context& ctx, ConfiguratorState& state, const JobNameQuery& askName = {});

// Entering line index of LbBookTitres: a book lists its top levels; a level lists its titles
// (titles page) or its sub-levels. A line whose caption begins with "-", and a book or level in
// which nothing is found, change nothing: false; a book that cannot be read or lists no level (a
// damaged or empty book) says so in a box with its caption. When the book differs
// from the current job's, the newest job of the book's folder becomes the current job.
bool EnterEntry(Context& ctx, ConfiguratorState& state, int index);

// Whether Bt_NewBook goes back (inside a book below its top level, or from the titles page)
// rather than loading the book list.
bool CanGoBack(const ConfiguratorState& state);
// Going back one step: from the titles page to its list, or from a level list to its parent
// list, with the selection of the entry entered restored. False when nothing can go back.
bool GoBack(Context& ctx, ConfiguratorState& state);

// Loading a job into the job list, after its version check: a job refused (deleted) empties the
// job list (false). Otherwise its book title and level name, its records all ticked, the
// vocabulary columns rule, the total; it becomes the current job.
bool LoadJob(Context& ctx, ConfiguratorState& state, std::string_view path);

// Saving the job into the book's folder as name + ".JOB": the name given (punctuation removed),
// else the first caption entered (the book title), else the book file's base name. A new job, or
// one without level name, gets the level name "Mixe". Every row in order, ticked or not, is
// written; the path is recorded as "Nom 1" of the user's "LastuFile.ini"; the mark is cleared.
// Nothing is written for an empty job list (false). Throws Error when the file cannot be written
// (the previous file stays as it was).
bool SaveJob(Context& ctx, ConfiguratorState& state, std::string_view name = "");

// Generates a sheet from the job list (ticked rows, quantities and merge letters from the
// columns, mode "s"). When it made another count of questions than the total asked, the total
// line shows that count in red.
SheetResult GenerateFromJobList(Context& ctx, ConfiguratorState& state, std::string_view sheetPath);

// The start of generating: the generated kind returns to nothing; false (only the total
// recomputed) when no book was entered, the job list is empty, or the total is over the limit
// (the blue total).
bool StartGenerate(ConfiguratorState& state);
// Generating without the advanced options: the job is saved under its name and the sheet of the
// same name generated into the book folder; line 2 shows the name with " [ok]" and the kind
// becomes "1". False when nothing was written.
bool GenerateWithoutOptions(Context& ctx, ConfiguratorState& state);
// After a generation: the box "Job" asks "Would you like to edit the practice ?"; true (close
// the Configurator) on OK, else the kind returns to nothing. False when nothing was generated.
bool ConfirmEditPractice(Context& ctx, ConfiguratorState& state);

}  // namespace quillo
