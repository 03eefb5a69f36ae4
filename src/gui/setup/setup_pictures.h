// The pictures of the set-up window and the wizard: the glyphs of their buttons, the two states
// of the user-profile indicator and the five smileys of the grade levels. All are drawn, at any
// size.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace quillo {

enum class SetupIcon {
  // Top buttons.
  Account,
  Sheets,
  Common,
  Security,
  About,
  Close,
  // Actions.
  AddUser,
  Key,
  Delete,
  Save,
  Restore,
  Factory,
  // The user-profile indicator.
  ProfileOn,
  ProfileOff,
  // The wizard.
  Wizard,
};

QPixmap SetupPixmap(SetupIcon icon, int size);
QIcon SetupIconOf(SetupIcon icon, int size = 20);

// The smiley of a grade level: 0 the best (all points) .. 4 the weakest (no points needed).
QPixmap SmileyPixmap(int level, int size);

}  // namespace quillo
