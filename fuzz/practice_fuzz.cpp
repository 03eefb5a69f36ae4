// A practice sheet or result from any bytes (the first byte chooses), opened as the practice
// window opens it: fresh or resumed, then every field answered key by key with Enter, the
// Check button and the jump to empty or wrong fields, and the sheet left (result, revision and
// statistics written).
#include <algorithm>

#include "fuzz_world.h"
#include "practice/practice_session.h"
#include "practice/result_files.h"
#include "shell/error.h"
#include "shell/file_utils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace quillo;
  if (size == 0) return 0;
  fuzz::World& w = fuzz::TheWorld();
  w.Reset();
  const bool resume = (data[0] & 1) != 0;
  const std::string_view text = fuzz::Text(data + 1, size - 1);
  const std::string path = resume ? w.user + "Fuzz.QsR" : w.user + "Qst/Fuzz.QST";
  EnsureFolder(GetFolderPart(path));
  WriteFileAtomic(path, text);

  PracticeSession session(w.ctx, w.user);
  if (!(resume ? session.Resume(path) : session.OpenFresh(path))) return 0;
  PracticeEditor& editor = session.Editor();
  const int fields = std::min<int>(static_cast<int>(editor.ExpectedAnswers().size()), 16);
  for (int k = 0; k < fields; ++k) {
    editor.GoToField(k);
    // The first answer types the expected one; a second field gets something else.
    const std::string answer = k % 2 == 0 ? editor.ExpectedAnswers()[k].Expected : "x y";
    for (std::size_t i = 0; i < answer.size() && i < 40; ++i)
      session.HandleKey(Key::Char(answer[i]));
    session.HandleKey(Key::Of(KeyCode::Enter));
    session.HandleKey(Key::Of(KeyCode::Backspace));
  }
  session.CheckButton();
  session.GoToEmptyOrWrong(0);
  session.Tick();
  try {
    session.Leave();
  } catch (const Error&) {
  }
  return 0;
}
