// The services of one run, handed to core code explicitly: the data folders, the trace log, the
// front-end seams, the settings, the interface texts and the login. The program owns exactly one;
// every test builds its own. Every service is always there: a context is made with all of them,
// and a front end without a window for one gives it a quiet implementation (a scripted or
// console message box, a status line that only keeps its text, a lookup without languages).
#pragma once

#include <string>

#include "shell/data_folders.h"
#include "shell/seams.h"
#include "shell/trace_log.h"

namespace quillo {

class SettingsStore;  // the settings of the run (settings/)
class TextLookup;     // interface texts and messages in the active language (language/)

// Who is logged in, one record for the whole run; the login itself is done by setup/.
struct LoginState {
  // The logged-in user as displayed; "Anonymous" after an anonymous login; empty before the
  // first login.
  std::string currentUser;
  // The folder whose "Master.ini" was read at the last login (a user folder or SettingsDir).
  std::string settingsFolder;
};

struct Context {
  Context(MessageBox& msgBox, StatusLine& status, BusyIndicator& busy, ProgressWorker& progress,
          Clock& clock, RandomSource& random, SettingsStore& settings, TextLookup& lookup,
          LoginState& login)
      : msgBox(msgBox),
        status(status),
        busy(busy),
        progress(progress),
        clock(clock),
        random(random),
        settings(settings),
        lookup(lookup),
        login(login) {}
  // One context per run: a copy would keep its own trace.
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  DataFolders folders;
  TraceLog trace;
  MessageBox& msgBox;
  StatusLine& status;
  BusyIndicator& busy;
  ProgressWorker& progress;
  Clock& clock;
  RandomSource& random;
  SettingsStore& settings;
  TextLookup& lookup;
  LoginState& login;
};

// The time of the run's clock: the one way core code asks what time it is.
inline DateTime Now(const Context& ctx) { return ctx.clock.Now(); }

// The busy indicator of the context on for the life of the scope.
class BusyScope {
 public:
  explicit BusyScope(const Context& ctx) : busy_(ctx.busy) { busy_.SetBusy(true); }
  ~BusyScope() { busy_.SetBusy(false); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  BusyIndicator& busy_;
};

}  // namespace quillo
