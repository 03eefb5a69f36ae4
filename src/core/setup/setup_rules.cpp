/*
 * Decides which category buttons and setting editors the set-up window enables, from the view, the
 * account sub-view and values read from a SettingsStore. It also applies step-button presses,
 * builds display texts, and turns the store into wizard choices and back. Every key comparison
 * goes through Is, so setting names match regardless of letter case. SaveWizardChoices writes the
 * global settings file and puts the in-memory store back when that write throws.
 */
#include "setup/setup_rules.h"

#include <algorithm>
#include <optional>

#include "language/text_lookup.h"
#include "settings/settings_store.h"
#include "shell/codec.h"
#include "shell/context.h"
#include "shell/file_utils.h"

namespace quillo {
namespace {

// A practice or global profile: only the categories of a sheet's own rules.
bool ProfileOfSheets(SetupView view, AccountPage page) {
  // The global profile view and the account view's sheet page both hold a sheet's profile, so they
  // share the reduced category set.
  return view == SetupView::kGlobalProfile ||
         (view == SetupView::kAccount && page == AccountPage::kSheet);
}

// Compares a raw key with a setting's name byte by byte, ignoring Windows-1252 letter case, so
// "upd_delcreated" still matches "Upd_DelCreated".
bool Is(std::string_view key, AnySettingKey name) { return EqualsNoCase1252(key, name.Name()); }

// Which automatic deletion a days field belongs to.
std::optional<BoolKey> DaysBox(std::string_view key) {
  // Each days field maps to the box that enables it; any other key gives nullopt, so
  // SettingEditable falls through to its later rules.
  if (Is(key, "Upd_DelFinishAfter")) return BoolKey("CB_DelFinishAfter");
  if (Is(key, "Upd_DelNotFinishAfter")) return BoolKey("CB_DelNotFinishAfter");
  if (Is(key, "Upd_DelCreated")) return BoolKey("CB_DelCreated");
  return std::nullopt;
}

}  // namespace

bool CategoriesShown(SetupView view, AccountPage page) {
  switch (view) {
    case SetupView::kAccount: return page != AccountPage::kUser;
    case SetupView::kGlobalProfile:
    case SetupView::kCommon: return true;
    default: return false;
  }
}

bool CategoryShown(SetupView view, AccountPage page, SettingsCategory category) {
  if (!CategoriesShown(view, page)) return false;
  // Outside a sheet profile every category is offered; inside one only these three, so kPoints in
  // kGlobalProfile gives false.
  if (!ProfileOfSheets(view, page)) return true;
  return category == SettingsCategory::kGenerator || category == SettingsCategory::kCorrections ||
         category == SettingsCategory::kLangues;
}

SettingsCategory CategoryAfterSwitch(SetupView view, AccountPage page, SettingsCategory current) {
  // kCorrections is one of the three categories a sheet profile offers, so the selection never
  // rests on a hidden button; other views keep current.
  return ProfileOfSheets(view, page) ? SettingsCategory::kCorrections : current;
}

bool SettingEditable(const SettingsStore& store, std::string_view key) {
  // Read once; while manual deletion is on, the three boxes and their days fields are all locked.
  const bool manual = store.GetBool("Cb_DelManuel");
  if (Is(key, "CB_DelFinishAfter") || Is(key, "CB_DelNotFinishAfter") || Is(key, "CB_DelCreated"))
    return !manual;
  // A days field needs manual deletion off and its own box on: with Cb_DelManuel off and
  // CB_DelCreated off, Upd_DelCreated is still locked.
  if (const std::optional<BoolKey> box = DaysBox(key)) return !manual && store.GetBool(*box);
  if (Is(key, "UpDo_InsResultAfter")) return store.GetBool("Cb_InsResultAfter");

  // Each merge switch is locked while the other one is on; a file that has both on leaves both
  // usable, so one of them can be switched off again.
  const bool accept = store.GetBool("Cb_AcceptMerge");
  const bool onlyMerge = store.GetBool("ChForceToFastStepMerge");
  // Example: accept on and onlyMerge off leave Cb_AcceptMerge editable and lock
  // ChForceToFastStepMerge (onlyMerge || !accept is false); both off leaves both switches usable
  // but locks the merge details.
  if (Is(key, "Cb_AcceptMerge")) return accept || !onlyMerge;
  if (Is(key, "ChForceToFastStepMerge")) return onlyMerge || !accept;
  if (Is(key, "UpDo_stpMergeAfter") || Is(key, "Cb_MergeToHigh")) return accept || onlyMerge;

  if (Is(key, "UpDo_NoLevelSmile")) return !store.GetBool("Cb_AlwaysContinueEvByFail");
  if (Is(key, "CB_ShowSent") || Is(key, "CB_HideSent")) return store.SentenceChoicesEnabled();
  // Any nonzero step-1 language enables the step-2 box.
  if (Is(key, "cb_Lang_TryToLookAt2")) return store.GetInt("UpD_Lang_ToLookAt1") != 0;
  return true;
}

void StepSetting(SettingsStore& store, std::string_view key, int delta) {
  // The threshold keys go to the store with a 1-based index (UpDoNoteTwo gives 2); every other key
  // is read as an int, moved by delta and written back through SetInt.
  static constexpr AnySettingKey kThresholds[] = {"UpDoNoteOne", "UpDoNoteTwo", "UpDoNoteThree"};
  for (int i = 0; i < 3; ++i) {
    if (Is(key, kThresholds[i])) {
      store.StepNoteThreshold(i + 1, delta);
      return;
    }
  }
  const IntKey setting = IntKey::Named(key);
  store.SetInt(setting, store.GetInt(setting) + delta);
}

std::vector<std::string> PointsTableLines(const Context& ctx) {
  return ctx.settings.PointsTable(MessageText(ctx, "svL501"));
}

std::string PointsToContinueText(const SettingsStore& store) {
  return std::to_string(store.PointsToContinue()) + " Points";
}

std::string HelpLetterText(const Context& ctx) {
  return MessageText(ctx, HelpLetterKey(ctx.settings.GetInt("UpDo_iModeStar")));
}

std::vector<std::string> StepLanguageLabels(const SettingsStore& store) {
  return {StepLanguageLabel(store.GetInt("UpD_Lang_ToLookAt1")),
          StepLanguageLabel(store.GetInt("UpD_Lang_TryToLookAt2")),
          StepLanguageLabel(store.GetInt("UpD_Lang_ToFillIn3"))};
}

// The first entry equal to name ignoring case is returned, so the list's spelling wins: "english"
// against {"English"} gives "English".
std::string ChosenLanguage(const std::vector<std::string>& languages, std::string_view name) {
  for (const std::string& language : languages) {
    if (EqualsNoCase1252(language, name)) return language;
  }
  return languages.empty() ? "" : languages.front();
}

// --- The set-up wizard ----------------------------------------------------------------------

WizardButtons WizardButtonsOn(int page) {
  // Page 1 gives {false, true, false}; page 4 gives {true, false, true}; page 2 gives the counter
  // "2/4".
  return {page > 1, page < kWizardPageCount, page == kWizardPageCount};
}

std::string WizardPageCounter(int page) {
  return std::to_string(page) + "/" + std::to_string(kWizardPageCount);
}

WizardChoices WizardChoicesFrom(const SettingsStore& store,
                                const std::vector<std::string>& languages) {
  WizardChoices choices;
  // With no list the stored text passes through unchanged; otherwise it becomes the list's
  // spelling or, when unmatched, the list's first entry.
  choices.language = languages.empty() ? store.GetText("CoB_Lngs")
                                       : ChosenLanguage(languages, store.GetText("CoB_Lngs"));
  choices.advancedOptions = store.GetBool("RB_AdvancedGenYes");
  // Clamping maps any stored value into 1..3, e.g. 0 becomes 1 and 5 becomes 3.
  choices.lookAtLanguage = std::clamp(store.GetInt("UpD_Lang_ToLookAt1"), 1, 3);
  choices.fillInLanguage = std::clamp(store.GetInt("UpD_Lang_ToFillIn3"), 1, 3);
  return choices;
}

void SaveWizardChoices(Context& ctx, const WizardChoices& choices) {
  SettingsStore& store = ctx.settings;
  // A full copy taken before any change, so a failed write can put back every value set below.
  const SettingsStore before = store;
  store.SetText("CoB_Lngs", choices.language);
  store.SetBool(
      choices.advancedOptions ? BoolKey("RB_AdvancedGenYes") : BoolKey("RB_AdvancedGenNo"), true);
  store.SetInt("UpD_Lang_ToLookAt1", std::clamp(choices.lookAtLanguage, 1, 3));
  store.SetInt("UpD_Lang_TryToLookAt2", 0);
  store.SetInt("UpD_Lang_ToFillIn3", std::clamp(choices.fillInLanguage, 1, 3));
  // The write is the last step, so on any exception, not only Error, the copy replaces the edited
  // store before the exception is rethrown to the caller.
  try {
    WriteSettings(ctx, ctx.folders.settingsDir, kMasterIni);
  } catch (...) {
    store = before;  // the record stays as the file still is
    throw;
  }
}

}  // namespace quillo
