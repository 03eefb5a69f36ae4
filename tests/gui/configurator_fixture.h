// The fixture of the Configurator's window tests: the sample book installed, the user "Ann"
// with her folder, and a Configurator over a test context with its settings and login.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QToolButton>
#include <QTreeView>
#include <string>

#include "core/books/book_test_support.h"
#include "gui/books/configurator_window.h"
#include "settings/settings_store.h"
#include "setup/login_state.h"
#include "shell/file_utils.h"

namespace quillo::test {

class ConfiguratorWindowTest : public ::testing::Test {
 protected:
  ConfiguratorWindowTest() {
    login.currentUser = "Ann";
    book = test::BuildInto(t.dir, "program/Tremsol/Bib/Sample.IDX", test::SampleSource(), false);
    EnsureFolder(t.ctx.folders.UserFolder("Ann"));
  }
  ~ConfiguratorWindowTest() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) w->close();
  }
  void Open() {
    conf.Prepare(QRect(30, 30, 820, 620));
    conf.show();
  }
  int Line(const std::string& key) {
    for (std::size_t i = 0; i < conf.State().entries.size(); ++i)
      if (conf.State().entries[i].Key == key) return static_cast<int>(i);
    return -1;
  }
  // Into the sample book's level 1.1 with its three titles ticked and added.
  void AddAllOfLevel11() {
    conf.ChooseBook(Line(book));
    conf.EnterLine(Line("1"));
    conf.EnterLine(Line("1.1"));
    QAbstractItemModel* titles = conf.TitlesView()->model();
    for (int row = 0; row < titles->rowCount(); ++row)
      titles->setData(titles->index(row, 0), Qt::Checked, Qt::CheckStateRole);
    conf.AddOrGenerate();
  }
  QToolButton* Button(const char* name) { return conf.findChild<QToolButton*>(name); }

  test::TestContext t;
  SettingsStore& store = t.settings;
  LoginState& login = t.login;
  std::string book;
  TfoConftor conf{t.ctx};
};

}  // namespace quillo::test
