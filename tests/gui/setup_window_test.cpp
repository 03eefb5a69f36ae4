// Tests of the set-up window and the wizard: what opening shows, the views and their
// categories, editors bound to the settings with their enabling rules and step-only numbers, the
// masked master password, the accounts made in the window, the language choice re-labelling the
// window, saving into a file that cannot be written, and the wizard's pages and save.
#include "gui/setup/setup_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "gui/setup/setup_wizard.h"
#include "gui_test_support.h"
#include "language/text_lookup.h"
#include "settings/settings_store.h"
#include "setup/accounts.h"
#include "setup/password_hash.h"
#include "shell/file_utils.h"
#include "shell/ini_file.h"
#include "support/temp_dir.h"

namespace quillo {
namespace {

class SetupWindowTest : public ::testing::Test {
 public:
  SetupWindowTest() {
    // Assigns through the reference into the context's own lookup, before the language files below
    // exist, so the window and the tests read the same lookup object.
    lookup = TextLookup(t.ctx.folders.languageDir);
    // Changes the password hash limits for the life of the fixture; the destructor resets them, so
    // later tests see the defaults again.
    internal::SetPasswordHashLimits(1, 8192);
    // English.lng gives only the caption of the Common button. The French file also gives the save
    // question, the create button and the wizard's next button, which the language tests expect to
    // see after switching.
    t.dir.Write("program/Tremsol/SetG/English.lng",
                "[INFOS]\r\nLngName=English\r\n[stSetup]\r\nBtCa_TabA0MastCom=Common\r\n");
    t.dir.Write("program/Tremsol/SetG/Francais.lng",
                "[INFOS]\r\nLngName=Fran\347ais\r\n[STv]\r\nsvL006=Enregistrer ?\r\n"
                "[stSetup]\r\nBtCa_TabA0MastCom=G\xE9n\xE9ral\r\nBtHi_PswUs=Cr\351er\r\n"
                "BtCa_WizNext=Suivant >\r\n");
    // No language of the settings is listed: the window keeps its built-in texts.
    WriteSettings(t.ctx, t.ctx.folders.settingsDir, "Master.ini");
  }
  ~SetupWindowTest() override { internal::ResetPasswordHashLimits(); }

  // Makes a fresh window from the context each time. PrepareToShow loads the settings into the
  // editors before show, and showing it makes the isVisible checks of child widgets meaningful.
  void Open() {
    window = std::make_unique<TForm5>(t.ctx);
    window->PrepareToShow();
    window->show();
  }
  template <class T = QWidget>
  T* Child(const char* name) {
    T* child = window->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  void Click(const char* name) { test::ClickChild(window.get(), name); }
  QString Text(const char* name) { return Child<QLabel>(name)->text(); }

  test::TestContext t;
  // store and lookup are references into t, which is declared first, so they bind to built
  // members. Whatever a test writes through them is what the window reads.
  SettingsStore& store = t.settings;
  TextLookup& lookup = t.lookup;
  std::unique_ptr<TForm5> window;
};

TEST_F(SetupWindowTest, OpeningShowsTheFirstAccountsOwnSettings) {
  // Making the folder creates the account; its own Master.ini gives a total of 40 and turns its
  // profile on.
  EnsureFolder(t.ctx.folders.usersDir + "Anna/");
  SettingsStore own;
  own.SetInt("UpDo2_TauxUnites", 40);
  own.SetBool("Cb_ApplyProfUs", true);
  WriteFileAtomic(t.ctx.folders.usersDir + "Anna/Master.ini", own.ToIniText());
  Open();
  // The first account is selected at opening, and its own settings fill the editors rather than
  // the global ones.
  EXPECT_EQ(Child<QComboBox>("ComboBox3")->currentText(), "Anna");
  EXPECT_EQ(Child<QLineEdit>("Edit1")->text(), "Anna");
  EXPECT_EQ(Child<QSpinBox>("UpDo2_TauxUnites")->value(), 40);
  // The points label follows the total spin box, so it shows the account's 40.
  EXPECT_EQ(Text("Lb_PointsTotal"), "40 Points");
  EXPECT_EQ(Text("Label12"), "Profile Anna");
  EXPECT_TRUE(Child<QRadioButton>("RbEnableProfUs")->isChecked());
  EXPECT_TRUE(Child<QPushButton>("BtHi_ProUsDel")->isEnabled());
  // The account view with its "Profile" sub-view and the "Delete" category.
  EXPECT_TRUE(Child<QPushButton>("BtCa_TabA0MastAcc")->isChecked());
  // Opening lands on the account view, with its Profile sub-view and the Delete category chosen.
  EXPECT_TRUE(Child<QPushButton>("BtCa_TabAccProf")->isChecked());
  EXPECT_TRUE(Child<QPushButton>("BtCa_TabA1ProfDelMng")->isChecked());
  EXPECT_TRUE(Child("CB_DelCreated")->isVisible());

  // "Sheet" hides four categories and selects "Corrections"; "User" hides them all.
  Click("BtCa_TabAccSheet");
  // Points is one of the categories the Sheet sub-view hides.
  EXPECT_FALSE(Child("BtCa_TabA0ProfPoints")->isVisible());
  EXPECT_TRUE(Child("BtCa_TabA2ProfQstGen")->isVisible());
  EXPECT_TRUE(Child("RbTabCorr_aPerCor")->isVisible());
  // User hides every category, leaving the account fields such as the password edit.
  Click("BtCa_TabAccUser");
  EXPECT_FALSE(Child("BtCa_TabA3ProfCorr")->isVisible());
  EXPECT_TRUE(Child("Edit2")->isVisible());

  // "Common" reads the global settings.
  Click("BtCa_TabA0MastCom");
  // Back in Common the editors show the global settings written by the constructor, so the total
  // returns to 100 and the label says default.
  EXPECT_EQ(Child<QSpinBox>("UpDo2_TauxUnites")->value(), 100);
  EXPECT_EQ(Text("Label12"), "Profile default");
  EXPECT_TRUE(Child("BtHi_GlUsDefSave")->isVisible());
}

TEST_F(SetupWindowTest, NumbersChangeOnlyThroughTheirStepButtons) {
  Open();
  Click("BtCa_TabA0MastCom");
  Click("BtCa_TabA0ProfPoints");
  auto* total = Child<QSpinBox>("UpDo2_TauxUnites");
  // A typed digit must not reach the store: the stored total stays 100 until a step key is used.
  total->setFocus();
  QTest::keyClicks(total, "7");
  EXPECT_EQ(store.GetInt("UpDo2_TauxUnites"), 100);
  // Down steps the total by one to 99, in both the store and the spin box.
  QTest::keyClick(total, Qt::Key_Down);
  EXPECT_EQ(store.GetInt("UpDo2_TauxUnites"), 99);
  EXPECT_EQ(total->value(), 99);
  // The note-one label is 85 percent of the total: 99 × 85 / 100 = 84.15, shown as 84 Points.
  EXPECT_EQ(Text("Lb_PointsNoteOne"), "84 Points (85 %)");

  // A threshold stepped onto the next one jumps past it.
  store.SetInt("UpDoNoteOne", 76);
  // Render reloads the editors from the store after the direct SetInt, so the step starts from the
  // stored 76.
  window->Render();
  Child<QSpinBox>("UpDoNoteOne")->stepDown();
  EXPECT_EQ(Child<QSpinBox>("UpDoNoteOne")->value(), 77);
}

TEST_F(SetupWindowTest, EditorsFollowTheEnablingRules) {
  Open();
  Click("BtCa_TabA0MastCom");
  // Turning on manual deletion disables the three automatic-deletion editors and clears the
  // "created" box. Turning it off again checks that box and enables its number again.
  Click("CbTabDelMng_DelPractMan");
  EXPECT_TRUE(store.GetBool("Cb_DelManuel"));
  for (const char* name : {"CB_DelFinishAfter", "Upd_DelFinishAfter", "CB_DelCreated"}) {
    EXPECT_FALSE(Child(name)->isEnabled()) << name;
  }
  EXPECT_FALSE(Child<QCheckBox>("CB_DelCreated")->isChecked());
  Click("CbTabDelMng_DelPractMan");
  EXPECT_TRUE(Child<QCheckBox>("CB_DelCreated")->isChecked());
  EXPECT_TRUE(Child("Upd_DelCreated")->isEnabled());

  Click("BtCa_TabA4ProfPerf");
  // With "always continue" on by default, the smile level cannot be edited; unticking it enables
  // that editor.
  EXPECT_FALSE(Child("UpDo_NoLevelSmile")->isEnabled());  // always continue
  Click("CbTabPerf_AlwaysContinueEvByFail");
  EXPECT_TRUE(Child("UpDo_NoLevelSmile")->isEnabled());
  EXPECT_EQ(Text("lb_PcentPass"), "75 Points");
  EXPECT_FALSE(Child("CbTabPerf_GenOnlyMerge")->isEnabled());
  // Turning merging on disables the merge-after number and its label, and enables the merge-only
  // choice.
  Click("CbTabPerf_EnableMerge");
  EXPECT_FALSE(Child("UpDo_stpMergeAfter")->isEnabled());
  EXPECT_FALSE(Child("Label22")->isEnabled());
  EXPECT_TRUE(Child("CbTabPerf_GenOnlyMerge")->isEnabled());

  Click("BtCa_TabA6ProfLangs");
  // The third-language fill-in box stays checked even while it is disabled.
  EXPECT_FALSE(Child("CbTabLangs_FillIn3")->isEnabled());
  EXPECT_TRUE(Child<QCheckBox>("CbTabLangs_FillIn3")->isChecked());
  // Turning on audio playing disables the hide-sentence choice. The click on the disabled
  // show-sentence button then changes nothing, because QAbstractButton::click does nothing on a
  // disabled button.
  Click("CbTabLangs_PlayMP");
  EXPECT_FALSE(Child("RbTabLang_HideSent")->isEnabled());
  Click("RbTabLang_ShowSent");  // disabled: nothing happens
  EXPECT_EQ(Text("Lb_iModeStar"), "Show some letters [*o**b**]");
  EXPECT_EQ(Text("Lb_LangToLookAt1"), "DE: ");

  // The correction mode: one choice of four.
  Click("BtCa_TabA3ProfCorr");
  // Choosing one of the four correction modes sets its stored flag and unchecks the others.
  Click("RbTabCorr_bPerPasCor");
  EXPECT_TRUE(store.GetBool("Rb2_PerCor"));
  EXPECT_FALSE(Child<QRadioButton>("RbTabCorr_aPerCor")->isChecked());
  // A second click on the chosen mode leaves it chosen instead of toggling it off.
  Click("RbTabCorr_bPerPasCor");  // choosing it again keeps it
  EXPECT_TRUE(Child<QRadioButton>("RbTabCorr_bPerPasCor")->isChecked());
}

TEST_F(SetupWindowTest, MasterPasswordIsMaskedAndNoPasswordReachesAFileInClear) {
  Open();
  Click("BtCa_TabA1MastSec");
  auto* master = Child<QLineEdit>("Ed_SuperPsw");
  // The master password field starts masked, and the "none" label shows that no master password is
  // stored yet.
  EXPECT_EQ(master->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(Child("LbMastPswNone")->isVisible());
  QTest::keyClicks(master, "Lehrerin42");
  // The show-password box switches the echo mode to clear and back.
  Child<QCheckBox>("CbTabGlo_ShowPsw")->click();
  EXPECT_EQ(master->echoMode(), QLineEdit::Normal);
  Child<QCheckBox>("CbTabGlo_ShowPsw")->click();
  EXPECT_EQ(master->echoMode(), QLineEdit::Password);
  Click("BtHi_SuperPswSave");
  EXPECT_EQ(t.msgBox.Shown().back().line1, "Password saved !");
  // The login check passes with the lower-case form of what was typed.
  EXPECT_TRUE(CheckLogin(t.ctx, "tutor", "lehrerin42", "G"));
  // The field never holds the saved password; saving it untouched keeps the password.
  EXPECT_EQ(master->text(), "");
  EXPECT_TRUE(Child("LbMastPswSaved")->isVisible());
  Click("BtHi_SuperPswSave");
  EXPECT_TRUE(CheckLogin(t.ctx, "tutor", "lehrerin42", "G"));
  EXPECT_FALSE(CheckLogin(t.ctx, "tutor", "other", "G"));

  Click("BtCa_TabA0MastAcc");
  Click("BtCa_TabAccUser");
  Child<QLineEdit>("Edit1")->setText("Paul");
  Child<QLineEdit>("Edit2")->setText("Geheim77");
  Child<QLineEdit>("Edit3")->setText("Geheim77");
  EXPECT_EQ(Child<QLineEdit>("Edit2")->echoMode(), QLineEdit::Password);
  // Creating the account selects it in the account list and clears the password fields.
  Click("BtHi_PswUs");
  EXPECT_EQ(t.msgBox.Shown().back().line1, "User created !");
  EXPECT_EQ(Child<QComboBox>("ComboBox3")->currentText(), "Paul");
  EXPECT_EQ(Child<QLineEdit>("Edit2")->text(), "");
  Child<QLineEdit>("Edit2")->setText("Neu88");
  Child<QLineEdit>("Edit3")->setText("Neu88");
  Click("BtHi_PswModif");
  EXPECT_EQ(t.msgBox.Shown().back().line1, "Changed !");
  // The changed password, not the first one, now opens the new account.
  EXPECT_TRUE(CheckLogin(t.ctx, "paul", "neu88", "U"));

  // Every file under the temporary folder is read and lower-cased, so none of the three passwords
  // may appear in any letter case.
  QDirIterator it(QString::fromStdString(t.dir.Path()), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile file(it.next());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll().toLower();
    for (const char* secret : {"lehrerin42", "geheim77", "neu88"})
      EXPECT_FALSE(content.contains(secret)) << file.fileName().toStdString() << ": " << secret;
  }

  // Opened again, the field is masked whatever it was.
  Child<QCheckBox>("CbTabGlo_ShowPsw")->click();
  // Preparing the window again masks the field and unticks the show box, even though the box was
  // ticked just before.
  window->PrepareToShow();
  EXPECT_EQ(master->echoMode(), QLineEdit::Password);
  EXPECT_FALSE(Child<QCheckBox>("CbTabGlo_ShowPsw")->isChecked());
  // A field emptied on purpose removes the password.
  QTest::keyClicks(master, "x");
  QTest::keyClick(master, Qt::Key_Backspace);
  Click("BtHi_SuperPswSave");
  EXPECT_TRUE(CheckLogin(t.ctx, "anybody", "", "G"));
}

TEST_F(SetupWindowTest, TheLanguageChoiceRelabelsTheWindowOnlyInTheCommonView) {
  Open();
  auto* common = Child<QPushButton>("BtCa_TabA0MastCom");
  Click("BtCa_TabA5ProfDisp");
  auto* languages = Child<QComboBox>("cob_Lngs");
  EXPECT_TRUE(languages->isEnabled());
  EXPECT_EQ(languages->currentText(), "");
  // The combo lists languages by the name in each file's INFOS section. It starts blank because
  // the settings name no listed language.
  const int french = languages->findText(QString::fromUtf8("Français"));
  ASSERT_GE(french, 0);
  // activated is emitted directly because Qt sends it only on a user's choice. In the account view
  // the choice is stored but the captions stay English.
  emit languages->activated(french);  // the account view: stored, not applied
  EXPECT_EQ(store.GetText("CoB_Lngs"), "Fran\347ais");
  EXPECT_EQ(common->text(), "Common");

  common->click();
  Click("BtCa_TabA5ProfDisp");
  // The same choice in the Common view applies the language: the captions change and the lookup's
  // active language follows.
  emit languages->activated(french);
  EXPECT_EQ(common->text(), QString::fromUtf8("Général"));
  EXPECT_EQ(lookup.ActiveLanguage(), "Fran\347ais");
  // A button showing its hint takes the new hint as caption too.
  EXPECT_EQ(Child<QPushButton>("BtHi_PswUs")->text(), QString::fromUtf8("Créer"));
  EXPECT_EQ(Child<QPushButton>("BtHi_PswUs")->toolTip(), QString::fromUtf8("Créer"));
}

TEST_F(SetupWindowTest, OutOfRangeValuesShowClampedAndAFileThatCannotBeWrittenIsReported) {
  t.dir.Write("appdata/Tremsol/SetG/Master.ini",
              "[CompQst]\r\nUpDo2_TauxUnites=5\r\n[ModeSTP]\r\nUpDo_stpNbrTitre=40\r\n");
  Open();
  Click("BtCa_TabA0MastCom");
  // Out-of-range stored values show clamped to their editors' limits: 5 rises to 20 and 40 falls
  // to 6.
  EXPECT_EQ(Child<QSpinBox>("UpDo2_TauxUnites")->value(), 20);
  EXPECT_EQ(Child<QSpinBox>("UpDo_stpNbrTitre")->value(), 6);
  // Saving writes the clamped values back, so the file no longer holds the out-of-range numbers.
  Click("BtHi_GlUsDefSave");
  const std::string master = t.ctx.folders.settingsDir + "Master.ini";
  EXPECT_EQ(IniReadString(master, "CompQst", "UpDo2_TauxUnites", ""), "20");
  EXPECT_EQ(IniReadString(master, "ModeSTP", "UpDo_stpNbrTitre", ""), "6");

  std::string before;
  ASSERT_TRUE(ReadWholeFile(master, before));
  // With the file read-only, a stepped change is saved. The question box shows first and the
  // refusal second, and the file's bytes are left as they were.
  ASSERT_TRUE(SetReadOnly(master, true));
  Child<QSpinBox>("UpDo2_TauxUnites")->stepUp();
  t.msgBox.Clear();
  Click("BtHi_GlUsDefSave");
  ASSERT_EQ(t.msgBox.Shown().size(), 2u);  // the question, then the refusal
  EXPECT_EQ(t.msgBox.Shown()[1].line1, "Not saved !");
  std::string after;
  ReadWholeFile(master, after);
  EXPECT_EQ(after, before);
}

TEST_F(SetupWindowTest, NameFieldsRefuseForbiddenKeysAndLongNames) {
  Open();
  QLineEdit* edit = Child<QComboBox>("ComboBox3")->lineEdit();
  edit->setFocus();
  // The forbidden character is dropped from the name and reported in a Setup message box.
  QTest::keyClicks(edit, "ab*");
  EXPECT_EQ(edit->text(), "ab");
  ASSERT_FALSE(t.msgBox.Shown().empty());
  EXPECT_EQ(t.msgBox.Shown().back().title, "Setup");
  EXPECT_EQ(t.msgBox.Shown().back().line1, "Not allowed !");

  Click("BtCa_TabA0MastSheet");
  QLineEdit* name = Child<QComboBox>("ComboBox1")->lineEdit();
  // The sheet-profile save button stays disabled until a name is typed.
  EXPECT_FALSE(Child("BtHi_GlDefProfSave")->isEnabled());
  QTest::keyClicks(name, "A name of thirty characters !!");
  // Of the thirty characters typed, 21 remain; one backspace brings the name back to the limit of
  // 20.
  EXPECT_EQ(name->text().size(), 21);  // refused once longer than 20
  EXPECT_TRUE(Child("BtHi_GlDefProfSave")->isEnabled());
  QTest::keyClick(name, Qt::Key_Backspace);
  EXPECT_EQ(name->text().size(), 20);
}

TEST_F(SetupWindowTest, ClosingWritesTheStamp) {
  Open();
  // Closing through reject shows the logout message and writes the stamp into the Date section of
  // the global Master.ini.
  window->reject();
  EXPECT_EQ(t.msgBox.Shown().back().line1, "Logout stamp !");
  EXPECT_EQ(IniReadString(t.ctx.folders.settingsDir + "Master.ini", "Date", "LDate", ""),
            "07/03/24");
}

// Reuses the setup fixture, so the wizard sees the same context, language files and settings file.
class SetupWizardTest : public SetupWindowTest {
 public:
  void OpenWizard() {
    wizard = std::make_unique<TFoWizard>(t.ctx);
    wizard->PrepareToShow();
    wizard->show();
  }
  template <class T = QWidget>
  T* WizardChild(const char* name) {
    T* child = wizard->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  std::unique_ptr<TFoWizard> wizard;
};

TEST_F(SetupWizardTest, PagesLanguageAndSave) {
  // The settings name English and two language indexes, 0 and 3, and are written so the wizard
  // starts from them.
  store.SetText("CoB_Lngs", "English");
  store.SetInt("UpD_Lang_ToLookAt1", 0);
  store.SetInt("UpD_Lang_TryToLookAt2", 3);
  WriteSettings(t.ctx, t.ctx.folders.settingsDir, "Master.ini");
  OpenWizard();
  // The wizard opens on page 1 of 4, with Back and Save disabled.
  EXPECT_EQ(WizardChild<QLabel>("Label5")->text(), "1/4");
  EXPECT_FALSE(WizardChild("BtCa_WizBack")->isEnabled());
  EXPECT_FALSE(WizardChild("BtCa_WizSave")->isEnabled());
  auto* languages = WizardChild<QComboBox>("CoB_WizLngs");
  EXPECT_EQ(languages->currentText(), "English");
  // Choosing French relabels the wizard at once, including the save question drawn from the STv
  // section.
  emit languages->activated(languages->findText(QString::fromUtf8("Français")));
  EXPECT_EQ(WizardChild<QPushButton>("BtCa_WizNext")->text(), "Suivant >");
  EXPECT_EQ(WizardChild<QLabel>("Lab6")->text(), "Enregistrer ?");

  test::ClickChild(wizard.get(), "BtCa_WizNext");
  test::ClickChild(wizard.get(), "RbTabDisp_AdvOpt");
  test::ClickChild(wizard.get(), "BtCa_WizNext");
  // The stored index 0 shows as 1 in the first-language spin box.
  EXPECT_EQ(WizardChild<QSpinBox>("UpDown1")->value(), 1);  // none shows as the first
  WizardChild<QSpinBox>("UpDown2")->stepUp();
  EXPECT_EQ(WizardChild<QLabel>("Lb_WizLang3")->text(), "DE: ");
  test::ClickChild(wizard.get(), "BtCa_WizNext");
  // On the last page Next is disabled.
  EXPECT_EQ(WizardChild<QLabel>("Label5")->text(), "4/4");
  EXPECT_FALSE(WizardChild("BtCa_WizNext")->isEnabled());
  // Nothing is written before "Save".
  const std::string master = t.ctx.folders.settingsDir + "Master.ini";
  // Until Save, the file still names English; Save closes the wizard and writes the choices read
  // back below.
  EXPECT_EQ(IniReadString(master, "IntDisplay", "CoB_Lngs", ""), "English");
  test::ClickChild(wizard.get(), "BtCa_WizSave");
  EXPECT_FALSE(wizard->isVisible());
  IniFile saved(master);
  EXPECT_EQ(saved.ReadString("IntDisplay", "CoB_Lngs", ""), "Fran\347ais");
  EXPECT_EQ(saved.ReadString("IntDisplay", "RB_AdvancedGenYes", ""), "1");
  EXPECT_EQ(saved.ReadString("Lang", "UpD_Lang_ToLookAt1", ""), "1");
  EXPECT_EQ(saved.ReadString("Lang", "UpD_Lang_TryToLookAt2", ""), "0");
  EXPECT_EQ(saved.ReadString("Lang", "UpD_Lang_ToFillIn3", ""), "2");
}

TEST_F(SetupWizardTest, CancelWritesNothingAndWithoutLanguagesTheChoiceIsDisabled) {
  // With both language files removed, the language choice is disabled and the buttons keep their
  // built-in captions.
  RemoveFile(t.ctx.folders.languageDir + "English.lng");
  RemoveFile(t.ctx.folders.languageDir + "Francais.lng");
  const std::string master = t.ctx.folders.settingsDir + "Master.ini";
  std::string before;
  ReadWholeFile(master, before);
  OpenWizard();
  EXPECT_FALSE(WizardChild("CoB_WizLngs")->isEnabled());
  EXPECT_EQ(WizardChild<QPushButton>("BtCa_WizNext")->text(), "Next >");
  test::ClickChild(wizard.get(), "BtCa_WizNext");
  test::ClickChild(wizard.get(), "RbTabDisp_AdvOpt");
  test::ClickChild(wizard.get(), "BtCa_WizCancel");
  std::string after;
  ReadWholeFile(master, after);
  // Cancel, even after a choice, leaves the settings file byte for byte as it was.
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace quillo
