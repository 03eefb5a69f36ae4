// The pictures of the Configurator: its buttons and the default picture of a book without one
// of its own. All are drawn, at any size.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace quillo {

enum class ConfiguratorIcon {
  Books,     // Bt_NewBook at the top: the book list
  Back,      // Bt_NewBook inside a book
  Add,       // Bt_GenExerAdd: the ticked titles into the job
  Generate,  // Bt_StartGen
  Delete,    // Bt_DelExer
  Number,    // Bt_NoExer
  Merge,     // Bt_MergExer
  Leave,     // Bt_GenSor
  Save,      // BtSp_Query
  Print,     // Bt_PrintSheet
  Plus,
  Minus,
  Book,  // the default book picture
};

QPixmap ConfiguratorPixmap(ConfiguratorIcon icon, int size);
QIcon ConfiguratorIconOf(ConfiguratorIcon icon, int size = 28);

}  // namespace quillo
