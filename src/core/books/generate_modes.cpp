/*
 * Carries out the Generate and Query dialogs' actions on the Configurator state. Each generate
 * mode is mapped to a folder, an extension and a set of file paths, and the files there are
 * listed, loaded and deleted through those paths. GenerateByMode checks the selected level or the
 * job limit, cleans the name and builds the ModeFiles with FilesOf, then dispatches to one helper
 * per mode. The random modes first offer to save the job, empty it and read the selected level's
 * titles. Each successful path ends in Generated, after MakePracticeProfile has placed or removed
 * the profile beside the written file.
 */
#include "books/generate_modes.h"

#include <algorithm>

#include "books/progress_files.h"
#include "books/sheet_files.h"
#include "engine/text_toolkit.h"
#include "language/text_lookup.h"
#include "settings/settings_store.h"
#include "shell/context.h"
#include "shell/file_utils.h"

namespace quillo {

namespace {

// The highest value a setting of the key table may take.
int SettingMaximum(std::string_view key) {
  // A linear scan of the key table: the first entry whose key matches gives the result, and a key
  // absent from the table gives 0.
  for (const SettingDef& def : SettingsStore::KeyTable()) {
    if (key == def.key) return def.max;
  }
  return 0;
}

// A name listed from a folder or chosen in a list that stays inside that folder.
bool IsPlainFileName(std::string_view name) {
  // Refuses the names that would point at the folder itself or its parent, so a path built from an
  // accepted name stays in its folder. E.g. ".." and "a/b" give false, "Unit 3" gives true.
  if (name.empty() || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char ch) {
    // Bytes below 32 count as control characters; the cast keeps bytes 128 to 255 from reading as
    // negative and being refused.
    return ch == '/' || ch == '\\' || static_cast<unsigned char>(ch) < 32;
  });
}

// The box "Generator" with a refusal, and the same text in the trace.
void RefuseGenerating(Context& ctx, const std::string& text) {
  ctx.trace.Trace(std::string(kGeneratorTitle) + " " + text);
  ctx.msgBox.Warn(std::string(kGeneratorTitle), text);
}

// One record line per record, in the job's order; the progress files are written from these lines.
std::vector<std::string> RecordLines(const std::vector<TdBaseJob>& records) {
  std::vector<std::string> lines;
  lines.reserve(records.size());
  for (const TdBaseJob& record : records) lines.push_back(RecordToLine(record));
  return lines;
}

// Copies only the records out of the job rows, leaving the row state such as the selection flag
// behind.
std::vector<TdBaseJob> JobRecords(const ConfiguratorState& state) {
  std::vector<TdBaseJob> records;
  records.reserve(state.job.size());
  for (const JobRow& row : state.job) records.push_back(row.record);
  return records;
}

// The fields go in the order JobHeader declares them: the target path, book title, level name and
// book header. Callers that need another level name set state.levelName before calling.
JobHeader HeaderFor(const ConfiguratorState& state, std::string_view path) {
  return {std::string(path), state.bookTitle, state.levelName, state.bookHeader};
}

// What a successful generation leaves: line 2 and the generated kind and path.
void Generated(ConfiguratorState& state, const ModeFiles& files, const std::string& name) {
  // Runs only after the file was written; generatedPath is the spelling ResolveCase finds on disk.
  state.generatedName = name;
  state.generatedPath = ResolveCase(files.written);
  state.generated = files.kind;
}

// "Theme" (and the end of "Random themes"): the job saved under the name and its sheet made.
bool GenerateSheetOfJob(Context& ctx, ConfiguratorState& state, const ModeFiles& files,
                        const std::string& name, const std::string& profile) {
  // The job is saved first, and a failure at either step returns before the profile is made or the
  // state is changed.
  if (!SaveJob(ctx, state, name)) return false;
  if (!GenerateFromJobList(ctx, state, files.written).written) return false;
  MakePracticeProfile(ctx, files.written, profile);
  Generated(state, files, name);
  return true;
}

// "Progress themes": a job list shorter than MinProgressTitles is refused. E.g. with a least of 6
// and 4 rows, the box shows the svL002 text, a space and "6".
bool GenerateSelectionProgress(Context& ctx, ConfiguratorState& state, const ModeFiles& files,
                               const std::string& name, const std::string& profile) {
  const int least = MinProgressTitles();
  if (static_cast<int>(state.job.size()) < least) {
    RefuseGenerating(ctx, MessageText(ctx, "svL002") + " " + std::to_string(least));
    return false;
  }
  // The progress folder may not exist yet, so it is made before the file is written.
  EnsureFolder(GetFolderPart(files.written));
  // Set before HeaderFor is called, so the file's header carries the mixed level.
  state.levelName = std::string(kMixedLevel);
  WriteProgressFile(ctx, files.written, HeaderFor(state, files.written),
                    RecordLines(JobRecords(state)), true);
  MakePracticeProfile(ctx, files.written, profile);
  state.shownProject = name;
  // The shown total is the product of the two progress settings, as text; e.g. 6 and 4 give "24".
  state.approxTotal = std::to_string(ctx.settings.GetInt("UpDo_stpNbrTitre") *
                                     ctx.settings.GetInt("UpDo_stpNbrQstParTitre"));
  Generated(state, files, name);
  return true;
}

// "Random exercises": a write that returns 0 stops before the profile, the load and the state
// update. Otherwise the file is loaded back into the job list.
bool GenerateLevelProgress(Context& ctx, ConfiguratorState& state, const ModeFiles& files,
                           const std::string& name, const std::string& profile,
                           const std::vector<TdBaseJob>& titles) {
  EnsureFolder(GetFolderPart(files.written));
  if (WriteProgressFile(ctx, files.written, HeaderFor(state, files.written), RecordLines(titles),
                        true) == 0) {
    return false;
  }
  MakePracticeProfile(ctx, files.written, profile);
  LoadJob(ctx, state, files.written);
  Generated(state, files, name);
  return true;
}

// "Random themes": the drawn titles are written to the job path rather than the sheet and loaded
// back. Every row is then selected and given kRandomThemeQuestions questions before the Theme path
// saves and generates it.
bool GenerateRandomThemes(Context& ctx, ConfiguratorState& state, const ModeFiles& files,
                          const std::string& name, const std::string& profile,
                          const std::vector<TdBaseJob>& titles) {
  const std::vector<TdBaseJob> themes = DrawRandomThemes(ctx.random, titles);
  if (WriteProgressFile(ctx, files.job, HeaderFor(state, files.job), RecordLines(themes), false) ==
          0 ||
      !LoadJob(ctx, state, files.job)) {
    return false;
  }
  for (JobRow& row : state.job) row.selected = true;
  // The total is recomputed after the quantity rule so that it reflects the questions now given to
  // each drawn title.
  ApplyQuantityRule(state.job, kRandomThemeQuestions);
  RecomputeTotal(state);
  return GenerateSheetOfJob(ctx, state, files, name, profile);
}

}  // namespace

bool IsRandomMode(GenerateMode mode) {
  return mode == GenerateMode::RandomThemes || mode == GenerateMode::RandomExercises;
}

// --- Names ---------------------------------------------------------------------------------

bool SheetNameKeyAllowed(char ch) { return FilterFieldKey(ch, "", kMaxNameLength) == ch; }

std::string GenerateName(std::string_view typed) { return CleanFileName(typed); }

std::string SuggestedName(const ConfiguratorState& state, GenerateMode mode) {
  // The first caption stands for the book title; with no captions it is empty.
  const std::string book = state.captions.empty() ? std::string() : state.captions.front();
  if (!IsRandomMode(mode)) {
    const std::string job = JobName(state);
    return job.empty() ? book : job;
  }
  const std::optional<TtableStr2Col> level = SelectedLevel(state);
  // Without a selected level the book title alone. E.g. book "Grammar" and caption "Level 2 -
  // Verbs" give "Grammar - Level 2".
  return level ? book + " - " + LevelNameOf(level->Caption) : book;
}

// --- Folders and files -----------------------------------------------------------------------

std::string ModeFolder(const Context& ctx, const ConfiguratorState& state, GenerateMode mode,
                       bool shared) {
  // "Random themes" falls out of the switch into the book folder.
  const std::string book = StateBookFolder(ctx, state);
  switch (mode) {
    // Only "Theme" looks at shared; every other mode ignores it.
    case GenerateMode::Theme: return shared ? SharedBookFolder(ctx.folders, state.bookPath) : book;
    case GenerateMode::ProgressThemes: return SelectionProgressFolder(book);
    case GenerateMode::RandomExercises: return LevelProgressFolder(book);
    case GenerateMode::RandomThemes: break;
  }
  return book;
}

std::string_view ListedExtension(GenerateMode mode) {
  // "Random themes" writes a sheet, so it lists ".QST" like "Theme".
  return mode == GenerateMode::ProgressThemes || mode == GenerateMode::RandomExercises ? ".STP"
                                                                                       : ".QST";
}

ModeFiles FilesOf(const Context& ctx, const ConfiguratorState& state, GenerateMode mode,
                  bool shared, std::string_view name) {
  // The name is appended straight to the folder, with no separator added here.
  const std::string base = ModeFolder(ctx, state, mode, shared) + std::string(name);
  ModeFiles files;
  files.written = base + std::string(ListedExtension(mode));
  files.profile = ProfilePathOf(files.written);
  switch (mode) {
    // The sheet modes keep the ".JOB" in the book folder even when "Theme" writes its sheet into
    // the shared folder.
    case GenerateMode::Theme:
    case GenerateMode::RandomThemes:
      files.job = StateBookFolder(ctx, state) + std::string(name) + ".JOB";
      files.kind = GeneratedKind::Sheet;
      break;
    // The progress modes get a state path beside the written file and leave job empty.
    case GenerateMode::ProgressThemes:
      files.state = StatePathOf(files.written);
      files.kind = GeneratedKind::SelectionProgress;
      break;
    case GenerateMode::RandomExercises:
      files.state = StatePathOf(files.written);
      files.kind = GeneratedKind::LevelProgress;
      break;
  }
  return files;
}

std::vector<std::string> ListedNames(const Context& ctx, const ConfiguratorState& state,
                                     GenerateMode mode, bool shared) {
  std::vector<std::string> names;
  // Without a book there is no folder to list, so the list is empty.
  if (state.bookPath.empty()) return names;
  std::vector<std::string> files;
  ListFolder(ModeFolder(ctx, state, mode, shared), "*" + std::string(ListedExtension(mode)), files,
             true, true, false);
  for (const std::string& file : files) names.push_back(BaseName(file));
  return names;
}

std::string LoadablePath(const Context& ctx, const ConfiguratorState& state, GenerateMode mode,
                         bool shared, std::string_view name) {
  // The book and the name are checked before the name is joined to a path.
  if (state.bookPath.empty() || !IsPlainFileName(name)) return "";
  // The sheet modes, "Theme" and "Random themes", load their job rather than the written file; the
  // nested test picks that mode out of each half of the random split.
  const bool sheets =
      !IsRandomMode(mode) ? mode == GenerateMode::Theme : mode == GenerateMode::RandomThemes;
  // A shared sheet has no job in the shared folder, so nothing is loadable.
  if (sheets && shared) return "";
  const ModeFiles files = FilesOf(ctx, state, mode, shared, name);
  const std::string path = ResolveCase(sheets ? files.job : files.written);
  return FileExists(path) ? path : "";
}

bool DeleteListed(Context& ctx, const ConfiguratorState& state, GenerateMode mode, bool shared,
                  std::string_view name, std::string_view title) {
  if (state.bookPath.empty() || !IsPlainFileName(name)) return false;
  // The question comes first; a refusal returns false before any file is touched.
  if (!ctx.msgBox.Ask(std::string(title), MessageText(ctx, "svL004"), std::string(name))) {
    return false;
  }
  // "Random themes" is refused only after the user answered OK, with a trace and false.
  if (mode == GenerateMode::RandomThemes) {
    ctx.trace.Trace("Error:QSTSTP092362");
    return false;
  }
  // DeleteNamedFiles gets the base path without an extension: the mode folder and the name.
  DeleteNamedFiles(ModeFolder(ctx, state, mode, shared) + std::string(name));
  return true;
}

// --- The selected level ----------------------------------------------------------------------

std::optional<TtableStr2Col> SelectedLevel(const ConfiguratorState& state) {
  // Nothing counts as selected unless a book is open, the prefix stack is not empty, the List or
  // Titles page is shown and selectedEntry indexes an existing entry.
  if (state.bookPath.empty() || state.prefixStack.empty() ||
      (state.page != ConfiguratorPage::List && state.page != ConfiguratorPage::Titles) ||
      state.selectedEntry < 0 || state.selectedEntry >= static_cast<int>(state.entries.size())) {
    return std::nullopt;
  }
  const TtableStr2Col& entry = state.entries[state.selectedEntry];
  // Entries without a key, or with a caption starting with "-", are not levels and cannot be
  // chosen.
  if (entry.Key.empty() || StartsWith(entry.Caption, "-")) return std::nullopt;
  return entry;
}

bool CheckLevelSelected(Context& ctx, const ConfiguratorState& state) {
  if (SelectedLevel(state)) return true;
  RefuseGenerating(ctx, MessageText(ctx, "svL003"));
  return false;
}

std::string LevelNameOf(std::string_view caption) {
  // A caption without " -" is kept whole, since find gives npos and substr then takes everything.
  // E.g. "B1 - Travel" gives "B1", and " - x" gives "".
  return std::string(caption.substr(0, caption.find(" -")));
}

std::vector<TdBaseJob> LevelTitles(Context& ctx, const ConfiguratorState& state,
                                   const TtableStr2Col& level) {
  // The level-wide title lines are read with the key digits that fit a scrambled book, then parsed
  // into records.
  std::vector<TdBaseJob> titles = ReadTitleRecords(LevelWideTitles(
      state.bookPath, level.Key, KeyDigitsFor(ctx, state.bookScrambled), ctx.trace));
  ApplyVocabularyColumns(ctx, titles);
  return titles;
}

std::vector<TdBaseJob> DrawRandomThemes(RandomSource& random,
                                        const std::vector<TdBaseJob>& titles) {
  // Up to kRandomThemesAll titles are all kept, in their own order.
  if (titles.size() <= kRandomThemesAll) return titles;
  std::vector<TdBaseJob> drawn;
  // DrawExercises gives 1-based positions, hence n - 1.
  for (int n : DrawExercises(random, static_cast<int>(titles.size()), kRandomThemesDrawn))
    drawn.push_back(titles[static_cast<std::size_t>(n - 1)]);
  return drawn;
}

// --- Generating ------------------------------------------------------------------------------

int MinProgressTitles() { return SettingMaximum("UpDo_stpNbrTitre"); }

bool GenerateByMode(Context& ctx, ConfiguratorState& state, const GenerateRequest& request,
                    const JobNameQuery& askName) {
  std::optional<TtableStr2Col> level;
  // The random modes need a selected level; the other modes must pass the job's question limit
  // instead.
  if (IsRandomMode(request.mode)) {
    if (!CheckLevelSelected(ctx, state)) return false;
    level = SelectedLevel(state);
  } else if (!WithinLimit(state, 0)) {
    return false;
  }
  const std::string name = GenerateName(request.name);
  // A typed name that cleans to nothing, or a missing book, stops before any path is built.
  if (name.empty() || state.bookPath.empty()) return false;
  const ModeFiles files = FilesOf(ctx, state, request.mode, request.shared, name);
  switch (request.mode) {
    case GenerateMode::Theme:
      // A "Theme" job with no question to ask only refreshes the total, then refuses.
      if (JobTotal(state.job) == 0) {
        RecomputeTotal(state);
        return false;
      }
      return GenerateSheetOfJob(ctx, state, files, name, request.profile);
    case GenerateMode::ProgressThemes:
      return GenerateSelectionProgress(ctx, state, files, name, request.profile);
    case GenerateMode::RandomThemes:
    case GenerateMode::RandomExercises: break;
  }
  // The random modes replace the job list: a changed job may be saved first.
  AskToSaveJob(ctx, state, askName);
  // The job list is emptied in both random modes, even when the level later yields no titles.
  state.job.clear();
  RecomputeTotal(state);
  // level was set in the random branch above, so it holds a value here.
  state.levelName = LevelNameOf(level->Caption);
  // A caption that starts with " -" gives an empty name, which is replaced by kNoLevelName.
  if (state.levelName.empty()) state.levelName = std::string(kNoLevelName);
  const std::vector<TdBaseJob> titles = LevelTitles(ctx, state, *level);
  if (titles.empty()) return false;
  return request.mode == GenerateMode::RandomThemes
             ? GenerateRandomThemes(ctx, state, files, name, request.profile, titles)
             : GenerateLevelProgress(ctx, state, files, name, request.profile, titles);
}

void MakePracticeProfile(Context& ctx, std::string_view writtenPath, std::string_view profile) {
  const std::string target = ProfilePathOf(writtenPath);
  // An empty or unusable profile name removes any profile left beside the file, so a file
  // regenerated without a profile has none.
  if (profile.empty() || !IsPlainFileName(profile)) {
    RemoveFile(ResolveCase(target));
    return;
  }
  // The profile is looked up by its plain name plus ".INI" in the settings folder; a failed copy
  // is only traced.
  const std::string source = ResolveCase(ctx.folders.settingsDir + std::string(profile) + ".INI");
  if (!CopyFileOver(source, target)) ctx.trace.Trace("Error:98632 not create SQF");
}

// --- The Query dialog --------------------------------------------------------------------------

std::vector<std::string> JobNames(const Context& ctx, const ConfiguratorState& state) {
  std::vector<std::string> names;
  if (state.bookPath.empty()) return names;
  std::vector<std::string> files;
  ListFolder(StateBookFolder(ctx, state), "*.JOB", files, true, true, false);
  for (const std::string& file : files) names.push_back(BaseName(file));
  return names;
}

bool DeleteJobNamed(Context& ctx, const ConfiguratorState& state, std::string_view name) {
  // The name is checked before the box is shown, so a name with a separator is never offered for
  // deletion.
  if (state.bookPath.empty() || !IsPlainFileName(name)) return false;
  if (!ctx.msgBox.Ask("Query", MessageText(ctx, "svL004"), std::string(name))) return false;
  // Only the ".JOB" is removed, unlike DeleteListed, which removes every file of the name.
  RemoveFile(ResolveCase(StateBookFolder(ctx, state) + std::string(name) + ".JOB"));
  return true;
}

bool AcceptQuery(ConfiguratorState& state) {
  // The level name is set whether or not the list has rows.
  state.levelName = std::string(kMixedLevel);
  return !state.job.empty();
}

// --- The merge and question-count dialogs --------------------------------------------------

std::optional<char> TypedMergeLetter(std::string_view text, int cursor) {
  // Only ASCII letters count; accented bytes are skipped.
  auto letter = [](char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); };
  char chosen = 0;
  // cursor is 1-based, so the letter before the caret is text[cursor - 1]. E.g. "ab" with cursor 1
  // gives 'A'; with cursor 0 the last letter is taken, giving 'B'.
  if (cursor >= 1 && cursor <= static_cast<int>(text.size()) && letter(text[cursor - 1])) {
    chosen = text[cursor - 1];
  } else {
    auto last = std::find_if(text.rbegin(), text.rend(), letter);
    if (last == text.rend()) return std::nullopt;
    chosen = *last;
  }
  // ASCII lower case is raised by the letter offset.
  return static_cast<char>(chosen >= 'a' && chosen <= 'z' ? chosen - 'a' + 'A' : chosen);
}

int MaxQuestionCount() { return SettingMaximum("UpDo_DistribuerQst"); }

bool QuestionCountTextAllowed(std::string_view text) {
  // The empty text passes so that the field can be cleared while typing. E.g. "12" passes, while
  // "05" and "123" fail.
  if (text.empty()) return true;
  return text.size() <= 2 && text.front() != '0' && IsDigitsOnly(text);
}

}  // namespace quillo
