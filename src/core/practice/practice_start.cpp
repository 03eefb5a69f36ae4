// What the practice window opens: the last sheet, the follow-up choices, regeneration, the clock.
#include "practice/practice_start.h"

#include <cstdio>

#include "books/sheet_files.h"
#include "engine/text_toolkit.h"
#include "language/text_lookup.h"
#include "practice/result_files.h"
#include "setup/accounts.h"
#include "setup/settings_store.h"
#include "shell/context.h"
#include "shell/file_utils.h"
#include "shell/ini_file.h"

namespace quillo {

namespace {

// A path read from a data file is followed only inside the program's own folders.
bool InsideProgramFolders(const Context& ctx, std::string_view path) {
  return IsInside(path, ctx.folders.userDataRoot) || IsInside(path, ctx.folders.programDataRoot);
}

// Rejects empty, ".", "..", any forward or backward slash and control characters below 32, so a
// name like "a/b" or "..\x" can never leave the user's folder.
bool IsPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char ch : name) {
    if (ch == '/' || ch == '\\' || static_cast<unsigned char>(ch) < 32) return false;
  }
  return true;
}

}  // namespace

SheetRequest LastSheetRequest(Context& ctx, std::string_view userFolder) {
  // The account file is the user folder with a trailing slash plus kAccountIni.
  const std::string account = WithSlash(userFolder) + kAccountIni;
  // Trimmed so a value of only blanks counts as nothing recorded.
  const std::string recorded = Trim(IniReadString(account, kLastInputSection, kLastSheetKey, ""));
  SheetRequest request;
  // The cheap empty test comes first, and the folder test comes before the file system is touched,
  // so a path outside the program's folders is never even probed.
  if (!recorded.empty() && InsideProgramFolders(ctx, recorded) && FileExists(recorded)) {
    request.code = StartCode::Fresh;
    request.path = ResolveCase(recorded);
    request.kind = SheetKind::Ordinary;
    // The plan is looked for beside the case-resolved sheet, with only the extension swapped; the
    // request stays Fresh and Ordinary either way.
    const std::string plan = ResolveCase(ChangeExtension(request.path, ".STP"));
    if (FileExists(plan)) request.progressPath = plan;
    return request;
  }
  // The account folder may be gone (an account deleted meanwhile): nothing is recreated then.
  if (FolderExists(userFolder)) {
    IniWriteString(account, kLastInputSection, kLastJobKey, "");
    IniWriteString(account, kLastInputSection, kLastSheetKey, "");
  }
  // The box is shown only when the context has one; the request goes back with code None.
  if (ctx.msgBox) ctx.msgBox->Inform("Info...", MessageText(ctx, "svL077"));
  return request;
}

SheetRequest FollowUpRequest(int code, std::string_view userFolder, std::string_view resultName,
                             std::string_view generatedSheet, std::optional<SheetKind> kind,
                             std::optional<FirstTryFaults> faults) {
  SheetRequest request;
  if (code == kFollowUpResume || code == kFollowUpResumeProgress) {
    if (!IsPlainName(resultName)) return request;
    const std::string base = WithSlash(userFolder) + std::string(resultName);
    // The result file wins; the revision is taken only when the result is missing and the revision
    // exists. When neither exists the path stays the result path.
    std::string path = base + std::string(kResultExtension);
    if (!FileExists(path) && FileExists(base + std::string(kRevisionExtension)))
      path = base + std::string(kRevisionExtension);
    request.code = StartCode::Resume;
    request.path = ResolveCase(path);
    // Only code 22 carries kind and faults; with code 20 both stay empty.
    if (code == kFollowUpResumeProgress) {
      request.resumeKind = kind;
      request.resumeFaults = faults;
    }
  } else if (code == kFollowUpNextSheet) {
    // Without a generated sheet, code 21 yields a request with code None.
    if (generatedSheet.empty()) return request;
    request.code = StartCode::Fresh;
    request.path = std::string(generatedSheet);
    request.kind = SheetKind::Progressive;
  }
  return request;
}

bool RegeneratesOnOpening(const Context& ctx, SheetKind kind, std::string_view sheetPath) {
  if (!SettingBool(ctx, "Cb_AutoGenByNewQST") || kind == SheetKind::Progressive) return false;
  // Example: for ".../ShQst/Book/Sheet.QST" the fields from the end are "Sheet.QST", "Book", then
  // "ShQst", so no regeneration.
  return GetFieldFromEnd(sheetPath, '/', 3) != "ShQst";
}

std::string BoardClockText(int64_t seconds, int64_t attempt) {
  // A negative count is shown as zero time.
  if (seconds < 0) seconds = 0;
  char clock[48];
  // Example: 3725 seconds at attempt 2 gives 3725/3600 = 1, 3725/60 % 60 = 2 and 3725 % 60 = 5, so
  // "01:02:05 (2)". 360000 seconds widens the hours to "100:00:00".
  std::snprintf(clock, sizeof clock, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return std::string(clock) + " (" + std::to_string(attempt) + ")";
}

}  // namespace quillo
