// The progress window of the job version update (TProgressForm) and its worker thread
// (TThreadTest): while the main thread migrates files, the worker moves the bar and the spinner;
// the main thread names the file it works on. The two share only the run flag and the signal
// that the worker has ended.
#pragma once

#include <QThread>
#include <QWidget>
#include <atomic>
#include <memory>

#include "shell/seams.h"

class QLabel;
class QProgressBar;

namespace quillo {

// Counts while the run flag is set and reports each step of the bar (0..99, the round growing
// each time the bar starts again); when the flag is cleared it reports the end, waits the
// closing delay and ends.
class TThreadTest : public QThread {
  Q_OBJECT

 public:
  TThreadTest(std::atomic<bool>& run, int stepMilliseconds, int closeMilliseconds,
              QObject* parent = nullptr);

 signals:
  void Moved(int round, int bar);
  void Finishing();

 protected:
  void run() override;

 private:
  std::atomic<bool>& run_;
  int stepMilliseconds_;
  int closeMilliseconds_;
};

class TProgressForm : public QWidget, public ProgressWorker {
  Q_OBJECT

 public:
  // stepMilliseconds: the pace of the bar; closeMilliseconds: how long "[Finished...ok]" stays.
  explicit TProgressForm(int stepMilliseconds = 40, int closeMilliseconds = 2000,
                         QWidget* parent = nullptr);
  ~TProgressForm() override;

  // Shows the window centred on the work area and starts the worker.
  void Start(const std::string& title, const std::string& text) override;
  // The file being processed, in LbStatus; the window repaints.
  void Step(const std::string& current) override;
  // Clears the run flag and waits, with the user interface kept responsive, until the worker
  // has shown "[Finished...ok]", waited and ended; the window is then hidden and the worker
  // freed.
  void Stop() override;

  bool Running() const { return worker_ != nullptr; }

 private:
  void ShowStep(int round, int bar);

  QLabel* text_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* step_ = nullptr;
  QProgressBar* bar_ = nullptr;
  int stepMilliseconds_;
  int closeMilliseconds_;
  std::atomic<bool> run_{false};
  std::unique_ptr<TThreadTest> worker_;
};

}  // namespace quillo
