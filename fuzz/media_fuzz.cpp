// Media from any bytes: JPEG and BMP decoding (the first byte chooses), the references of
// sheets, and a library whose index is the input: every entry it lists is looked up and
// delivered as the sheet view asks for it.
#include <algorithm>

#include "fuzz_world.h"
#include "practice/media_library.h"
#include "practice/media_pictures.h"
#include "shell/error.h"
#include "shell/file_utils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace quillo;
  if (size == 0) return 0;
  fuzz::World& w = fuzz::TheWorld();
  const std::string_view rest = fuzz::Text(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0: DecodeJpeg(rest); return 0;
    case 1: DecodeBmp(rest); return 0;
    default: break;
  }
  w.Reset();
  ParseMediaReference(rest);
  const std::string& media = w.ctx.folders.mediaDir;
  WriteFileAtomic(LibraryIndexPath(media, "Fuzz"), rest);
  // The data file: the index bytes again, so that ranges within it have something to read.
  WriteFileAtomic(LibraryDataPath(media, "Fuzz"), rest);
  const std::vector<ListedEntry> entries = ListEntries(LibraryIndexPath(media, "Fuzz"));
  const std::size_t count = std::min<std::size_t>(entries.size(), 8);
  for (std::size_t i = 0; i < count; ++i) {
    LookupEntry(LibraryIndexPath(media, "Fuzz"), entries[i].path, &w.msgBox);
    try {
      FetchMedia(w.ctx, "Fuzz;" + entries[i].path);
    } catch (const Error&) {
    }
  }
  LookupEntry(LibraryIndexPath(media, "Fuzz"), rest.substr(0, 64), &w.msgBox);
  return 0;
}
