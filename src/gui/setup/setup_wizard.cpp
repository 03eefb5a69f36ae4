/*
 * Runs a modal four-page dialog that edits a WizardChoices copy of the global settings and writes
 * it back only on Save. The constructor adds the pages to a stack in a fixed order (language,
 * interface, phrase book, save question), and the 1-based page_ picks stack index page_ - 1. Every
 * control handler changes choices_ or page_ and then calls Render, which pushes both back into all
 * the controls, so the controls only mirror that state. PrepareToShow must run before each
 * opening: it rereads the settings, returns to page 1, refills the language list and relabels the
 * window.
 */
#include "gui/setup/setup_wizard.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/setup/setup_pictures.h"
#include "gui/setup/setup_widgets.h"
#include "gui/shell/qt_text.h"
#include "gui/shell/theme.h"
#include "gui/shell/window_texts.h"
#include "language/text_lookup.h"
#include "settings/settings_store.h"
#include "shell/context.h"
#include "shell/error.h"

namespace quillo {
namespace {

// A page: its heading and an explanation over its controls.
QVBoxLayout* NewPage(QWidget*& page, const char* heading, const QString& headingText,
                     const char* info, const QString& infoText) {
  // page is an out-parameter; the new widget has no parent until the constructor adds it to the
  // page stack, which then owns it.
  page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(24, 12, 24, 12);
  layout->setSpacing(10);
  layout->addWidget(HeadingLabel(page, heading, headingText));
  QLabel* explanation = NamedLabel(page, info, infoText);
  explanation->setWordWrap(true);
  layout->addWidget(explanation);
  return layout;
}

QPushButton* NavButton(QWidget* parent, const char* name, const QString& text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  // A dynamic property that style-sheet selectors can match on.
  button->setProperty("view", true);
  button->setMinimumWidth(96);
  return button;
}

}  // namespace

TFoWizard::TFoWizard(Context& ctx, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), ctx_(ctx) {
  setObjectName("TFoWizard");
  setWindowTitle("Setup Assistant");
  setModal(true);
  SetBackground(this, kGroundColour);
  setStyleSheet(SetupStyleSheet());
  setFixedSize(600, 420);

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(12, 12, 12, 12);
  auto* header = new QFrame(this);
  header->setObjectName("PnWizHeader");
  auto* headerLayout = new QHBoxLayout(header);
  auto* icon = new QLabel(header);
  icon->setPixmap(SetupPixmap(SetupIcon::Wizard, 36));
  headerLayout->addWidget(icon);
  headerLayout->addWidget(NamedLabel(header, "LbWizTitle", "Setup Assistant"), 1);
  // The counter starts empty; Render writes WizardPageCounter(page_) into it on every change.
  counter_ = new QLabel(header);
  counter_->setObjectName("Label5");
  headerLayout->addWidget(counter_);
  root->addWidget(header);

  // The order of these four calls is the page numbering: page_ 1 shows the language page, page_ 4
  // the save question.
  pages_ = new QStackedWidget(this);
  pages_->addWidget(LanguagePage());
  pages_->addWidget(InterfacePage());
  pages_->addWidget(PhraseBookPage());
  pages_->addWidget(SavePage());
  root->addWidget(pages_, 1);

  auto* buttons = new QHBoxLayout;
  back_ = NavButton(this, "BtCa_WizBack", "< Back");
  next_ = NavButton(this, "BtCa_WizNext", "Next >");
  QPushButton* cancel = NavButton(this, "BtCa_WizCancel", "Cancel");
  save_ = NavButton(this, "BtCa_WizSave", "Save");
  buttons->addWidget(cancel);
  buttons->addStretch();
  buttons->addWidget(back_);
  buttons->addWidget(next_);
  buttons->addWidget(save_);
  root->addLayout(buttons);
  // Back and Next may ask for page 0 or a page past the last; GoToPage clamps, so Back on page 1
  // stays on page 1.
  connect(back_, &QPushButton::clicked, this, [this] { GoToPage(page_ - 1); });
  connect(next_, &QPushButton::clicked, this, [this] { GoToPage(page_ + 1); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(save_, &QPushButton::clicked, this, &TFoWizard::Save);
  // Fills the controls from the default choices_ once; PrepareToShow renders again with the real
  // settings.
  Render();
}

QWidget* TFoWizard::LanguagePage() {
  QWidget* page;
  QVBoxLayout* layout = NewPage(page, "LbGb_AfIntLang", "Interface language", "LbWizLngInfo",
                                "The language of the program's windows and messages.");
  languages_ = new QComboBox(page);
  languages_->setObjectName("CoB_WizLngs");
  languages_->setMinimumWidth(220);
  // activated is emitted only for a choice made by the user, so refilling the list in
  // PrepareToShow cannot relabel the window.
  connect(languages_, &QComboBox::activated, this,
          [this](int index) { PickLanguage(languages_->itemText(index)); });
  layout->addWidget(languages_, 0, Qt::AlignLeft);
  layout->addStretch();
  return page;
}

QWidget* TFoWizard::InterfacePage() {
  QWidget* page;
  QVBoxLayout* layout =
      NewPage(page, "LbGb_AfUserInt", "Quick User Interface", "LbWizIntInfo",
              "Without advance options pupils see only what they need to practise.");
  // Captures page and layout by reference; it is only called while this function runs, before they
  // go out of scope.
  auto choice = [&](const char* name, const QString& text, bool advanced) {
    auto* radio = new QRadioButton(text, page);
    radio->setObjectName(name);
    // Only the flag is changed here; Render then checks one radio button and unchecks the other
    // from it.
    connect(radio, &QRadioButton::clicked, this, [this, advanced] {
      choices_.advancedOptions = advanced;
      Render();
    });
    layout->addWidget(radio);
    return radio;
  };
  noAdvanced_ = choice("RbTabDisp_NoAdvOpt", "No advance options", false);
  advanced_ = choice("RbTabDisp_AdvOpt", "Advance options", true);
  layout->addStretch();
  return page;
}

QWidget* TFoWizard::PhraseBookPage() {
  QWidget* page;
  QVBoxLayout* layout =
      NewPage(page, "LbGb_LangTit", "Phrase Book", "LbWizLangInfo",
              "The language a pupil looks at first, and the language a pupil fills in.");
  layout->addWidget(HeadingLabel(page, "LbGb_LangSeq", "Sequence"));
  auto* grid = new QGridLayout;
  // member is a pointer to a WizardChoices field, so the one row builder serves both
  // lookAtLanguage and fillInLanguage.
  auto row = [&](int r, const char* captionName, const QString& caption, const char* field,
                 StepField*& step, QLabel*& value, int WizardChoices::*member) {
    grid->addWidget(NamedLabel(page, captionName, caption), r, 0);
    step = new StepField(page);
    step->setObjectName(field);
    step->setRange(1, 3);
    connect(step, &StepField::stepped, this, [this, member](int delta) {
      // The step is added to the stored value and held within 1..3, e.g. 3 + 1 gives 3 and 1 - 1
      // gives 1; Render then writes the result back to the field and its label.
      choices_.*member = std::clamp(choices_.*member + delta, 1, 3);
      Render();
    });
    grid->addWidget(step, r, 1);
    value = new QLabel(page);
    value->setProperty("value", true);
    grid->addWidget(value, r, 2);
  };
  row(0, "LbGb_LangToLookAt1", "1. Look at", "UpDown1", lookAt_, lookAtLabel_,
      &WizardChoices::lookAtLanguage);
  row(1, "LbGb_LangLookAt3", "3. Fill in", "UpDown2", fillIn_, fillInLabel_,
      &WizardChoices::fillInLanguage);
  // The row builder names only the step field, so the value labels are named here.
  lookAtLabel_->setObjectName("Lb_WizLang1");
  fillInLabel_->setObjectName("Lb_WizLang3");
  grid->setColumnStretch(2, 1);
  layout->addLayout(grid);
  layout->addStretch();
  return page;
}

QWidget* TFoWizard::SavePage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  // The English text stays unless Translate finds a language file for the chosen language.
  question_ = new QLabel("Do you want to Save ?", page);
  question_->setObjectName("Lab6");
  question_->setAlignment(Qt::AlignCenter);
  question_->setFont(NamedFont("DejaVu Sans", 14, true));
  layout->addStretch();
  layout->addWidget(question_);
  layout->addStretch();
  return page;
}

void TFoWizard::ShowModal() {
  PrepareToShow();
  // Blocks until the dialog closes; the accept or reject result is not used.
  exec();
}

void TFoWizard::PrepareToShow() {
  try {
    // A failed read is only warned about; the wizard still opens with whatever ctx_.settings
    // holds.
    ReadSettings(ctx_, ctx_.folders.settingsDir, kMasterIni);
  } catch (const std::exception& e) {
    ctx_.msgBox.Warn(FromQt(windowTitle()), e.what());
  }
  // Every opening starts on the first page, whatever page the last one ended on.
  page_ = 1;
  ctx_.lookup.RefreshLanguages();
  const std::vector<std::string> names = ctx_.lookup.LanguageNames();
  choices_ = WizardChoicesFrom(ctx_.settings, names);
  {
    // Keeps clear, addItem and setCurrentIndex from emitting combo-box signals while the list is
    // rebuilt.
    const QSignalBlocker block(languages_);
    languages_->clear();
    for (const std::string& name : names) languages_->addItem(ToQt(name));
    // findText gives -1 when the chosen language is not among the names, which leaves no item
    // selected.
    languages_->setCurrentIndex(languages_->findText(ToQt(choices_.language)));
    // With no language names the list is disabled, and Translate then leaves all the texts as they
    // are.
    languages_->setEnabled(!names.empty());
  }
  Translate();
  Render();
}

void TFoWizard::GoToPage(int page) {
  // Holds the page within 1..kWizardPageCount, e.g. 0 becomes 1.
  page_ = std::clamp(page, 1, kWizardPageCount);
  Render();
}

void TFoWizard::PickLanguage(const QString& name) {
  choices_.language = FromQt(name);
  Translate();
  Render();
}

void TFoWizard::Save() {
  try {
    // Only Error is caught here: the warning is shown and the dialog stays open with its choices,
    // so Save can be pressed again.
    SaveWizardChoices(ctx_, choices_);
  } catch (const Error& e) {
    ctx_.msgBox.Warn("Setup", MessageText(ctx_, "svL060"), e.what());
    return;
  }
  accept();
}

void TFoWizard::Translate() {
  // A disabled list means PrepareToShow found no languages.
  if (!languages_->isEnabled()) return;
  const std::string file = ctx_.lookup.LanguageFile(choices_.language);
  TranslateWindow(this, ReadWindowSection(file, "stSetup"));
  // With an empty file name the save question keeps the text it has.
  if (!file.empty())
    question_->setText(ToQt(Lookup("Do you want to Save ?", "STv", file, "svL006")));
}

void TFoWizard::Render() {
  counter_->setText(ToQt(WizardPageCounter(page_)));
  pages_->setCurrentIndex(page_ - 1);
  // WizardButtonsOn decides from the page alone which of Back, Next and Save can be pressed.
  const WizardButtons buttons = WizardButtonsOn(page_);
  back_->setEnabled(buttons.back);
  next_->setEnabled(buttons.next);
  save_->setEnabled(buttons.save);
  noAdvanced_->setChecked(!choices_.advancedOptions);
  advanced_->setChecked(choices_.advancedOptions);
  {
    // Blocks the step fields' signals so that setting their values cannot reach the stepped
    // handlers and change choices_ during a render.
    const QSignalBlocker a(lookAt_), b(fillIn_);
    lookAt_->setValue(choices_.lookAtLanguage);
    fillIn_->setValue(choices_.fillInLanguage);
  }
  // The labels beside the step fields show StepLanguageLabel of the stored numbers, not the
  // fields' own text.
  lookAtLabel_->setText(ToQt(StepLanguageLabel(choices_.lookAtLanguage)));
  fillInLabel_->setText(ToQt(StepLanguageLabel(choices_.fillInLanguage)));
}

}  // namespace quillo
