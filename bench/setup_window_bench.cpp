// The set-up window: opening it (the language list, the global profiles, the global settings,
// the accounts with the first one's own settings, books and practice profiles, the texts of the
// language, every control shown) and painting it, with 50 accounts and 15 global profiles; and
// switching between accounts.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "gui/setup/setup_window.h"
#include "language/text_lookup.h"
#include "settings/settings_store.h"
#include "setup/login_state.h"
#include "shell/context.h"
#include "shell/data_folders.h"
#include "shell/file_utils.h"
#include "support/bench_context.h"

namespace {

constexpr int kAccounts = 50;
constexpr int kGlobalProfiles = 15;

struct SetupFixture {
  QTemporaryDir dir;
  quillo::bench::BenchContext<> services;
  quillo::Context& ctx = services.ctx;
  quillo::SettingsStore& store = services.settings;
  std::unique_ptr<quillo::TForm5> window;

  SetupFixture() {
    const std::string root = dir.path().toStdString() + "/";
    const std::string stage = QUILLO_STAGE_DIR;
    ctx.folders = quillo::MakeDataFolders(root + "appdata", stage.substr(0, stage.rfind('/')));
    quillo::CreateStartupFolders(ctx.folders);
    services.lookup = quillo::TextLookup(ctx.folders.languageDir);
    services.lookup.RefreshLanguages();
    store.SetText("CoB_Lngs", "English");
    quillo::WriteSettings(ctx, ctx.folders.settingsDir, quillo::kMasterIni);
    for (int p = 0; p < kGlobalProfiles; ++p)
      quillo::WriteSettings(ctx, ctx.folders.settingsDir, "Class " + std::to_string(p) + ".INI");
    // Every account has its own settings, a password entry, two books and practice profiles.
    const std::string settings = store.ToIniText();
    for (int a = 0; a < kAccounts; ++a) {
      const std::string name = "Pupil" + std::to_string(a);
      const std::string folder = ctx.folders.UserFolder(name);
      quillo::EnsureFolder(folder);
      quillo::WriteFileAtomic(folder + "LastuFile.ini", "[Pers]\r\npupil" + std::to_string(a) +
                                                            "=$argon2id$v=19$m=8,t=1,p=1$x$y\r\n");
      quillo::WriteFileAtomic(folder + quillo::kMasterIni, settings);
      for (const char* book : {"Arithmetic", "Vocabulary"}) {
        const std::string bookFolder = folder + "Qst/" + book + "/";
        quillo::EnsureFolder(bookFolder);
        for (int s = 0; s < 5; ++s)
          quillo::WriteFileAtomic(bookFolder + "Sheet" + std::to_string(s) + ".SQF", settings);
      }
    }
    window = std::make_unique<quillo::TForm5>(ctx);
    window->resize(1000, 680);
  }
};

// The window as the login window opens it: everything it shows prepared, then painted.
void BM_OpenSetupWindow(benchmark::State& state) {
  SetupFixture f;
  QImage picture(f.window->size(), QImage::Format_RGB32);
  for (auto _ : state) {
    f.window->PrepareToShow();
    f.window->render(&picture);
    state.PauseTiming();
    if (f.window->Session().Accounts().size() != kAccounts ||
        f.window->Session().GlobalProfiles().size() != kGlobalProfiles ||
        f.window->Session().PracticeProfiles().size() != 5)
      state.SkipWithError("the window did not list everything");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenSetupWindow)->Unit(benchmark::kMillisecond);

// The window's creation at start-up (all pages and controls built).
void BM_CreateSetupWindow(benchmark::State& state) {
  SetupFixture f;
  for (auto _ : state) {
    quillo::TForm5 window(f.ctx);
    benchmark::DoNotOptimize(&window);
  }
}
BENCHMARK(BM_CreateSetupWindow)->Unit(benchmark::kMillisecond);

// Choosing another account: its own settings read, its books and practice profiles listed, the
// window shown again.
void BM_SelectAccount(benchmark::State& state) {
  SetupFixture f;
  f.window->PrepareToShow();
  int a = 0;
  for (auto _ : state) {
    f.window->Session().SelectAccount("Pupil" + std::to_string(a++ % kAccounts));
    f.window->Render();
  }
}
BENCHMARK(BM_SelectAccount)->Unit(benchmark::kMillisecond);

}  // namespace
