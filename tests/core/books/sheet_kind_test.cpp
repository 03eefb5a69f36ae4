// Tests of the sheet kinds and first-try faults as status lines spell them.
#include "books/sheet_kind.h"

#include <gtest/gtest.h>

namespace quillo {
namespace {

// Letter case matters: "s" and "S" are different kinds, and "P" is refused. Blanks and extra
// characters are refused too.
TEST(SheetKindTest, EveryKindHasOneLetterThatReadsBack) {
  const struct {
    SheetKind kind;
    const char* letter;
  } cases[] = {
      {SheetKind::Ordinary, "s"},        {SheetKind::Progressive, "p"},
      {SheetKind::Revision, "r"},        {SheetKind::OrdinaryCounted, "S"},
      {SheetKind::RevisionCounted, "R"}, {SheetKind::Saved, "X"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KindText(c.kind), c.letter);
    EXPECT_EQ(ParseKind(c.letter), c.kind) << c.letter;
  }
  for (const char* other : {"", "x", "P", "q", "ss", " s", "s "})
    EXPECT_EQ(ParseKind(other), std::nullopt) << "'" << other << "'";
}

// Saved is neither counted nor a revision.
TEST(SheetKindTest, OnlyCompleteKindsAreCountedAndRevisionsStayRevisions) {
  EXPECT_TRUE(IsCounted(SheetKind::OrdinaryCounted));
  EXPECT_TRUE(IsCounted(SheetKind::RevisionCounted));
  EXPECT_FALSE(IsCounted(SheetKind::Ordinary));
  EXPECT_FALSE(IsCounted(SheetKind::Saved));
  EXPECT_TRUE(IsRevision(SheetKind::Revision));
  EXPECT_TRUE(IsRevision(SheetKind::RevisionCounted));
  EXPECT_FALSE(IsRevision(SheetKind::Saved));
}

// "-1" parses to an empty FirstTryFaults, which prints back as "-1". Other negative numbers are
// kept as values, a leading "+" is accepted, and nine digits are refused.
TEST(SheetKindTest, FaultsAreAWholeNumberOfAtMostEightCharactersAndMinusOneIsNothing) {
  EXPECT_EQ(ParseFaults("-1"), std::optional<FirstTryFaults>(FirstTryFaults()));
  EXPECT_EQ(ParseFaults("0"), std::optional<FirstTryFaults>(0));
  EXPECT_EQ(ParseFaults("12"), std::optional<FirstTryFaults>(12));
  EXPECT_EQ(ParseFaults("+3"), std::optional<FirstTryFaults>(3));
  EXPECT_EQ(ParseFaults("-4"), std::optional<FirstTryFaults>(-4));
  EXPECT_EQ(ParseFaults("12345678"), std::optional<FirstTryFaults>(12345678));
  for (const char* refused : {"", "x", "1,5", "1-", "-", " 1", "$1", "0x1", "123456789"})
    EXPECT_EQ(ParseFaults(refused), std::nullopt) << "'" << refused << "'";
  EXPECT_EQ(FaultsText(FirstTryFaults()), "-1");
  EXPECT_EQ(FaultsText(0), "0");
  EXPECT_EQ(FaultsText(7), "7");
}

}  // namespace
}  // namespace quillo
