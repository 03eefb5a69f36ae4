// Drawn fraction expressions from any description: both layout passes finish, and the small
// stacked fraction's text splits or is refused.
#include "engine/fraction_layout.h"
#include "fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace quillo;
  const std::string_view text = fuzz::Text(data, size);
  ScriptedMessageBox msgBox;
  FractionDrawing drawing = DrawExpression(text, msgBox);
  FreeExpression(drawing);
  FractionParts parts;
  SplitFractionText(text, parts);
  return 0;
}
