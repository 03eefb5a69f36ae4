// The key table of the settings, and key names that are checked against it when the program is
// built: a key written in the code that names no setting of the kind asked for does not compile.
#pragma once

#include <string_view>

namespace quillo {

enum class SettingKind { kBool, kInt, kText, kDate, kTime };

// One row of the key table, in file order. Integers are clamped to min..max.
struct SettingDef {
  const char* section;
  const char* key;
  SettingKind kind;
  int readDefault;  // bool (0/1) or integer read when the key is missing
  int reset;        // value put in by ResetDefaults
  int min;
  int max;
};

// Every row of the settings files in file order: "Cb_InsResultAfter" appears twice, and
// [Date] LDate and [Time] LTime are the set-up opening stamp, not settings.
inline constexpr SettingDef kSettingKeys[] = {
    {"CompQst", "Rb1_PerCor", SettingKind::kBool, 1, 1, 0, 1},
    {"CompQst", "Rb2_PerCor", SettingKind::kBool, 0, 0, 0, 1},
    {"CompQst", "Rb3_PerCor", SettingKind::kBool, 0, 0, 0, 1},
    {"CompQst", "Rb4_PerCor", SettingKind::kBool, 0, 0, 0, 1},
    {"CompQst", "UpDo1_RevFromNo", SettingKind::kInt, 3, 3, 1, 9},
    {"CompQst", "UpDo_InsResultAfter", SettingKind::kInt, 4, 4, 3, 9},
    {"CompQst", "UpDo2_TauxUnites", SettingKind::kInt, 100, 100, 20, 100},
    {"CompQst", "UpDoNoteOne", SettingKind::kInt, 85, 85, 1, 100},
    {"CompQst", "UpDoNoteTwo", SettingKind::kInt, 75, 75, 1, 100},
    {"CompQst", "UpDoNoteThree", SettingKind::kInt, 60, 60, 1, 100},
    {"DataManager", "CB_DelFinishAfter", SettingKind::kBool, 1, 1, 0, 1},
    {"DataManager", "CB_DelNotFinishAfter", SettingKind::kBool, 1, 1, 0, 1},
    {"DataManager", "CB_DelCreated", SettingKind::kBool, 1, 1, 0, 1},
    {"DataManager", "Cb_DelManuel", SettingKind::kBool, 0, 0, 0, 1},
    {"DataManager", "Cb_InsResultAfter", SettingKind::kBool, 1, 1, 0, 1},
    {"DataManager", "Cb_DelPractStat", SettingKind::kBool, 1, 1, 0, 1},
    {"DataManager", "Cb_DelManuelOnlyFinish", SettingKind::kBool, 0, 0, 0, 1},
    {"DataManager", "Upd_DelFinishAfter", SettingKind::kInt, 6, 6, 1, 365},
    {"DataManager", "Upd_DelNotFinishAfter", SettingKind::kInt, 21, 21, 1, 365},
    {"DataManager", "Upd_DelCreated", SettingKind::kInt, 18, 18, 1, 365},
    {"ModeQstSort", "RB_PoseQstMelanger", SettingKind::kBool, 1, 1, 0, 1},
    {"ModeQstSort", "RB_PoseQstNonMelanger", SettingKind::kBool, 0, 0, 0, 1},
    {"ModeQstSort", "UpDo_DistribuerQst", SettingKind::kInt, 4, 4, 1, 12},
    {"ModeSTP", "UpDo_stpNbrTitre", SettingKind::kInt, 3, 3, 1, 6},
    {"ModeSTP", "UpDo_stpMergeAfter", SettingKind::kInt, 3, 3, 1, 5},
    {"ModeSTP", "UpDo_NoLevelSmile", SettingKind::kInt, 2, 2, 0, 4},
    {"ModeSTP", "UpDo_stpNbrQstParTitre", SettingKind::kInt, 3, 3, 1, 8},
    {"ModeSTP", "Cb_MergeToHigh", SettingKind::kBool, 1, 1, 0, 1},
    {"ModeSTP", "Cb_AcceptMerge", SettingKind::kBool, 1, 1, 0, 1},
    {"ModeSTP", "Cb_AlwaysContinueEvByFail", SettingKind::kBool, 1, 1, 0, 1},
    {"ModeSTP", "Cb_ConFieldCorrect", SettingKind::kBool, 0, 0, 0, 1},
    {"ModeSTP", "ChForceToFastStepMerge", SettingKind::kBool, 0, 0, 0, 1},
    {"IntDisplay", "RB_AdvancedGenNo", SettingKind::kBool, 1, 1, 0, 1},
    {"IntDisplay", "RB_AdvancedGenYes", SettingKind::kBool, 0, 0, 0, 1},
    {"IntDisplay", "CoB_Lngs", SettingKind::kText, 0, 0, 0, 0},
    {"IntDisplay", "Cb_StayMouseInForm", SettingKind::kBool, 0, 0, 0, 1},
    {"IntDisplay", "Cb_ApplyProfUs", SettingKind::kBool, 0, 0, 0, 1},
    {"IntDisplay", "Cb_DisabProfUs", SettingKind::kBool, 1, 1, 0, 1},
    {"Date", "LDate", SettingKind::kDate, 0, 0, 0, 0},
    {"Time", "LTime", SettingKind::kTime, 0, 0, 0, 0},
    {"SavEmptyQst", "cbSaveEmptyToRevFiles", SettingKind::kBool, 1, 1, 0, 1},
    {"SavEmptyQst", "Cb_AutoGenByNewQST", SettingKind::kBool, 1, 1, 0, 1},
    {"SavEmptyQst", "Cb_InsResultAfter", SettingKind::kBool, 1, 1, 0, 1},
    {"Lang", "UpDo_iModeStar", SettingKind::kInt, 3, 3, 0, 4},
    {"Lang", "UpD_Lang_ToLookAt1", SettingKind::kInt, 2, 2, 0, 3},
    {"Lang", "UpD_Lang_TryToLookAt2", SettingKind::kInt, 0, 0, 0, 3},
    {"Lang", "UpD_Lang_ToFillIn3", SettingKind::kInt, 1, 1, 1, 3},
    {"Lang", "cb_Lang_ToLookAt1", SettingKind::kBool, 0, 0, 0, 1},
    {"Lang", "cb_Lang_TryToLookAt2", SettingKind::kBool, 0, 0, 0, 1},
    {"Lang", "CB_AllResultMouseClk", SettingKind::kBool, 0, 0, 0, 1},
    {"Lang", "Cb_Langs_ClozeTests", SettingKind::kBool, 1, 1, 0, 1},
    {"Lang", "CB_PlayMP", SettingKind::kBool, 1, 1, 0, 1},
    {"Lang", "CB_ShowSent", SettingKind::kBool, 1, 1, 0, 1},
    {"Lang", "CB_HideSent", SettingKind::kBool, 0, 0, 0, 1},
};

// True when name is a key of the table (letter case ignored, as in the files) whose rows are of
// that kind. The stamp rows are no settings: no kind finds them.
constexpr bool IsSettingKey(std::string_view name, SettingKind kind) {
  if (kind == SettingKind::kDate || kind == SettingKind::kTime) return false;
  auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch + 32) : ch; };
  for (const SettingDef& def : kSettingKeys) {
    const std::string_view key = def.key;
    if (def.kind != kind || key.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; same && i < key.size(); ++i) same = lower(key[i]) == lower(name[i]);
    if (same) return true;
  }
  return false;
}

// Reached only while building, for a key written in the code that the table does not have with
// that kind: the compiler names this function in its error.
void KeyIsNotASettingOfThisKind();

// The name of a setting of one kind. Written in the code (a literal) it is checked when the
// program is built; a name known only at run time (a table of the set-up window, a test's list)
// is made with Named and checked where it is used, which throws Error for a wrong one.
template <SettingKind kKind>
class SettingKey {
 public:
  consteval SettingKey(const char* name) : name_(name) {
    if (!IsSettingKey(name_, kKind)) KeyIsNotASettingOfThisKind();
  }
  static constexpr SettingKey Named(std::string_view name) { return SettingKey(name, Unchecked{}); }

  constexpr std::string_view Name() const { return name_; }

 private:
  struct Unchecked {};
  constexpr SettingKey(std::string_view name, Unchecked) : name_(name) {}

  std::string_view name_;
};

using BoolKey = SettingKey<SettingKind::kBool>;
using IntKey = SettingKey<SettingKind::kInt>;
using TextKey = SettingKey<SettingKind::kText>;

// The name of a setting of any kind, checked the same way; for comparing a key known at run
// time with a particular one.
class AnySettingKey {
 public:
  consteval AnySettingKey(const char* name) : name_(name) {
    if (!IsSettingKey(name_, SettingKind::kBool) && !IsSettingKey(name_, SettingKind::kInt) &&
        !IsSettingKey(name_, SettingKind::kText))
      KeyIsNotASettingOfThisKind();
  }
  // A key of one kind is a key of a setting.
  template <SettingKind kKind>
  constexpr AnySettingKey(SettingKey<kKind> key) : name_(key.Name()) {}
  constexpr std::string_view Name() const { return name_; }

 private:
  std::string_view name_;
};

}  // namespace quillo
