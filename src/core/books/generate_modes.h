// The rules of the Configurator's dialogs: the Generate dialog's four ways of generating (where
// each writes, which files it lists, loads and deletes, the name a sheet gets, the titles of a
// level and the random draw of themes, the practice profile copied beside what was written),
// the Query dialog's jobs, the merge letter and the number of questions typed. The dialogs show
// what these functions return and act on the Configurator's state through them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "books/job_list.h"

namespace quillo {

struct Context;
class RandomSource;

// The four ways of generating: "Theme" and "Progress themes" on the page "Exercices", "Random
// themes" and "Random exercises" on the page "Progress".
enum class GenerateMode { Theme, ProgressThemes, RandomThemes, RandomExercises };

// The modes of the page "Progress", which take the titles of the selected level.
bool IsRandomMode(GenerateMode mode);

// The most characters of a sheet or job name typed.
inline constexpr int kMaxNameLength = 60;
// "Random themes": up to this many titles are all taken; of more, this many are drawn, and
// every title gets this many questions.
inline constexpr std::size_t kRandomThemesAll = 16;
inline constexpr int kRandomThemesDrawn = 15;
inline constexpr int kRandomThemeQuestions = 3;
// The level name of a level-wide file made without a selected level.
inline constexpr std::string_view kNoLevelName = "Mixe!";
// The title of the generator's refusals.
inline constexpr std::string_view kGeneratorTitle = "Generator";

// --- Names ---------------------------------------------------------------------------------

// Whether a key typed into the sheet name may go in: not one of the characters the key filter
// of fields swallows (" ' * / : < > ? \ ¦ # ;).
bool SheetNameKeyAllowed(char ch);
// The name files get from a typed name: trimmed, without punctuation (the path separators and
// the dot among it) and control characters. It never leads out of the folder it is put in.
std::string GenerateName(std::string_view typed);
// The name Edit1 suggests: the current job's name for "Theme" and "Progress themes" (the book
// title when there is no job); for the random modes the book title, " - " and the selected
// level's caption up to its first " -".
std::string SuggestedName(const ConfiguratorState& state, GenerateMode mode);

// --- Folders and files -----------------------------------------------------------------------

// Where a mode writes and lists: "Theme" into the book folder, or with shared into the shared
// folder of the book; "Random themes" into the book folder; "Progress themes" into its "UL/"
// folder and "Random exercises" into its "BL/" folder (the shared folder is not offered there).
std::string ModeFolder(const Context& ctx, const ConfiguratorState& state, GenerateMode mode,
                       bool shared);
// The extension of the files a mode lists: ".QST" for the sheets, ".STP" for the progressions.
std::string_view ListedExtension(GenerateMode mode);

// The files one generation writes for a (generated) name.
struct ModeFiles {
  std::string job;      // the book folder + name + ".JOB" ("" for the progressions)
  std::string written;  // the sheet (".QST") or the progress file (".STP")
  std::string state;    // the progress state beside a progress file ("" for sheets)
  std::string profile;  // the practice profile beside what was written (".SQF")
  GeneratedKind kind = GeneratedKind::Nothing;
};
ModeFiles FilesOf(const Context& ctx, const ConfiguratorState& state, GenerateMode mode,
                  bool shared, std::string_view name);

// The names (without extension) of the files the mode lists, in name order.
std::vector<std::string> ListedNames(const Context& ctx, const ConfiguratorState& state,
                                     GenerateMode mode, bool shared);
// The file a double click on a listed name loads into the job list: the job of the book
// folder for "Theme" and "Random themes" (nothing in the shared folder), the progress file for
// the progressions; "" when there is none.
std::string LoadablePath(const Context& ctx, const ConfiguratorState& state, GenerateMode mode,
                         bool shared, std::string_view name);

// Bt_GenDel on a listed name: the box titled title asks "Do you want to delete ?" with the name;
// on OK the name's ".QST", ".JOB", ".STP", ".SNI" and ".SQF" in the mode's folder are deleted.
// "Random themes" deletes nothing (trace "Error:QSTSTP092362"). True when the name is gone.
bool DeleteListed(Context& ctx, const ConfiguratorState& state, GenerateMode mode, bool shared,
                  std::string_view name, std::string_view title);

// --- The selected level ----------------------------------------------------------------------

// The level selected in the Configurator's level list (a book entered, the level list or the
// titles of its selected level shown); nothing otherwise.
std::optional<TtableStr2Col> SelectedLevel(const ConfiguratorState& state);
// Whether a level is selected; otherwise the box "Generator" says "Please select before a
// valide Book !" and the trace gets "Generator " and the text.
bool CheckLevelSelected(Context& ctx, const ConfiguratorState& state);
// A level's name as files keep it: its caption up to the first " -".
std::string LevelNameOf(std::string_view caption);
// Every title of a level and its sub-levels (from the runs the ".EDX" gives, else the title
// section), with the vocabulary columns rule applied.
std::vector<TdBaseJob> LevelTitles(Context& ctx, const ConfiguratorState& state,
                                   const TtableStr2Col& level);
// "Random themes": up to 16 titles all of them, of more 15 drawn at random, in drawn order.
std::vector<TdBaseJob> DrawRandomThemes(RandomSource& random, const std::vector<TdBaseJob>& titles);

// --- Generating ------------------------------------------------------------------------------

// The least titles of a progression of a selection: the highest titles-per-sheet setting.
int MinProgressTitles();

struct GenerateRequest {
  GenerateMode mode = GenerateMode::Theme;
  bool shared = false;  // "Share folder" (only "Theme" uses it)
  std::string name;     // Edit1 as typed
  std::string profile;  // the global profile to copy ("" none)
};

// Bt_GenSheet. Refused, writing nothing: a random mode without a selected level (the box of
// CheckLevelSelected), a job list over 100 questions (the blue total), an empty name, "Theme"
// without a question to ask, "Progress themes" with fewer than 6 rows (box "Generator": "Please
// select more lines min: 6", and the trace). Otherwise, by mode:
// - "Theme": the job saved under the name and its sheet generated into the mode's folder;
// - "Progress themes": the job's rows written as a progress file with its state (level "Mixe");
// - "Random exercises": every title of the level written as a progress file with its state,
//   then loaded into the job list;
// - "Random themes": the drawn titles written as a job (sorted by level key), loaded, given 3
//   questions each, saved and generated as "Theme".
// The random modes first offer to save a changed job (askName as the save question does), then
// empty the job list. The practice profile is made beside what was written, the information
// lines show it, and the generated kind and path are set. True when something was generated.
// Errors of writing and generating are thrown.
bool GenerateByMode(Context& ctx, ConfiguratorState& state, const GenerateRequest& request,
                    const JobNameQuery& askName = {});

// The practice profile beside a written sheet or progress file: a copy of the settings folder's
// profile + ".INI" (trace "Error:98632 not create SQF" when that fails), or with no profile any
// existing one deleted.
void MakePracticeProfile(Context& ctx, std::string_view writtenPath, std::string_view profile);

// --- The Query dialog --------------------------------------------------------------------------

// The jobs of the book folder, names without extension, in name order.
std::vector<std::string> JobNames(const Context& ctx, const ConfiguratorState& state);
// SpeedButton2: the box "Query" asks "Do you want to delete ?" with the name, and on OK the job
// of that name in the book folder is deleted. True when it is gone.
bool DeleteJobNamed(Context& ctx, const ConfiguratorState& state, std::string_view name);
// SpeedButton1: the level name becomes "Mixe"; true (save) when the job list has rows.
bool AcceptQuery(ConfiguratorState& state);

// --- The merge and question-count dialogs --------------------------------------------------

// The merge letter a text typed into the letter field leaves: the letter before the cursor
// (1-based position, the last letter when that is none), upper case; nothing without a letter.
std::optional<char> TypedMergeLetter(std::string_view text, int cursor);
// The most questions the count dialog offers: the highest questions-per-title setting.
int MaxQuestionCount();
// Whether a text may stand in the count field: digits only, at most two, no leading "0" (the
// empty text while typing).
bool QuestionCountTextAllowed(std::string_view text);

}  // namespace quillo
