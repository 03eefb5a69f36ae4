// The services of a run without windows (the command line, tests, benchmarks, fuzzing) and the
// context over them.
#pragma once

#include "language/text_lookup.h"
#include "settings/settings_store.h"
#include "shell/context.h"
#include "shell/seams.h"

namespace quillo {

// Owns every service of a context: the message box and the clock of the kinds given, no busy
// cursor, a random source, the settings' read defaults, a lookup without languages and nobody
// logged in; the status line and the progress worker are quiet unless the caller brings its
// own. The context points at the members: the object is neither copied nor moved.
template <class Box, class ClockKind>
class HeadlessContext {
 public:
  HeadlessContext() : HeadlessContext(status, progress) {}
  explicit HeadlessContext(StatusLine& statusLine) : HeadlessContext(statusLine, progress) {}
  explicit HeadlessContext(ProgressWorker& worker) : HeadlessContext(status, worker) {}
  HeadlessContext(StatusLine& statusLine, ProgressWorker& worker)
      : ctx(msgBox, statusLine, busy, worker, clock, random, settings, lookup, login) {}
  HeadlessContext(const HeadlessContext&) = delete;
  HeadlessContext& operator=(const HeadlessContext&) = delete;

  Box msgBox;
  NullStatusLine status;  // the status line unless the caller brings one
  NullBusyIndicator busy;
  NullProgressWorker progress;  // the progress worker unless the caller brings one
  ClockKind clock;
  StdRandomSource random;
  SettingsStore settings;
  TextLookup lookup;
  LoginState login;
  Context ctx;
};

}  // namespace quillo
