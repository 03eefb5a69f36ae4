// The pictures of the set-up window and the wizard: the glyphs of their buttons and the two
// states of the user-profile indicator. All are drawn, at any size. (The smileys of the grade
// levels are the follow-up window's grade faces.)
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

}  // namespace quillo
