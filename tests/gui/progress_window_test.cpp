// Tests of the progress window of the version update: the worker moves the bar while the main
// thread works, the current file is shown, and stopping waits for the worker's end with the
// window's last word.
#include "gui/shell/progress_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QTest>

namespace quillo {
namespace {

TEST(ProgressWindowTest, TheWorkerMovesTheBarUntilStopped) {
  TProgressForm form(1, 50);
  form.Start("Update....", "New Version: Please wait (1-15 min), in progress..");
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.Running());
  EXPECT_EQ(form.windowTitle(), "Update....");
  EXPECT_EQ(form.findChild<QLabel*>("LbText")->text(),
            "New Version: Please wait (1-15 min), in progress..");
  auto* bar = form.findChild<QProgressBar*>("ProgressBar1");
  auto* step = form.findChild<QLabel*>("LbStep");
  EXPECT_EQ(step->text(), "[1]  | ");
  // The bar goes round while the main thread is busy elsewhere; the rounds are counted.
  QTRY_VERIFY_WITH_TIMEOUT(step->text().startsWith("[2] "), 5000);
  form.Step("Sums.JOB [1/2]");
  EXPECT_EQ(form.findChild<QLabel*>("LbStatus")->text(), "Sums.JOB [1/2]");
  EXPECT_GE(bar->value(), 0);
  EXPECT_LT(bar->value(), 100);

  form.Stop();
  EXPECT_EQ(step->text(), "[Finished...ok]");
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(form.Running());
  form.Stop();  // a second stop does nothing

  // The window serves the next update.
  form.Start("Update....", "again");
  EXPECT_EQ(step->text(), "[1]  | ");
  form.Stop();
}

}  // namespace
}  // namespace quillo
