/*
 * Builds the set-up window's seven settings pages, stacked so that only one shows at a time. Each
 * page is a column of headed groups laid out on grids. The editors come from one shared
 * SettingBinder, which writes user changes straight into the store; its changed signal is
 * forwarded as this widget's changed. Labels whose text is derived from several settings are kept
 * as members, and Render fills them after refreshing every editor through the binder. ShowCategory
 * relies on the pages being added in the same order as the SettingsCategory values.
 */
#include "gui/setup/settings_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <optional>

#include "gui/followup/followup_pictures.h"
#include "gui/setup/setup_widgets.h"
#include "gui/shell/qt_text.h"
#include "settings/settings_store.h"
#include "setup/setup_rules.h"
#include "shell/context.h"

namespace quillo {
namespace {

// Used both as the pixmap size and as the fixed label size, so a smiley is never scaled inside its
// label.
constexpr int kSmileySize = 22;

// A page with its groups stacked from the top.
QVBoxLayout* NewPage(QWidget*& page, const char* name) {
  // The page is created without a parent. The constructor's addWidget later puts it under the
  // stack, which then owns it.
  page = new QWidget;
  page->setObjectName(name);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(4, 0, 4, 0);
  layout->setSpacing(6);
  return layout;
}

// The level goes straight to the follow-up window's grade faces, so level 0 to 3 on the points
// page pick four different faces.
QLabel* Smiley(QWidget* parent, int level) {
  auto* label = new QLabel(parent);
  label->setPixmap(ResultPixmap(level, kSmileySize));
  label->setFixedSize(kSmileySize, kSmileySize);
  return label;
}

// A derived value: the window fills it, the language files leave it alone.
QLabel* ValueLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  // The label starts empty; Render writes its text.
  label->setProperty("value", true);
  return label;
}

}  // namespace

SettingsPages::SettingsPages(Context& ctx, QWidget* parent)
    : QStackedWidget(parent), ctx_(ctx), binder_(new SettingBinder(ctx.settings, this)) {
  setObjectName("PcSettings");
  // Connecting a signal to a signal forwards every binder change to listeners of this widget
  // without any code in between.
  connect(binder_, &SettingBinder::changed, this, &SettingsPages::changed);
  // In the order of the categories.
  addWidget(PointsPage());
  // Each page's index in the stack equals its category's integer value, so moving one of these
  // lines changes which page ShowCategory opens.
  addWidget(DeletePage());
  addWidget(GeneratorPage());
  addWidget(CorrectionsPage());
  addWidget(ProgressPage());
  addWidget(DisplayPage());
  addWidget(LanguesPage());
}

void SettingsPages::ShowCategory(SettingsCategory category) {
  // The enum value is used directly as the stack index.
  setCurrentIndex(static_cast<int>(category));
}

QWidget* SettingsPages::PointsPage() {
  QWidget* page;
  QVBoxLayout* layout = NewPage(page, "TabA0ProfPoints");
  QGridLayout* grid = HeadedGroup(layout, "LbGb_Points", "Points");
  // The heading spans all three grid columns above the smiley, step and value row.
  grid->addWidget(NamedLabel(page, "LbTabPoints_TauxUnites",
                             QString::fromUtf8("Calcul les Points sur Taux/Unités")),
                  0, 0, 1, 3);
  grid->addWidget(Smiley(page, 0), 1, 0);
  grid->addWidget(binder_->Step(page, "UpDo2_TauxUnites"), 1, 1);
  // pointsTable_ gets its labels in the order of the lines PointsTableLines returns: this total
  // first, then the three thresholds. Render matches them by index.
  pointsTable_.push_back(ValueLabel(page, "Lb_PointsTotal"));
  grid->addWidget(pointsTable_.back(), 1, 2);

  grid = HeadedGroup(layout, "LbGb_PointsSmiley", "Smiley for :");
  // These two arrays run in parallel: threshold i is shown with smiley level i+1 and value label
  // i.
  const IntKey thresholds[] = {"UpDoNoteOne", "UpDoNoteTwo", "UpDoNoteThree"};
  const char* lines[] = {"Lb_PointsNoteOne", "Lb_PointsNoteTwo", "Lb_PointsNoteThree"};
  for (int i = 0; i < 3; ++i) {
    grid->addWidget(Smiley(page, i + 1), i, 0);
    grid->addWidget(binder_->Step(page, thresholds[i]), i, 1);
    pointsTable_.push_back(ValueLabel(page, lines[i]));
    grid->addWidget(pointsTable_.back(), i, 2);
  }
  layout->addStretch();
  return page;
}

QWidget* SettingsPages::DeletePage() {
  QWidget* page;
  QVBoxLayout* layout = NewPage(page, "TabA1ProfDelMng");
  QGridLayout* grid = HeadedGroup(layout, "LbGb_DelAuto", "Automatic  delete");
  struct Row {
    BoolKey box;
    const char* caption;
    IntKey days;
    const char* daysLabel;
  };
  // Each row ties a check box to its number of days and a fixed "days" caption on the same grid
  // row.
  const Row rows[] = {
      {"CB_DelFinishAfter", "Delete terminated practices (expired days)", "Upd_DelFinishAfter",
       "LbTabDelMng_DaysFinish"},
      {"CB_DelNotFinishAfter", "Delete not terminated practices (expired days)",
       "Upd_DelNotFinishAfter", "LbTabDelMng_DaysNotFinish"},
      {"CB_DelCreated", "Delete not used practices (expired days)", "Upd_DelCreated",
       "LbTabDelMng_DaysCreated"},
  };
  for (int i = 0; i < 3; ++i) {
    // The check box's object name is the key's own name, unlike the other check boxes, which get
    // separate widget names.
    grid->addWidget(binder_->Check(page, rows[i].box.Name().data(), rows[i].caption, rows[i].box),
                    i, 0);
    grid->addWidget(binder_->Step(page, rows[i].days), i, 1);
    grid->addWidget(NamedLabel(page, rows[i].daysLabel, "days"), i, 2);
  }

  // The manual delete options are three independent check boxes, each bound to its own key.
  grid = HeadedGroup(layout, "LbGb_DelManuel", "Manuel delete");
  grid->addWidget(binder_->Check(page, "CbTabDelMng_DelPractMan",
                                 "User can delete all practices manually ", "Cb_DelManuel"),
                  0, 0);
  grid->addWidget(binder_->Check(page, "CbTabDelMng_UserDelFinish",
                                 "User can delete only terminated practices manually ",
                                 "Cb_DelManuelOnlyFinish"),
                  1, 0);
  grid->addWidget(binder_->Check(page, "CbTabDelMng_DelPractStat",
                                 "Delete progress practices and statistic", "Cb_DelPractStat"),
                  2, 0);
  layout->addStretch();
  return page;
}

QWidget* SettingsPages::GeneratorPage() {
  QWidget* page;
  QVBoxLayout* layout = NewPage(page, "TabA2ProfQstGen");
  QGridLayout* grid = HeadedGroup(layout, "LbGb_GenOrder", "Generator order");
  // These radios are bound to separate keys. Which one shows as checked comes from the store on
  // each Render, not from Qt's button grouping.
  grid->addWidget(
      binder_->Radio(page, "rbTabQstGen_ShufQst", "Shuffle questions", "RB_PoseQstMelanger"), 0, 0);
  grid->addWidget(
      binder_->Radio(page, "rbTabQstGen_AscQst", "Ascendant questions", "RB_PoseQstNonMelanger"), 1,
      0);

  grid = HeadedGroup(layout, "LbGb_GenDist", "Questions Distribution Generator");
  grid->addWidget(NamedLabel(page, "LbTabQstGen_Distribute", "Number to distribute"), 0, 0);
  grid->addWidget(binder_->Step(page, "UpDo_DistribuerQst"), 0, 1);
  grid->addWidget(
      binder_->Check(page, "CbTabQstGen_AutoGenNewPract",
                     "Automatic generate new practices questions", "Cb_AutoGenByNewQST"),
      1, 0, 1, 2);
  layout->addStretch();
  return page;
}

QWidget* SettingsPages::CorrectionsPage() {
  QWidget* page;
  QVBoxLayout* layout = NewPage(page, "TabA3ProfCorr");
  QGridLayout* grid = HeadedGroup(layout, "LbGb_CorrProc", "Correction Procedure");
  // The four correction procedures take rows 0 to 3 of one column, and each writes its own key
  // when it is clicked.
  grid->addWidget(binder_->Radio(page, "RbTabCorr_aPerCor", "Permet la corrections", "Rb1_PerCor"),
                  0, 0);
  grid->addWidget(
      binder_->Radio(page, "RbTabCorr_bPerPasCor", "Ne permet pas la corrections", "Rb2_PerCor"), 1,
      0);
  grid->addWidget(
      binder_->Radio(page, "RbTabCorr_cGiveFautlyPointsNoResult",
                     "Donne les points des fautes sans correction (Si fini)", "Rb3_PerCor"),
      2, 0);
  grid->addWidget(binder_->Radio(page, "RbTabCorr_dShowResultIfFill",
                                 "Affiche la correction si tout est rempli", "Rb4_PerCor"),
                  3, 0);

  grid = HeadedGroup(layout, "LbGb_CorrRev", "Revision Procedure");
  grid->addWidget(
      NamedLabel(page, "LbTabCorr_RevFromNo", "Generate new practice after fautly result"), 0, 0);
  grid->addWidget(binder_->Step(page, "UpDo1_RevFromNo"), 0, 1);
  // The check box and the step on this row are bound to different keys, so each can be edited on
  // its own.
  grid->addWidget(binder_->Check(page, "Cb_InsResultAfter", "Give answers after fautly result ",
                                 "Cb_InsResultAfter"),
                  1, 0);
  grid->addWidget(binder_->Step(page, "UpDo_InsResultAfter"), 1, 1);
  grid->addWidget(binder_->Check(page, "CbTabCorr_SaveEmptyToRevFiles",
                                 "Generate new practice for empty result", "cbSaveEmptyToRevFiles"),
                  2, 0, 1, 2);
  layout->addStretch();
  return page;
}

QWidget* SettingsPages::ProgressPage() {
  QWidget* page;
  QVBoxLayout* layout = NewPage(page, "TabA4ProfPerf");
  QGridLayout* grid = HeadedGroup(layout, "LbGb_PerfDist", "Questions Distribution");
  grid->addWidget(NamedLabel(page, "LbTabPerf_NbrTitre", "Numbers of titles"), 0, 0);
  grid->addWidget(binder_->Step(page, "UpDo_stpNbrTitre"), 0, 1);
  grid->addWidget(NamedLabel(page, "LbTabPerf_NbrQstParTitre", "Numbres of questions by title"), 1,
                  0);
  grid->addWidget(binder_->Step(page, "UpDo_stpNbrQstParTitre"), 1, 1);

  grid = HeadedGroup(layout, "LbGb_PerfMerge", "Merge");
  grid->addWidget(
      binder_->Check(page, "CbTabPerf_EnableMerge", "Enable merging by", "Cb_AcceptMerge"), 0, 0);
  grid->addWidget(binder_->Check(page, "CbTabPerf_GenOnlyMerge", "Generate only merging by",
                                 "ChForceToFastStepMerge"),
                  1, 0);
  // The merge step spans both merge check boxes, rows 0 and 1, with its caption beside it.
  grid->addWidget(binder_->Step(page, "UpDo_stpMergeAfter"), 0, 1, 2, 1);
  // These captions are kept as members so that Render can grey them out together with the merge
  // step.
  mergeAfterCaption_ = NamedLabel(page, "LbTabPerf_MergeAfter", "practices");
  grid->addWidget(mergeAfterCaption_, 0, 2, 2, 1);
  grid->addWidget(
      binder_->Check(page, "CbTabPerf_MergeMaxTit", "Merging to max. titles", "Cb_MergeToHigh"), 2,
      0);
  maxTitlesCaption_ = NamedLabel(page, "LbTabPerf_MaxTitles", "Maximum titles:");
  grid->addWidget(maxTitlesCaption_, 3, 0);
  // Render fills this label with the store's most titles after merging.
  maxTitles_ = ValueLabel(page, "Label22");
  grid->addWidget(maxTitles_, 3, 1);

  grid = HeadedGroup(layout, "LbGb_PerfLevel", "Level Point To Continue");
  grid->addWidget(binder_->Check(page, "CbTabPerf_AlwaysContinueEvByFail",
                                 "Always continue even by fault", "Cb_AlwaysContinueEvByFail"),
                  0, 0, 1, 4);
  grid->addWidget(binder_->Step(page, "UpDo_NoLevelSmile"), 1, 0);
  // Built here instead of with Smiley because its face follows the current level setting. It stays
  // empty until Render sets the pixmap.
  smiley_ = new QLabel(page);
  smiley_->setObjectName("Im_LevelSmile");
  smiley_->setFixedSize(kSmileySize, kSmileySize);
  grid->addWidget(smiley_, 1, 1);
  pointsToContinue_ = ValueLabel(page, "lb_PcentPass");
  grid->addWidget(pointsToContinue_, 1, 2);
  grid->addWidget(binder_->Check(page, "CbTabPerf_AllFieldMustBeCorrect",
                                 "To continue all field must be correct", "Cb_ConFieldCorrect"),
                  2, 0, 1, 4);
  layout->addStretch();
  return page;
}

QWidget* SettingsPages::DisplayPage() {
  QWidget* page;
  QVBoxLayout* layout = NewPage(page, "TabA5ProfDisp");
  QGridLayout* grid = HeadedGroup(layout, "LbGb_AfUserInt", "Quick User Interface");
  grid->addWidget(
      binder_->Radio(page, "RbTabDisp_NoAdvOpt", "No advance options", "RB_AdvancedGenNo"), 0, 0);
  grid->addWidget(binder_->Radio(page, "RbTabDisp_AdvOpt", "Advance options", "RB_AdvancedGenYes"),
                  1, 0);

  grid = HeadedGroup(layout, "LbGb_AfMouse", "Mouse Movement");
  grid->addWidget(binder_->Check(page, "CbTabDisp_BlockMouseInForm", "Block mouse in form",
                                 "Cb_StayMouseInForm"),
                  0, 0);

  grid = HeadedGroup(layout, "LbGb_AfIntLang", "Interface language");
  languages_ = new QComboBox(page);
  languages_->setObjectName("cob_Lngs");
  languages_->setMinimumWidth(180);
  // activated fires only on a user's choice, so Render's own rebuilding of the list does not
  // announce a language change.
  connect(languages_, &QComboBox::activated, this,
          [this](int index) { emit languageChosen(languages_->itemText(index)); });
  grid->addWidget(languages_, 0, 0);

  // Shown only while the trace log is on; nothing switches it off.
  showTrace_ = new QCheckBox("Show Trace", page);
  showTrace_->setObjectName("CbTabDisp_ShowTrace");
  // Permanently disabled: the box only shows the trace state, and Render both shows it and checks
  // it from that state.
  showTrace_->setEnabled(false);
  layout->addWidget(showTrace_);
  layout->addStretch();
  return page;
}

QWidget* SettingsPages::LanguesPage() {
  QWidget* page;
  QVBoxLayout* layout = NewPage(page, "TabA6ProfLangs");
  QGridLayout* grid = HeadedGroup(layout, "LbGb_LangTit", "Phrase Book");
  grid->addWidget(binder_->Step(page, "UpDo_iModeStar"), 0, 0);
  helpLetters_ = ValueLabel(page, "Lb_iModeStar");
  grid->addWidget(helpLetters_, 0, 1);

  grid = HeadedGroup(layout, "LbGb_LangSeq", "Sequence");
  struct Row {
    const char* caption;
    const char* captionText;
    IntKey key;
    const char* label;
    const char* box;
    const char* boxText;
    std::optional<BoolKey> boxKey;
  };
  // The third step has no bound check box. Its key is std::nullopt, and a fixed checked box fills
  // its column instead.
  const Row rows[] = {
      {"LbGb_LangToLookAt1", "1. Look at", "UpD_Lang_ToLookAt1", "Lb_LangToLookAt1",
       "CbTabLangs_ToLookAt1", "1. Show all words", BoolKey("cb_Lang_ToLookAt1")},
      {"LbGb_LangTryToLookAt2", "2. Try to remember", "UpD_Lang_TryToLookAt2",
       "Lb_LangTryToLookAt2", "CbTabLangs_TryToLookAt2", "2. Show all words",
       BoolKey("cb_Lang_TryToLookAt2")},
      {"LbGb_LangLookAt3", "3. Fill in", "UpD_Lang_ToFillIn3", "Lb_LangToFillIn3", nullptr, nullptr,
       std::nullopt},
  };
  for (int i = 0; i < 3; ++i) {
    const Row& r = rows[i];
    grid->addWidget(NamedLabel(page, r.caption, r.captionText), i, 0);
    grid->addWidget(binder_->Step(page, r.key), i, 1);
    stepLanguages_.push_back(ValueLabel(page, r.label));
    // The minimum width keeps the column steady when Render changes the language names shown in
    // it.
    stepLanguages_.back()->setMinimumWidth(60);
    grid->addWidget(stepLanguages_.back(), i, 2);
    // Only rows that carry a key get a bound check box in column 3.
    if (r.boxKey) grid->addWidget(binder_->Check(page, r.box, r.boxText, *r.boxKey), i, 3);
  }
  // The words of the last step are always shown.
  fillInWords_ = new QCheckBox("3. Show all words", page);
  fillInWords_->setObjectName("CbTabLangs_FillIn3");
  fillInWords_->setChecked(true);
  // Disabled and always checked, and not tied to any setting, so Render never touches it.
  fillInWords_->setEnabled(false);
  grid->addWidget(fillInWords_, 2, 3);

  grid = HeadedGroup(layout, "LbGb_LangRes", "Result");
  grid->addWidget(binder_->Check(page, "CbTabLangs_GetResultMClk", "Get result by mouse click",
                                 "CB_AllResultMouseClk"),
                  0, 0, 1, 2);
  grid->addWidget(binder_->Check(page, "CbTabLangs_PlayMP", "Play Phrase", "CB_PlayMP"), 1, 0, 1,
                  2);
  // The radios sit in column 1 under the check boxes. The 24 px minimum of column 0 indents them.
  grid->addWidget(binder_->Radio(page, "RbTabLang_ShowSent", "Show sentence", "CB_ShowSent"), 2, 1);
  grid->addWidget(binder_->Radio(page, "RbTabLang_HideSent", "Hide sentence", "CB_HideSent"), 3, 1);
  grid->addWidget(
      binder_->Check(page, "CbTabLangs_ClozeTests", "Cloze tests", "Cb_Langs_ClozeTests"), 4, 0, 1,
      2);
  grid->setColumnMinimumWidth(0, 24);
  layout->addStretch();
  return page;
}

void SettingsPages::Render(const std::vector<std::string>& languages, const std::string& chosen) {
  const SettingsStore& store = ctx_.settings;
  // Runs first so that every editor shows the store and its enabled state before the derived
  // labels are worked out.
  binder_->Render();

  const std::vector<std::string> table = PointsTableLines(ctx_);
  // Stops at the shorter of the two lists, so a table with fewer or more lines than the four
  // labels never indexes out of range.
  for (std::size_t i = 0; i < pointsTable_.size() && i < table.size(); ++i)
    pointsTable_[i]->setText(ToQt(table[i]));

  // The level's label and smiley follow the level step. They are enabled only while that setting
  // can be edited.
  const bool levelUsable = SettingEditable(store, "UpDo_NoLevelSmile");
  pointsToContinue_->setText(ToQt(PointsToContinueText(store)));
  pointsToContinue_->setEnabled(levelUsable);
  // The face is drawn for the level value currently stored, so it changes as soon as the level
  // step moves.
  smiley_->setPixmap(ResultPixmap(store.GetInt("UpDo_NoLevelSmile"), kSmileySize));
  smiley_->setEnabled(levelUsable);

  // The merge step being editable stands for merging being on, and it decides whether the
  // maximum-titles value and both merge captions are enabled.
  const bool merging = SettingEditable(store, "UpDo_stpMergeAfter");
  maxTitles_->setText(QString::number(store.MaxTitlesAfterMerge()));
  maxTitles_->setEnabled(merging);
  maxTitlesCaption_->setEnabled(merging);
  mergeAfterCaption_->setEnabled(merging);

  helpLetters_->setText(ToQt(HelpLetterText(ctx_)));
  const std::vector<std::string> steps = StepLanguageLabels(store);
  // Indexes steps by the three labels, so StepLanguageLabels must return at least three entries.
  for (std::size_t i = 0; i < stepLanguages_.size(); ++i)
    stepLanguages_[i]->setText(ToQt(steps[i]));

  // Shown and checked from the same trace state, so the box appears only as a checked, disabled
  // indicator.
  showTrace_->setVisible(ctx_.trace.TraceOn());
  showTrace_->setChecked(ctx_.trace.TraceOn());

  // Keeps the combo box quiet while it is cleared, refilled and reselected below.
  const QSignalBlocker block(languages_);
  QStringList names;
  for (const std::string& name : languages) names << ToQt(name);
  QStringList shown;
  for (int i = 0; i < languages_->count(); ++i) shown << languages_->itemText(i);
  // The items are replaced only when the names differ. For example, receiving the same {"English",
  // "Deutsch"} again leaves the combo box untouched.
  if (shown != names) {
    languages_->clear();
    languages_->addItems(names);
  }
  // findText returns -1 when chosen is not listed, and setting index -1 leaves the combo box with
  // no selection.
  languages_->setCurrentIndex(languages_->findText(ToQt(chosen)));
  // With no languages at all, the empty combo box is disabled.
  languages_->setEnabled(!names.isEmpty());
}

}  // namespace quillo
