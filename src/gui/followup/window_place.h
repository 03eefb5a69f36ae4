// Where the follow-up and explore windows appear: over the window they are opened from.
#pragma once

class QWidget;

namespace quillo {

// Centres the window over the program's active window (over the screen when there is none).
void CentreOverActiveWindow(QWidget* window);

}  // namespace quillo
