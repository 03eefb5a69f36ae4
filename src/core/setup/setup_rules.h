// The rules of the set-up window and the set-up wizard that need no window: which settings
// categories a view offers, which editors are usable, what one press of a step button does, the
// texts derived from the settings, and the wizard's pages, choices and save.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillo {

struct Context;
class SettingsStore;
class TextLookup;

// The views chosen by the top buttons of the set-up window.
enum class SetupView { kAccount, kGlobalProfile, kCommon, kSecurity, kAbout };
// The sub-views of the account view.
enum class AccountPage { kUser, kProfile, kSheet };
// The settings categories, in the order of their buttons.
enum class SettingsCategory {
  kPoints,
  kDelete,
  kGenerator,
  kCorrections,
  kProgress,
  kDisplay,
  kLangues,
};
inline constexpr int kSettingsCategoryCount = 7;

// True when the view shows the settings categories at all: the account view (except its "User"
// sub-view), the global profile view and the common view.
bool CategoriesShown(SetupView view, AccountPage page);
// True when the category's button is offered: a practice or global profile ("Sheet" sub-view,
// "Exercices" view) holds no "Points", "Delete", "Progress" or "Display" settings worth editing.
bool CategoryShown(SetupView view, AccountPage page, SettingsCategory category);
// The category selected after switching to a view: "Corrections" where categories are hidden,
// else the current one.
SettingsCategory CategoryAfterSwitch(SetupView view, AccountPage page, SettingsCategory current);

// True while the editor of a setting (by key name, letter case ignored) may be used; editors of
// other keys are always usable. The days of each automatic deletion follow its box; the boxes
// are locked while the user deletes manually; the revision answers follow their box; the two
// merge switches exclude each other and the merge details need one of them; the continue level
// is idle while a sheet always continues; the sentence choices need the phrase played; the
// step-2 words need a step-1 language.
bool SettingEditable(const SettingsStore& store, std::string_view key);

// One press of a step button on the number of a setting: the value moves by delta within its
// range; the three smiley thresholds stay ordered (a threshold stepped onto its neighbour jumps
// past it by 2); a step-1 language of none clears the step-2 words.
void StepSetting(SettingsStore& store, std::string_view key, int delta);

// "Points" (svL501) in the active language, and the four lines of the points table.
std::vector<std::string> PointsTableLines(const Context& ctx);
// The points needed to continue: the number + " Points".
std::string PointsToContinueText(const SettingsStore& store);
// The description of the help-letter mode of the settings (svL601 .. svL605).
std::string HelpLetterText(const Context& ctx);
// The labels of the three step languages ("[None]", "FR: ", "DE: ", "EN: ").
std::vector<std::string> StepLanguageLabels(const SettingsStore& store);

// The entry of a language list to show as chosen: the list's own spelling of name, else the
// first entry; "" for an empty list.
std::string ChosenLanguage(const std::vector<std::string>& languages, std::string_view name);

// --- The set-up wizard ----------------------------------------------------------------------

inline constexpr int kWizardPageCount = 4;

// The buttons usable on a page (1 .. 4): "< Back" except on the first, "Next >" except on the
// last, "Save" only on the last.
struct WizardButtons {
  bool back = false;
  bool next = false;
  bool save = false;
};
WizardButtons WizardButtonsOn(int page);
// The page counter: page + "/" + page count.
std::string WizardPageCounter(int page);

// What the wizard edits.
struct WizardChoices {
  std::string language;          // "CoB_Lngs"
  bool advancedOptions = false;  // "RB_AdvancedGenYes" (else "RB_AdvancedGenNo")
  int lookAtLanguage = 1;        // step 1, 1 .. 3
  int fillInLanguage = 1;        // step 3, 1 .. 3
};
// The choices as the settings hold them; the step languages start at 1 in the wizard, so a
// step-1 language of none shows as 1. The language is the one the list offers for the setting.
WizardChoices WizardChoicesFrom(const SettingsStore& store,
                                const std::vector<std::string>& languages);
// "Save": puts exactly the wizard's settings into the store (the language, the quick interface
// choice, the step-1 and step-3 languages, no step-2 language) and writes SettingsDir
// "Master.ini". Throws Error when the file cannot be written; the file is then unchanged.
void SaveWizardChoices(Context& ctx, const WizardChoices& choices);

}  // namespace quillo
