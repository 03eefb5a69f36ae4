// The pictures of the follow-up and explore windows: the grade faces 0 (best) to 4 and the
// pictures of an unfinished (5) and of a to-be-improved (6) sheet in the result list, the icons
// of the progress list (7 forward, 8 back, 9 not started, 0 complete) and the buttons of the
// follow-up window. All are drawn, at any size.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace quillo {

// Picture 0-6 of the result list; an empty picture for any other number.
QPixmap ResultPixmap(int picture, int size);

// Icon 0, 7, 8 or 9 of the progress list; an empty picture for any other number.
QPixmap ProgressPixmap(int icon, int size);

enum class FollowUpButton { Inspect, Progress, Statistics, Export, Close };
QIcon FollowUpButtonIcon(FollowUpButton button, int size);

}  // namespace quillo
