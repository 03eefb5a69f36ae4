// The keys of the practice window's buttons, so that a pupil can work without the mouse: one line
// per button (by object name). A button added to the window gets its line in the table.
#pragma once

#include <span>

class QWidget;

namespace quillo {

struct ButtonShortcut {
  const char* button;  // the button's object name
  const char* keys;    // the key sequence in portable text ("F6", "Ctrl+Q")
};

// The menu page and the sheet page are never shown together, so their buttons can share keys.
inline constexpr ButtonShortcut kPracticeShortcuts[] = {
    {"BT_QstQuit", "Ctrl+Q"},           // the menu page: quit
    {"BtHi_QstNavExit", "Ctrl+Q"},      // the sheet page: leave the sheet
    {"Bt_OnePlay", "F2"},               // play the sentence
    {"Bt_1PlusMoins", "F3"},            // the insert box
    {"BtHi_QstNavKeyBoard", "F4"},      // the letter keyboard
    {"BtHi_QstNavPrev", "F5"},          // the previous field (also Shift+Tab)
    {"BtHi_QstNavNext", "F6"},          // the next field (also Tab)
    {"BtHi_QstNavTopCaret", "F7"},      // the caret's line to the top
    {"BtHi_QstNavGotoEmptyErr", "F8"},  // an empty or wrong answer
    {"BtHi_QstNavCheckRes", "F9"},      // check the answers
    {"BtHi_QstNavLogFile", "F10"},      // the answer history
    {"BtHi_QstNavScalScreen", "F11"},   // the window size
    {"Bt_QstPhotoErr", "F12"},          // the screenshot for the trace log
    {"BtHi_QstNavPrint", "Ctrl+P"},     // print the sheet
};

// Gives every button of the table that the window holds its keys (active while the button is
// visible and enabled) and shows them at the end of its tooltip, "Next field (F6)". Run it again
// whenever the tooltips were set anew (the window re-labelled in another language): a tooltip
// that already ends with its keys is left as it is.
void ApplyButtonShortcuts(QWidget* window, std::span<const ButtonShortcut> table);

}  // namespace quillo
