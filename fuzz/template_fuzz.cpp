// The template engine on any text: the evaluator and the expansion of a template line end with
// a line, a rejected draw or a template error, within bounded time and memory.
#include "engine/evaluator.h"
#include "engine/template_functions.h"
#include "fuzz_world.h"
#include "shell/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace quillo;
  const std::string_view text = fuzz::Text(data, size);
  StdRandomSource random;
  random.FixSeed(1);
  try {
    ExpandTemplateLine(text, random);
  } catch (const Error&) {
  }
  try {
    EvaluateTemplateText(text, random);
  } catch (const Error&) {
  }
  try {
    EvaluateExpression(NormaliseOperators(TokeniseExpression(StripSpacesOutsideText(text))));
  } catch (const Error&) {
  }
  TemplateCanVary(text);
  return 0;
}
