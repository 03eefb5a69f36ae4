// Tests of the rules of the set-up window and the wizard: the categories of each view, the
// enabling of the editors, the step buttons with the ordered smiley thresholds, the derived
// texts, and the wizard's pages, choices and save.
#include "setup/setup_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "settings/settings_store.h"
#include "shell/error.h"
#include "shell/file_utils.h"
#include "shell/ini_file.h"
#include "support/error_text.h"
#include "support/temp_dir.h"

namespace quillo {
namespace {

using V = SetupView;
using P = AccountPage;
using C = SettingsCategory;

TEST(SetupCategories, EachViewOffersItsCategories) {
  // These are all seven categories, in the order in which CategoryShown results are collected.
  const std::vector<C> all = {C::kPoints,   C::kDelete,  C::kGenerator, C::kCorrections,
                              C::kProgress, C::kDisplay, C::kLangues};
  const std::vector<C> ofSheets = {C::kGenerator, C::kCorrections, C::kLangues};
  struct Case {
    V view;
    P page;
    std::vector<C> shown;
    // This is the category that is selected after switching to the case's view and page while
    // kDelete was selected.
    C afterSwitchFromDelete;
  };
  const Case cases[] = {
      {V::kAccount, P::kUser, {}, C::kDelete},
      {V::kAccount, P::kProfile, all, C::kDelete},
      {V::kAccount, P::kSheet, ofSheets, C::kCorrections},
      {V::kGlobalProfile, P::kProfile, ofSheets, C::kCorrections},
      {V::kCommon, P::kSheet, all, C::kDelete},
      {V::kSecurity, P::kProfile, {}, C::kDelete},
      {V::kAbout, P::kProfile, {}, C::kDelete},
  };
  for (const Case& c : cases) {
    // The view and page are combined into one number, so a failure names its case.
    SCOPED_TRACE(static_cast<int>(c.view) * 10 + static_cast<int>(c.page));
    // CategoriesShown must be true exactly when at least one category is listed.
    EXPECT_EQ(CategoriesShown(c.view, c.page), !c.shown.empty());
    std::vector<C> shown;
    for (C category : all) {
      if (CategoryShown(c.view, c.page, category)) shown.push_back(category);
    }
    EXPECT_EQ(shown, c.shown);
    // When kDelete is offered or nothing is listed, kDelete stays. When only the sheet categories
    // are offered, it moves to kCorrections.
    EXPECT_EQ(CategoryAfterSwitch(c.view, c.page, C::kDelete), c.afterSwitchFromDelete);
  }
}

TEST(SetupEnabling, EditorsFollowTheSettingsTheyDependOn) {
  using Changes = std::vector<std::pair<const char*, int>>;  // bools as 0/1, ints as values
  struct Case {
    Changes changes;
    const char* key;
    bool editable;
  };
  // The cases with no changes expose the defaults: Cb_AcceptMerge, Cb_AlwaysContinueEvByFail,
  // Cb_InsResultAfter and CB_PlayMP start on, and UpD_Lang_ToLookAt1 starts non-zero.
  const Case cases[] = {
      // Automatic deletion: each box its days; manual deletion locks and clears all three.
      {{}, "Upd_DelFinishAfter", true},
      {{{"CB_DelNotFinishAfter", 0}}, "Upd_DelNotFinishAfter", false},
      {{{"CB_DelNotFinishAfter", 0}}, "Upd_DelCreated", true},
      {{{"Cb_DelManuel", 1}}, "CB_DelCreated", false},
      {{{"Cb_DelManuel", 1}}, "Upd_DelCreated", false},
      {{{"Cb_DelManuel", 1}, {"Cb_DelManuel", 0}}, "Upd_DelCreated", true},
      {{{"Cb_DelManuel", 1}}, "Cb_DelManuelOnlyFinish", true},
      // The answers given after a faulty result follow their box.
      {{{"Cb_InsResultAfter", 0}}, "UpDo_InsResultAfter", false},
      {{}, "UpDo_InsResultAfter", true},
      // The merge switches exclude each other; the details need one of them.
      {{}, "ChForceToFastStepMerge", false},
      {{}, "Cb_AcceptMerge", true},
      {{}, "UpDo_stpMergeAfter", true},
      {{{"Cb_AcceptMerge", 0}}, "ChForceToFastStepMerge", true},
      {{{"Cb_AcceptMerge", 0}}, "UpDo_stpMergeAfter", false},
      {{{"Cb_AcceptMerge", 0}}, "Cb_MergeToHigh", false},
      {{{"Cb_AcceptMerge", 0}, {"ChForceToFastStepMerge", 1}}, "Cb_AcceptMerge", false},
      {{{"Cb_AcceptMerge", 0}, {"ChForceToFastStepMerge", 1}}, "Cb_MergeToHigh", true},
      // Both on (a hand-edited file): both stay usable so one can be switched off.
      {{{"ChForceToFastStepMerge", 1}}, "Cb_AcceptMerge", true},
      {{{"ChForceToFastStepMerge", 1}}, "ChForceToFastStepMerge", true},
      // The continue level idles while a sheet always continues.
      {{}, "UpDo_NoLevelSmile", false},
      {{{"Cb_AlwaysContinueEvByFail", 0}}, "UpDo_NoLevelSmile", true},
      // The sentence choices need the phrase played.
      {{{"CB_PlayMP", 0}}, "CB_HideSent", false},
      {{{"CB_PlayMP", 0}}, "CB_ShowSent", false},
      {{}, "cb_showsent", true},
      // The step-2 words need a step-1 language.
      {{{"UpD_Lang_ToLookAt1", 0}}, "cb_Lang_TryToLookAt2", false},
      {{{"UpD_Lang_ToLookAt1", 0}, {"UpD_Lang_ToLookAt1", 1}}, "cb_Lang_TryToLookAt2", true},
      {{}, "UpDo2_TauxUnites", true},
  };
  for (const Case& c : cases) {
    SettingsStore store;
    std::string trail;
    for (const auto& [key, value] : c.changes) {
      // The key's type is chosen by prefix: only keys beginning with "UpD", in exactly that case,
      // are set as integers. For example, "UpD_Lang_ToLookAt1" is an integer and "Cb_DelManuel" a
      // bool.
      const bool isBool = std::string(key).rfind("UpD", 0) != 0;
      if (isBool) {
        store.SetBool(BoolKey::Named(key), value != 0);
      } else {
        store.SetInt(IntKey::Named(key), value);
      }
      // The applied changes are collected into the failure message.
      trail += std::string(key) + "=" + std::to_string(value) + " ";
    }
    // The key is passed as written. Both "CB_ShowSent" and "cb_showsent" appear among the cases.
    EXPECT_EQ(SettingEditable(store, c.key), c.editable) << trail << "-> " << c.key;
  }
}

// The store itself enforces this link. Setting Cb_DelManuel clears the three automatic boxes, and
// clearing it sets all three again.
TEST(SetupEnabling, ManualDeletionClearsTheAutomaticBoxesAndClearingItTicksThemAgain) {
  SettingsStore store;
  store.SetBool("Cb_DelManuel", true);
  for (const char* key : {"CB_DelFinishAfter", "CB_DelNotFinishAfter", "CB_DelCreated"})
    EXPECT_FALSE(store.GetBool(BoolKey::Named(key))) << key;
  store.SetBool("Cb_DelManuel", false);
  for (const char* key : {"CB_DelFinishAfter", "CB_DelNotFinishAfter", "CB_DelCreated"})
    EXPECT_TRUE(store.GetBool(BoolKey::Named(key))) << key;
}

TEST(SetupSteps, StepButtonsKeepRangesAndTheThresholdOrder) {
  using Values = std::vector<std::pair<const char*, int>>;
  struct Case {
    const char* what;
    Values start;
    const char* key;
    int delta;
    Values expected;
  };
  // The defaults implied here are 4 for UpDo_DistribuerQst and 85, 75 and 60 for the three
  // thresholds. The thresholds stay strictly ordered. If a step lands on a neighbour, the moved
  // value is put 2 away from it. For example, UpDoNoteOne at 76 stepped down gives 75, which meets
  // UpDoNoteTwo's 75, so it becomes 77. UpDoNoteTwo at 61 stepped down gives 60, which meets the
  // third's 60, so it becomes 62.
  const Case cases[] = {
      {"plain step", {}, "UpDo_DistribuerQst", 1, {{"UpDo_DistribuerQst", 5}}},
      {"top of the range",
       {{"UpDo2_TauxUnites", 100}},
       "UpDo2_TauxUnites",
       1,
       {{"UpDo2_TauxUnites", 100}}},
      {"bottom of the range",
       {{"UpD_Lang_ToFillIn3", 1}},
       "UpD_Lang_ToFillIn3",
       -1,
       {{"UpD_Lang_ToFillIn3", 1}}},
      {"first threshold down", {{"UpDoNoteOne", 77}}, "UpDoNoteOne", -1, {{"UpDoNoteOne", 76}}},
      {"first threshold down onto the second jumps 2 above it",
       {{"UpDoNoteOne", 76}},
       "UpDoNoteOne",
       -1,
       {{"UpDoNoteOne", 77}, {"UpDoNoteTwo", 75}}},
      {"second threshold up onto the first is lowered by 2",
       {{"UpDoNoteOne", 80}, {"UpDoNoteTwo", 79}},
       "UpDoNoteTwo",
       1,
       {{"UpDoNoteOne", 80}, {"UpDoNoteTwo", 78}}},
      {"second threshold down onto the third is raised by 2",
       {{"UpDoNoteTwo", 61}},
       "UpDoNoteTwo",
       -1,
       {{"UpDoNoteTwo", 62}, {"UpDoNoteThree", 60}}},
      {"third threshold up onto the second is lowered by 2",
       {{"UpDoNoteThree", 74}},
       "UpDoNoteThree",
       1,
       {{"UpDoNoteThree", 73}}},
      {"third threshold down", {}, "UpDoNoteThree", -1, {{"UpDoNoteThree", 59}}},
  };
  for (const Case& c : cases) {
    SettingsStore store;
    for (const auto& [key, value] : c.start) store.SetInt(IntKey::Named(key), value);
    StepSetting(store, c.key, c.delta);
    for (const auto& [key, value] : c.expected)
      EXPECT_EQ(store.GetInt(IntKey::Named(key)), value) << c.what;
  }
}

// Stepping the step-1 language from 1 to 0 clears the step-2 box. While it stays at 0, the store
// refuses to tick the box again.
TEST(SetupSteps, StepOneLanguageOfNoneClearsTheStepTwoWords) {
  SettingsStore store;
  store.SetInt("UpD_Lang_ToLookAt1", 1);
  store.SetBool("cb_Lang_TryToLookAt2", true);
  StepSetting(store, "UpD_Lang_ToLookAt1", -1);
  EXPECT_EQ(store.GetInt("UpD_Lang_ToLookAt1"), 0);
  EXPECT_FALSE(store.GetBool("cb_Lang_TryToLookAt2"));
  store.SetBool("cb_Lang_TryToLookAt2", true);  // ticking it now clears it again
  EXPECT_FALSE(store.GetBool("cb_Lang_TryToLookAt2"));
  // StepLanguageLabels gives one text per step, and a step set to 0 shows "[None]".
  EXPECT_EQ(StepLanguageLabels(store), (std::vector<std::string>{"[None]", "[None]", "FR: "}));
}

TEST(SetupTexts, PointsTableAndPointsToContinue) {
  test::TestContext t;
  SettingsStore& store = t.settings;
  // The rows are the total, then 85, 75 and 60 percent of it.
  EXPECT_EQ(PointsTableLines(t.ctx),
            (std::vector<std::string>{"100 Points", "85 Points (85 %)", "75 Points (75 %)",
                                      "60 Points (60 %)"}));
  store.SetInt("UpDo2_TauxUnites", 45);
  // The fractions are cut off, not rounded. With a total of 45: 85 % is 38.25, giving 38; 75 % is
  // 33.75, giving 33; 60 % is 27.
  EXPECT_EQ(PointsTableLines(t.ctx),
            (std::vector<std::string>{"45 Points", "38 Points (85 %)", "33 Points (75 %)",
                                      "27 Points (60 %)"}));
  // Level 0 is the full total, levels 1 to 3 are the three table rows, and level 4 is zero.
  const char* expected[] = {"45 Points", "38 Points", "33 Points", "27 Points", "0 Points"};
  for (int level = 0; level <= 4; ++level) {
    store.SetInt("UpDo_NoLevelSmile", level);
    EXPECT_EQ(PointsToContinueText(store), expected[level]) << level;
  }
  struct Titles {
    int titles, mergeAfter, most;
  };
  // All four cases fit titles + mergeAfter − 1. For example, 6 titles merged after 5 gives 10.
  for (const Titles& c : {Titles{3, 1, 3}, Titles{3, 3, 5}, Titles{6, 5, 10}, Titles{1, 2, 2}}) {
    store.SetInt("UpDo_stpNbrTitre", c.titles);
    store.SetInt("UpDo_stpMergeAfter", c.mergeAfter);
    EXPECT_EQ(store.MaxTitlesAfterMerge(), c.most) << c.titles << "," << c.mergeAfter;
  }
  // There is one text per help mode, 0 to 4.
  const char* help[] = {"Help letters, hidden [ ]", "Show all letters masked [*******]",
                        "Show one letter [***a***]", "Show some letters [*o**b**]",
                        "Show all letters except one [vo*able]"};
  for (int mode = 0; mode <= 4; ++mode) {
    store.SetInt("UpDo_iModeStar", mode);
    EXPECT_EQ(HelpLetterText(t.ctx), help[mode]);
  }
}

TEST(SetupWizard, PagesAndButtons) {
  struct Case {
    int page;
    bool back, next, save;
    const char* counter;
  };
  // There are four pages. Back is off only on page 1, next is off only on page 4, and save is on
  // only on page 4.
  const Case cases[] = {{1, false, true, false, "1/4"},
                        {2, true, true, false, "2/4"},
                        {3, true, true, false, "3/4"},
                        {4, true, false, true, "4/4"}};
  for (const Case& c : cases) {
    WizardButtons b = WizardButtonsOn(c.page);
    EXPECT_EQ(b.back, c.back) << c.page;
    EXPECT_EQ(b.next, c.next) << c.page;
    EXPECT_EQ(b.save, c.save) << c.page;
    EXPECT_EQ(WizardPageCounter(c.page), c.counter);
  }
}

TEST(SetupWizard, ChoicesComeFromTheSettings) {
  SettingsStore store;
  // The stored "english" is matched against the list without regard to case, and the list's
  // spelling "English" is returned.
  store.SetText("CoB_Lngs", "english");
  store.SetBool("RB_AdvancedGenYes", true);
  store.SetInt("UpD_Lang_ToLookAt1", 0);
  store.SetInt("UpD_Lang_ToFillIn3", 3);
  const std::vector<std::string> languages = {"Deutsch", "English"};
  WizardChoices choices = WizardChoicesFrom(store, languages);
  EXPECT_EQ(choices.language, "English");
  EXPECT_TRUE(choices.advancedOptions);
  // A step-1 language of 0 is offered to the wizard as 1.
  EXPECT_EQ(choices.lookAtLanguage, 1);  // none shows as the first language
  EXPECT_EQ(choices.fillInLanguage, 3);

  // A stored language that is not in the list falls back to the list's first entry. With an empty
  // list, the stored text is kept as it is.
  store.SetText("CoB_Lngs", "Klingon");
  EXPECT_EQ(WizardChoicesFrom(store, languages).language, "Deutsch");  // the first entry
  EXPECT_EQ(WizardChoicesFrom(store, {}).language, "Klingon");         // no list: kept
  // ChosenLanguage returns an empty text when the list is empty.
  EXPECT_EQ(ChosenLanguage({}, "Deutsch"), "");
}

class WizardSaveTest : public ::testing::Test {
 protected:
  std::string MasterPath() const { return t.ctx.folders.settingsDir + "Master.ini"; }
  test::TestContext t;
  SettingsStore& store = t.settings;
};

TEST_F(WizardSaveTest, SavesExactlyTheWizardSettings) {
  // Non-default values are written first. That way, the comparison below can show that only the
  // wizard's keys change.
  store.SetInt("UpDo2_TauxUnites", 40);
  store.SetInt("UpD_Lang_TryToLookAt2", 2);
  WriteSettings(t.ctx, t.ctx.folders.settingsDir, "Master.ini");
  const std::string before = t.dir.Read("appdata/Tremsol/SetG/Master.ini");

  WizardChoices choices;
  choices.language = "English";
  choices.advancedOptions = true;
  choices.lookAtLanguage = 3;
  choices.fillInLanguage = 2;
  // The choices do not mention UpD_Lang_TryToLookAt2, yet the save writes it as 0.
  // RB_AdvancedGenNo is written as the opposite of RB_AdvancedGenYes.
  SaveWizardChoices(t.ctx, choices);

  IniFile after(MasterPath());
  EXPECT_EQ(after.ReadString("IntDisplay", "CoB_Lngs", ""), "English");
  EXPECT_EQ(after.ReadString("IntDisplay", "RB_AdvancedGenYes", ""), "1");
  EXPECT_EQ(after.ReadString("IntDisplay", "RB_AdvancedGenNo", ""), "0");
  EXPECT_EQ(after.ReadString("Lang", "UpD_Lang_ToLookAt1", ""), "3");
  EXPECT_EQ(after.ReadString("Lang", "UpD_Lang_TryToLookAt2", ""), "0");
  EXPECT_EQ(after.ReadString("Lang", "UpD_Lang_ToFillIn3", ""), "2");
  // Every other line of the file is as it was.
  std::vector<std::string> a = SplitLines(before), b = SplitLines(after.Text());
  // Equal line counts show that no line was added or removed. Each differing line adds 1 to the
  // count, and the six expected lines are exactly the six keys checked above.
  ASSERT_EQ(a.size(), b.size());
  int changed = 0;
  for (std::size_t i = 0; i < a.size(); ++i) changed += a[i] != b[i];
  EXPECT_EQ(changed, 6);
  // The unrelated value 40 set before the save survives in the file.
  EXPECT_EQ(after.ReadInteger("CompQst", "UpDo2_TauxUnites", 0), 40);
}

TEST_F(WizardSaveTest, AFileThatCannotBeWrittenKeepsFileAndRecord) {
  WriteSettings(t.ctx, t.ctx.folders.settingsDir, "Master.ini");
  const std::string before = t.dir.Read("appdata/Tremsol/SetG/Master.ini");
  // With the file read-only, the save must fail with the error checked below.
  ASSERT_TRUE(SetReadOnly(MasterPath(), true));
  // A copy of the store is taken so the check can show that a failed save leaves the record
  // unchanged as well as the file.
  const SettingsStore kept = store;
  WizardChoices choices;
  choices.language = "English";
  choices.advancedOptions = true;
  choices.lookAtLanguage = 3;
  // ErrorOf runs the lambda and returns the text of the error it raised.
  EXPECT_EQ(test::ErrorOf([&] { SaveWizardChoices(t.ctx, choices); }),
            "Cannot write file " + t.dir.Path() + "appdata/Tremsol/SetG/Master.ini (read-only)");
  EXPECT_EQ(t.dir.Read("appdata/Tremsol/SetG/Master.ini"), before);
  EXPECT_TRUE(store.SameSettings(kept));
}

}  // namespace
}  // namespace quillo
