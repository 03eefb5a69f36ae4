// The kind of an open sheet and its first-try faults, as the practice code handles them; their
// letters and numbers are read and written only where status lines are.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace quillo {

// The kind moves Ordinary -> OrdinaryCounted, Revision -> RevisionCounted, Progressive ->
// Ordinary -> OrdinaryCounted, and to Saved after each save; a counted sheet is never counted
// again.
enum class SheetKind : uint8_t {
  Ordinary,         // "s": an ordinary sheet, not yet complete
  Progressive,      // "p": a sheet of a progressive practice, not yet evaluated
  Revision,         // "r": a revision sheet, not yet complete
  OrdinaryCounted,  // "S": an ordinary or progressive sheet, complete, its statistics recorded
  RevisionCounted,  // "R": a revision sheet, complete, its statistics recorded
  Saved,            // "X": saved since it was opened; no further save is expected
};

// The letter a status line holds for the kind.
std::string KindText(SheetKind kind);
// The kind of a status line's letter; nothing for any other text.
std::optional<SheetKind> ParseKind(std::string_view text);
// Whether the sheet's statistics were recorded.
bool IsCounted(SheetKind kind);
// A revision sheet, complete or not.
bool IsRevision(SheetKind kind);

std::ostream& operator<<(std::ostream& out, SheetKind kind);

// First-try faults F: nothing until the sheet is complete for the first time, then the count of
// fields not answered right at the first attempt.
using FirstTryFaults = std::optional<int>;

// "-1" for nothing, else the count.
std::string FaultsText(FirstTryFaults faults);
// The faults of a status line's text, a whole number (an optional sign, digits) of at most 8
// characters, "-1" giving nothing; nothing (the outer optional) for any other text.
std::optional<FirstTryFaults> ParseFaults(std::string_view text);

}  // namespace quillo
