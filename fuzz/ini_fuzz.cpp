// INI files and the settings read from them: any text reads (every section, key and typed
// value), takes a write, and loads as the settings of a user and as a progress state.
#include "books/progress_files.h"
#include "fuzz_world.h"
#include "shell/error.h"
#include "shell/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace quillo;
  fuzz::World& w = fuzz::TheWorld();
  w.Reset();
  const std::string_view text = fuzz::Text(data, size);

  IniFile ini = IniFile::FromText(text);
  const DateTime def{2024, 1, 2, 3, 4, 5, 0};
  for (const std::string& section : ini.ReadSections()) {
    for (const auto& [key, value] : ini.ReadSectionValues(section)) {
      ini.ReadInteger(section, key, 7);
      ini.ReadBool(section, key, false);
      ini.ReadDate(section, key, def);
      ini.ReadTime(section, key, def);
    }
  }
  try {
    ini.WriteString("CompQst", "UpDo2_TauxUnites", "6");
    ini.DeleteKey("Pos", "StartPos");
    ini.EraseSection("IntDisplay");
  } catch (const Error&) {
  }
  ini.Text();

  const std::string path = w.Scratch("Master.ini", text);
  try {
    ReadSettings(w.ctx, w.scratch, "Master.ini");
    WriteSettings(w.ctx, w.scratch, "Again.ini");
  } catch (const Error&) {
  }
  ReadProgressState(path);
  return 0;
}
