/*
 * Implements the fixed number, date and time text formats and the day-serial calendar arithmetic.
 * A date becomes a day count from 0001-01-01 on the proleptic Gregorian calendar, shifted by
 * kEpoch so that serial 0 is the default DateTime; ToSerial and FromSerial undo each other over
 * that count. The date and time parsers share TrimBlanks and SplitNumbers, copy every other field
 * from base, and report bad text as an empty optional. The float and integer readers rewrite their
 * text into a form that std::from_chars reads without any locale, and the throwing forms only wrap
 * the Try forms.
 */
#include "shell/conventions.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "shell/error.h"

namespace quillo {
namespace {

// Indexed by month - 1; the leap day of February is added by DaysIn, not here.
constexpr int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must lie in 1..12, or the table is read out of range.
int DaysIn(int y, int m) { return m == 2 && IsLeap(y) ? 29 : kDaysInMonth[m - 1]; }

// Days from 0001-01-01 to the given date (proleptic Gregorian).
int64_t DayNumber(int y, int m, int d) {
  int64_t yy = y - 1;
  // Whole years before y, with the Gregorian leap rule: y = 5 gives yy = 4 and 4 * 365 + 1 = 1461
  // days.
  int64_t n = yy * 365 + yy / 4 - yy / 100 + yy / 400;
  // Months before m take their lengths from year y itself, so February counts 29 days only in a
  // leap year.
  for (int i = 1; i < m; ++i) n += DaysIn(y, i);
  return n + d - 1;
}

// The day number of serial zero, so ToSerial(DateTime{}) is 0 and the following day is 1.
const int64_t kEpoch = DayNumber(1899, 12, 30);

std::string Two(int v) {
  // "%02d" pads to at least two digits (7 gives "07"), and larger values keep every digit.
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

// Only spaces and tabs count as blanks; a line break left in the text makes every parser reject
// it.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Splits "a<sep>b<sep>c" into up to three small non-negative integers.
int SplitNumbers(std::string_view text, char sep, int out[3]) {
  // Returns the number of parts, or -1; each part must be 1 to 4 decimal digits. "1/2" gives 2 and
  // leaves out[2] as it was, while "1//2", "12345/1" and "1/2/3/4" all give -1.
  int count = 0;
  std::size_t pos = 0;
  while (count < 3) {
    std::size_t end = text.find(sep, pos);
    std::string_view part = text.substr(pos, end == std::string_view::npos ? text.npos : end - pos);
    if (part.empty() || part.size() > 4) return -1;
    int v = 0;
    for (char c : part) {
      if (c < '0' || c > '9') return -1;
      v = v * 10 + (c - '0');
    }
    out[count++] = v;
    if (end == std::string_view::npos) return count;
    pos = end + 1;
  }
  return -1;  // more than three parts
}

}  // namespace

// The day is checked against the leap-aware month length, so day 29 of month 2 passes for year
// 2000 but not for year 1900.
bool IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysIn(year, month);
}

double ToSerial(const DateTime& dt) {
  double days = static_cast<double>(DayNumber(dt.year, dt.month, dt.day) - kEpoch);
  // Milliseconds of the day over 86400000; 06:00 gives 0.25.
  double frac = (dt.hour * 3600000.0 + dt.minute * 60000.0 + dt.second * 1000.0 + dt.millisecond) /
                86400000.0;
  // Before the epoch the time of day still counts forwards from midnight of that day.
  return days >= 0 ? days + frac : days - frac;
}

// Uses the process's local time zone; localtime_r writes into the caller's tm instead of a shared
// buffer.
DateTime LocalDateTime(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  return {local.tm_year + 1900,
          local.tm_mon + 1,
          local.tm_mday,
          local.tm_hour,
          local.tm_min,
          local.tm_sec,
          0};
}

DateTime FromSerial(double serial) {
  // Truncation toward zero matches ToSerial's sign rule: -1.25 gives whole -1 and frac 0.25, so
  // the day before the epoch at 06:00.
  double whole = std::trunc(serial);
  double frac = std::fabs(serial - whole);
  int64_t n = static_cast<int64_t>(whole) + kEpoch;
  DateTime dt;
  // Year by estimate, then corrected.
  int y = static_cast<int>(n / 365.2425) + 1;
  while (y > 1 && DayNumber(y, 1, 1) > n) --y;
  while (DayNumber(y + 1, 1, 1) <= n) ++y;
  // The month is the last one whose first day is not after n; the day is what remains, plus one.
  int m = 1;
  while (m < 12 && DayNumber(y, m + 1, 1) <= n) ++m;
  dt.year = y;
  dt.month = m;
  dt.day = static_cast<int>(n - DayNumber(y, m, 1)) + 1;
  // A fraction just below 1 can round to the full 86400000 ms; the clamp keeps that at
  // 23:59:59.999 of the same day instead of hour 24.
  auto ms = static_cast<int64_t>(std::llround(frac * 86400000.0));
  if (ms >= 86400000) ms = 86399999;
  dt.hour = static_cast<int>(ms / 3600000);
  dt.minute = static_cast<int>(ms / 60000 % 60);
  dt.second = static_cast<int>(ms / 1000 % 60);
  dt.millisecond = static_cast<int>(ms % 1000);
  return dt;
}

std::string ShortDateText(const DateTime& dt) {
  // Only the last two digits of the year are printed, so the century is lost: year 1907 prints
  // "07", which ParseShortDate reads back as 2007.
  return Two(dt.day) + "/" + Two(dt.month) + "/" + Two(dt.year % 100);
}

std::string LongTimeText(const DateTime& dt) {
  return Two(dt.hour) + ":" + Two(dt.minute) + ":" + Two(dt.second);
}

std::string FileStampDate(const DateTime& dt) {
  // Year first, then month and day, so stamps from one century sort by name in time order.
  return Two(dt.year % 100) + "-" + Two(dt.month) + "-" + Two(dt.day);
}

std::string FileStampTime(const DateTime& dt) {
  return Two(dt.hour) + "-" + Two(dt.minute) + "-" + Two(dt.second);
}

std::optional<DateTime> ParseShortDate(std::string_view text, const DateTime& base) {
  int v[3];
  // Exactly three parts, in the order day, month, year.
  if (SplitNumbers(TrimBlanks(text), '/', v) != 3) return std::nullopt;
  int year = v[2];
  // Every value below 100 gets a century, whatever its digit count: "49" and "0049" both give
  // 2049, "50" gives 1950, and 100 or more stays as written.
  if (year < 100) year += year < 50 ? 2000 : 1900;
  if (!IsValidDate(year, v[1], v[0])) return std::nullopt;
  // The time fields come from base unchanged.
  DateTime dt = base;
  dt.day = v[0];
  dt.month = v[1];
  dt.year = year;
  return dt;
}

std::optional<DateTime> ParseLongTime(std::string_view text, const DateTime& base) {
  int v[3] = {0, 0, 0};
  int n = SplitNumbers(TrimBlanks(text), ':', v);
  // Catches -1 for malformed text as well as a lone hour; v is zeroed beforehand, so a two-part
  // time passes the range check with seconds 0.
  if (n < 2) return std::nullopt;
  if (v[0] > 23 || v[1] > 59 || v[2] > 59) return std::nullopt;
  DateTime dt = base;
  dt.hour = v[0];
  dt.minute = v[1];
  dt.second = n == 3 ? v[2] : 0;
  // The milliseconds are cleared, unlike the other fields of base.
  dt.millisecond = 0;
  return dt;
}

DecimalDigits ScientificDigits(long double value, int significant) {
  char buf[160];
  auto res =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, significant - 1);
  std::string sci(buf, res.ptr);
  DecimalDigits d;
  d.negative = sci[0] == '-';
  if (d.negative) sci.erase(0, 1);
  std::size_t epos = sci.find('e');
  // atoi reads the exponent's sign too, so "+03" becomes 3.
  d.exponent = std::atoi(sci.c_str() + epos + 1);
  d.digits = epos > 1 ? sci.substr(0, 1) + sci.substr(2, epos - 2) : sci.substr(0, 1);
  return d;
}

std::string FloatToText(long double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  // Negative zero compares equal to 0 and also prints "0".
  if (value == 0) return "0";
  // 15 significant digits, and the trailing zeros are then dropped. Rounding can carry into a new
  // digit: a value just below 1E15 becomes digits "1" with exponent 15 and is printed in exponent
  // notation.
  auto [negative, digits, exponent] = ScientificDigits(value, 15);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  // Fixed for |x| >= 0,00001 with at most 15 integer digits.
  if (exponent >= -5 && exponent < 15) {
    if (exponent < 0) {
      // For example 0,00001234 has exponent -5, so "0," is followed by four zeros and then "1234".
      out += "0,";
      out.append(static_cast<std::size_t>(-exponent - 1), '0');
      out += digits;
    } else {
      // 1500 gives digits "15" and exponent 3, so 4 integer digits padded to "1500"; 12,5 gives
      // "125" and exponent 1, so "12,5".
      auto intDigits = static_cast<std::size_t>(exponent + 1);
      if (digits.size() <= intDigits) {
        out += digits;
        out.append(intDigits - digits.size(), '0');
      } else {
        out += digits.substr(0, intDigits);
        out += ',';
        out += digits.substr(intDigits);
      }
    }
    return out;
  }
  // Exponent notation: 1,5e-7 prints as "1,5E-7", and 1e20 as "1E20".
  out += digits.substr(0, 1);
  if (digits.size() > 1) {
    out += ',';
    out += digits.substr(1);
  }
  out += 'E';
  out += std::to_string(exponent);
  return out;
}

std::optional<long double> TryTextToFloat(std::string_view text) {
  std::string_view s = TrimBlanks(text);
  // The text is rebuilt with "." and a lowercase "e" because from_chars expects those. A leading
  // "+" is dropped, so " -2,5E3 " becomes "-2.5e3", which is -2500.
  std::string norm;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') norm += '-';
    ++i;
  }
  std::size_t mantissaDigits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    norm += s[i++];
    ++mantissaDigits;
  }
  if (i < s.size() && s[i] == ',') {
    norm += '.';
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      norm += s[i++];
      ++mantissaDigits;
    }
  }
  // At least one mantissa digit is needed, so ",", "-" and "E5" are rejected.
  if (mantissaDigits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    norm += 'e';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) norm += s[i++];
    std::size_t expDigits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      norm += s[i++];
      ++expDigits;
    }
    if (expDigits == 0) return std::nullopt;
  }
  // Anything left over, such as the "." in "1.5", rejects the text.
  if (i != s.size()) return std::nullopt;
  long double value = 0;
  auto res = std::from_chars(norm.data(), norm.data() + norm.size(), value);
  if (res.ec == std::errc::result_out_of_range) {
    // Too large becomes infinite, too small zero, as a hardware conversion would give.
    bool tiny = norm.find("e-") != std::string::npos;
    if (tiny) return norm[0] == '-' ? -0.0L : 0.0L;
    return std::nullopt;
  }
  if (res.ec != std::errc() || res.ptr != norm.data() + norm.size()) return std::nullopt;
  return value;
}

long double TextToFloat(std::string_view text) {
  auto value = TryTextToFloat(text);
  if (!value) throw Error("'" + std::string(text) + "' is not a valid floating point value");
  return *value;
}

// "-$FF" gives -255. "0x" alone leaves nothing to read and is rejected, while a lone "0" stays
// decimal because it is one character long.
std::optional<int64_t> TryTextToInt(std::string_view text) {
  std::string_view s = TrimBlanks(text);
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (!s.empty() && s[0] == '$') {
    base = 16;
    s.remove_prefix(1);
  } else if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  if (s.empty()) return std::nullopt;
  uint64_t magnitude = 0;
  // The magnitude is read unsigned in the chosen base, in either letter case for hex; more than 64
  // bits fails here.
  auto res = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
  if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return std::nullopt;
  if (negative) {
    // Negatives may reach INT64_MAX + 1: 0 - magnitude wraps around unsigned, so
    // "-9223372036854775808" converts to INT64_MIN.
    if (magnitude > static_cast<uint64_t>(INT64_MAX) + 1) return std::nullopt;
    return static_cast<int64_t>(0 - magnitude);
  }
  if (magnitude > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
  return static_cast<int64_t>(magnitude);
}

int64_t TextToInt(std::string_view text) {
  auto value = TryTextToInt(text);
  if (!value) throw Error("'" + std::string(text) + "' is not a valid integer value");
  return *value;
}

}  // namespace quillo
