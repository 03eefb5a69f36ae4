// Commands of the settings, accounts and interface language: "settings", "account", "lookup".
#include <iostream>

#include "cli.h"
#include "language/text_lookup.h"
#include "settings/settings_store.h"
#include "setup/accounts.h"
#include "shell/codec.h"
#include "shell/data_folders.h"
#include "shell/file_utils.h"

namespace quillo::cli {
namespace {

// A command-line run with the settings store and the language service in place, the start-up
// folders created and the language list read, as the program has them at login.
struct SetupRun {
  // Members are built before this body runs, so run is ready here even though it is declared last.
  SetupRun() {
    CreateStartupFolders(run.ctx.folders);
    run.lookup.RefreshLanguages();
  }
  // The settings start-up and the login's reading of the global settings.
  void ReadGlobal() {
    // Seeding comes first, so the settings still hold values when ReadSettings finds no file; the
    // show action depends on this.
    SeedGlobalSettings(run.ctx);
    ReadSettings(run.ctx, run.ctx.folders.settingsDir, kMasterIni);
  }
  CliRun run;
};

// Prints a program text with its CR LF line breaks as terminal lines.
void PrintLines(const std::string& cp1252) {
  std::string out = Out(cp1252);
  std::string::size_type pos;
  while ((pos = out.find("\r\n")) != std::string::npos) out.replace(pos, 2, "\n");
  std::cout << out;
  // A final line break is added unless the text already ends with one, so an empty text still
  // prints one empty line.
  if (out.empty() || out.back() != '\n') std::cout << "\n";
}

// One line of standard input (a password), converted to program text; "" at the end of input.
std::string ReadSecretLine() {
  std::string line;
  // At the end of input the result is the empty string, not a failure. A missing confirmation line
  // therefore reaches CreateAccount or ChangePassword as "".
  if (!std::getline(std::cin, line)) return "";
  // Drops the CR left by input that was piped with Windows line ends.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return In(line);
}

int RunSettings(const Args& args) {
  if (args.empty())
    return Fail("Usage: settings show [FOLDER FILE] | settings reset [FOLDER FILE]");
  const std::string& action = args[0];
  // Only 1 or 3 arguments are valid: the action alone, or the action with both folder and file.
  if (args.size() != 1 && args.size() != 3) return Fail("Give both FOLDER and FILE, or neither");
  SetupRun s;
  std::string folder = s.run.ctx.folders.settingsDir;
  std::string file = kMasterIni;
  if (args.size() == 3) {
    // WithSlash lets the folder be joined straight to the file name in the messages and calls
    // below.
    folder = WithSlash(In(args[1]));
    file = In(args[2]);
  }
  if (action == "show") {
    SeedGlobalSettings(s.run.ctx);
    // A failed read is only reported on standard error. The command still prints the settings it
    // holds and returns 0.
    if (!ReadSettings(s.run.ctx, folder, file)) {
      std::cerr << Out(folder + file) << " does not exist; read "
                << Out(s.run.ctx.folders.settingsDir + file) << " instead\n";
    }
    // The file's own stamp is shown, not the stamp of this run.
    s.run.settings.SetOpeningStamp(ShortDateText(s.run.settings.LastLoginDate()),
                                   LongTimeText(s.run.settings.LastLoginTime()));
    PrintLines(s.run.settings.ToIniText());
    return 0;
  }
  if (action == "reset") {
    // Reset writes the defaults without reading the file first, so every value in the file is
    // replaced.
    ResetDefaults(s.run.ctx);
    WriteSettings(s.run.ctx, folder, file);
    std::cout << "Written " << Out(folder + file) << "\n";
    return 0;
  }
  return Fail("Unknown settings action: " + In(action));
}

int RunAccount(const Args& args) {
  if (args.empty()) return Fail("Usage: account create|passwd|delete|check NAME, account list");
  const std::string& action = args[0];
  SetupRun s;
  Context& ctx = s.run.ctx;
  // "list" and "master" take no name, so they are handled before the name-count check. "list" does
  // not read the global settings.
  if (action == "list") {
    if (args.size() != 1) return Fail("Usage: account list");
    for (const std::string& name : ListAccounts(ctx)) std::cout << Out(name) << "\n";
    return 0;
  }
  if (action == "master") {
    if (args.size() != 1) return Fail("Usage: account master");
    s.ReadGlobal();
    // The master password is the first line of standard input, or "" at the end of input.
    SaveMasterPassword(ctx, ReadSecretLine());
    return 0;
  }
  // A third argument is accepted only in "check NAME --setup". Every other action needs exactly
  // NAME, so "check NAME other" is refused.
  if (args.size() != 2 && !(action == "check" && args.size() == 3 && args[2] == "--setup")) {
    return Fail("Usage: account " + In(action) + " NAME");
  }
  const std::string name = In(args[1]);
  // The global settings are read only after the arguments pass their checks.
  s.ReadGlobal();
  if (action == "create" || action == "passwd") {
    std::string password = ReadSecretLine();
    // Both lines are read before the call, so comparing the password with its confirmation is left
    // to CreateAccount or ChangePassword.
    std::string confirmation = ReadSecretLine();
    bool done = action == "create" ? CreateAccount(ctx, name, password, confirmation)
                                   : ChangePassword(ctx, name, password, confirmation);
    return done ? 0 : 1;
  }
  if (action == "delete") return DeleteAccount(ctx, name) ? 0 : 1;
  if (action == "check") {
    std::string password = ReadSecretLine();
    // With --setup the login is checked in mode "G", otherwise in "U". Name and password are both
    // passed lower-cased.
    const char* mode = args.size() == 3 ? "G" : "U";
    bool passed = CheckLogin(ctx, LowerCase1252(name), LowerCase1252(password), mode);
    std::cout << (passed ? "passed" : "failed") << "\n";
    return passed ? 0 : 1;
  }
  return Fail("Unknown account action: " + In(action));
}

int RunLookup(const Args& args) {
  Args rest = args;
  std::string language;
  bool chosen = TakeOption(rest, "--language", language);
  if (rest.size() != 1) return Fail("Usage: lookup KEY [--language NAME]");
  SetupRun s;
  s.ReadGlobal();
  if (chosen) {
    std::string found = s.run.lookup.FindLanguage(In(language));
    // An empty --language value is not refused: the empty result is set as the active language.
    if (found.empty() && !language.empty()) return Fail("Unknown language: " + In(language));
    s.run.lookup.SetActiveLanguage(found);
  }
  // The message text may carry CR LF breaks, which PrintLines turns into terminal lines.
  PrintLines(s.run.lookup.Message(In(rest[0])));
  return 0;
}

Registrar settings{{"settings", "settings show [FOLDER FILE] | settings reset [FOLDER FILE]",
                    "Prints the settings as the program reads them (default: the global "
                    "Master.ini) in the layout\n      of a written settings file, or writes "
                    "the reset values (default: the global Master.ini).",
                    RunSettings}};
Registrar account{{"account",
                   "account create NAME | passwd NAME | delete NAME | check NAME [--setup] | "
                   "master | list",
                   "Manages user accounts; passwords come from standard input, one per line "
                   "(create and passwd:\n      password and confirmation; check: one password, "
                   "exit 0 when accepted, 1 when refused;\n      --setup checks the set-up "
                   "access; master: stores the master password).",
                   RunAccount}};
Registrar lookup{{"lookup", "lookup KEY [--language NAME]",
                  "Prints the message KEY (section STv) in the active language (or NAME).",
                  RunLookup}};

}  // namespace
}  // namespace quillo::cli
