// Helpers of the screenshot tours: a walk through the desktop program under a real display that
// saves a picture of the screen at each step. Every window has its own tour test (named
// ScreenshotTour.*); each runs only when QUILLO_SCREENSHOT_DIR names the folder for the pictures:
//   QUILLO_SCREENSHOT_DIR=shots QT_QPA_PLATFORM=xcb xvfb-run -s "-screen 0 1280x860x24"
//     build/bin/gui_tests --gtest_filter='ScreenshotTour.*'
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>

#include "gui/shell/desktop_program.h"
#include "support/temp_dir.h"

class QWidget;

namespace quillo {
class EditQR;
}

namespace quillo::test {

// An environment variable set for one test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The desktop program over a temporary data folder and the staged installed data: started,
// its login window shown. (The variables are set for the life of the run.)
class ProgramRun {
 public:
  ProgramRun();
  const TempDir& Dir() const { return dir_; }
  DesktopProgram& Program() { return program_; }

 private:
  TempDir dir_;
  ScopedEnv data_;
  ScopedEnv programFiles_;
  DesktopProgram program_;
};

// The folder of the pictures, or empty when no tour is asked for.
QString TourFolder();

class Tour {
 public:
  explicit Tour(QString folder);
  // Saves the whole screen as NAME.png, after the events of a quarter second.
  void Shot(const QString& name);

 private:
  QString folder_;
};

// Runs action on the next modal window of that object name that shows within about five
// seconds. (The program reuses its message box, so windows are told apart by name.)
void OnModal(const QString& name, std::function<void(QWidget* modal)> action);
// The same for the program's message box.
void OnMessageBox(std::function<void(QWidget* box)> action);

// Types into the sheet view as the keyboard does ('\n' is Enter).
void Keys(EditQR* view, const QString& text);

// Generates a sheet of a sample book for the user "Anonymous" with the command-line program
// (seed 11); it becomes the user's last sheet.
void Generate(const std::string& appData, const std::string& book, const QStringList& titles,
              const std::string& sheet);

// Makes a progress plan of every title of a level of a sample book with the command-line
// program, for the data folder of appData.
void CreatePlan(const std::string& appData, const std::string& book, const std::string& level,
                const std::string& plan);

}  // namespace quillo::test
