// Sheet kinds and first-try faults, and their texts in status lines.
#include "books/sheet_kind.h"

#include <algorithm>

#include "shell/conventions.h"

namespace quillo {

namespace {

// Counts the whole text, sign included: "-1234567" passes, "123456789" does not.
constexpr std::size_t kFaultsTextLimit = 8;
// The enumerator's value is the letter's index: Ordinary, 0, is "s" and Saved, 5, is "X".
constexpr std::string_view kLetters = "sprSRX";  // in the order of SheetKind

}  // namespace

std::string KindText(SheetKind kind) {
  // There is no range check, so kind must be one of the six enumerators.
  return std::string(1, kLetters[static_cast<std::size_t>(kind)]);
}

std::optional<SheetKind> ParseKind(std::string_view text) {
  // Letter case matters: "s" is Ordinary, "S" is OrdinaryCounted.
  if (text.size() != 1) return std::nullopt;
  const std::size_t at = kLetters.find(text[0]);
  if (at == std::string_view::npos) return std::nullopt;
  return static_cast<SheetKind>(at);
}

bool IsCounted(SheetKind kind) {
  return kind == SheetKind::OrdinaryCounted || kind == SheetKind::RevisionCounted;
}

bool IsRevision(SheetKind kind) {
  return kind == SheetKind::Revision || kind == SheetKind::RevisionCounted;
}

std::ostream& operator<<(std::ostream& out, SheetKind kind) { return out << KindText(kind); }

std::string FaultsText(FirstTryFaults faults) {
  return faults ? std::to_string(*faults) : std::string("-1");
}

std::optional<FirstTryFaults> ParseFaults(std::string_view text) {
  std::string_view digits = text;
  if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
  // Only an optional sign followed by digits passes. Spaces, an empty text or a lone sign give
  // nothing before TryTextToInt is reached.
  if (digits.empty() || text.size() > kFaultsTextLimit ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const std::optional<int64_t> value = TryTextToInt(text);
  if (!value) return std::nullopt;
  // "-1" gives the inner nothing; "7" gives 7.
  return *value == -1 ? FirstTryFaults() : FirstTryFaults(static_cast<int>(*value));
}

}  // namespace quillo
