// The Generate dialog TfoSaveQst ("Generate"), opened by the Configurator with the advanced
// options: the page "Exercices" ("Theme", "Progress themes", "Share folder") and the page
// "Progress" ("Random themes", "Random exercises"), the existing files of the chosen kind with
// the current job in blue, the name of the sheet, the global profile to copy beside it, and the
// buttons that generate, delete a listed file and close. It acts on the Configurator's state.
#pragma once

#include <QDialog>
#include <string>

#include "books/generate_modes.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTabWidget;
class QTimer;
class QToolButton;

namespace quillo {

struct Context;
class TfoConftor;

class TfoSaveQst : public QDialog {
  Q_OBJECT

 public:
  TfoSaveQst(Context& ctx, TfoConftor& conftor, QWidget* parent = nullptr);

  // How a changed job is saved before a random mode replaces it (the Query dialog).
  void SetJobNameQuery(JobNameQuery askName) { askName_ = std::move(askName); }

  // Shows the dialog modally: from Bt_StartGen on the page "Exercices" with "Theme", from
  // Bt_GenExerAdd on the page "Progress" with "Random themes". While a mode of the job list is
  // chosen the Configurator's job list is framed in red, while a random mode is chosen the
  // selected line of its level list flashes. Sets the generated kind of the Configurator's
  // state.
  void ShowFor(bool randomPage);

  GenerateMode Mode() const { return mode_; }
  // Choosing a mode: the list refilled and the name suggested; a random mode needs a selected
  // level (otherwise the refusal is shown and "Theme" chosen).
  void ChooseMode(GenerateMode mode);
  // Bt_GenSheet: generates by the mode; the dialog closes when something was generated.
  void Generate();
  // Bt_GenDel: the selected listed name deleted (after the question).
  void DeleteSelected();
  // A double click on a listed name: that job or progression loaded into the job list.
  void LoadListedAt(int row);

  QTabWidget* Pages() const { return pages_; }
  QRadioButton* ModeButton(GenerateMode mode) const;
  QCheckBox* SharedBox() const { return shared_; }
  QListWidget* List() const { return list_; }
  QLineEdit* NameField() const { return name_; }
  QCheckBox* ProfileBox() const { return useProfile_; }
  QComboBox* ProfileList() const { return profiles_; }
  QToolButton* DeleteButton() const { return delete_; }
  QLabel* StatusLabel() const { return status_; }

 protected:
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void FillList();
  void ShowMode();
  void UpdateDeleteButton();
  bool Shared() const;

  Context& ctx_;
  TfoConftor& conftor_;
  JobNameQuery askName_;
  GenerateMode mode_ = GenerateMode::Theme;
  bool choosing_ = false;
  std::string levelNameBefore_;
  bool flashOn_ = false;

  QTabWidget* pages_;
  QButtonGroup* modes_;
  QCheckBox* shared_;
  QListWidget* list_;
  QLineEdit* name_;
  QCheckBox* useProfile_;
  QComboBox* profiles_;
  QLabel* status_;
  QToolButton* generate_;
  QToolButton* delete_;
  QToolButton* quit_;
  QTimer* flash_;
};

}  // namespace quillo
