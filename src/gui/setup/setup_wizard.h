// The set-up wizard TFoWizard, opened by "Opt. Wizard" after the set-up access check: four pages
// for the interface language, the quick user interface and the phrase-book languages of the
// global settings, with the header "Setup Assistant", the page counter and "< Back", "Next >",
// "Cancel" and "Save". Its controls that match the set-up window's bear the same names, so the
// one language-file section "stSetup" labels both; it is labelled in the language picked on its
// first page.
#pragma once

#include <QDialog>

#include "setup/setup_rules.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace quillo {

struct Context;
class StepField;

class TFoWizard : public QDialog {
  Q_OBJECT

 public:
  TFoWizard(Context& ctx, QWidget* parent = nullptr);

  // Opens the wizard modally; returns when it has closed.
  void ShowModal();
  // What opening does: the global settings read, the first page, the language list, the texts
  // of the chosen language and the choices copied from the settings.
  void PrepareToShow();

  int Page() const { return page_; }
  const WizardChoices& Choices() const { return choices_; }
  void GoToPage(int page);
  // The language picked on the first page: the wizard is labelled in it at once.
  void PickLanguage(const QString& name);
  // "Save": the choices stored and written; the wizard closes unless the file cannot be written.
  void Save();

 private:
  QWidget* LanguagePage();
  QWidget* InterfacePage();
  QWidget* PhraseBookPage();
  QWidget* SavePage();
  void Translate();
  void Render();

  Context& ctx_;
  WizardChoices choices_;
  int page_ = 1;

  QLabel* counter_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QComboBox* languages_ = nullptr;
  QRadioButton* noAdvanced_ = nullptr;
  QRadioButton* advanced_ = nullptr;
  StepField* lookAt_ = nullptr;
  StepField* fillIn_ = nullptr;
  QLabel* lookAtLabel_ = nullptr;
  QLabel* fillInLabel_ = nullptr;
  QLabel* question_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* save_ = nullptr;
};

}  // namespace quillo
