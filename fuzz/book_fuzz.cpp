// Books from any bytes: the book walker (header, trailer, the level walk of the Configurator,
// the level-wide title pick, title records, the dump back to source) on any file; and the book
// builder on any source text, whose books then walk to every title they hold.
#include <algorithm>

#include "books/book_builder.h"
#include "books/book_files.h"
#include "fuzz_world.h"
#include "shell/error.h"

namespace {

using namespace quillo;

// Walks a book file as the program does: bounded, for inputs that list many levels.
void Walk(fuzz::World& w, const std::string& path) {
  TraceLog trace;
  const BookBasics basics = ReadBookBasics(path, w.keyDigits);
  ReadBookOptions(basics.header);
  const std::optional<ScanResult> top = WalkToLevel(path, "", w.keyDigits, trace);
  if (!top) return;
  ReadTitleRecords(top->titleLines);
  const std::size_t levels = std::min<std::size_t>(top->levels.size(), 8);
  for (std::size_t i = 0; i < levels; ++i) {
    const std::string& code = top->levels[i].Key;
    if (const std::optional<ScanResult> level = WalkToLevel(path, code, w.keyDigits, trace))
      ReadTitleRecords(level->titleLines);
    ReadTitleRecords(LevelWideTitles(path, code, w.keyDigits, trace));
  }
  try {
    DumpBook(path, w.keyDigits, trace);
  } catch (const Error&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::World& w = fuzz::TheWorld();
  w.Reset();
  const std::string_view text = fuzz::Text(data, size);
  // A source when it says what book it is, otherwise a book file as it lies on disk.
  if (text.find("book:") != std::string_view::npos) {
    try {
      const BuiltBook book = BuildBook(text, "fuzz.book", w.keyDigits);
      const std::string path = w.scratch + "Built.IDX";
      WriteBuiltBook(path, book, true);
      Walk(w, path);
    } catch (const Error&) {
    }
    return 0;
  }
  Walk(w, w.Scratch("Fuzz.IDX", text));
  return 0;
}
