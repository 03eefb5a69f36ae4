/*
 * Holds the set-up window's selection state and carries out its button actions against the shared
 * Context, whose settings store each load replaces and each save writes out. Open must run first:
 * it lists languages, global profiles and accounts, reads the global settings and selects the
 * first account, which lists its books and the first book's practice profiles. Selection flows
 * downward, account to book to practice, each step resetting the ones below it. Calls that read
 * settings are followed by KeepWindowLanguage, and file-writing actions go through Saving, which
 * turns an Error into a warning and a false result.
 */
#include "setup/setup_session.h"

#include <algorithm>

#include "books/sheet_files.h"
#include "engine/text_toolkit.h"
#include "language/text_lookup.h"
#include "settings/settings_store.h"
#include "setup/accounts.h"
#include "shell/codec.h"
#include "shell/context.h"
#include "shell/error.h"
#include "shell/file_utils.h"

namespace quillo {

SetupSession::SetupSession(Context& ctx) : ctx_(ctx) {}

// Only Error is caught; other exceptions leave through the caller. The action's own bool is
// returned, so false means either a refusal inside the action or a caught Error.
template <class Action>
bool SetupSession::Saving(const char* title, Action&& action) {
  try {
    return action();
  } catch (const Error& e) {
    ctx_.msgBox.Warn(title, MessageText(ctx_, "svL060"), e.what());
    return false;
  }
}

void SetupSession::Open() {
  // Refreshed before copying so the list holds the languages present now.
  ctx_.lookup.RefreshLanguages();
  languages_ = ctx_.lookup.LanguageNames();
  globalProfiles_ = ListGlobalProfiles(ctx_);
  globalName_ = globalProfiles_.empty() ? "" : globalProfiles_.front();
  // Read before the window language and login text are captured, so both come from the global file
  // rather than from account settings loaded later.
  ReadSettings(ctx_, ctx_.folders.settingsDir, kMasterIni);
  windowLanguage_ = languages_.empty() ? "" : ctx_.lookup.ActiveLanguage();
  // Captured before the opening stamp is set and before SelectAccount loads any account's
  // settings.
  lastLoginText_ = ctx_.settings.LastLoginText();
  ctx_.settings.SetOpeningStamp(Now(ctx_));

  accounts_ = ListAccounts(ctx_);
  // Cleared first so an empty account list leaves no account, books or practices from an earlier
  // opening.
  account_.clear();
  ownProfile_ = indicatorOn_ = false;
  books_.clear();
  bookIndex_ = -1;
  practices_.clear();
  practiceIndex_ = -1;
  // SelectAccount may replace the global settings in the store with the account's own.
  if (!accounts_.empty()) SelectAccount(accounts_.front());

  // Set directly rather than through ShowView, so nothing is re-read over the account's settings.
  view_ = SetupView::kAccount;
  page_ = AccountPage::kProfile;
  category_ = SettingsCategory::kDelete;
}

void SetupSession::KeepWindowLanguage() {
  // With no languages the active language is left alone, matching windowLanguage_ being "" in that
  // case.
  if (!languages_.empty()) ctx_.lookup.SetActiveLanguage(windowLanguage_);
}

// --- Views ----------------------------------------------------------------------------------

void SetupSession::ShowView(SetupView view) {
  view_ = view;
  if (view == SetupView::kAccount) page_ = AccountPage::kProfile;
  if (view == SetupView::kCommon) ReadSettings(ctx_, ctx_.folders.settingsDir, kMasterIni);
  // Qualified because the member LoadGlobalProfile hides the free function inside the class; the
  // name field's text is loaded without changing globalName_.
  if (view == SetupView::kGlobalProfile) quillo::LoadGlobalProfile(ctx_, globalName_);
  KeepWindowLanguage();
  // Runs after the page reset, so switching to kAccount lands on kProfile and keeps the category,
  // while kGlobalProfile forces kCorrections.
  category_ = CategoryAfterSwitch(view_, page_, category_);
}

void SetupSession::ShowAccountPage(AccountPage page) {
  page_ = page;
  category_ = CategoryAfterSwitch(view_, page_, category_);
}

void SetupSession::ShowCategory(SettingsCategory category) {
  // A category with no button in the current view is ignored, leaving the selection unchanged.
  if (CategoryShown(category)) category_ = category;
}

bool SetupSession::CategoriesShown() const { return quillo::CategoriesShown(view_, page_); }

bool SetupSession::CategoryShown(SettingsCategory category) const {
  return quillo::CategoryShown(view_, page_, category);
}

// --- Languages ------------------------------------------------------------------------------

std::string SetupSession::ChosenLanguage() const {
  // Unlike the free ChosenLanguage, no match gives "" instead of the list's first entry.
  const std::string name = ctx_.settings.GetText("CoB_Lngs");
  for (const std::string& language : languages_) {
    if (EqualsNoCase1252(language, name)) return language;
  }
  return "";
}

bool SetupSession::ChooseLanguage(const std::string& name) {
  ctx_.settings.SetText("CoB_Lngs", name);
  // Outside the common view only the setting changes; the active language stays the window's.
  if (view_ != SetupView::kCommon) return false;
  // The window language becomes FindLanguage's result for name, not name itself.
  windowLanguage_ = ctx_.lookup.FindLanguage(name);
  ctx_.lookup.SetActiveLanguage(windowLanguage_);
  return true;
}

// --- Accounts -------------------------------------------------------------------------------

void SetupSession::SelectAccount(const std::string& name) {
  std::string chosen = name;
  // An empty name falls back to the first account; a name equal to an entry ignoring case takes
  // the list's spelling.
  if (chosen.empty() && !accounts_.empty()) chosen = accounts_.front();
  for (const std::string& account : accounts_) {
    if (EqualsNoCase1252(account, chosen)) chosen = account;
  }
  account_ = chosen;
  // With nothing to select, the loaded settings, books and practices are left as they were.
  if (account_.empty()) return;
  // The result tells whether the account has its own settings file; ownProfile_ and the indicator
  // both depend on it.
  ownProfile_ = LoadAccountSettings(ctx_, account_);
  KeepWindowLanguage();
  // Reads Cb_ApplyProfUs from the settings just loaded; an account without its own file never
  // shows the indicator on.
  indicatorOn_ = ownProfile_ && ctx_.settings.GetBool("Cb_ApplyProfUs");
  // The books are always those of the account shown, whether or not it has its own settings.
  ListBooks();
}

void SetupSession::ListBooks() {
  // A book whose current file throws Error is listed with an empty title instead of stopping the
  // listing.
  books_ = ListAccountBooks(ctx_, account_, [this](const std::string& idx) {
    try {
      return ReadCurrentBook(ctx_, idx).title;
    } catch (const Error&) {
      return std::string();
    }
  });
  SelectBook(books_.empty() ? -1 : 0);
}

void SetupSession::SelectBook(int index) {
  // Any out-of-range index, including -1, becomes -1, and the practice list is rebuilt either way,
  // clearing the practice selection.
  bookIndex_ = index >= 0 && index < static_cast<int>(books_.size()) ? index : -1;
  ListPracticeProfiles();
}

void SetupSession::ListPracticeProfiles() {
  practices_.clear();
  practiceIndex_ = -1;
  if (bookIndex_ >= 0)
    practices_ = quillo::ListPracticeProfiles(ctx_, account_, books_[bookIndex_].folder);
}

bool SetupSession::CreateAccount(const std::string& user, const std::string& password,
                                 const std::string& confirmation) {
  return Saving("Username", [&] {
    // The account operation only ever sees lower-cased user, password and confirmation.
    if (!quillo::CreateAccount(ctx_, LowerCase1252(user), LowerCase1252(password),
                               LowerCase1252(confirmation))) {
      return false;
    }
    accounts_ = ListAccounts(ctx_);
    // The trimmed, un-lowered name goes through AccountFolderName; SelectAccount's case-blind
    // match then picks the spelling from the freshly read list.
    SelectAccount(AccountFolderName(Trim(user)));
    return true;
  });
}

bool SetupSession::ChangePassword(const std::string& user, const std::string& password,
                                  const std::string& confirmation) {
  return Saving("Username", [&] {
    if (!quillo::ChangePassword(ctx_, LowerCase1252(user), LowerCase1252(password),
                                LowerCase1252(confirmation))) {
      return false;
    }
    account_.clear();
    return true;
  });
}

bool SetupSession::DeleteAccount() {
  if (account_.empty()) return false;
  const bool deleted = quillo::DeleteAccount(ctx_, account_);
  if (deleted) {
    account_.clear();
    ownProfile_ = indicatorOn_ = false;
    books_.clear();
    // Called after books_ is emptied, so it clears the practice list and its selection.
    SelectBook(-1);
    accounts_ = ListAccounts(ctx_);
  }
  return deleted;
}

// --- User profile ---------------------------------------------------------------------------

bool SetupSession::SaveUserProfile() {
  if (account_.empty()) return false;
  return Saving("User profile", [&] {
    // The flags change only when the save reports success and no Error was thrown.
    if (!quillo::SaveUserProfile(ctx_, account_)) return false;
    ownProfile_ = true;
    indicatorOn_ = ctx_.settings.GetBool("Cb_ApplyProfUs");
    return true;
  });
}

bool SetupSession::DeleteUserProfile() {
  // An empty account name stops before the delete is attempted.
  if (account_.empty() || !quillo::DeleteUserProfile(ctx_, account_)) return false;
  account_.clear();
  ownProfile_ = indicatorOn_ = false;
  return true;
}

// --- Practice profiles ----------------------------------------------------------------------

void SetupSession::SelectPractice(int index) {
  practiceIndex_ = index >= 0 && index < static_cast<int>(practices_.size()) ? index : -1;
}

void SetupSession::LoadPracticeProfile(int index) {
  SelectPractice(index);
  // An out-of-range index clears the selection and loads nothing.
  if (practiceIndex_ < 0) return;
  quillo::LoadPracticeProfile(ctx_, practices_[practiceIndex_]);
  KeepWindowLanguage();
  // Practice settings are not the account's own, so the indicator turns off.
  indicatorOn_ = false;
}

bool SetupSession::SavePracticeProfile() {
  // Both a book and a practice must be selected before the entry is saved.
  if (practiceIndex_ < 0 || bookIndex_ < 0) return false;
  return Saving("Practices Profile", [&] {
    quillo::SavePracticeProfile(ctx_, practices_[practiceIndex_]);
    return true;
  });
}

bool SetupSession::DeletePracticeProfile() {
  if (practiceIndex_ < 0 || bookIndex_ < 0) return false;
  if (!quillo::DeletePracticeProfile(ctx_, practices_[practiceIndex_])) return false;
  // Example: deleting index 2 of four leaves three and selects index 1; deleting index 0 selects
  // the new first entry; deleting the only one leaves -1.
  practices_.erase(practices_.begin() + practiceIndex_);
  SelectPractice(practices_.empty() ? -1 : std::max(practiceIndex_ - 1, 0));
  return true;
}

// --- Global profiles ------------------------------------------------------------------------

void SetupSession::LoadGlobalProfile(const std::string& name) {
  globalName_ = name;
  quillo::LoadGlobalProfile(ctx_, globalName_);
  KeepWindowLanguage();
}

bool SetupSession::SaveGlobalProfile() {
  return Saving("Global profile", [&] {
    if (!quillo::SaveGlobalProfile(ctx_, globalName_)) return false;
    // Trimmed only after a successful save; the list is re-read so a newly saved name appears.
    globalName_ = Trim(globalName_);
    globalProfiles_ = ListGlobalProfiles(ctx_);
    return true;
  });
}

bool SetupSession::DeleteGlobalProfile() {
  // An empty name field deletes nothing.
  if (globalName_.empty() || !quillo::DeleteGlobalProfile(ctx_, globalName_)) return false;
  globalProfiles_ = ListGlobalProfiles(ctx_);
  globalName_.clear();
  return true;
}

// --- Common view ----------------------------------------------------------------------------

bool SetupSession::SaveToDefault() {
  return Saving("Setup", [&] { return quillo::SaveToDefault(ctx_); });
}

bool SetupSession::RestoreSavedValues() {
  const bool restored = quillo::RestoreSavedValues(ctx_);
  // As after every settings read, the active language is put back to the window's.
  KeepWindowLanguage();
  return restored;
}

bool SetupSession::RestorePredeterminedValues() { return quillo::RestorePredeterminedValues(ctx_); }

// --- Security view --------------------------------------------------------------------------

void SetupSession::SaveMasterPassword(const std::string& text) {
  // The Saving result is discarded; a failure only shows the warning.
  Saving("Password", [&] {
    quillo::SaveMasterPassword(ctx_, text);
    return true;
  });
}

bool SetupSession::SetCheckUpdate(bool on) {
  return Saving("Setup", [&] {
    // The previous value is kept so a failed write of Startup.ini leaves the store matching the
    // file; the Error is rethrown for Saving to report.
    const bool before = ctx_.settings.CheckUpdate();
    ctx_.settings.SetCheckUpdate(on);
    try {
      WriteStartupSettings(ctx_);
    } catch (const Error&) {
      ctx_.settings.SetCheckUpdate(before);
      throw;
    }
    return true;
  });
}

// --- Closing --------------------------------------------------------------------------------

void SetupSession::Close() {
  Saving("Setup", [&] {
    // A failed write only shows the warning; Close has no result.
    WriteLogoutStamp(ctx_);
    return true;
  });
}

std::string SetupSession::ProfileLabel() const { return quillo::ProfileLabel(ctx_, account_); }

}  // namespace quillo
