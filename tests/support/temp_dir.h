// Temporary folders and a ready context for tests: each test gets its own data tree, so tests
// run in parallel without touching the user's real folders.
#pragma once

#include <functional>
#include <string>

#include "setup/headless_context.h"
#include "shell/seams.h"

namespace quillo::test {

// A fresh folder under the system temp folder, removed with everything inside at destruction.
// Path() ends with "/".
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  // Writes a file (Windows-1252 bytes) below the folder, creating parent folders.
  std::string Write(const std::string& relative, const std::string& content) const;
  // Reads a file below the folder; "" when missing.
  std::string Read(const std::string& relative) const;

 private:
  std::string path_;
};

// A scripted message box that also calls shown (when set) as each box appears, so a test can
// look at the windows behind it.
class WatchedMessageBox : public ScriptedMessageBox {
 public:
  int ShowMsgBox(const std::string& title, const std::string& line1, const std::string& line2,
                 int cancelPicture, int okPicture, int thirdPicture, int icon) override;
  std::function<void()> shown;
};

// A context over a temporary data tree ("<tmp>/appdata" and "<tmp>/program"), with a scripted
// message box, a fixed clock, a seeded random source, the settings' read defaults, a lookup
// without languages (a test gives it a language folder by assigning one) and nobody logged in.
// The start-up folders exist. A window test that needs the status line of a window passes its
// own. The context points at the members: a test context is neither copied nor moved.
class TestContext : public HeadlessContext<WatchedMessageBox, FixedClock> {
 public:
  TestContext() { Prepare(); }
  explicit TestContext(StatusLine& statusLine) : HeadlessContext(statusLine) { Prepare(); }

  TempDir dir;

 private:
  void Prepare();
};

}  // namespace quillo::test
