/*
 * Keeps one value per distinct setting in a vector indexed by slot; the slot layout is built once
 * from kSettingKeys, merging rows whose keys match regardless of letter case and skipping the date
 * and time stamp rows. The typed getters and setters find a slot by name and check its kind. The
 * setters clamp integers and apply the coupling rules (choice groups, the manual-delete switch,
 * the look-at pair), and LoadFrom and ApplyResetValues go through them, so values read from a file
 * obey the same rules. The free functions tie the store to the files of a Context: start-up,
 * reading with a fallback folder, writing, reset and the confirmed set-up actions.
 */
#include "settings/settings_store.h"

#include <algorithm>

#include "language/text_lookup.h"
#include "shell/codec.h"
#include "shell/context.h"
#include "shell/error.h"
#include "shell/file_utils.h"

namespace quillo {
namespace {

using K = SettingKind;

// Default of text settings, used by the constructor and for a key missing from a file.
constexpr const char* kLanguageDefault = "Deutsch";

// Flags of which at most one is true.
const std::vector<std::vector<BoolKey>> kChoiceGroups = {
    {"Rb1_PerCor", "Rb2_PerCor", "Rb3_PerCor", "Rb4_PerCor"},
    {"RB_PoseQstMelanger", "RB_PoseQstNonMelanger"},
    {"RB_AdvancedGenNo", "RB_AdvancedGenYes"},
    {"Cb_ApplyProfUs", "Cb_DisabProfUs"},
    {"CB_ShowSent", "CB_HideSent"},
};

// Set to the opposite of "Cb_DelManuel" whenever that flag changes; names match the table without
// regard to letter case.
constexpr BoolKey kAutoDeleteKeys[] = {"CB_DelFinishAfter", "CB_DelNotFinishAfter",
                                       "CB_DelCreated"};

// The three smiley thresholds, highest first.
constexpr IntKey kNoteThresholds[] = {"UpDoNoteOne", "UpDoNoteTwo", "UpDoNoteThree"};

// The distinct settings (the key table without the stamp rows and the second
// "Cb_InsResultAfter"), each with the row that defines it.
struct Layout {
  // One pointer per distinct key, to the first row that defines it.
  std::vector<const SettingDef*> slots;
  // Both "Cb_InsResultAfter" rows map to the same slot, so they share one value.
  std::vector<std::size_t> rowSlot;  // per row of the table; npos for the stamp rows
};

const Layout& TheLayout() {
  // Built once, on the first call, and shared by every store.
  static const Layout layout = [] {
    Layout l;
    for (const SettingDef& def : kSettingKeys) {
      if (def.kind == K::kDate || def.kind == K::kTime) {
        l.rowSlot.push_back(std::string::npos);
        continue;
      }
      std::size_t slot = 0;
      while (slot < l.slots.size() && !EqualsNoCase1252(l.slots[slot]->key, def.key)) ++slot;
      if (slot == l.slots.size()) l.slots.push_back(&def);
      l.rowSlot.push_back(slot);
    }
    return l;
  }();
  return layout;
}

// True when key (a key of the table) is that setting.
bool Is(std::string_view key, AnySettingKey setting) {
  return EqualsNoCase1252(key, setting.Name());
}

// Returns npos for unknown names and also for LDate and LTime, which have no slot.
std::size_t FindSlot(std::string_view key) {
  const Layout& l = TheLayout();
  for (std::size_t i = 0; i < l.slots.size(); ++i) {
    if (EqualsNoCase1252(l.slots[i]->key, key)) return i;
  }
  return std::string::npos;
}

// A settings file marked read-only keeps its content: writing it is refused like a file that
// cannot be written.
void RefuseReadOnly(const std::string& path) {
  // Checked before the file is opened, so a read-only file is left as it was.
  if (IsReadOnly(path)) throw Error("Cannot write file " + path + " (read-only)");
}

}  // namespace

// The order in which WriteTo emits sections; rows within a section follow the table.
const char* const kSettingsSections[9] = {"CompQst", "DataManager", "ModeQstSort",
                                          "ModeSTP", "IntDisplay",  "Date",
                                          "Time",    "SavEmptyQst", "Lang"};

SettingsStore::SettingsStore() {
  const Layout& l = TheLayout();
  values_.resize(l.slots.size());
  for (std::size_t i = 0; i < l.slots.size(); ++i) {
    // Slots start at the read defaults; the text setting starts at the language default.
    values_[i].number = l.slots[i]->readDefault;
    if (l.slots[i]->kind == K::kText) values_[i].text = kLanguageDefault;
  }
}

bool SettingsStore::HasKey(std::string_view key) { return FindSlot(key) != std::string::npos; }

// The run-time check for keys made with Named: an unknown name or one of another kind throws
// Error.
std::size_t SettingsStore::Slot(std::string_view key, SettingKind kind) const {
  std::size_t slot = FindSlot(key);
  if (slot == std::string::npos) throw Error("Unknown setting: " + std::string(key));
  if (TheLayout().slots[slot]->kind != kind) {
    throw Error("Setting " + std::string(key) + " is not of the requested kind");
  }
  return slot;
}

bool SettingsStore::GetBool(BoolKey key) const {
  return values_[Slot(key.Name(), K::kBool)].number != 0;
}

int SettingsStore::GetInt(IntKey key) const { return values_[Slot(key.Name(), K::kInt)].number; }

std::string SettingsStore::GetText(TextKey key) const {
  return values_[Slot(key.Name(), K::kText)].text;
}

void SettingsStore::SetBool(BoolKey key, bool value) {
  SetBoolAt(Slot(key.Name(), K::kBool), value);
}

void SettingsStore::SetBoolAt(std::size_t slot, bool value) {
  const std::string_view key = TheLayout().slots[slot]->key;
  bool old = values_[slot].number != 0;
  // A request to turn "cb_Lang_TryToLookAt2" on is turned into off while "UpD_Lang_ToLookAt1" is
  // 0.
  if (value && Is(key, "cb_Lang_TryToLookAt2") && GetInt("UpD_Lang_ToLookAt1") == 0) value = false;
  values_[slot].number = value ? 1 : 0;
  // Acts only on a change: turning manual delete on clears the three automatic-delete flags,
  // turning it off sets them.
  if (Is(key, "Cb_DelManuel") && old != value) {
    for (const BoolKey k : kAutoDeleteKeys) values_[FindSlot(k.Name())].number = value ? 0 : 1;
  }
  // Clearing a flag never touches its group, so every flag of a group may be false at once.
  if (!value) return;
  for (const auto& group : kChoiceGroups) {
    const auto member = [key](BoolKey k) { return Is(key, AnySettingKey(k)); };
    // Example: setting "Rb3_PerCor" true clears "Rb1_PerCor", "Rb2_PerCor" and "Rb4_PerCor".
    if (std::none_of(group.begin(), group.end(), member)) continue;
    for (const BoolKey other : group) {
      if (!member(other)) values_[FindSlot(other.Name())].number = 0;
    }
  }
}

void SettingsStore::SetInt(IntKey key, int value) { SetIntAt(Slot(key.Name(), K::kInt), value); }

void SettingsStore::SetIntAt(std::size_t slot, int value) {
  const SettingDef& def = *TheLayout().slots[slot];
  // Out-of-range values are pulled to the nearest bound: 150 for "UpDoNoteOne" (1..100) becomes
  // 100.
  values_[slot].number = std::clamp(value, def.min, def.max);
  // Setting "UpD_Lang_ToLookAt1" to 0, whether asked for or reached by clamping, also clears
  // "cb_Lang_TryToLookAt2".
  if (values_[slot].number == 0 && Is(def.key, "UpD_Lang_ToLookAt1")) {
    SetBool("cb_Lang_TryToLookAt2", false);
  }
}

void SettingsStore::SetText(TextKey key, std::string value) {
  values_[Slot(key.Name(), K::kText)].text = std::move(value);
}

// Compares only the slot values; the stamps, the password field, the update status and the profile
// are not compared. Both stores have the same slot count, since the constructor sizes values_ from
// the shared layout.
bool SettingsStore::SameSettings(const SettingsStore& other) const {
  for (std::size_t i = 0; i < values_.size(); ++i) {
    if (values_[i].number != other.values_[i].number || values_[i].text != other.values_[i].text) {
      return false;
    }
  }
  return true;
}

void SettingsStore::LoadFrom(const IniFile& ini) {
  const Layout& l = TheLayout();
  // Rows are applied in table order through the setters, so later rows win: the second
  // "Cb_InsResultAfter" overwrites the first, and a file with two flags of one group set keeps
  // only the later flag.
  for (std::size_t row = 0; row < std::size(kSettingKeys); ++row) {
    const SettingDef& def = kSettingKeys[row];
    std::size_t slot = l.rowSlot[row];
    switch (def.kind) {
      case K::kBool:
        SetBoolAt(slot, ini.ReadBool(def.section, def.key, def.readDefault != 0));
        break;
      case K::kInt: SetIntAt(slot, ini.ReadInteger(def.section, def.key, def.readDefault)); break;
      case K::kText:
        // The text is stored as read; ReadSettings later replaces it with the language the lookup
        // finds.
        values_[slot].text = ini.ReadString(def.section, def.key, kLanguageDefault);
        break;
      case K::kDate:
        // The last-login stamp is read here but never written back by WriteTo.
        lastLoginDate_ = ini.ReadDate(def.section, def.key, DateTime{1899, 12, 30, 12, 0, 0, 0});
        break;
      case K::kTime:
        lastLoginTime_ = ini.ReadTime(def.section, def.key, DateTime{1899, 12, 30, 0, 0, 0, 0});
        break;
    }
  }
}

void SettingsStore::WriteTo(IniFile& ini) const {
  const Layout& l = TheLayout();
  // A row is written under its own section, so the shared "Cb_InsResultAfter" value appears in
  // both of its sections.
  for (const char* section : kSettingsSections) {
    for (std::size_t row = 0; row < std::size(kSettingKeys); ++row) {
      const SettingDef& def = kSettingKeys[row];
      if (std::string_view(def.section) != section) continue;
      switch (def.kind) {
        case K::kBool:
          ini.WriteBool(def.section, def.key, values_[l.rowSlot[row]].number != 0);
          break;
        case K::kInt: ini.WriteInteger(def.section, def.key, values_[l.rowSlot[row]].number); break;
        case K::kText: ini.WriteString(def.section, def.key, values_[l.rowSlot[row]].text); break;
        // The stamp rows get the opening stamp of this run, not the last-login stamp read by
        // LoadFrom.
        case K::kDate: ini.WriteString(def.section, def.key, openingDate_); break;
        case K::kTime: ini.WriteString(def.section, def.key, openingTime_); break;
      }
    }
  }
}

std::string SettingsStore::ToIniText() const {
  IniFile ini;
  WriteTo(ini);
  return ini.Text();
}

void SettingsStore::ApplyResetValues(std::string language) {
  const Layout& l = TheLayout();
  for (std::size_t slot = 0; slot < l.slots.size(); ++slot) {
    const SettingDef& def = *l.slots[slot];
    // Reset values go through the setters in slot order, so coupling rules also apply; text
    // settings are skipped and the language is set just below.
    if (def.kind == K::kBool) SetBoolAt(slot, def.reset != 0);
    if (def.kind == K::kInt) SetIntAt(slot, def.reset);
  }
  SetText("CoB_Lngs", std::move(language));
  masterField_.clear();
  checkUpdate_ = true;
}

void SettingsStore::SetOpeningStamp(std::string date, std::string time) {
  openingDate_ = std::move(date);
  openingTime_ = std::move(time);
}

void SettingsStore::SetOpeningStamp(const DateTime& now) {
  SetOpeningStamp(ShortDateText(now), LongTimeText(now));
}

std::string SettingsStore::LastLoginText() const {
  return "Last Login time : " + ShortDateText(lastLoginDate_) + "  " + LongTimeText(lastLoginTime_);
}

std::string SettingsStore::NewLoginText() const {
  return "New Login time : " + openingDate_ + "  " + openingTime_;
}

std::vector<std::string> SettingsStore::PointsTable(std::string_view pointsWord) const {
  const int total = GetInt("UpDo2_TauxUnites");
  const std::string word(pointsWord);
  std::vector<std::string> lines{std::to_string(total) + " " + word};
  for (const IntKey key : kNoteThresholds) {
    int n = GetInt(key);
    // Integer division truncates: a total of 20 and a threshold of 85 gives 20 * 85 / 100 = 17.
    lines.push_back(std::to_string(total * n / 100) + " " + word + " (" + std::to_string(n) +
                    " %)");
  }
  return lines;
}

int SettingsStore::PointsToContinue() const {
  const int total = GetInt("UpDo2_TauxUnites");
  // Levels 1 to 3 use the matching threshold; level 4, the top of its range, needs 0 points.
  switch (GetInt("UpDo_NoLevelSmile")) {
    case 0: return total;
    case 1: return total * GetInt("UpDoNoteOne") / 100;
    case 2: return total * GetInt("UpDoNoteTwo") / 100;
    case 3: return total * GetInt("UpDoNoteThree") / 100;
    default: return 0;
  }
}

int SettingsStore::MaxTitlesAfterMerge() const {
  int n = GetInt("UpDo_stpNbrTitre");
  int m = GetInt("UpDo_stpMergeAfter");
  // Example: 3 titles merged after 3 give 3 + 3 - 1 = 5; a merge value below 2 leaves the title
  // count as it is.
  return m < 2 ? n : n + m - 1;
}

void SettingsStore::StepNoteThreshold(int which, int delta) {
  // Numbers outside 1..3 are ignored.
  if (which < 1 || which > 3) return;
  const IntKey key = kNoteThresholds[which - 1];
  SetInt(key, GetInt(key) + delta);
  int one = GetInt("UpDoNoteOne"), two = GetInt("UpDoNoteTwo"), three = GetInt("UpDoNoteThree");
  if (which == 1) {
    // Example: one 77, two 75, delta -2 makes one 75; since two >= one, one goes back up to 77.
    if (two >= one) SetInt("UpDoNoteOne", one + 2);
  } else if (which == 2) {
    // The second threshold is first pushed up by 2 when it reaches the third, then stepped down by
    // 2 when that leaves it at or above the first.
    if (three >= two) SetInt("UpDoNoteTwo", two += 2);
    if (two >= one) SetInt("UpDoNoteTwo", two - 2);
  } else {
    if (three >= two) SetInt("UpDoNoteThree", three - 2);
  }
}

std::string HelpLetterKey(int mode) {
  // Mode 0 gives "svL601" and mode 4 gives "svL605".
  if (mode < 0 || mode > 4) return "";
  return "svL60" + std::to_string(mode + 1);
}

std::string StepLanguageLabel(int language) {
  switch (language) {
    case 0: return "[None]";
    case 1: return "FR: ";
    case 2: return "DE: ";
    case 3: return "EN: ";
    default: return "";
  }
}

// --- Operations on the settings of a context ------------------------------------------------

void SettingsStartUp(Context& ctx) {
  // The placeholder stamp is set before "Startup.ini" is read and the global file is seeded.
  ctx.settings.SetOpeningStamp("01/01/01", "01:01:01");
  ReadStartupSettings(ctx);
  SeedGlobalSettings(ctx);
}

bool SeedGlobalSettings(const Context& ctx) {
  std::string target = ctx.folders.settingsDir + kMasterIni;
  // An existing global file is never overwritten, and nothing is copied when the factory file is
  // missing.
  if (FileExists(target)) return false;
  std::string source = ctx.folders.saveDir + kFactoryMasterIni;
  if (!FileExists(source)) return false;
  EnsureFolder(ctx.folders.settingsDir);
  return CopyFileOver(source, target);
}

bool ReadSettings(Context& ctx, std::string_view folder, std::string_view name) {
  SettingsStore& store = ctx.settings;
  // A missing global file is created from the reset values before any settings are read.
  if (!FileExists(ctx.folders.settingsDir + kMasterIni)) {
    ResetDefaults(ctx);
    WriteSettings(ctx, ctx.folders.settingsDir, kMasterIni);
  }
  if (!FolderExists(ctx.folders.logDir)) EnsureFolder(ctx.folders.logDir);

  std::string readFolder(folder);
  bool existed = FileExists(readFolder + std::string(name));
  // Falls back to the file of the same name in the settings folder; the result still reports that
  // folder + name was missing.
  if (!existed) readFolder = ctx.folders.settingsDir;
  store.LoadFrom(IniFile(readFolder + std::string(name)));

  // The language name is replaced by the one the lookup finds, and that one becomes the active
  // language.
  std::string language = ctx.lookup.FindLanguage(store.GetText("CoB_Lngs"));
  store.SetText("CoB_Lngs", language);
  ctx.lookup.SetActiveLanguage(language);
  // The current field value is the default when "LastgFile.ini" has no [Global] Pass.
  store.SetMasterPasswordField(IniReadString(ctx.folders.settingsDir + kGlobalAccountIni, "Global",
                                             "Pass", store.MasterPasswordField()));
  // Records the folder actually read, which is the settings folder after a fallback.
  store.SetProfile(readFolder, std::string(name));
  return existed;
}

void WriteSettings(Context& ctx, std::string_view folder, std::string_view name) {
  SettingsStore& store = ctx.settings;
  EnsureFolder(folder);
  const std::string path = WithSlash(folder) + std::string(name);
  // Refused before the file is opened, so nothing is written and the profile keeps its old values.
  RefuseReadOnly(path);
  IniFile ini(path);
  store.WriteTo(ini);
  ini.Save();
  // The profile is updated only after Save.
  store.SetProfile(WithSlash(folder), std::string(name));
}

void ResetDefaults(Context& ctx) {
  ctx.settings.ApplyResetValues(ctx.lookup.FindLanguage(SystemLanguageName()));
}

void ReadStartupSettings(Context& ctx) {
  SettingsStore& store = ctx.settings;
  EnsureFolder(ctx.folders.settingsDir);
  std::string path = ctx.folders.settingsDir + kStartupIni;
  // A missing file is written first from the current record and then read back.
  if (!FileExists(path)) WriteStartupSettings(ctx);
  IniFile ini(path);
  store.SetCheckUpdate(ini.ReadBool("IntDisplay", "Cb_CheckUpdate", true));
  store.SetIdxUpdate(ini.ReadString("Update", "IdxUpdate", "000000"));
}

void WriteStartupSettings(Context& ctx) {
  IniWriteBool(ctx.folders.settingsDir + kStartupIni, "IntDisplay", "Cb_CheckUpdate",
               ctx.settings.CheckUpdate());
}

namespace {

bool AskSetup(Context& ctx, std::string_view key) {
  return ctx.msgBox.Ask("Setup", MessageText(ctx, key));
}

}  // namespace

bool SaveToDefault(Context& ctx) {
  // Nothing is written unless the question is answered with OK.
  if (!AskSetup(ctx, "svL074")) return false;
  WriteSettings(ctx, ctx.folders.settingsDir, kMasterIni);
  return true;
}

bool RestoreSavedValues(Context& ctx) {
  if (!AskSetup(ctx, "svL075")) return false;
  ReadSettings(ctx, ctx.folders.settingsDir, kMasterIni);
  return true;
}

bool RestorePredeterminedValues(Context& ctx) {
  if (!AskSetup(ctx, "svL072")) return false;
  // Changes only the record; the files stay as they are until a later write.
  ResetDefaults(ctx);
  return true;
}

void WriteLogoutStamp(Context& ctx) {
  SettingsStore& store = ctx.settings;
  const std::string path = ctx.folders.settingsDir + kMasterIni;
  RefuseReadOnly(path);
  IniFile ini(path);
  // Only the two stamp keys are written here.
  ini.WriteString("Date", "LDate", store.OpeningDate());
  ini.WriteString("Time", "LTime", store.OpeningTime());
  ini.Save();
  ctx.msgBox.Inform("Setup", MessageText(ctx, "svL071"),
                    store.OpeningDate() + " - " + store.OpeningTime());
}

std::string ReadIniValue(std::string_view path, std::string_view section, std::string_view key,
                         int kind) {
  if (!FileExists(path)) return "";
  IniFile ini{std::string(path)};
  switch (kind) {
    case 1: return ini.ReadString(section, key, "");
    // A missing integer key gives "9"; a boolean gives "-1" for true and "0" for false.
    case 2: return std::to_string(ini.ReadInteger(section, key, 9));
    case 3: return ini.ReadBool(section, key, true) ? "-1" : "0";
    default: return "";
  }
}

bool UserProfileEnabled(std::string_view masterIniPath) {
  if (!FileExists(masterIniPath)) return false;
  // A key missing from an existing file counts as true.
  return IniReadBool(masterIniPath, "IntDisplay", "Cb_ApplyProfUs", true);
}

}  // namespace quillo
