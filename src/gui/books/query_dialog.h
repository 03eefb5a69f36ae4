// The Query dialog TfoSaveJob ("Query"): the jobs of the book folder with the current one in
// blue, the name to save the job under, a button that saves (SpeedButton1) and one that deletes
// the selected job (SpeedButton2). A double click loads a job into the Configurator's job list.
#pragma once

#include <QDialog>
#include <optional>
#include <string>

class QLineEdit;
class QListWidget;
class QToolButton;

namespace quillo {

struct Context;
class TfoConftor;

class TfoSaveJob : public QDialog {
  Q_OBJECT

 public:
  TfoSaveJob(Context& ctx, TfoConftor& conftor, QWidget* parent = nullptr);

  // The name to save the Configurator's job under (trimmed); nothing when cancelled, or when
  // the job list is empty.
  std::optional<std::string> Ask();

  QListWidget* List() const { return list_; }
  QLineEdit* NameField() const { return name_; }
  // A double click on a listed job: loaded into the job list.
  void LoadJobAt(int row);
  // SpeedButton2: the selected job deleted (after the question).
  void DeleteSelected();
  // SpeedButton1: saves (OK) when the job list has rows, else cancels.
  void Save();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillList();

  Context& ctx_;
  TfoConftor& conftor_;
  QListWidget* list_;
  QLineEdit* name_;
  QToolButton* save_;
  QToolButton* delete_;
};

}  // namespace quillo
