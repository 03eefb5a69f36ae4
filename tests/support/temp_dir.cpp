/*
 * Gives each test its own folder and context. TempDir makes a unique folder with mkdtemp, turns
 * Windows-1252 relative paths into UTF-8 file names for writing and reading, and deletes the whole
 * tree when destroyed. TestContext::Prepare puts the data folders inside that folder.
 */
#include "support/temp_dir.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/codec.h"
#include "shell/file_utils.h"

namespace quillo::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quillo-test-XXXXXX").string();
  char* made = ::mkdtemp(pattern.data());
  // When mkdtemp fails, the pattern with its unfilled placeholder becomes the path.
  path_ = std::string(made ? made : pattern.c_str()) + "/";
}

TempDir::~TempDir() {
  std::error_code ec;
  // Write-protected files and folders made by a test must not keep the tree alive.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // Giving the owner full rights first lets remove_all delete read-only entries; the first error
    // stops the loop.
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  }
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::Write(const std::string& relative, const std::string& content) const {
  std::string full = path_ + relative;
  std::filesystem::create_directories(std::filesystem::path(Cp1252ToUtf8(GetFolderPart(full))));
  std::ofstream out(Cp1252ToUtf8(full), std::ios::binary);
  out << content;
  return full;
}

std::string TempDir::Read(const std::string& relative) const {
  std::ifstream in(Cp1252ToUtf8(path_ + relative), std::ios::binary);
  std::stringstream ss;
  // A missing file leaves the stream failed, so nothing is copied and the result is empty.
  ss << in.rdbuf();
  return ss.str();
}

int WatchedMessageBox::ShowMsgBox(const std::string& title, const std::string& line1,
                                  const std::string& line2, int cancelPicture, int okPicture,
                                  int thirdPicture, int icon) {
  // The hook runs before the scripted answer is taken.
  if (shown) shown();
  return ScriptedMessageBox::ShowMsgBox(title, line1, line2, cancelPicture, okPicture, thirdPicture,
                                        icon);
}

void TestContext::Prepare() {
  ctx.folders = MakeDataFolders(dir.Path() + "appdata", dir.Path() + "program");
  CreateStartupFolders(ctx.folders);
  // A fixed seed makes random values repeat from run to run.
  random.FixSeed(12345);
}

}  // namespace quillo::test
