// The context of a benchmark: quiet front-end services (a scripted message box, no status line,
// busy cursor or progress window), a fixed clock unless the benchmark brings its own, a random
// source, the settings' read defaults, a lookup without languages and nobody logged in. The
// benchmark gives the context its folders.
#pragma once

#include "language/text_lookup.h"
#include "settings/settings_store.h"
#include "setup/login_state.h"
#include "shell/context.h"
#include "shell/seams.h"

namespace quillo::bench {

class BenchContext {
 public:
  BenchContext() : BenchContext(fixedClock) {}
  explicit BenchContext(Clock& clock)
      : ctx(msgBox, status, busy, progress, clock, random, settings, lookup, login) {}
  BenchContext(const BenchContext&) = delete;
  BenchContext& operator=(const BenchContext&) = delete;

  ScriptedMessageBox msgBox;
  NullStatusLine status;
  NullBusyIndicator busy;
  NullProgressWorker progress;
  FixedClock fixedClock;
  StdRandomSource random;
  SettingsStore settings;
  TextLookup lookup;
  LoginState login;
  Context ctx;
};

}  // namespace quillo::bench
