// The program's look: the ground colour, the frame colours of the login fields, the fonts
// requested by name with their DejaVu fallbacks, and the widget style.
#pragma once

#include <QColor>
#include <QFont>

class QApplication;
class QWidget;

namespace quillo {

// The ground colour of the program's windows and pictures.
inline const QColor kGroundColour{192, 220, 192};
// The frame around the login fields: olive while waiting, red after a refused check.
inline const QColor kOliveFrame{128, 128, 0};
inline const QColor kRedFrame{220, 0, 0};
// The Configurator: the two backgrounds of the alternating title rows, the green of a finished
// job row (drawn in white), and the colours of the total line: within the limit, over it, and
// after a generation that made fewer questions than asked.
inline const QColor kRowEvenColour{255, 255, 255};
inline const QColor kRowOddColour{226, 240, 226};
inline const QColor kDoneRowColour{0, 128, 0};
inline const QColor kTotalGreen{0, 128, 0};
inline const QColor kTotalBlue{0, 0, 255};
inline const QColor kTotalRed{220, 0, 0};

// Makes "Tahoma", "Segoe UI" and "Courier New" fall back to the DejaVu families, and sets the
// widget style and the default font of the program.
void ApplyProgramStyle(QApplication& app);

// A font by its family name at a point size (the fallbacks above apply).
QFont NamedFont(const QString& family, int pointSize, bool bold = false);

// Fills the widget's background with a colour.
void SetBackground(QWidget* widget, const QColor& colour);

}  // namespace quillo

namespace quillo {

// The look of the set-up window and the wizard: the view and category buttons, the headed groups
// of the pages, the action buttons, the derived values and the masked fields ("*").
QString SetupStyleSheet();

}  // namespace quillo

// The follow-up and explore windows.
namespace quillo {
// The result list's rows alternate between these grounds; the explore window's sheets lie on
// the second.
inline const QColor kListGroundOdd{217, 233, 249};
inline const QColor kListGroundEven{227, 239, 251};
// The text colours of the result rows.
inline const QColor kRowTextBlack{0, 0, 0};
inline const QColor kRowTextGreen{0, 128, 0};
inline const QColor kRowTextPurple{128, 0, 128};
inline const QColor kRowTextRed{220, 0, 0};
// The strip of page buttons and the explore window's captions.
inline const QColor kButtonStrip{168, 204, 168};
inline const QColor kCaptionBlue{0, 0, 255};
inline const QColor kCaptionGrey{128, 128, 128};
}  // namespace quillo

// The Configurator's dialogs: the level list's selected line flashes in this colour while the
// Generate dialog takes the titles of that level.
namespace quillo {
inline const QColor kFlashHighlight{230, 120, 0};
}  // namespace quillo

// The looks of single controls: each is a style sheet the control applies to itself alone.
namespace quillo {

enum class ControlLook {
  kTitleText,         // the program's name and headings on the login window and the set-up
  kLoginSubtitle,     // the line under the name on the login window
  kLoginCard,         // the card around the login fields ("#PnCard")
  kPasswordHint,      // the placeholder over the empty password field
  kLoginHint,         // the small hint beside the login button
  kLoginButton,       // the login button
  kLoginStatus,       // the status text at the foot of the login window
  kLoginVersion,      // the program version at the foot of the login window
  kOptionsButton,     // the options button at the top of the login window
  kCloseButton,       // the close button at the top of the login window
  kPageStrip,         // the follow-up window's strip of page buttons
  kValueList,         // the list of the value picker
  kKeyboardClose,     // the close button of the letter keyboard
  kKeyboardCaption,   // a row caption of the letter keyboard ("Fr:")
  kKeyboardLetter,    // a letter button of the letter keyboard
  kExitText,          // the question of the exit dialog
  kPracticeQuit,      // the practice window's quit button
  kPracticeTitle,     // the program's name on the practice window's start page
  kPracticeToolbar,   // the practice window's tool bar
  kDialogToolButton,  // a tool button of the Configurator's dialogs
  kFramedJobList,     // the Configurator's job list framed in red ("#LvConfTorQstJob")
};
QString StyleSheetOf(ControlLook look);

// A large button of the practice window's start page, in the shades of colour.
QString LargeButtonStyle(const QColor& colour);

}  // namespace quillo
