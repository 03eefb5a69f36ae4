#include "gui/shell/desktop_program.h"

#include <QApplication>
#include <QScreen>

#include "books/generator.h"
#include "gui/books/configurator_window.h"
#include "gui/books/count_dialog.h"
#include "gui/books/generate_dialog.h"
#include "gui/books/merge_dialog.h"
#include "gui/books/query_dialog.h"
#include "gui/followup/explore_window.h"
#include "gui/followup/followup_window.h"
#include "gui/practice/practice_window.h"
#include "gui/setup/setup_window.h"
#include "gui/setup/setup_wizard.h"
#include "gui/shell/login_window.h"
#include "gui/shell/qt_text.h"
#include "shell/data_folders.h"
#include "shell/error.h"
#include "shell/file_utils.h"

namespace quillo {

DesktopProgram::DesktopProgram() {
  ctx_.msgBox = &msgBox_;
  ctx_.status = &status_;
  ctx_.busy = &busy_;
  ctx_.clock = &clock_;
  ctx_.random = &random_;
  ctx_.settings = &settings_;
  ctx_.login = &loginState_;
}

DesktopProgram::~DesktopProgram() {
  // Windows go before the services they use.
  wizard_.reset();
  progress_.reset();
  explore_.reset();
  compo_.reset();
  followUp_.reset();
  setup_.reset();
  // The Configurator's dialogs are its children: they go first.
  generateDialog_.reset();
  queryDialog_.reset();
  mergeDialog_.reset();
  countDialog_.reset();
  conftor_.reset();
  login_.reset();
  ctx_.lookup = nullptr;
  lookup_.reset();
}

bool DesktopProgram::StartUp(const Options& options) {
  try {
    ctx_.folders = DataFoldersFromSystem();
  } catch (const Error& e) {
    // Without its folders the program cannot run: say so and end.
    msgBox_.ShowMsgBox("Quillomark", e.what(), "", kNoPicture, kPicOk, kNoPicture, kIconWarning);
    return false;
  }
  try {
    CreateStartupFolders(ctx_.folders);
    lookup_ = std::make_unique<TextLookup>(ctx_.folders.languageDir);
    ctx_.lookup = lookup_.get();
    CreateWindows(options);
  } catch (const Error& e) {
    msgBox_.ShowMsgBox("Quillomark", e.what(), "", kNoPicture, kPicOk, kNoPicture, kIconWarning);
    return false;
  }
  return true;
}

void DesktopProgram::CreateWindows(const Options& options) {
  // 1. The login window: 800 x 600 at least, centred in the work area, with the version.
  login_ = std::make_unique<TFoStartUp>(ctx_, loginState_);
  login_->setMinimumSize(800, 600);
  login_->resize(800, 600);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    login_->move(area.center() - login_->rect().center());
  }
  login_->SetVersionText(ToQt(ProgramVersion(options.programFile)));
  msgBox_.SetMainWindow(login_.get());

  // 4. The follow-up window.
  followUp_ = std::make_unique<TfoRechNameFileQst>(ctx_);

  // 5. The settings start-up (the set-up window's creation): the trace switch, the opening
  // stamp, "Startup.ini" and the global "Master.ini" seeded from the factory copy.
  if (options.traceSwitch) ctx_.trace.SwitchOn();
  SettingsStartUp(ctx_);
  setup_ = std::make_unique<TForm5>(ctx_);
  setup_->SetVersionText(ToQt(ProgramVersion(options.programFile)));

  // 7. The Configurator, with its question-count (3), merge (6), Query (9) and Generate (10)
  // dialogs, which act on its state.
  conftor_ = std::make_unique<TfoConftor>(ctx_);
  countDialog_ = std::make_unique<TfoChQstAskNo>(ctx_, conftor_.get());
  mergeDialog_ = std::make_unique<TfoMergeQst>(ctx_, conftor_.get());
  queryDialog_ = std::make_unique<TfoSaveJob>(ctx_, *conftor_, conftor_.get());
  generateDialog_ = std::make_unique<TfoSaveQst>(ctx_, *conftor_, conftor_.get());
  ConfiguratorHooks conftorHooks;
  conftorHooks.askQuestionCount = [this](int start) { return countDialog_->Ask(start); };
  conftorHooks.askMerge = [this] { return mergeDialog_->Ask(); };
  conftorHooks.askJobName = [this] { return queryDialog_->Ask(); };
  conftorHooks.showGenerate = [this](bool randomPage) { generateDialog_->ShowFor(randomPage); };
  generateDialog_->SetJobNameQuery(conftorHooks.askJobName);
  conftor_->SetHooks(std::move(conftorHooks));

  // 8. The practice window, with its exit dialog (13) and its sentence player (15); its status
  // panel shows the status line. Sheets are made anew from their jobs as they open (when the
  // settings ask for it); the Configurator, the follow-up and explore windows and the
  // evaluation of progressive sheets join its hooks once they exist.
  compo_ = std::make_unique<TfoCompo>(ctx_);
  status_.SetPanel(compo_->StatusPanel());
  PracticeWindowHooks practiceHooks;
  practiceHooks.regenerate = [this](const std::string& sheetPath) {
    try {
      return RegenerateFromJob(ctx_, sheetPath, loginState_.currentUser).written;
    } catch (const std::exception& e) {
      // The old sheet opens as it is; the reason is on the status line.
      status_.StatusMessage(e.what(), true);
      return false;
    }
  };
  practiceHooks.showFollowUp = [this] { return followUp_->ShowFor(loginState_.currentUser); };
  practiceHooks.showExplore = [this](const std::string& folder) {
    return explore_->ShowFor(loginState_.currentUser, folder);
  };
  practiceHooks.showConfigurator = [this] {
    // The Configurator takes the practice window's place while it is open; the practice and
    // login windows come back where it was.
    compo_->hide();
    const ConfiguratorOutcome outcome = conftor_->ShowModal(compo_->geometry());
    compo_->move(conftor_->pos());
    login_->move(conftor_->pos());
    compo_->show();
    return outcome;
  };
  compo_->SetHooks(std::move(practiceHooks));

  // 11. The explore window.
  explore_ = std::make_unique<TfoRechQst>(ctx_);

  // 12. The progress window.
  progress_ = std::make_unique<TProgressForm>();
  ctx_.progress = progress_.get();

  // 17. The set-up wizard.
  wizard_ = std::make_unique<TFoWizard>(ctx_);

  LoginWindowHooks hooks;
  hooks.showPractice = [this](const QRect& geometry) {
    compo_->ShowModal(geometry);
    // The login window returns where the practice window was. Both windows are placed by the
    // corner of their inside (as the practice window took the login window's), so that frames
    // measured differently cannot make them creep from round to round.
    login_->setGeometry(QRect(compo_->geometry().topLeft(), login_->size()));
  };
  hooks.showSetup = [this](bool wizard) {
    if (wizard) {
      wizard_->ShowModal();
    } else {
      setup_->ShowModal();
    }
  };
  hooks.onExit = [] { QCoreApplication::quit(); };
  login_->SetHooks(std::move(hooks));
}

void DesktopProgram::Show() {
  if (login_) login_->show();
}

}  // namespace quillo
