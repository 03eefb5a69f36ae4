// The order and the byte offsets of a book's level section, laid out from plain data: which
// level comes where, and the offsets each level line and title record gets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillo {

// The orders in which a book holds its levels.
struct LevelOrder {
  // Each level followed by its sub-levels: the order of the titles and their exercise lines.
  std::vector<int> treeOrder;
  // The level section lists each level's sub-levels as one group: the top levels first, then
  // the groups level by level.
  std::vector<std::vector<int>> groups;
  std::vector<int> groupOf;     // per level: the group it stands in
  std::vector<int> childGroup;  // per level: the group of its sub-levels, -1 when it has none
};

// The orders of a tree of levels given by its top levels and each level's sub-levels.
LevelOrder OrderLevels(const std::vector<int>& roots,
                       const std::vector<std::vector<int>>& children);

// What laying out the level section and the title records needs, per level (by index).
struct LevelSectionInput {
  int64_t start = 0;               // the offset at which the level section begins
  std::vector<std::string> heads;  // each level line up to its offsets ("Info")
  // The byte lengths of each level's title record lines (without their line break).
  std::vector<std::vector<int64_t>> recordLengths;
};

struct LevelSectionOffsets {
  // Per level: "<start of its group>-<where entering it leads>", that is the group of its
  // sub-levels, else its first title record, else the end marker of the records.
  std::vector<std::string> info;
  int64_t titleOffset = 0;  // where the level section's end marker and then the records begin
  std::vector<int64_t> recordOffsets;  // of every title record, in tree order
};

// The offsets of the level section and of the title records behind it. The offsets written into
// the level lines move what follows them, so the layout is repeated until their lengths settle
// (at most 64 rounds). Every line ends with a two-byte line break.
LevelSectionOffsets SettleLevelOffsets(const LevelOrder& order, const LevelSectionInput& input);

}  // namespace quillo
