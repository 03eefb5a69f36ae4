// Tests of the order and offsets of a book's level section.
#include "books/book_layout.h"

#include <gtest/gtest.h>

#include "books/book_files.h"

namespace quillo {
namespace {

TEST(OrderLevelsTest, TreeOrderAndGroupsOfSubLevels) {
  // 0 (with 1 (with 4) and 2), 3.
  const std::vector<std::vector<int>> children{{1, 2}, {4}, {}, {}, {}};
  const LevelOrder order = OrderLevels({0, 3}, children);
  EXPECT_EQ(order.treeOrder, (std::vector<int>{0, 1, 4, 2, 3}));
  EXPECT_EQ(order.groups, (std::vector<std::vector<int>>{{0, 3}, {1, 2}, {4}}));
  EXPECT_EQ(order.groupOf, (std::vector<int>{0, 1, 1, 0, 2}));
  EXPECT_EQ(order.childGroup, (std::vector<int>{1, 2, -1, -1, -1}));
}

TEST(SettleLevelOffsetsTest, OffsetsSettleOnceTheirLengthsStopGrowing) {
  // Two top levels, the first with records of 10 and 5 bytes: the first round's "0-0" grows to
  // six digits, which moves everything behind the level lines.
  const LevelOrder order = OrderLevels({0, 1}, {{}, {}});
  const LevelSectionInput input{90, {"0.1|A|", "0.2|B|"}, {{10, 5}, {}}};
  const LevelSectionOffsets out = SettleLevelOffsets(order, input);
  EXPECT_EQ(out.info, (std::vector<std::string>{"90-123", "90-142"}));
  EXPECT_EQ(out.titleOffset, 118);
  EXPECT_EQ(out.recordOffsets, (std::vector<int64_t>{123, 135}));
}

TEST(SettleLevelOffsetsTest, EveryOffsetPointsAtTheLineItNames) {
  // 0 (with 1 (with 3) and 2); the records of 3 and 2 cross from two-digit to three-digit
  // offsets.
  const std::vector<std::vector<int>> children{{1, 2}, {3}, {}, {}};
  const LevelOrder order = OrderLevels({0}, children);
  const LevelSectionInput input{
      40, {"0.1|T|", "1.1|U|", "1.2|V|", "1.1.1|W|"}, {{}, {}, {30, 31}, {20, 21, 22}}};
  const LevelSectionOffsets out = SettleLevelOffsets(order, input);

  // The section as the book holds it, from its start.
  std::string text(static_cast<std::size_t>(input.start), '.');
  std::vector<int64_t> lineStart(input.heads.size());
  for (const std::vector<int>& group : order.groups) {
    for (int i : group) {
      lineStart[i] = static_cast<int64_t>(text.size());
      text += input.heads[i] + out.info[i] + "\r\n";
    }
  }
  ASSERT_EQ(static_cast<int64_t>(text.size()), out.titleOffset);
  text += std::string(kLevelsEnd) + "\r\n";
  std::vector<int64_t> recordStart;
  for (int i : order.treeOrder) {
    for (int64_t length : input.recordLengths[i]) {
      recordStart.push_back(static_cast<int64_t>(text.size()));
      text += std::string(static_cast<std::size_t>(length), 'r') + "\r\n";
    }
  }
  EXPECT_EQ(out.recordOffsets, recordStart);
  const auto info = [&](int i) { return out.info[i]; };
  const auto offset = [](int64_t n) { return std::to_string(n); };
  // Group start, then: the group of the sub-levels, the first record, or the end marker.
  EXPECT_EQ(info(0), offset(lineStart[0]) + "-" + offset(lineStart[1]));
  EXPECT_EQ(info(1), offset(lineStart[1]) + "-" + offset(lineStart[3]));
  EXPECT_EQ(info(2), offset(lineStart[1]) + "-" + offset(recordStart[3]));
  EXPECT_EQ(info(3), offset(lineStart[3]) + "-" + offset(recordStart[0]));
  const LevelSectionOffsets empty =
      SettleLevelOffsets(OrderLevels({0}, {{}}), {0, {"0.1|E|"}, {{}}});
  EXPECT_EQ(empty.info[0], "0-" + std::to_string(empty.titleOffset + 5));
}

}  // namespace
}  // namespace quillo
