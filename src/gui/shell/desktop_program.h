// Everything the desktop program owns for one run: the context with its services (message
// box, status line, wait cursor, progress window, clock, random source, settings, text lookup,
// login state) and the windows, created once in a fixed order and reused until the end.
#pragma once

#include <memory>
#include <string>

#include "gui/shell/desktop_services.h"
#include "gui/shell/message_box.h"
#include "gui/shell/progress_window.h"
#include "language/text_lookup.h"
#include "settings/settings_store.h"
#include "setup/login_state.h"
#include "shell/context.h"

namespace quillo {

class TFoStartUp;
class TfoChQstAskNo;
class TfoCompo;
class TfoConftor;
class TfoMergeQst;
class TfoRechNameFileQst;
class TfoRechQst;
class TfoSaveJob;
class TfoSaveQst;
class TForm5;
class TFoWizard;

class DesktopProgram {
 public:
  struct Options {
    // The first command-line argument was "TLog".
    bool traceSwitch = false;
    // The program file, whose version Label1 shows.
    std::string programFile;
  };

  DesktopProgram();
  ~DesktopProgram();
  DesktopProgram(const DesktopProgram&) = delete;
  DesktopProgram& operator=(const DesktopProgram&) = delete;

  // The start-up: data folders from the system, the start-up folders, the text lookup, the
  // windows in their order (the settings start-up at the place of the set-up window). False,
  // after the error was shown, when the program cannot run.
  bool StartUp(const Options& options);
  // Shows the login window.
  void Show();

  Context& Ctx() { return ctx_; }
  QtMessageBox& MessageBoxes() { return msgBox_; }
  // The status line seam; the practice window gives it its status panel (SetPanel).
  WidgetStatusLine& Status() { return status_; }
  TFoStartUp* LoginWindow() const { return login_.get(); }
  TfoCompo* PracticeWindow() const { return compo_.get(); }
  TForm5* SetupWindow() const { return setup_.get(); }
  TFoWizard* SetupWizard() const { return wizard_.get(); }
  TfoConftor* Configurator() const { return conftor_.get(); }

 private:
  void CreateWindows(const Options& options);

  // Services first, then the context over them: the windows use them until they are gone.
  QtMessageBox msgBox_;
  WidgetStatusLine status_;
  WaitCursor busy_;
  TProgressForm progress_;  // 12 progress window, made with the services
  SystemClock clock_;
  StdRandomSource random_;
  SettingsStore settings_;
  TextLookup lookup_;  // over the language folder once the folders are known
  LoginState loginState_;
  Context ctx_;

  // The windows in their creation order.
  std::unique_ptr<TFoStartUp> login_;  // 1 login window, the main window
  //  2 trace window TForm13: the trace lines live in ctx_.trace
  std::unique_ptr<TfoChQstAskNo> countDialog_;    // 3 question-count dialog (made with 7)
  std::unique_ptr<TfoRechNameFileQst> followUp_;  //  4 follow-up browser
  std::unique_ptr<TForm5> setup_;  // 5 set-up window (its creation runs the settings start-up)
  std::unique_ptr<TfoMergeQst> mergeDialog_;    // 6 merge dialog (made with 7)
  std::unique_ptr<TfoConftor> conftor_;         // 7 Configurator
  std::unique_ptr<TfoCompo> compo_;             // 8 practice window
  std::unique_ptr<TfoSaveJob> queryDialog_;     // 9 query dialog (made with 7)
  std::unique_ptr<TfoSaveQst> generateDialog_;  // 10 generate dialog (made with 7)
  std::unique_ptr<TfoRechQst> explore_;         // 11 explore window
  // 12 progress window: a service (progress_)
  // 13 exit dialog TForm6: made with the practice window, which owns it
  // 14 value picker TForm1
  // 15 sentence player TFoPlaySentence: made with the practice window, which owns it
  // 16 on-screen keyboard TfoKeybVr
  std::unique_ptr<TFoWizard> wizard_;  // 17 set-up wizard
};

}  // namespace quillo
