// The fixture of the Configurator's tests over files: the sample book installed, a damaged and
// an empty book beside it, the user "Ann" with her folder, and a Configurator opened for her.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book_test_support.h"
#include "books/job_list.h"
#include "settings/settings_store.h"
#include "setup/login_state.h"
#include "shell/file_utils.h"

namespace quillo::test {

struct ConfFixture {
  ConfFixture() {
    login.currentUser = "Ann";
    book = test::BuildInto(tc.dir, "program/Tremsol/Bib/Sample.IDX", test::SampleSource(), false);
    tc.dir.Write("program/Tremsol/Bib/Empty.IDX", "");
    damaged = tc.dir.Write("program/Tremsol/Bib/Damaged.IDX",
                           "A damaged book\r\nVer.A 1.0;x;0\r\nno index here\r\n");
    user = tc.ctx.folders.UserFolder("Ann");
    EnsureFolder(user);
    folder = user + "Qst/Sample/";
    OpenConfigurator(tc.ctx, s);
  }
  int BookIndex(const std::string& path) {
    for (std::size_t i = 0; i < s.entries.size(); ++i)
      if (s.entries[i].Key == path) return static_cast<int>(i);
    return -1;
  }
  int EntryIndex(const std::string& key) {
    for (std::size_t i = 0; i < s.entries.size(); ++i)
      if (s.entries[i].Key == key) return static_cast<int>(i);
    return -1;
  }
  // Into the book and down the levels of the codes.
  void Walk(const std::vector<std::string>& codes) {
    ASSERT_TRUE(EnterEntry(tc.ctx, s, BookIndex(book)));
    for (const std::string& code : codes) ASSERT_TRUE(EnterEntry(tc.ctx, s, EntryIndex(code)));
  }
  void TickAll() {
    for (TdBaseJob& t : s.titles) t.Checked = true;
  }

  TestContext tc;
  SettingsStore& store = tc.settings;
  LoginState& login = tc.login;
  ConfiguratorState s;
  std::string book, damaged, user, folder;
};

}  // namespace quillo::test
