/*
 * The Generate dialog, working on the Configurator's state through a reference to TfoConftor. Two
 * tabs hold four radio buttons whose ids are the GenerateMode values. ChooseMode settles every
 * mode change and then calls ShowMode, which marks the Configurator (job list framed, or the
 * selected entry flashing by timer), enables the controls and refills the list of names already
 * made. Generate sends a GenerateRequest to GenerateByMode, and done undoes the markings and the
 * level name on every way out. The choosing_ flag silences the tab and check box handlers while
 * the code itself changes them.
 */
#include "gui/books/generate_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

#include "gui/books/configurator_icons.h"
#include "gui/books/configurator_window.h"
#include "gui/books/dialog_parts.h"
#include "gui/shell/qt_text.h"
#include "gui/shell/theme.h"
#include "gui/shell/window_texts.h"
#include "language/text_lookup.h"
#include "settings/settings_store.h"
#include "setup/profiles.h"
#include "shell/codec.h"
#include "shell/context.h"

namespace quillo {

namespace {

// Half period of the flash: each tick flips the highlight, so one on-off cycle takes 900 ms.
constexpr int kFlashMs = 450;

// Keeps out of the name what the key filter refuses, whichever way it comes (a paste by the
// middle mouse button, a drop).
class SheetNameValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // Every character is checked; one refused character makes the whole input Invalid, so a pasted
  // text containing one is refused whole, and an empty name is Acceptable.
  State validate(QString& input, int&) const override {
    for (char ch : FromQt(input)) {
      if (!SheetNameKeyAllowed(ch)) return Invalid;
    }
    return Acceptable;
  }
};

// Besides the standard sequences, Shift or Ctrl with Insert count too, the older paste and copy
// keys.
bool IsClipboardKey(const QKeyEvent* key) {
  return key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) ||
         key->matches(QKeySequence::Cut) ||
         (key->key() == Qt::Key_Insert &&
          (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)));
}

}  // namespace

TfoSaveQst::TfoSaveQst(Context& ctx, TfoConftor& conftor, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ctx_(ctx),
      conftor_(conftor) {
  setObjectName("TfoSaveQst");
  setWindowTitle("Generate");
  SetBackground(this, kGroundColour);
  resize(520, 470);
  BuildControls();
}

void TfoSaveQst::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 10);

  pages_ = new QTabWidget(this);
  pages_->setObjectName("PageControl1");
  auto* exercises = new QWidget;
  exercises->setObjectName("TabSheet1");
  auto* progress = new QWidget;
  progress->setObjectName("TabSheet2");
  pages_->addTab(exercises, "Exercices");
  pages_->addTab(progress, "Progress");
  modes_ = new QButtonGroup(this);
  // Each radio button's id is its mode's value, so idClicked and ModeButton map straight back to
  // the mode.
  auto radio = [this](QWidget* page, const char* name, const char* caption, GenerateMode mode) {
    auto* button = new QRadioButton(caption, page);
    button->setObjectName(name);
    modes_->addButton(button, static_cast<int>(mode));
    return button;
  };
  auto* exercisesLayout = new QVBoxLayout(exercises);
  exercisesLayout->addWidget(radio(exercises, "rbSvQstPrac_UserSel", "Theme", GenerateMode::Theme));
  exercisesLayout->addWidget(
      radio(exercises, "rbSvQstProg_UserSel", "Progress themes", GenerateMode::ProgressThemes));
  shared_ = new QCheckBox("Share folder", exercises);
  shared_->setObjectName("cbSvQstPrac_shareDir");
  exercisesLayout->addWidget(shared_);
  auto* progressLayout = new QVBoxLayout(progress);
  progressLayout->addWidget(
      radio(progress, "rbSvQstPrac_BookRandom", "Random themes", GenerateMode::RandomThemes));
  progressLayout->addWidget(
      radio(progress, "rbSvQstProg_BookLevel", "Random exercises", GenerateMode::RandomExercises));
  progressLayout->addStretch();
  layout->addWidget(pages_);

  auto* listLabel = new QLabel("Already made (double click: into the job list)", this);
  listLabel->setObjectName("LbSaveQst_List");
  layout->addWidget(listLabel);
  list_ = new QListWidget(this);
  list_->setObjectName("ListBox1");
  list_->setFont(NamedFont("Tahoma", 11));
  layout->addWidget(list_, 1);

  auto* nameLabel = new QLabel("Practice sheet name", this);
  nameLabel->setObjectName("LbSaveQst_Name");
  layout->addWidget(nameLabel);
  name_ = new QLineEdit(this);
  name_->setObjectName("Edit1");
  name_->setMaxLength(kMaxNameLength);
  name_->setFont(NamedFont("Tahoma", 11));
  // No context menu, drops or drags, so neither the menu's paste nor a drop can bring text in; the
  // validator and the key filter cover the rest.
  name_->setContextMenuPolicy(Qt::NoContextMenu);
  name_->setAcceptDrops(false);
  name_->setDragEnabled(false);
  name_->setValidator(new SheetNameValidator(name_));
  name_->installEventFilter(this);
  layout->addWidget(name_);

  auto* profileLine = new QHBoxLayout;
  useProfile_ = new QCheckBox("File profile", this);
  useProfile_->setObjectName("CbSaveQst_FileProf");
  profiles_ = new QComboBox(this);
  profiles_->setObjectName("ComboBox1");
  profiles_->setMinimumWidth(180);
  profileLine->addWidget(useProfile_);
  profileLine->addWidget(profiles_);
  profileLine->addStretch();
  layout->addLayout(profileLine);

  status_ = new QLabel("Status: In progress ...", this);
  status_->setObjectName("Label1");
  status_->setFont(NamedFont("Tahoma", 10, true));
  // Hidden until Generate shows it for the time of generating.
  status_->hide();

  auto* buttons = new QHBoxLayout;
  delete_ = IconButton(this, "Bt_GenDel", ConfiguratorIconOf(ConfiguratorIcon::Delete, 30),
                       "Delete the selected file");
  quit_ = IconButton(this, "Bt_GenQuit", ConfiguratorIconOf(ConfiguratorIcon::Leave, 30), "Close");
  generate_ = IconButton(this, "Bt_GenSheet", ConfiguratorIconOf(ConfiguratorIcon::Generate, 36),
                         "Generate", 36);
  buttons->addWidget(delete_);
  buttons->addSpacing(8);
  buttons->addWidget(status_);
  buttons->addStretch();
  buttons->addWidget(quit_);
  buttons->addWidget(generate_);
  layout->addLayout(buttons);

  // Started only by ShowMode in a random mode; each tick toggles the Configurator's highlight.
  flash_ = new QTimer(this);
  flash_->setInterval(kFlashMs);
  connect(flash_, &QTimer::timeout, this, [this] {
    flashOn_ = !flashOn_;
    conftor_.FlashSelectedEntry(flashOn_);
  });
  connect(modes_, &QButtonGroup::idClicked, this,
          [this](int id) { ChooseMode(static_cast<GenerateMode>(id)); });
  connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
    // A page shows a mode of its own.
    if (choosing_ || IsRandomMode(mode_) == (page == 1)) return;
    ChooseMode(page == 1 ? GenerateMode::RandomThemes : GenerateMode::Theme);
  });
  connect(shared_, &QCheckBox::toggled, this, [this] {
    // Skipped while choosing_, since ChooseMode calls ShowMode itself once the mode is settled.
    if (choosing_) return;
    ShowMode();
  });
  // The profile list can be used only while its box is ticked.
  connect(useProfile_, &QCheckBox::toggled, profiles_, &QComboBox::setEnabled);
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    // Only the two job modes take the clicked name, as the name field is disabled in the random
    // modes.
    if (mode_ == GenerateMode::Theme || mode_ == GenerateMode::ProgressThemes)
      name_->setText(item->text());
  });
  connect(list_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { LoadListedAt(list_->row(item)); });
  // The delete button follows the selection.
  connect(list_, &QListWidget::currentRowChanged, this, &TfoSaveQst::UpdateDeleteButton);
  connect(generate_, &QToolButton::clicked, this, &TfoSaveQst::Generate);
  connect(delete_, &QToolButton::clicked, this, &TfoSaveQst::DeleteSelected);
  connect(quit_, &QToolButton::clicked, this, &QDialog::reject);
}

QRadioButton* TfoSaveQst::ModeButton(GenerateMode mode) const {
  return static_cast<QRadioButton*>(modes_->button(static_cast<int>(mode)));
}

// Sharing applies only to Theme, even if the box is left ticked.
bool TfoSaveQst::Shared() const { return shared_->isChecked() && mode_ == GenerateMode::Theme; }

void TfoSaveQst::ShowFor(bool randomPage) {
  TranslateWindow(this, ctx_, "SaveQst");
  ConfiguratorState& state = conftor_.State();
  // Kept so that done can put the level name back however the dialog closes.
  levelNameBefore_ = state.levelName;
  choosing_ = true;
  // Unticked under choosing_ so the toggled handler does not call ShowMode with the previous mode.
  shared_->setChecked(false);
  choosing_ = false;
  useProfile_->setChecked(false);
  profiles_->clear();
  for (const std::string& profile : ListGlobalProfiles(ctx_)) profiles_->addItem(ToQt(profile));
  // The first profile is preselected, none when the list is empty, and the tick box is then
  // disabled.
  profiles_->setCurrentIndex(profiles_->count() > 0 ? 0 : -1);
  profiles_->setEnabled(false);
  useProfile_->setEnabled(profiles_->count() > 0);
  status_->hide();
  // ChooseMode may still fall back to Theme.
  ChooseMode(randomPage ? GenerateMode::RandomThemes : GenerateMode::Theme);
  name_->setFocus(Qt::OtherFocusReason);
  // The result is not used: what generating did is left in the Configurator's state.
  exec();
}

void TfoSaveQst::ChooseMode(GenerateMode mode) {
  // A random mode needs a selected level, and Progress themes cannot be shared; in both cases
  // Theme is taken instead.
  if (IsRandomMode(mode) && !CheckLevelSelected(ctx_, conftor_.State())) mode = GenerateMode::Theme;
  if (mode == GenerateMode::ProgressThemes && shared_->isChecked()) mode = GenerateMode::Theme;
  mode_ = mode;
  choosing_ = true;
  // Checking the radio button, turning the tab and unticking the box would fire their handlers;
  // choosing_ makes them return.
  ModeButton(mode)->setChecked(true);
  pages_->setCurrentIndex(IsRandomMode(mode) ? 1 : 0);
  if (IsRandomMode(mode)) shared_->setChecked(false);
  choosing_ = false;
  // The name field gets the suggestion for the new mode, replacing what was typed.
  name_->setText(ToQt(SuggestedName(conftor_.State(), mode)));
  ShowMode();
}

void TfoSaveQst::ShowMode() {
  const bool random = IsRandomMode(mode_);
  // What the mode takes is marked in the Configurator: the job list framed in red, or the
  // selected level flashing.
  conftor_.FrameJobList(!random);
  // The timer is started only when idle, so moving between the two random modes keeps its rhythm;
  // flashOn_ false makes the first tick switch the highlight on.
  if (random && !flash_->isActive()) {
    flashOn_ = false;
    flash_->start();
  } else if (!random && flash_->isActive()) {
    // The highlight is switched off explicitly, as the last tick may have left it on.
    flash_->stop();
    conftor_.FlashSelectedEntry(false);
  }
  name_->setEnabled(!random);
  shared_->setEnabled(!random);
  // Progress themes cannot be chosen while sharing is ticked, matching ChooseMode's fallback.
  ModeButton(GenerateMode::ProgressThemes)->setEnabled(!shared_->isChecked());
  FillList();
}

void TfoSaveQst::FillList() {
  list_->clear();
  const std::string current = JobName(conftor_.State());
  // The listed name equal to the current job's name by EqualsNoCase1252 is drawn in blue.
  for (const std::string& name : ListedNames(ctx_, conftor_.State(), mode_, Shared())) {
    auto* item = new QListWidgetItem(ToQt(name), list_);
    if (EqualsNoCase1252(name, current)) item->setForeground(kTotalBlue);
  }
  UpdateDeleteButton();
}

void TfoSaveQst::UpdateDeleteButton() {
  // Deleting needs the Cb_DelPractStat setting and a selected row.
  delete_->setEnabled(ctx_.settings.GetBool("Cb_DelPractStat") && list_->currentRow() >= 0);
}

void TfoSaveQst::LoadListedAt(int row) {
  if (row < 0 || row >= list_->count()) return;
  ConfiguratorState& state = conftor_.State();
  const std::string path =
      LoadablePath(ctx_, state, mode_, Shared(), FromQt(list_->item(row)->text()));
  // An empty path loads nothing.
  if (path.empty()) return;
  try {
    // The current job is offered for saving before it is replaced; an exception from either step
    // is shown, and the Configurator and list are refreshed in any case.
    AskToSaveJob(ctx_, state, askName_);
    LoadJob(ctx_, state, path);
  } catch (const std::exception& e) {
    ctx_.msgBox.Warn(FromQt(windowTitle()), e.what());
  }
  conftor_.Refresh();
  FillList();
}

void TfoSaveQst::DeleteSelected() {
  const int row = list_->currentRow();
  // The enabled check also stops a direct call while the setting is off or nothing is selected.
  if (row < 0 || !delete_->isEnabled()) return;
  if (!DeleteListed(ctx_, conftor_.State(), mode_, Shared(), FromQt(list_->item(row)->text()),
                    FromQt(windowTitle()))) {
    return;
  }
  // The row goes only if DeleteListed reports success; the selection stays at the same row or
  // moves to the new last one: deleting row 2 of 3 selects row 1, deleting the only row selects
  // none.
  delete list_->takeItem(row);
  list_->setCurrentRow(std::min(row, list_->count() - 1));
}

void TfoSaveQst::Generate() {
  GenerateRequest request;
  request.mode = mode_;
  request.shared = Shared();
  request.name = FromQt(name_->text());
  // A profile is sent only when its box is ticked.
  if (useProfile_->isChecked()) request.profile = FromQt(profiles_->currentText());
  bool generated = false;
  status_->show();
  // Painted at once, since generating runs before the event loop could draw it.
  status_->repaint();
  {
    // BusyScope lasts only for the generating call and its warning.
    BusyScope busy(ctx_);
    try {
      generated = GenerateByMode(ctx_, conftor_.State(), request, askName_);
    } catch (const std::exception& e) {
      ctx_.msgBox.Warn(FromQt(windowTitle()), e.what());
    }
  }
  status_->hide();
  conftor_.Refresh();
  // Success closes the dialog; otherwise it stays open, the list is refilled and the name field
  // takes the focus if GenerateName gives an empty name.
  if (generated) {
    accept();
  } else {
    FillList();
    if (GenerateName(request.name).empty()) name_->setFocus(Qt::OtherFocusReason);
  }
}

// Every close passes here, accept, reject or the close button, so the timer, highlight and frame
// are always undone; an empty job leaves nothing generated.
void TfoSaveQst::done(int result) {
  flash_->stop();
  conftor_.FlashSelectedEntry(false);
  conftor_.FrameJobList(false);
  ConfiguratorState& state = conftor_.State();
  state.levelName = levelNameBefore_;
  if (state.job.empty()) state.generated = GeneratedKind::Nothing;
  QDialog::done(result);
}

bool TfoSaveQst::eventFilter(QObject* watched, QEvent* event) {
  if (watched != name_) return QDialog::eventFilter(watched, event);
  // A middle-button release on the name field is swallowed, so the selection cannot be pasted that
  // way.
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
    return true;  // no paste of the selection
  }
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  // Copy, cut and paste keys are swallowed and the clipboard emptied, so none of them moves text.
  if (IsClipboardKey(key)) {
    QApplication::clipboard()->clear();
    return true;
  }
  const QString text = key->text();
  // One printable character the key rule refuses shows the svL054 warning and is dropped; keys
  // without printable text pass on.
  if (text.size() == 1 && text[0].isPrint() && !SheetNameKeyAllowed(FromQt(text)[0])) {
    ctx_.msgBox.Warn(FromQt(windowTitle()), MessageText(ctx_, "svL054"));
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace quillo
