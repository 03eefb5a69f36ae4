// Commands of the template engine: the value of a template text and the expansion of a
// template line, for book authors trying out their templates.
#include <algorithm>
#include <iostream>

#include "cli.h"
#include "engine/template_functions.h"
#include "shell/conventions.h"

namespace quillo::cli {
namespace {

// Applies "--seed S" (a reproducible run) or seeds the random source from the clock. Returns
// false with a message when the seed is not a whole number.
bool SetUpRandom(Args& args, StdRandomSource& random) {
  // When present, --seed and its value are removed from args, so the caller's later count of the
  // remaining arguments never sees them.
  std::string seedText;
  if (!TakeOption(args, "--seed", seedText)) {
    random.SeedFromClock();
    return true;
  }
  auto seed = TryTextToInt(seedText);
  if (!seed) {
    Fail("--seed needs a whole number, not '" + In(seedText) + "'");
    return false;
  }
  // A negative seed is accepted and converted modulo 2^64, so -1 becomes 18446744073709551615.
  random.FixSeed(static_cast<uint64_t>(*seed));
  return true;
}

int RunEval(const Args& arguments) {
  Args args = arguments;
  CliRun run;
  // SetUpRandom has already printed its message, so only the exit status is returned here.
  if (!SetUpRandom(args, run.random)) return 1;
  if (args.size() != 1) return Fail("usage: quillomark-cli eval \"TEXT\" [--seed S]");
  // The argument is converted to CP1252 for the engine, and its value is converted back to UTF-8
  // for the console.
  std::cout << Out(EvaluateTemplateText(In(args[0]), run.random)) << "\n";
  return 0;
}

int RunExpand(const Args& arguments) {
  // Any --book switches to RunExpandTitle of the generate commands. It receives the arguments
  // untouched and parses them itself.
  if (std::find(arguments.begin(), arguments.end(), "--book") != arguments.end()) {
    return RunExpandTitle(arguments);
  }
  Args args = arguments;
  CliRun run;
  if (!SetUpRandom(args, run.random)) return 1;
  long count = 1;
  std::string countText;
  if (TakeOption(args, "-n", countText)) {
    auto n = TryTextToInt(countText);
    if (!n || *n < 1 || *n > 1000000) {
      return Fail("-n needs a count from 1 to 1000000, not '" + In(countText) + "'");
    }
    count = static_cast<long>(*n);
  }
  if (args.size() != 1) {
    return Fail("usage: quillomark-cli expand \"TEMPLATE\" [-n COUNT] [--seed S]");
  }
  std::string templateLine = In(args[0]);
  // All COUNT expansions draw from one random source in turn, so with --seed the whole sequence
  // repeats, not only its first line.
  for (long i = 0; i < count; ++i) {
    std::cout << Out(ExpandTemplateLine(templateLine, run.random)) << "\n";
  }
  return 0;
}

// The expand help covers both the template form and the --book form that RunExpandTitle handles.
Registrar eval{{"eval", "eval \"TEXT\" [--seed S]",
                "Prints the value of a template text (ranges drawn, inline functions applied,\n"
                "      line functions left out), as the result of an exercise would show it.",
                RunEval}};
Registrar expand{{"expand",
                  "expand \"TEMPLATE\" [-n COUNT] [--seed S]\n  "
                  "expand --book BOOK.IDX --title CODE[:QUANTITY] [-n SHEETS] [--seed S]"
                  " [--user NAME] [--tally]",
                  "Prints COUNT expansions of a template line, one per line; an empty line is a\n"
                  "      draw that a line function rejected. --seed makes the draws reproducible.\n"
                  "      With --book: the lines a title gives on SHEETS sheets (its generation\n"
                  "      mode applied), each after its sheet number and a tab; with --seed S\n"
                  "      sheet k is the one \"generate --seed S+k-1\" writes. --tally counts\n"
                  "      instead how often each answer comes. --user: that user's settings.",
                  RunExpand}};

}  // namespace
}  // namespace quillo::cli
