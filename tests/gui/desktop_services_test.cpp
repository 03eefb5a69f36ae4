// Tests of the desktop seams: the nested wait cursor and the status line with its flash.
#include "gui/shell/desktop_services.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "gui/shell/theme.h"

namespace quillo {
namespace {

// Each SetBusy(true) deepens the nesting, and the wait cursor stays until as many false calls have
// come; extra false calls are ignored.
TEST(WaitCursorTest, NestsAndIsRestored) {
  {
    WaitCursor busy;
    busy.SetBusy(true);
    busy.SetBusy(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    busy.SetBusy(false);
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    busy.SetBusy(false);
    busy.SetBusy(false);  // one too many does no harm
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Left busy on purpose: leaving the scope must remove the cursor.
    busy.SetBusy(true);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // released with the indicator
}

TEST(StatusLineTest, AppendsClearsAndFlashes) {
  QLabel panel;
  WidgetStatusLine status(30);
  // A message before SetPanel has no panel to show on, and the empty one clears it.
  status.StatusMessage("kept without a panel", false);
  status.StatusMessage("", false);
  status.SetPanel(&panel);
  // Non-empty messages append; an empty one clears the panel.
  status.StatusMessage("er934: Module IBL not installed !", false);
  status.StatusMessage(" more", false);
  EXPECT_EQ(panel.text(), "er934: Module IBL not installed ! more");
  status.StatusMessage("", false);
  EXPECT_EQ(panel.text(), "");

  // A flash turns the panel grey and sets the forbidden cursor; within two seconds a timer clears
  // the text and restores the ground colour and cursor.
  status.StatusMessage("Error: Wrong IBL", true);
  EXPECT_TRUE(status.Flashing());
  EXPECT_EQ(panel.text(), "Error: Wrong IBL");
  EXPECT_EQ(panel.palette().color(QPalette::Window), QColor(192, 192, 192));
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
  QTRY_VERIFY_WITH_TIMEOUT(!status.Flashing(), 2000);
  EXPECT_EQ(panel.text(), "");
  EXPECT_EQ(panel.palette().color(QPalette::Window), kGroundColour);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace quillo
