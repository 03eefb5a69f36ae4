/*
 * Builds the one World of the process on first use: a private temporary folder, the data tree with
 * its program settings, media and books folders, the scramble key file, the user and scratch
 * folders, and every service of the context pointed at the World's own members. Reset clears what
 * one input left behind before the next input runs, and Violated aborts the whole run.
 */
#include "fuzz_world.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "books/scramble.h"
#include "shell/data_folders.h"
#include "shell/file_utils.h"

namespace quillo::fuzz {
namespace {

// The installed key file and keyDigits are both derived from this one text.
constexpr const char* kKeyText = "Keys for the book tests: 42!";

// A folder in memory when the system has one: every write syncs, which a disk makes slow.
std::filesystem::path TempRoot() {
  std::error_code ec;
  if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0)
    return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

World* MakeWorld() {
  auto* w = new World;
  std::string pattern = (TempRoot() / "quillo-fuzz-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) Violated("no temp folder");
  w->root = pattern + "/";
  // The callback is a function pointer and cannot capture w, so it reaches the folder through
  // TheWorld(). The World itself is never deleted, so the context's pointers to its members stay
  // valid until exit.
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(TheWorld().root, ec);
  });
  Context& ctx = w->ctx;
  ctx.folders = MakeDataFolders(w->root + "appdata", w->root + "program");
  CreateStartupFolders(ctx.folders);
  EnsureFolder(ctx.folders.programSettingsDir);
  EnsureFolder(ctx.folders.mediaDir);
  EnsureFolder(ctx.folders.booksDir);
  WriteFileAtomic(ctx.folders.programSettingsDir + std::string(kScrambleKeyFile),
                  std::string(kKeyText) + "\r\n");
  w->keyDigits = KeyDigitsFromText(kKeyText);
  ctx.msgBox = &w->msgBox;
  ctx.status = &w->status;
  ctx.busy = &w->busy;
  ctx.progress = &w->progress;
  ctx.clock = &w->clock;
  ctx.random = &w->random;
  ctx.settings = &w->settings;
  w->random.FixSeed(1);
  w->user = ctx.folders.UserFolder("pupil");
  w->scratch = w->root + "scratch/";
  EnsureFolder(w->user);
  EnsureFolder(w->scratch);
  return w;
}

}  // namespace

World& TheWorld() {
  static World* world = MakeWorld();
  return *world;
}

void World::Reset() {
  DeleteTree(user, "*", true);
  DeleteTree(scratch, "*", true);
  EnsureFolder(user);
  EnsureFolder(scratch);
  msgBox.Clear();
  settings = SettingsStore();
  random.FixSeed(1);
}

std::string World::Scratch(std::string_view name, std::string_view data) const {
  const std::string path = scratch + std::string(name);
  WriteFileAtomic(path, data);
  return path;
}

void Violated(const char* what) {
  std::fprintf(stderr, "fuzz: expectation violated: %s\n", what);
  std::abort();
}

}  // namespace quillo::fuzz
