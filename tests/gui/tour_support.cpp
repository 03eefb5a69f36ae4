/*
 * Supports the screenshot tours by running the desktop program over a temporary data folder and
 * saving pictures of the screen. ScopedEnv sets an environment variable and restores or unsets it
 * when destroyed. ProgramRun sets the data and program-files variables before its program object
 * is built, then starts the program and waits for the login window to be exposed. OnModal and Keys
 * drive the running windows: OnModal polls for a modal window by object name, and Keys sends
 * keystrokes. Generate and CreatePlan prepare sheets and plans by running the command-line program
 * against the same data folder.
 */
#include "tour_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <memory>

#include "gui/practice/sheet_view.h"
#include "gui/shell/login_window.h"

namespace quillo::test {

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : name_(name) {
  // The old value is copied before setenv replaces it, because the pointer from getenv may not
  // stay valid afterwards.
  if (const char* old = std::getenv(name)) old_ = old;
  ::setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
  // A variable that had no value before is removed rather than set to empty.
  if (old_) {
    ::setenv(name_, old_->c_str(), 1);
  } else {
    ::unsetenv(name_);
  }
}

namespace {

// The program files folder of the staged installed data: <build>/share.
std::string StagedProgramFiles() {
  const std::string stage = QUILLO_STAGE_DIR;
  // Drops the last path part of the stage folder: for example, "/b/share/x" gives "/b/share".
  return stage.substr(0, stage.rfind('/'));
}

}  // namespace

// Members are built in declaration order, so the temporary folder exists before its path goes into
// XDG_DATA_HOME. Both variables are set before program_ is constructed and started.
ProgramRun::ProgramRun()
    : data_("XDG_DATA_HOME", dir_.Path() + "appdata"),
      programFiles_("QUILLOMARK_PROGRAM_FILES", StagedProgramFiles()) {
  DesktopProgram::Options options;
  options.programFile = QCoreApplication::applicationFilePath().toStdString();
  EXPECT_TRUE(program_.StartUp(options));
  program_.Show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(program_.LoginWindow()));
}

QString TourFolder() { return qEnvironmentVariable("QUILLO_SCREENSHOT_DIR"); }

Tour::Tour(QString folder) : folder_(std::move(folder)) { QDir().mkpath(folder_); }

void Tour::Shot(const QString& name) {
  // Waits a quarter second and processes pending events so the windows are painted. Window id 0
  // grabs the whole screen, and without a primary screen no file is saved.
  QTest::qWait(250);
  QApplication::processEvents();
  if (QScreen* screen = QGuiApplication::primaryScreen())
    screen->grabWindow(0).save(folder_ + "/" + name + ".png");
}

void OnModal(const QString& name, std::function<void(QWidget* modal)> action) {
  // The timer is parented to the application, so it outlives the caller. The tick count sits in a
  // shared_ptr so that every run of the lambda updates the same counter.
  auto* watch = new QTimer(qApp);
  auto ticks = std::make_shared<int>(0);
  QObject::connect(watch, &QTimer::timeout, [watch, ticks, name, action] {
    QWidget* box = QApplication::activeModalWidget();
    if (box && box->objectName() == name && box->isVisible()) {
      // The timer is stopped before the action runs, so a modal loop the action starts cannot fire
      // it again. After 250 ticks of 20 ms, about five seconds, it gives up.
      watch->stop();
      watch->deleteLater();
      action(box);
    } else if (++*ticks > 250) {
      watch->stop();
      watch->deleteLater();
    }
  });
  watch->start(20);
}

void OnMessageBox(std::function<void(QWidget* box)> action) {
  OnModal("TFoMsgBox", std::move(action));
}

void Keys(EditQR* view, const QString& text) {
  for (QChar ch : text) {
    // A newline becomes Return, and other ASCII characters go through keyClicks.
    if (ch == '\n') {
      QTest::keyClick(view, Qt::Key_Return);
    } else if (ch.unicode() < 0x80) {
      QTest::keyClicks(view, QString(ch));
    } else {
      // QTest maps only ASCII characters to keys; a letter such as "é" or "ß" of a vocabulary
      // answer comes as a key event carrying its text, as a keyboard layout would send it.
      QTest::sendKeyEvent(QTest::Click, view, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
  }
}

namespace {

// Runs the command-line program over the data folder of appData; it must succeed.
void RunCli(const std::string& appData, const QStringList& args) {
  QProcess cli;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The child gets the system environment with only XDG_DATA_HOME replaced, so it uses the given
  // data folder. It may run for at most 20 seconds, and on a nonzero exit its standard error is
  // shown.
  env.insert("XDG_DATA_HOME", QString::fromStdString(appData));
  cli.setProcessEnvironment(env);
  cli.start(QUILLO_CLI, args);
  ASSERT_TRUE(cli.waitForFinished(20000));
  ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
}

QString BookFile(const std::string& book) {
  return QString::fromStdString(std::string(QUILLO_STAGE_DIR) + "/Bib/" + book + ".IDX");
}

}  // namespace

void Generate(const std::string& appData, const std::string& book, const QStringList& titles,
              const std::string& sheet) {
  QStringList args = {"generate", BookFile(book)};
  for (const QString& title : titles) args << "--title" << title;
  // The fixed seed 11 makes each run generate the same sheet, so the screenshots repeat.
  args << "-o" << QString::fromStdString(sheet) << "--seed"
       << "11"
       << "--user"
       << "Anonymous";
  RunCli(appData, args);
}

void CreatePlan(const std::string& appData, const std::string& book, const std::string& level,
                const std::string& plan) {
  RunCli(appData, {"progress", "create", BookFile(book), "--level", QString::fromStdString(level),
                   "-o", QString::fromStdString(plan)});
}

}  // namespace quillo::test
