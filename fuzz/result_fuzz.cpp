// Result, sheet, statistics and progress files from any bytes: a result read back for resuming,
// the status lines, the decoding of the sheet family, and the follow-up lists over the file.
// The lists must never destroy a result: one they find damaged lies in the user's "Damaged"
// folder afterwards.
#include "books/sheet_files.h"
#include "followup/followup_lists.h"
#include "fuzz_world.h"
#include "practice/result_files.h"
#include "practice/statistics.h"
#include "shell/error.h"
#include "shell/file_utils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace quillo;
  fuzz::World& w = fuzz::TheWorld();
  w.Reset();
  const std::string_view text = fuzz::Text(data, size);
  FollowUpSettings settings;
  settings.deleteFinished = settings.deleteUnfinished = settings.deleteCreated = false;

  const std::string result = w.user + "Fuzz.QsR";
  WriteFileAtomic(result, text);
  const ResultReading reading = ReadResultFile(w.ctx, result);
  if (reading.outcome == ResultReading::Outcome::Read) ResultFileLines(reading.content);
  try {
    const DerivedFile file = ReadDerivedFile(w.ctx, result);
    for (std::size_t i = 0; i < file.lines.size() && i < 8; ++i) SheetStatus::Parse(file.lines[i]);
  } catch (const Error&) {
  }
  const InspectList list = FillResults(w.ctx, w.user, settings);
  if (!FileExists(result) && !FileExists(w.user + std::string(kDamagedFolder) + "/Fuzz.QsR"))
    fuzz::Violated("a result was destroyed by the follow-up list");
  for (const InspectRow& row : list.rows) ChooseResult(row);

  WriteFileAtomic(w.user + std::string(kStatisticsFileName), text);
  for (const StatisticsListRow& row : FillStatistics(w.ctx, w.user, settings))
    CurveTimeLabels(row.data);
  try {
    RecordStatistics(w.ctx, w.user, "Book;Level", 4, 1, SheetKind::OrdinaryCounted);
    RecordStatistics(w.ctx, w.user, "Book;Level", 4, 1, SheetKind::RevisionCounted);
  } catch (const Error&) {
  }

  EnsureFolder(w.user + "Qst/");
  WriteFileAtomic(w.user + "Qst/Fuzz.SNI", text);
  FillProgress(w.ctx, w.user + "Qst/", settings);
  return 0;
}
