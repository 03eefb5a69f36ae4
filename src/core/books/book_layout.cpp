// The order and the offsets of a book's level section.
#include "books/book_layout.h"

#include <functional>

#include "books/book_files.h"

namespace quillo {

namespace {

// Each line ends with CR LF.
constexpr int64_t kLineBreak = 2;
// After this many rounds the last computed offsets are returned, even if they are still changing.
constexpr int kMaxRounds = 64;

}  // namespace

LevelOrder OrderLevels(const std::vector<int>& roots,
                       const std::vector<std::vector<int>>& children) {
  LevelOrder order;
  // Pre-order: each level comes before its children, in order; title records follow this order.
  std::function<void(int)> visit = [&](int i) {
    order.treeOrder.push_back(i);
    for (int c : children[i]) visit(c);
  };
  for (int r : roots) visit(r);
  // Roots {0} with 0→{1,2} and 1→{3} give groups {0},{1,2},{3}, childGroup[0]=1 and
  // childGroup[1]=2.
  order.groups = {roots};
  order.groupOf.assign(children.size(), 0);
  order.childGroup.assign(children.size(), -1);
  for (std::size_t g = 0; g < order.groups.size(); ++g) {
    // The groups grow while they are walked: copy the group before adding to them.
    const std::vector<int> group = order.groups[g];
    for (int i : group) {
      order.groupOf[i] = static_cast<int>(g);
      if (!children[i].empty()) {
        order.childGroup[i] = static_cast<int>(order.groups.size());
        order.groups.push_back(children[i]);
      }
    }
  }
  return order;
}

LevelSectionOffsets SettleLevelOffsets(const LevelOrder& order, const LevelSectionInput& input) {
  const std::size_t levels = input.heads.size();
  LevelSectionOffsets out;
  out.info.assign(levels, "0-0");
  // Info lengths shift every later offset, so rounds repeat until no info string changes; each
  // starts as "0-0".
  for (int round = 0; round < kMaxRounds; ++round) {
    int64_t at = input.start;
    std::vector<int64_t> groupStart(order.groups.size());
    for (std::size_t g = 0; g < order.groups.size(); ++g) {
      groupStart[g] = at;
      for (int i : order.groups[g])
        at += static_cast<int64_t>(input.heads[i].size() + out.info[i].size()) + kLineBreak;
    }
    // The title offset points at the levels-end marker line itself, the line Walk steps past.
    out.titleOffset = at;
    at += static_cast<int64_t>(kLevelsEnd.size()) + kLineBreak;
    std::vector<int64_t> firstRecord(levels, -1);
    out.recordOffsets.clear();
    for (int i : order.treeOrder) {
      for (int64_t length : input.recordLengths[i]) {
        if (firstRecord[i] < 0) firstRecord[i] = at;
        out.recordOffsets.push_back(at);
        at += length + kLineBreak;
      }
    }
    const int64_t endMarker = at;
    bool changed = false;
    for (std::size_t i = 0; i < levels; ++i) {
      // Enter is the start of the child group, else the level's first record, else the offset just
      // past all records.
      const int64_t enter = order.childGroup[i] >= 0 ? groupStart[order.childGroup[i]]
                            : firstRecord[i] >= 0    ? firstRecord[i]
                                                     : endMarker;
      // The back part is the start of the group that holds the level.
      std::string info = std::to_string(groupStart[order.groupOf[i]]) + "-" + std::to_string(enter);
      if (info != out.info[i]) changed = true;
      out.info[i] = std::move(info);
    }
    if (!changed) break;
  }
  return out;
}

}  // namespace quillo
