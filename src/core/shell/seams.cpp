/*
 * Fakes and real sources for the shell's seams. ScriptedMessageBox records every box it is asked
 * to show, with its texts trimmed, and answers from a queue of preset answers. SystemClock reads
 * the local time to the millisecond. FixedClock moves its time forward through day serial numbers.
 * StdRandomSource turns 64-bit engine output into fractions in [0, 1) and reseeds from the clock
 * unless it is fixed.
 */
#include "shell/seams.h"

#include <chrono>
#include <ctime>

namespace quillo {
namespace {

std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  std::size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

}  // namespace

int ScriptedMessageBox::ShowMsgBox(const std::string& title, const std::string& line1,
                                   const std::string& line2, int cancelPicture, int okPicture,
                                   int thirdPicture, int icon) {
  shown_.push_back(
      {Trim(title), Trim(line1), Trim(line2), cancelPicture, okPicture, thirdPicture, icon});
  if (!answers_.empty()) {
    int answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  // With no scripted answer left, a box that offers an OK picture answers OK, and any other box
  // answers Cancel.
  return okPicture != kNoPicture ? kMsgOk : kMsgCancel;
}

DateTime SystemClock::Now() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  // to_time_t drops the fraction of a second, so the milliseconds are taken separately as the
  // remainder of the epoch time.
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
  DateTime local = LocalDateTime(t);
  local.millisecond = static_cast<int>(ms.count());
  return local;
}

void FixedClock::AdvanceSeconds(double seconds) {
  // Serial values count days, so seconds are divided by 86400. For example, 43200 seconds adds
  // half a day.
  now_ = FromSerial(ToSerial(now_) + seconds / 86400.0);
}

long double StdRandomSource::Next() {
  // 64 random bits scaled into [0, 1); the 64-bit mantissa of long double keeps them exact.
  return static_cast<long double>(engine_()) * 0x1p-64L;
}

void StdRandomSource::SeedFromClock() {
  // A fixed source keeps its current seed, so its sequence is not disturbed.
  if (fixed_) return;
  engine_.seed(
      static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

}  // namespace quillo
