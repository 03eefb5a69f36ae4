/*
 * Gives the command handlers their shared plumbing. Dialog questions are printed on standard error
 * and answered from a queue filled in advance, or else with OK when an OK button exists. In and
 * Out convert between the console's UTF-8 and the CP1252 used inside. The option takers remove
 * what they consume, so a handler can then demand that nothing is left.
 */
#include <algorithm>
#include <iostream>

#include "cli.h"
#include "shell/codec.h"

namespace quillo::cli {

int ConsoleMessageBox::ShowMsgBox(const std::string& title, const std::string& line1,
                                  const std::string& line2, int cancelPicture, int okPicture,
                                  int thirdPicture, int icon) {
  (void)icon;
  std::cerr << "[" << Out(title) << "] " << Out(line1);
  if (!line2.empty()) std::cerr << " " << Out(line2);
  std::cerr << "\n";
  // Queued answers are used first in, first out: queueing Cancel and then OK answers the next two
  // questions Cancel, then OK.
  if (!answers_.empty()) {
    int answer = answers_.front();
    answers_.erase(answers_.begin());
    return answer;
  }
  (void)cancelPicture;
  (void)thirdPicture;
  // Without a queued answer, the question gets OK when an OK picture was given, else Cancel; the
  // other pictures and the icon are not consulted.
  return okPicture != kNoPicture ? kMsgOk : kMsgCancel;
}

void CliRun::FromEnvironment() {
  ctx.folders = DataFoldersFromSystem();
  lookup = TextLookup(ctx.folders.languageDir);
}

std::string In(const std::string& utf8) { return Utf8ToCp1252(utf8); }
std::string Out(const std::string& cp1252) { return Cp1252ToUtf8(cp1252); }

int Fail(const std::string& message) {
  std::cerr << Out(message) << "\n";
  return 1;
}

bool TakeOption(Args& args, const std::string& name, std::string& value) {
  auto it = std::find(args.begin(), args.end(), name);
  // A name given as the last argument has no value, so it stays in args and false is returned.
  if (it == args.end() || it + 1 == args.end()) return false;
  value = *(it + 1);
  args.erase(it, it + 2);
  return true;
}

bool TakeFlag(Args& args, const std::string& name) {
  auto it = std::find(args.begin(), args.end(), name);
  if (it == args.end()) return false;
  args.erase(it);
  return true;
}

}  // namespace quillo::cli
