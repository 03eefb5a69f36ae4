/*
 * Runs the job-save dialog over the Configurator's state. FillList lists the names from JobNames,
 * and Ask preloads the current job name and returns the trimmed field text on OK. A click copies a
 * name into the field. A double click loads that job through LoadablePath and LoadJob, then
 * refreshes the Configurator. Deleting goes through DeleteJobNamed before the row is dropped.
 * Typed names are limited twice: by a pattern validator on the field and, key by key, by
 * FilterNameKey in the event filter.
 */
#include "gui/books/query_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include "books/generate_modes.h"
#include "engine/text_toolkit.h"
#include "gui/books/configurator_icons.h"
#include "gui/books/configurator_window.h"
#include "gui/books/dialog_parts.h"
#include "gui/shell/qt_text.h"
#include "gui/shell/theme.h"
#include "gui/shell/window_texts.h"
#include "shell/codec.h"
#include "shell/context.h"

namespace quillo {

TfoSaveJob::TfoSaveJob(Context& ctx, TfoConftor& conftor, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ctx_(ctx),
      conftor_(conftor) {
  setObjectName("TfoSaveJob");
  setWindowTitle("Query");
  SetBackground(this, kGroundColour);
  resize(360, 340);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  auto* heading = new QLabel("Saved jobs", this);
  heading->setObjectName("LbSaveJob_List");
  heading->setFont(NamedFont("Tahoma", 11, true));
  layout->addWidget(heading);
  list_ = new QListWidget(this);
  list_->setObjectName("ListBox1");
  list_->setFont(NamedFont("Tahoma", 11));
  layout->addWidget(list_, 1);
  auto* nameLabel = new QLabel("Job name", this);
  nameLabel->setObjectName("LbSaveJob_Name");
  layout->addWidget(nameLabel);
  auto* line = new QHBoxLayout;
  name_ = new QLineEdit(this);
  name_->setObjectName("Edit1");
  name_->setMaxLength(kMaxNameLength);
  name_->setFont(NamedFont("Tahoma", 11));
  // What cannot be typed cannot come in by pasting either.
  name_->setValidator(
      new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9 _-]*"), name_));
  // Key presses in the name field also pass through eventFilter below.
  name_->installEventFilter(this);
  save_ = IconButton(this, "SpeedButton1", ConfiguratorIconOf(ConfiguratorIcon::Save, 28),
                     "Save the job under this name", 28);
  delete_ = IconButton(this, "SpeedButton2", ConfiguratorIconOf(ConfiguratorIcon::Delete, 28),
                       "Delete the selected job", 28);
  line->addWidget(name_, 1);
  line->addWidget(save_);
  line->addWidget(delete_);
  layout->addLayout(line);

  // A click only copies the name into the field; loading takes a double click.
  connect(list_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { name_->setText(item->text()); });
  connect(list_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { LoadJobAt(list_->row(item)); });
  // Delete is usable only while some row is current.
  connect(list_, &QListWidget::currentRowChanged, this,
          [this](int row) { delete_->setEnabled(row >= 0); });
  connect(save_, &QToolButton::clicked, this, &TfoSaveJob::Save);
  connect(delete_, &QToolButton::clicked, this, &TfoSaveJob::DeleteSelected);
  // Return in the name field saves just as SpeedButton1 does.
  connect(name_, &QLineEdit::returnPressed, this, &TfoSaveJob::Save);
}

void TfoSaveJob::FillList() {
  list_->clear();
  const std::string current = JobName(conftor_.State());
  for (const std::string& name : JobNames(ctx_, conftor_.State())) {
    auto* item = new QListWidgetItem(ToQt(name), list_);
    // The listed name that matches the current job by EqualsNoCase1252 is drawn in kTotalBlue.
    if (EqualsNoCase1252(name, current)) item->setForeground(kTotalBlue);
  }
  // After a refill no job is selected, so delete starts disabled.
  delete_->setEnabled(false);
}

std::optional<std::string> TfoSaveJob::Ask() {
  TranslateWindow(this, ctx_, "SaveJob");
  FillList();
  name_->setText(ToQt(JobName(conftor_.State())));
  name_->selectAll();
  name_->setFocus(Qt::OtherFocusReason);
  if (exec() != QDialog::Accepted) return std::nullopt;
  return Trim(FromQt(name_->text()));
}

void TfoSaveJob::LoadJobAt(int row) {
  // Rows outside the list are ignored.
  if (row < 0 || row >= list_->count()) return;
  const std::string name = FromQt(list_->item(row)->text());
  ConfiguratorState& state = conftor_.State();
  // Jobs are looked up in Theme mode with the flag false; an empty path means there is nothing to
  // load.
  const std::string path = LoadablePath(ctx_, state, GenerateMode::Theme, false, name);
  if (path.empty()) return;
  try {
    LoadJob(ctx_, state, path);
  } catch (const std::exception& e) {
    // A failed load is shown as a warning only when a message box exists; the Configurator is
    // refreshed and the list refilled in either case.
    if (ctx_.msgBox) ctx_.msgBox->Warn(FromQt(windowTitle()), e.what());
  }
  conftor_.Refresh();
  FillList();
  name_->setText(ToQt(JobName(state)));
}

void TfoSaveJob::DeleteSelected() {
  const int row = list_->currentRow();
  if (row < 0) return;
  // The row stays listed when DeleteJobNamed returns false.
  if (!DeleteJobNamed(ctx_, conftor_.State(), FromQt(list_->item(row)->text()))) return;
  delete list_->takeItem(row);
  // Selection moves to the row that took its place or to the new last row: deleting row 4 of 5
  // leaves 4 rows and selects row 3; an emptied list gets -1, no selection.
  list_->setCurrentRow(std::min(row, list_->count() - 1));
}

void TfoSaveJob::Save() {
  // AcceptQuery decides: true closes with OK so Ask returns the name, false closes as cancelled so
  // Ask returns nothing.
  if (AcceptQuery(conftor_.State())) {
    accept();
  } else {
    reject();
  }
}

bool TfoSaveJob::eventFilter(QObject* watched, QEvent* event) {
  if (watched == name_ && event->type() == QEvent::KeyPress && ctx_.msgBox) {
    const QString text = static_cast<QKeyEvent*>(event)->text();
    // Only single printable characters are checked, and only when a message box exists; a
    // FilterNameKey result of 0 swallows the key.
    if (text.size() == 1 && text[0].isPrint() && FilterNameKey(FromQt(text)[0], *ctx_.msgBox) == 0)
      return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace quillo
