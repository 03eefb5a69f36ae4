// Points, grades and pass marks.
#include "practice/points.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "settings/settings_store.h"
#include "shell/context.h"

namespace quillo {

PointsRules PointsRules::FromSettings(const Context& ctx) {
  PointsRules rules;
  rules.scale = ctx.settings.GetInt("UpDo2_TauxUnites");
  rules.noteOne = ctx.settings.GetInt("UpDoNoteOne");
  rules.noteTwo = ctx.settings.GetInt("UpDoNoteTwo");
  rules.noteThree = ctx.settings.GetInt("UpDoNoteThree");
  rules.passLevel = ctx.settings.GetInt("UpDo_NoLevelSmile");
  rules.alwaysContinue = ctx.settings.GetBool("Cb_AlwaysContinueEvByFail");
  return rules;
}

int ScaleThreshold(const PointsRules& rules, int percent) {
  // With a zero scale, a zero percent threshold is 100 rather than 0.
  if (rules.scale == 0 && percent == 0) return 100;
  // Integer division truncates, e.g. scale 20 at 85 percent gives 1700 / 100 = 17.
  return rules.scale * percent / 100;
}

int GradeOf(const PointsRules& rules, int points) {
  // With the default rules (100; 85, 75, 60) points 100 give 0, 90 give 1, 80 give 2, 65 give 3
  // and 50 give 4.
  if (points == rules.scale) return 0;
  if (points >= ScaleThreshold(rules, rules.noteOne)) return 1;
  if (points >= ScaleThreshold(rules, rules.noteTwo)) return 2;
  if (points < ScaleThreshold(rules, rules.noteThree)) return 4;
  return 3;
}

int PassPoints(const PointsRules& rules) {
  switch (rules.passLevel) {
    // With the defaults level 2 asks for 75 points; an unknown level asks for 0, so every sheet
    // passes.
    case 0: return rules.scale;
    case 1: return ScaleThreshold(rules, rules.noteOne);
    case 2: return ScaleThreshold(rules, rules.noteTwo);
    case 3: return ScaleThreshold(rules, rules.noteThree);
    default: return 0;
  }
}

int AllowedFaults(const PointsRules& rules, int total) {
  if (rules.scale == 0) return total;
  // Rounded halves away from zero, e.g. 10 fields needing 75 of 100 gives 7.5, rounded to 8, so 2
  // faults are allowed.
  const double share = static_cast<double>(total) * PassPoints(rules) / rules.scale;
  return total - static_cast<int>(std::round(share));
}

int PointsOf(const PointsRules& rules, int total, int faults) {
  if (total <= 0) return rules.scale;
  // Counts read from a file can be anything: a sheet has between 0 and T first-try faults, and
  // the product is taken wide.
  const int64_t right = total - std::clamp(faults, 0, total);
  // E.g. 8 fields with 3 faults on a scale of 100 give 5 * 100 / 8 = 62.
  return static_cast<int>(right * rules.scale / total);
}

bool SheetFails(const PointsRules& rules, int total, int faults) {
  const int allowed = rules.alwaysContinue ? total : AllowedFaults(rules, total);
  // A sheet without faults never fails, even when the allowed count is negative.
  return faults != 0 && faults > allowed;
}

std::string PassMarkText(const PointsRules& rules) {
  return "To pass you must have " + std::to_string(PassPoints(rules)) + " points";
}

}  // namespace quillo
