// The state of the set-up window while it is open: the view, the account and its books and
// practice profiles, the global profiles and the language list, and every action of its buttons
// over the settings, accounts and profiles of the context. The window forwards its events here
// and shows what the session and the settings store hold afterwards.
#pragma once

#include <string>
#include <vector>

#include "setup/profiles.h"
#include "setup/setup_rules.h"

namespace quillo {

struct Context;

class SetupSession {
 public:
  explicit SetupSession(Context& ctx);

  // Opening the window: the language list refreshed; the global profiles listed (the first one
  // named) and the global settings read; the opening stamp set to now; the accounts listed and
  // the first one selected, so its own settings show when it has them; the account view with
  // its "Profile" sub-view and the "Delete" category.
  void Open();

  // --- Views ----------------------------------------------------------------------------------
  SetupView View() const { return view_; }
  AccountPage Page() const { return page_; }
  SettingsCategory Category() const { return category_; }
  // "Account" opens the "Profile" sub-view; "Common" reads the global settings; "Exercices"
  // loads the global profile whose name is in the name field.
  void ShowView(SetupView view);
  void ShowAccountPage(AccountPage page);
  void ShowCategory(SettingsCategory category);
  bool CategoriesShown() const;
  bool CategoryShown(SettingsCategory category) const;

  // --- Languages ------------------------------------------------------------------------------
  const std::vector<std::string>& Languages() const { return languages_; }
  // The language choice: the list's entry named by the settings ("" when none is).
  std::string ChosenLanguage() const;
  // The language the window is labelled in: the global settings' language when it opened, or
  // the one chosen in the common view since ("" for the built-in texts).
  const std::string& WindowLanguage() const { return windowLanguage_; }
  // A choice of the interface language: stored in the settings; in the common view it also
  // becomes the active language and the result is true (the window is re-labelled at once).
  // Otherwise the active language stays the window's while it is open, whatever settings it
  // reads: the choice takes effect when the settings are next read after it.
  bool ChooseLanguage(const std::string& name);

  // --- Accounts -------------------------------------------------------------------------------
  const std::vector<std::string>& Accounts() const { return accounts_; }
  // The selected account ("" when none).
  const std::string& Account() const { return account_; }
  // Selects an account (the first one for an empty name) and loads its own settings, or the
  // global ones when it has none; its books and practice profiles are listed.
  void SelectAccount(const std::string& name);
  // The "User" sub-view: the account operations with the typed texts (lower-cased here). A
  // created account is listed and selected; a changed password leaves no account selected.
  // True on success.
  bool CreateAccount(const std::string& user, const std::string& password,
                     const std::string& confirmation);
  bool ChangePassword(const std::string& user, const std::string& password,
                      const std::string& confirmation);
  // Asks, then deletes the selected account with its folder; no account is selected afterwards.
  bool DeleteAccount();

  // --- User profile ---------------------------------------------------------------------------
  // True when the selected account has its own settings file (its delete button is usable).
  bool OwnProfile() const { return ownProfile_; }
  // The picture of the user-profile indicator: on while the account's own settings are loaded
  // and enable the user profile.
  bool ProfileIndicatorOn() const { return indicatorOn_; }
  bool SaveUserProfile();
  bool DeleteUserProfile();

  // --- Books and practice profiles ------------------------------------------------------------
  const std::vector<AccountBook>& Books() const { return books_; }
  int BookIndex() const { return bookIndex_; }
  // Chooses a book (-1 none) and lists its practice profiles, none selected.
  void SelectBook(int index);
  const std::vector<PracticeProfile>& PracticeProfiles() const { return practices_; }
  int PracticeIndex() const { return practiceIndex_; }
  void SelectPractice(int index);
  // Loads the practice profile of that index (selecting it).
  void LoadPracticeProfile(int index);
  bool SavePracticeProfile();
  // Asks, deletes the selected practice profile and selects the one before it.
  bool DeletePracticeProfile();

  // --- Global profiles ------------------------------------------------------------------------
  const std::vector<std::string>& GlobalProfiles() const { return globalProfiles_; }
  // The text of the name field.
  const std::string& GlobalName() const { return globalName_; }
  void SetGlobalName(const std::string& name) { globalName_ = name; }
  // Names a global profile and loads it.
  void LoadGlobalProfile(const std::string& name);
  bool SaveGlobalProfile();
  bool DeleteGlobalProfile();

  // --- Common view ----------------------------------------------------------------------------
  bool SaveToDefault();
  bool RestoreSavedValues();
  bool RestorePredeterminedValues();

  // --- Security view --------------------------------------------------------------------------
  void SaveMasterPassword(const std::string& text);
  // "Check for update": written to "Startup.ini" at once; true when it was saved.
  bool SetCheckUpdate(bool on);

  // --- Closing --------------------------------------------------------------------------------
  // The opening stamp written to the global settings file, shown with "Logout stamp !".
  void Close();

  // "Profile" + the name of the settings file last read or written.
  std::string ProfileLabel() const;
  // "Last Login time : " with the stamp of the global settings as the window found it (the
  // settings of an account or a profile read later carry stamps of their own).
  const std::string& LastLoginText() const { return lastLoginText_; }

 private:
  // Runs a saving action; an Error is shown as "Not saved !" with its text (title: title) and
  // the result is false.
  template <class Action>
  bool Saving(const char* title, Action&& action);
  // Settings read while the window is open carry their own language; the window's messages
  // stay in the window's language until it closes.
  void KeepWindowLanguage();
  void ListBooks();
  void ListPracticeProfiles();

  Context& ctx_;
  SetupView view_ = SetupView::kAccount;
  AccountPage page_ = AccountPage::kProfile;
  SettingsCategory category_ = SettingsCategory::kDelete;
  std::vector<std::string> languages_;
  std::string windowLanguage_;
  std::string lastLoginText_;
  std::vector<std::string> accounts_;
  std::string account_;
  bool ownProfile_ = false;
  bool indicatorOn_ = false;
  std::vector<AccountBook> books_;
  int bookIndex_ = -1;
  std::vector<PracticeProfile> practices_;
  int practiceIndex_ = -1;
  std::vector<std::string> globalProfiles_;
  std::string globalName_;
};

}  // namespace quillo
