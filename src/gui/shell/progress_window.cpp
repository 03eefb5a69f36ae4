/*
 * Drives the update's progress window from the main thread while a worker thread animates it.
 * Start shows and centres the window, then launches a TThreadTest that shares the form's atomic
 * run_ flag. The worker's Moved and Finishing signals arrive through queued connections, so the
 * labels and bar change only on the main thread, when events are processed. Step names the current
 * file and pumps events so the window repaints while the main thread is busy. Stop clears the
 * flag, runs a local event loop until the thread has finished, shows the last reports, then hides
 * the window and frees the worker.
 */
#include "gui/shell/progress_window.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include "books/job_version.h"
#include "gui/shell/qt_text.h"
#include "gui/shell/theme.h"

namespace quillo {

TThreadTest::TThreadTest(std::atomic<bool>& run, int stepMilliseconds, int closeMilliseconds,
                         QObject* parent)
    : QThread(parent),
      run_(run),
      stepMilliseconds_(stepMilliseconds),
      closeMilliseconds_(closeMilliseconds) {}

// The bar is increased before each report, so the first report is (1, 1). On reaching 100 it wraps
// to 0 and the round grows, giving (2, 0). The bar therefore stays within 0..99. At the default 40
// ms a step, one round takes about 4 seconds.
void TThreadTest::run() {
  int round = 1;
  int bar = 0;
  // The flag is read once per step, so after Stop clears it the end is reported up to one
  // stepMilliseconds later.
  while (run_.load()) {
    QThread::msleep(static_cast<unsigned long>(stepMilliseconds_));
    if (++bar >= 100) {
      bar = 0;
      ++round;
    }
    emit Moved(round, bar);
  }
  // The end is signalled before the closing sleep, so "[Finished...ok]" stays visible for
  // closeMilliseconds before the thread ends and Stop can return.
  emit Finishing();
  QThread::msleep(static_cast<unsigned long>(closeMilliseconds_));
}

// Tool window whose title bar is customised to a title only; the fixed 380x130 size leaves no
// resizing.
TProgressForm::TProgressForm(int stepMilliseconds, int closeMilliseconds, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      stepMilliseconds_(stepMilliseconds),
      closeMilliseconds_(closeMilliseconds) {
  setObjectName("TProgressForm");
  // While the update runs the other windows take no input: the files are being rewritten.
  setWindowModality(Qt::ApplicationModal);
  SetBackground(this, kGroundColour);
  setFixedSize(380, 130);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 12, 14, 12);
  text_ = new QLabel(this);
  text_->setObjectName("LbText");
  text_->setFont(NamedFont("Tahoma", 9, true));
  status_ = new QLabel(this);
  status_->setObjectName("LbStatus");
  bar_ = new QProgressBar(this);
  bar_->setObjectName("ProgressBar1");
  // The range 0..100 covers the worker's bar values 0..99.
  bar_->setRange(0, 100);
  bar_->setTextVisible(false);
  step_ = new QLabel(this);
  step_->setObjectName("LbStep");
  step_->setFont(NamedFont("Courier New", 9));
  layout->addWidget(text_);
  layout->addWidget(status_);
  layout->addWidget(bar_);
  layout->addWidget(step_);
}

// If Stop was never called, this clears the flag and blocks on wait() without an event loop,
// including the worker's closing delay, so the thread never outlives the run_ flag it references.
TProgressForm::~TProgressForm() {
  if (worker_) {
    run_ = false;
    worker_->wait();
  }
}

void TProgressForm::ShowStep(int round, int bar) {
  bar_->setValue(bar);
  step_->setText(ToQt(ProgressStepText(round, bar)));
}

void TProgressForm::Start(const std::string& title, const std::string& text) {
  // Restarting stops the running worker first, so only one thread ever shares run_.
  if (worker_) Stop();
  setWindowTitle(ToQt(title));
  text_->setText(ToQt(text));
  status_->clear();
  // Resets the display to round 1, bar 0 before the new worker's first report.
  ShowStep(1, 0);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  show();
  // Set before the worker exists, so its loop sees true on its first check.
  run_ = true;
  worker_ = std::make_unique<TThreadTest>(run_, stepMilliseconds_, closeMilliseconds_);
  // Queued because Moved is emitted from the worker thread; ShowStep runs only when the main
  // thread processes events.
  connect(worker_.get(), &TThreadTest::Moved, this, &TProgressForm::ShowStep, Qt::QueuedConnection);
  connect(
      worker_.get(), &TThreadTest::Finishing, this,
      [this] { step_->setText(ToQt(kProgressFinished)); }, Qt::QueuedConnection);
  worker_->start();
  // User input is excluded, so the window paints without letting clicks reach the other windows
  // while the update runs.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TProgressForm::Step(const std::string& current) {
  status_->setText(ToQt(current));
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TProgressForm::Stop() {
  if (!worker_) return;
  QEventLoop waiting;
  // Connected before the flag is cleared so the finished signal cannot be missed.
  connect(worker_.get(), &QThread::finished, &waiting, &QEventLoop::quit, Qt::QueuedConnection);
  run_ = false;
  // exec() is skipped when the thread has already ended, because a finished signal emitted before
  // the connection would never quit the loop. The nested loop also delivers the queued Moved and
  // Finishing reports.
  if (!worker_->isFinished()) waiting.exec();
  worker_->wait();
  // The last queued reports (the end among them) are shown before the window goes.
  QCoreApplication::sendPostedEvents(this);
  hide();
  // Freed only after wait() has returned, so the thread object is never destroyed while it runs.
  worker_.reset();
}

}  // namespace quillo
