// What every fuzzing harness shares: one context over a private data tree in memory (/dev/shm)
// or the temp folder (made once per process, removed at exit), with a silent message box, a fixed
// clock, a seeded random source and the factory settings, and the scramble key the tests use
// installed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "setup/settings_store.h"
#include "shell/context.h"
#include "shell/seams.h"

namespace quillo::fuzz {

struct World {
  Context ctx;
  ScriptedMessageBox msgBox;
  NullStatusLine status;
  NullBusyIndicator busy;
  NullProgressWorker progress;
  FixedClock clock;
  StdRandomSource random;
  SettingsStore settings;
  std::string root;       // the temp folder, ending with "/"
  std::string user;       // the user folder of "pupil"
  std::string scratch;    // a folder for files made from inputs
  std::string keyDigits;  // the key of scrambled books and sheets

  // Empties the user and scratch folders, forgets shown messages and reads the factory
  // settings again, so that one input never depends on the one before.
  void Reset();
  // Writes data to scratch + name and returns the path.
  std::string Scratch(std::string_view name, std::string_view data) const;
};

// The world of this process.
World& TheWorld();

// The input as text.
inline std::string_view Text(const uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Stops the run (libFuzzer reports it as a crash) when an expectation about the system fails.
[[noreturn]] void Violated(const char* what);

}  // namespace quillo::fuzz
