// The set-up window TForm5, opened from the login window after the set-up access check: the
// top buttons "Account", "Exercices", "Common", "Security", "About" and "Close"; the account
// view with its "User", "Profile" and "Sheet" sub-views; the global profile view; the common
// view; beside them the seven settings categories; the security view with the stamps, the master
// password and the update box; the about view. Its state is a SetupSession: the window forwards
// every event there and shows the session and the settings afterwards.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "setup/setup_session.h"

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;

namespace quillo {

struct Context;
class SettingBinder;
class SettingsPages;
enum class SetupIcon;

class TForm5 : public QDialog {
  Q_OBJECT

 public:
  TForm5(Context& ctx, QWidget* parent = nullptr);

  // The program version for the about view.
  void SetVersionText(const QString& text);
  // Opens the window modally; returns when it has closed.
  void ShowModal();
  // What opening does before the window runs: the session opened, the texts of the language,
  // the master password masked, everything shown.
  void PrepareToShow();

  SetupSession& Session() { return session_; }
  // Shows the session and the settings in every control.
  void Render();

 protected:
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  QWidget* BuildTopBar();
  QWidget* BuildAccountPanel();
  QWidget* BuildUserPage();
  QWidget* BuildProfilePage();
  QWidget* BuildSheetPage();
  QWidget* BuildGlobalPanel();
  QWidget* BuildCommonPanel();
  QWidget* BuildSecurityView();
  QWidget* BuildAboutView();
  // Re-labels the window from section "stSetup" of the window's language.
  void Translate();
  // Runs a handler; an error is shown with the window's caption and the window shown again.
  template <class Handler>
  void Act(Handler&& handler);
  // A button showing its hint, added to the layout, whose click runs the action through Act.
  QPushButton* ActionButton(QBoxLayout* layout, const char* name, SetupIcon icon, const char* hint,
                            std::function<void()> action);
  // Empties the master password field and says whether a password is saved.
  void ShowMasterPassword();
  void SelectAccountFromList();
  bool AccountKeyRefused(QKeyEvent* key);

  Context& ctx_;
  SetupSession session_;
  bool closing_ = false;

  // Top buttons and views.
  QButtonGroup* viewButtons_ = nullptr;
  QStackedWidget* views_ = nullptr;
  QWidget* settingsView_ = nullptr;
  QStackedWidget* panels_ = nullptr;
  // Account view.
  QComboBox* accounts_ = nullptr;
  QButtonGroup* pageButtons_ = nullptr;
  QStackedWidget* accountPages_ = nullptr;
  QLineEdit* user_ = nullptr;
  QLineEdit* password_ = nullptr;
  QLineEdit* confirmation_ = nullptr;
  SettingBinder* profileBinder_ = nullptr;
  QToolButton* profileIndicator_ = nullptr;
  QPushButton* deleteProfile_ = nullptr;
  QComboBox* books_ = nullptr;
  QListWidget* practices_ = nullptr;
  QPushButton* savePractice_ = nullptr;
  QPushButton* deletePractice_ = nullptr;
  // Global profile view.
  QComboBox* globalName_ = nullptr;
  QPushButton* saveGlobal_ = nullptr;
  QPushButton* deleteGlobal_ = nullptr;
  // The categories.
  QWidget* categoriesArea_ = nullptr;
  QLabel* profileLabel_ = nullptr;
  QButtonGroup* categoryButtons_ = nullptr;
  SettingsPages* pages_ = nullptr;
  // Security view.
  QLabel* lastLogin_ = nullptr;
  QLabel* newLogin_ = nullptr;
  QLineEdit* master_ = nullptr;
  QLabel* masterSaved_ = nullptr;
  QLabel* masterNone_ = nullptr;
  QCheckBox* showMaster_ = nullptr;
  QCheckBox* checkUpdate_ = nullptr;
  QLabel* updateStatus_ = nullptr;
  QLabel* updateSaved_ = nullptr;
  QTimer* savedTimer_ = nullptr;
  // About view.
  QLabel* version_ = nullptr;
  QPlainTextEdit* licence_ = nullptr;
};

}  // namespace quillo
