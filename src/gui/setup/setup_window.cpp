/*
 * Builds the widgets of the set-up dialog and keeps them in step with its SetupSession. The
 * constructor calls BuildControls, which puts the top bar over a stack of three views: the
 * settings view (the account, global or common panel beside the category buttons and pages), the
 * security view and the about view. Every user action goes through Act, which calls into session_,
 * shows any std::exception as a warning and then calls Render. Render rewrites every control from
 * the session and the settings store. ShowModal runs PrepareToShow and then exec; done closes the
 * session before the dialog closes.
 */
#include "gui/setup/setup_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "engine/text_toolkit.h"
#include "gui/setup/settings_pages.h"
#include "gui/setup/setup_pictures.h"
#include "gui/setup/setup_widgets.h"
#include "gui/shell/qt_text.h"
#include "gui/shell/theme.h"
#include "gui/shell/window_texts.h"
#include "language/text_lookup.h"
#include "settings/settings_store.h"
#include "setup/accounts.h"
#include "shell/context.h"
#include "shell/error.h"
#include "shell/file_utils.h"

namespace quillo {
namespace {

// Longest account name typed into the account list, and longest global profile name.
constexpr long kAccountKeyLimit = 15;
constexpr int kGlobalNameLimit = 20;
// Fixed width of the panels_ stack, so switching between the account, global and common panels
// does not move the categories beside it.
constexpr int kPanelWidth = 320;

// Top-bar button: a 20-pixel icon, and the dynamic "view" property that the window's style sheet
// can select on. It is checkable so its button group can mark the current view. With TabFocus it
// takes focus from Tab but not from a click.
QPushButton* ViewButton(QWidget* parent, const char* name, SetupIcon icon, const QString& text) {
  auto* button = new QPushButton(SetupIconOf(icon, 20), text, parent);
  button->setObjectName(name);
  button->setProperty("view", true);
  button->setCheckable(true);
  button->setFocusPolicy(Qt::TabFocus);
  return button;
}

// A panel of the left side or of a view, with its controls stacked from the top.
QFrame* Panel(QWidget* parent, QVBoxLayout*& layout) {
  auto* frame = new QFrame(parent);
  frame->setProperty("panel", true);
  // layout is an out-parameter. Callers pass an uninitialised pointer and receive the panel's
  // stacking layout here.
  layout = new QVBoxLayout(frame);
  layout->setContentsMargins(12, 10, 12, 10);
  layout->setSpacing(8);
  return frame;
}

// Puts items into a combo box when they differ from what it lists.
void SetItems(QComboBox* box, const QStringList& items) {
  // Refilling only on a difference keeps the current index and edit text of an unchanged box. For
  // example, shown {"a","b"} against items {"a","b"} leaves the box alone, while {"a"} against
  // {"a","b"} clears it and adds both.
  QStringList shown;
  for (int i = 0; i < box->count(); ++i) shown << box->itemText(i);
  if (shown != items) {
    box->clear();
    box->addItems(items);
  }
}

// The one Windows-1252 character a key press types, or 0 for none.
char TypedChar(const QKeyEvent* key) {
  // Keys such as Backspace, Return or the arrows give empty or non-printable text, so they return
  // 0 and are left to the editor. A character that FromQt turns into more than one byte also
  // returns 0.
  const QString text = key->text();
  if (text.size() != 1 || !text[0].isPrint()) return 0;
  const std::string bytes = FromQt(text);
  return bytes.size() == 1 ? bytes[0] : 0;
}

}  // namespace

// Qt::Window with only the title and close hints makes the dialog a top-level window with a title
// bar and a close button.
TForm5::TForm5(Context& ctx, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ctx_(ctx),
      session_(ctx) {
  setObjectName("TForm5");
  setWindowTitle("Setup");
  setModal(true);
  SetBackground(this, kGroundColour);
  setStyleSheet(SetupStyleSheet());
  setMinimumSize(1000, 680);
  // Single-shot, 2000 ms: each time the update box is saved, the "Saved" label shows for two
  // seconds. Restarting the timer starts the two seconds again.
  savedTimer_ = new QTimer(this);
  savedTimer_->setSingleShot(true);
  savedTimer_->setInterval(2000);
  BuildControls();
  // This connect must follow BuildControls, because updateSaved_ is created there and is still
  // null before it.
  connect(savedTimer_, &QTimer::timeout, updateSaved_, &QLabel::hide);
}

// The order of addWidget calls sets the stack indices that Render relies on. panels_ holds account
// 0, global 1 and common 2; views_ holds the settings view 0, security 1 and about 2.
void TForm5::BuildControls() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(12, 10, 12, 10);
  root->setSpacing(10);
  root->addWidget(BuildTopBar());

  views_ = new QStackedWidget(this);
  settingsView_ = new QWidget(views_);
  auto* settingsLayout = new QHBoxLayout(settingsView_);
  settingsLayout->setContentsMargins(0, 0, 0, 0);
  settingsLayout->setSpacing(12);
  panels_ = new QStackedWidget(settingsView_);
  panels_->setFixedWidth(kPanelWidth);
  panels_->addWidget(BuildAccountPanel());
  panels_->addWidget(BuildGlobalPanel());
  panels_->addWidget(BuildCommonPanel());
  settingsLayout->addWidget(panels_);

  // The categories: the profile label, the buttons on the left, the pages.
  categoriesArea_ = new QWidget(settingsView_);
  auto* area = new QVBoxLayout(categoriesArea_);
  area->setContentsMargins(0, 0, 0, 0);
  profileLabel_ = new QLabel(categoriesArea_);
  profileLabel_->setObjectName("Label12");
  area->addWidget(profileLabel_);
  auto* categories = new QHBoxLayout;
  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(6);
  // The ids of the category buttons are 0 to kSettingsCategoryCount-1. They are cast to
  // SettingsCategory when clicked, and Render looks each button up by the same value.
  categoryButtons_ = new QButtonGroup(this);
  struct Category {
    const char* name;
    const char* caption;
  };
  const Category list[kSettingsCategoryCount] = {
      {"BtCa_TabA0ProfPoints", "Points"},    {"BtCa_TabA1ProfDelMng", "Delete"},
      {"BtCa_TabA2ProfQstGen", "Generator"}, {"BtCa_TabA3ProfCorr", "Corrections"},
      {"BtCa_TabA4ProfPerf", "Progress"},    {"BtCa_TabA5ProfDisp", "Display"},
      {"BtCa_TabA6ProfLangs", "Langues"},
  };
  for (int i = 0; i < kSettingsCategoryCount; ++i) {
    auto* button = new QPushButton(list[i].caption, categoriesArea_);
    button->setObjectName(list[i].name);
    button->setProperty("category", true);
    button->setCheckable(true);
    button->setMinimumWidth(120);
    categoryButtons_->addButton(button, i);
    buttons->addWidget(button);
  }
  buttons->addStretch();
  categories->addLayout(buttons);
  // SettingsPages shows the page of the current category. Render passes it the category and the
  // language list.
  pages_ = new SettingsPages(ctx_, categoriesArea_);
  categories->addWidget(pages_, 1);
  area->addLayout(categories, 1);
  settingsLayout->addWidget(categoriesArea_, 1);
  settingsLayout->addStretch();

  views_->addWidget(settingsView_);
  views_->addWidget(BuildSecurityView());
  views_->addWidget(BuildAboutView());
  root->addWidget(views_, 1);

  // A click only asks the session to change category. The button is checked and the page shown by
  // the Render that Act runs afterwards.
  connect(categoryButtons_, &QButtonGroup::idClicked, this, [this](int id) {
    Act([&] { session_.ShowCategory(static_cast<SettingsCategory>(id)); });
  });
  // A change made on a page affects what other controls show, so the whole window is rendered
  // again. This does not go through Act.
  connect(pages_, &SettingsPages::changed, this, [this] { Render(); });
  connect(pages_, &SettingsPages::languageChosen, this, [this](const QString& name) {
    Act([&] {
      // The window is re-labelled only when the session reports that the chosen language was
      // taken.
      if (session_.ChooseLanguage(FromQt(name))) Translate();
    });
  });
}

QWidget* TForm5::BuildTopBar() {
  auto* bar = new QWidget(this);
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  // The ids are SetupView values, so the session can be told the clicked view directly and Render
  // can find the button of the current view.
  viewButtons_ = new QButtonGroup(this);
  struct View {
    const char* name;
    SetupIcon icon;
    const char* caption;
    SetupView view;
  };
  const View views[] = {
      {"BtCa_TabA0MastAcc", SetupIcon::Account, "Account", SetupView::kAccount},
      {"BtCa_TabA0MastSheet", SetupIcon::Sheets, "Exercices", SetupView::kGlobalProfile},
      {"BtCa_TabA0MastCom", SetupIcon::Common, "Common", SetupView::kCommon},
      {"BtCa_TabA1MastSec", SetupIcon::Security, "Security", SetupView::kSecurity},
      {"BtCa_TabA2MastAbo", SetupIcon::About, "About", SetupView::kAbout},
  };
  for (const View& v : views) {
    QPushButton* button = ViewButton(bar, v.name, v.icon, v.caption);
    viewButtons_->addButton(button, static_cast<int>(v.view));
    layout->addWidget(button);
  }
  layout->addStretch();
  // Close is left out of the button group and is not checkable. Its reject() goes through done(),
  // which closes the session.
  QPushButton* close = ViewButton(bar, "BtCa_SetUpClose", SetupIcon::Close, "Close");
  close->setCheckable(false);
  layout->addWidget(close);
  connect(viewButtons_, &QButtonGroup::idClicked, this,
          [this](int id) { Act([&] { session_.ShowView(static_cast<SetupView>(id)); }); });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  return bar;
}

QWidget* TForm5::BuildAccountPanel() {
  QVBoxLayout* layout;
  QFrame* panel = Panel(this, layout);
  layout->addWidget(NamedLabel(panel, "LbAccount", "Account:"));
  auto* row = new QHBoxLayout;
  accounts_ = new QComboBox(panel);
  accounts_->setObjectName("ComboBox3");
  // The list can be typed in, but typed names are never added to it. Return selects the typed
  // account through the event filter instead.
  accounts_->setEditable(true);
  accounts_->setInsertPolicy(QComboBox::NoInsert);
  // Keys typed into the account and global-name editors pass through eventFilter first, so they
  // can be refused or turned into actions.
  accounts_->lineEdit()->installEventFilter(this);
  connect(accounts_, &QComboBox::activated, this, [this] { SelectAccountFromList(); });
  row->addWidget(accounts_, 1);
  profileIndicator_ = new QToolButton(panel);
  profileIndicator_->setObjectName("BtHi_ProfUser");
  profileIndicator_->setToolTip("Show the settings of the account");
  profileIndicator_->setIconSize(QSize(24, 24));
  profileIndicator_->setAutoRaise(true);
  // The indicator button selects the typed account, the same way choosing it from the list does.
  connect(profileIndicator_, &QToolButton::clicked, this, [this] { SelectAccountFromList(); });
  row->addWidget(profileIndicator_);
  layout->addLayout(row);

  auto* pages = new QHBoxLayout;
  pages->setSpacing(4);
  // The ids 0 to 2 are cast to AccountPage. Render uses the same number to check a button and to
  // pick the page in accountPages_ (user 0, profile 1, sheet 2).
  pageButtons_ = new QButtonGroup(this);
  const char* names[] = {"BtCa_TabAccUser", "BtCa_TabAccProf", "BtCa_TabAccSheet"};
  const char* captions[] = {"User", "Profile", "Sheet"};
  for (int i = 0; i < 3; ++i) {
    auto* button = new QPushButton(captions[i], panel);
    button->setObjectName(names[i]);
    button->setProperty("category", true);
    button->setCheckable(true);
    pageButtons_->addButton(button, i);
    pages->addWidget(button);
  }
  layout->addLayout(pages);
  connect(pageButtons_, &QButtonGroup::idClicked, this,
          [this](int id) { Act([&] { session_.ShowAccountPage(static_cast<AccountPage>(id)); }); });

  accountPages_ = new QStackedWidget(panel);
  accountPages_->addWidget(BuildUserPage());
  accountPages_->addWidget(BuildProfilePage());
  accountPages_->addWidget(BuildSheetPage());
  layout->addWidget(accountPages_, 1);
  return panel;
}

QWidget* TForm5::BuildUserPage() {
  auto* page = new QWidget;
  page->setObjectName("TabAccUser");
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 6, 0, 0);
  auto* grid = new QGridLayout;
  auto field = [&](int row, const char* labelName, const char* label, const char* name) {
    grid->addWidget(NamedLabel(page, labelName, label), row, 0);
    auto* edit = new QLineEdit(page);
    edit->setObjectName(name);
    // Each of the user, password and confirmation fields is limited to 100 characters.
    edit->setMaxLength(100);
    grid->addWidget(edit, row, 1);
    return edit;
  };
  user_ = field(0, "LbUser", "User:", "Edit1");
  password_ = field(1, "LbPassword", "Password:", "Edit2");
  confirmation_ = field(2, "LbConfirmPsw", "Confirm Psw:", "Edit3");
  password_->setEchoMode(QLineEdit::Password);
  confirmation_->setEchoMode(QLineEdit::Password);
  layout->addLayout(grid);

  // After a success the password fields are emptied; the user field shows the account created,
  // or nothing after a change or a deletion.
  auto done = [this](bool ok, const std::string& user) {
    // After a failed action all three fields keep what was typed.
    if (!ok) return;
    user_->setText(ToQt(user));
    password_->clear();
    confirmation_->clear();
  };
  layout->addSpacing(6);
  // The three fields are read at click time and passed to the session as std::string. Each action
  // runs through ActionButton, so errors are shown and the window is rendered again.
  ActionButton(layout, "BtHi_PswUs", SetupIcon::AddUser, "Create the user", [this, done] {
    done(session_.CreateAccount(FromQt(user_->text()), FromQt(password_->text()),
                                FromQt(confirmation_->text())),
         session_.Account());
  });
  ActionButton(layout, "BtHi_PswModif", SetupIcon::Key, "Change the password", [this, done] {
    done(session_.ChangePassword(FromQt(user_->text()), FromQt(password_->text()),
                                 FromQt(confirmation_->text())),
         "");
  });
  // Deletion takes no field values, because the session deletes its current account. On success
  // the user field is emptied.
  ActionButton(layout, "BtHi_PswDel", SetupIcon::Delete, "Delete the user",
               [this, done] { done(session_.DeleteAccount(), ""); });
  layout->addStretch();
  return page;
}

QWidget* TForm5::BuildProfilePage() {
  auto* page = new QWidget;
  page->setObjectName("TabAccProf");
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 6, 0, 0);
  layout->addWidget(HeadingLabel(page, "LbGb_ProfUsMng", "User profile manager"));
  // The binder reads and writes ctx_.settings directly. The two radio buttons set one of two flags
  // of a choice group.
  profileBinder_ = new SettingBinder(ctx_.settings, this);
  layout->addWidget(
      profileBinder_->Radio(page, "RbEnableProfUs", "Enable User Profile", "Cb_ApplyProfUs"));
  layout->addWidget(
      profileBinder_->Radio(page, "RbDisableProfUs", "Disable User Profile", "Cb_DisabProfUs"));
  // A profile setting changed through the binder can change the profile indicator and the delete
  // button, so the whole window is rendered again.
  connect(profileBinder_, &SettingBinder::changed, this, [this] { Render(); });
  layout->addSpacing(6);
  ActionButton(layout, "BtHi_ProUsSave", SetupIcon::Save, "Save the user profile",
               [this] { session_.SaveUserProfile(); });
  deleteProfile_ =
      ActionButton(layout, "BtHi_ProUsDel", SetupIcon::Delete, "Delete the user profile", [this] {
        // The user field is cleared only when the session reports that the profile was deleted.
        if (session_.DeleteUserProfile()) user_->clear();
      });
  layout->addStretch();
  return page;
}

QWidget* TForm5::BuildSheetPage() {
  auto* page = new QWidget;
  page->setObjectName("TabAccSheet");
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 6, 0, 0);
  layout->addWidget(NamedLabel(page, "LbBook", "Book:"));
  books_ = new QComboBox(page);
  books_->setObjectName("ComboBox2");
  // activated fires only on a user choice, so the index that Render sets does not come back here.
  connect(books_, &QComboBox::activated, this,
          [this](int index) { Act([&] { session_.SelectBook(index); }); });
  layout->addWidget(books_);
  layout->addWidget(NamedLabel(page, "LbPracticesProfile", "Practices profile:"));
  practices_ = new QListWidget(page);
  practices_->setObjectName("Lb_ShowUserQstSetup");
  // Programmatic row changes are blocked in Render. A row of -1, for no current row, is ignored.
  // This call is not wrapped in Act, so no Render follows it.
  connect(practices_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) session_.SelectPractice(row);
  });
  // The double-clicked item is turned back into its row, which indexes the session's practice
  // profiles in the order Render lists them.
  connect(practices_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    Act([&] { session_.LoadPracticeProfile(practices_->row(item)); });
  });
  layout->addWidget(practices_, 1);
  QLabel* hint = NamedLabel(page, "LbPracticesHint", "Double-click a profile to load it.");
  hint->setWordWrap(true);
  layout->addWidget(hint);
  savePractice_ = ActionButton(layout, "BtHi_PraSave", SetupIcon::Save, "Save the practice profile",
                               [this] { session_.SavePracticeProfile(); });
  deletePractice_ =
      ActionButton(layout, "BtHi_PraDel", SetupIcon::Delete, "Delete the practice profile",
                   [this] { session_.DeletePracticeProfile(); });
  return page;
}

QWidget* TForm5::BuildGlobalPanel() {
  QVBoxLayout* layout;
  QFrame* panel = Panel(this, layout);
  layout->addWidget(HeadingLabel(panel, "LbGb_GlProf", "Global profile"));
  layout->addWidget(NamedLabel(panel, "LbGlProfName", "Name:"));
  globalName_ = new QComboBox(panel);
  globalName_->setObjectName("ComboBox1");
  globalName_->setEditable(true);
  globalName_->setInsertPolicy(QComboBox::NoInsert);
  globalName_->lineEdit()->installEventFilter(this);
  // Choosing a listed name loads that profile by its text, not by its index.
  connect(globalName_, &QComboBox::activated, this, [this](int index) {
    Act([&] { session_.LoadGlobalProfile(FromQt(globalName_->itemText(index))); });
  });
  // Runs on each keystroke. It updates the session name and the two buttons directly, without Act,
  // so no full Render runs while typing. Both buttons are created further down; nothing changes
  // the text before then.
  connect(globalName_, &QComboBox::editTextChanged, this, [this](const QString& text) {
    session_.SetGlobalName(FromQt(text));
    const bool named = !Trim(FromQt(text)).empty();
    // A blank or all-space name, such as "  ", disables saving and deleting.
    saveGlobal_->setEnabled(named);
    deleteGlobal_->setEnabled(named);
  });
  layout->addWidget(globalName_);
  QLabel* hint = NamedLabel(panel, "LbGlProfHint",
                            "Choose a profile to load it, or type a new name and save.");
  hint->setWordWrap(true);
  layout->addWidget(hint);
  saveGlobal_ = ActionButton(layout, "BtHi_GlDefProfSave", SetupIcon::Save,
                             "Save the global profile", [this] { session_.SaveGlobalProfile(); });
  deleteGlobal_ =
      ActionButton(layout, "BtHi_GlDefProfDel", SetupIcon::Delete, "Delete the global profile",
                   [this] { session_.DeleteGlobalProfile(); });
  layout->addStretch();
  return panel;
}

QWidget* TForm5::BuildCommonPanel() {
  QVBoxLayout* layout;
  QFrame* panel = Panel(this, layout);
  QLabel* heading = HeadingLabel(panel, "LbGb_GlUsDef", "Global default user profile");
  heading->setWordWrap(true);
  layout->addWidget(heading);
  ActionButton(layout, "BtHi_GlUsDefSave", SetupIcon::Save, "Save to default",
               [this] { session_.SaveToDefault(); });
  ActionButton(layout, "BtHi_GlUsDefRest", SetupIcon::Restore, "Restore your old saved values",
               [this] { session_.RestoreSavedValues(); });
  ActionButton(layout, "BtHi_GlUsDefGlob", SetupIcon::Factory, "Restore the predetermined values",
               [this] { session_.RestorePredeterminedValues(); });
  layout->addStretch();
  return panel;
}

QWidget* TForm5::BuildSecurityView() {
  auto* view = new QWidget(this);
  auto* outer = new QHBoxLayout(view);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* page = new QWidget(view);
  page->setMaximumWidth(640);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);

  // HeadedGroup adds a heading and a framed grid to layout and returns the grid. Each of the three
  // groups fills its own grid.
  QGridLayout* grid = HeadedGroup(layout, "LbGb_LogInf", "Login information");
  lastLogin_ = new QLabel(page);
  lastLogin_->setObjectName("LbTabGloLogInf_LaLog");
  newLogin_ = new QLabel(page);
  newLogin_->setObjectName("LbTabGloLogInf_StLog");
  grid->addWidget(lastLogin_, 0, 0);
  grid->addWidget(newLogin_, 1, 0);

  grid = HeadedGroup(layout, "LbGb_MastPsw", "Master password");
  master_ = new QLineEdit(page);
  master_->setObjectName("Ed_SuperPsw");
  master_->setEchoMode(QLineEdit::Password);
  // The field spans ten columns, so the check box and the save button can sit on the row below it.
  grid->addWidget(master_, 0, 0, 1, 10);
  // The stored password is kept only as a hash: the field shows what is typed, and these say
  // whether a password is saved.
  masterSaved_ = NamedLabel(page, "LbMastPswSaved",
                            "A master password is saved: type a new one to change it.");
  masterNone_ =
      NamedLabel(page, "LbMastPswNone", "No master password: anybody may open the set-up.");
  grid->addWidget(masterSaved_, 2, 0, 1, 10);
  grid->addWidget(masterNone_, 3, 0, 1, 10);
  // Toggling only switches the echo mode; the text stays as typed.
  showMaster_ = new QCheckBox("Show password", page);
  showMaster_->setObjectName("CbTabGlo_ShowPsw");
  connect(showMaster_, &QCheckBox::toggled, this,
          [this](bool on) { master_->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password); });
  grid->addWidget(showMaster_, 1, 0);
  auto* saveRow = new QHBoxLayout;
  grid->addLayout(saveRow, 1, 1);
  ActionButton(saveRow, "BtHi_SuperPswSave", SetupIcon::Key, "Save the master password", [this] {
    // An untouched field keeps the saved password; an emptied one removes it.
    session_.SaveMasterPassword(master_->isModified() ? FromQt(master_->text())
                                                      : ctx_.settings.MasterPasswordField());
    // After saving, the field is emptied and unmodified again, and the saved/none labels are
    // refreshed from the stored password.
    ShowMasterPassword();
  });

  grid = HeadedGroup(layout, "LbGb_Update", "Update");
  checkUpdate_ = new QCheckBox("Check for update", page);
  checkUpdate_->setObjectName("Cb_CheckUpdate");
  // clicked fires only on a user click, so the setChecked in Render does not save the box again.
  // The "Saved" note appears only when the session reports the setting was stored.
  connect(checkUpdate_, &QCheckBox::clicked, this, [this](bool on) {
    Act([&] {
      if (!session_.SetCheckUpdate(on)) return;
      updateSaved_->show();
      savedTimer_->start();
    });
  });
  grid->addWidget(checkUpdate_, 0, 0);
  updateSaved_ = NamedLabel(page, "LbUpdSaved", "Saved");
  updateSaved_->setProperty("value", true);
  updateSaved_->hide();
  grid->addWidget(updateSaved_, 0, 1);
  auto* status = new QHBoxLayout;
  status->setSpacing(6);
  status->addWidget(NamedLabel(page, "Label13", "Status : "));
  updateStatus_ = new QLabel(page);
  updateStatus_->setObjectName("Label14");
  updateStatus_->setProperty("value", true);
  status->addWidget(updateStatus_);
  status->addStretch();
  grid->addLayout(status, 1, 0, 1, 2);
  layout->addStretch();

  outer->addStretch();
  // The stretches on both sides centre the page, whose width is capped at 640.
  outer->addWidget(page, 3);
  outer->addStretch();
  return view;
}

QWidget* TForm5::BuildAboutView() {
  auto* view = new QWidget(this);
  auto* layout = new QVBoxLayout(view);
  layout->setContentsMargins(40, 10, 40, 10);
  auto* title = NamedLabel(view, "LbAboTitle", "Quillomark");
  // The title alone gets the serif 22-point bold font and the title-text look. The licence below
  // is read-only Courier New 9.
  title->setFont(NamedFont("DejaVu Serif", 22, true));
  title->setStyleSheet(StyleSheetOf(ControlLook::kTitleText));
  layout->addWidget(title, 0, Qt::AlignHCenter);
  version_ = new QLabel(view);
  version_->setObjectName("LbAboVersion");
  version_->setProperty("value", true);
  layout->addWidget(version_, 0, Qt::AlignHCenter);
  licence_ = new QPlainTextEdit(view);
  licence_->setObjectName("MemoLicense");
  licence_->setReadOnly(true);
  licence_->setFont(NamedFont("Courier New", 9));
  layout->addWidget(licence_, 1);
  return view;
}

QPushButton* TForm5::ActionButton(QBoxLayout* layout, const char* name, SetupIcon icon,
                                  const char* hint, std::function<void()> action) {
  QPushButton* button = HintButton(this, name, icon, hint);
  // The action is copied into the lambda, so it lives as long as the connection. Each click runs
  // it through Act.
  connect(button, &QPushButton::clicked, this, [this, action] { Act(action); });
  layout->addWidget(button);
  return button;
}

// Only sets the about label; nothing else in the window reads the version.
void TForm5::SetVersionText(const QString& text) { version_->setText(text); }

template <class Handler>
void TForm5::Act(Handler&& handler) {
  // The handler runs at once and is not stored, so lambdas passed here may capture locals by
  // reference.
  try {
    handler();
  } catch (const std::exception& e) {
    ctx_.msgBox.Warn(FromQt(windowTitle()), e.what());
  }
  // Render runs whether or not the handler threw, so the controls show what the session holds
  // after a partial failure.
  Render();
}

void TForm5::ShowModal() {
  // exec blocks until done() has run, so the session is already closed when ShowModal returns.
  PrepareToShow();
  exec();
}

void TForm5::PrepareToShow() {
  // The session is opened first, because Translate reads its languages and window language, and
  // the fields below read its account.
  Act([&] { session_.Open(); });
  Translate();
  // The user field starts with the session's account; the password fields start empty.
  user_->setText(ToQt(session_.Account()));
  password_->clear();
  confirmation_->clear();
  // The master password field is masked on opening.
  showMaster_->setChecked(false);
  master_->setEchoMode(QLineEdit::Password);
  ShowMasterPassword();
  std::string licence;
  // A missing or unreadable License.txt gives an empty licence box. It is read from the program
  // settings folder at each opening.
  if (!ReadWholeFile(ctx_.folders.programSettingsDir + "License.txt", licence)) licence.clear();
  licence_->setPlainText(ToQt(licence));
  Render();
}

void TForm5::ShowMasterPassword() {
  master_->clear();
  // Setting modified to false after clear makes the next save see an untouched field and keep the
  // stored password.
  master_->setModified(false);
  // Whether a password is saved comes from ReadMasterPassword, not from the field, which is always
  // emptied here.
  const bool saved = !ReadMasterPassword(ctx_).empty();
  masterSaved_->setVisible(saved);
  masterNone_->setVisible(!saved);
}

void TForm5::Translate() {
  // With no languages known the window keeps its built-in English captions.
  if (session_.Languages().empty()) return;
  const std::string file = ctx_.lookup.LanguageFile(session_.WindowLanguage());
  // Widgets are matched by object name to section "stSetup". The captions of hint buttons are then
  // set from their translated hints, so this order matters.
  TranslateWindow(this, ReadWindowSection(file, "stSetup"));
  ShowHintsAsCaptions(this);
}

void TForm5::SelectAccountFromList() {
  Act([&] {
    // Surrounding spaces are dropped, so " bob " selects "bob". The user field then shows the
    // account the session actually holds.
    session_.SelectAccount(FromQt(accounts_->currentText().trimmed()));
    user_->setText(ToQt(session_.Account()));
  });
}

bool TForm5::AccountKeyRefused(QKeyEvent* key) {
  // Returning true consumes the key. Keys that type no character are always let through to the
  // editor.
  const char ch = TypedChar(key);
  if (ch == 0) return false;
  // The filter gets the text as it was before this key, together with the length limit of 15.
  const char filtered = FilterFieldKey(ch, FromQt(accounts_->currentText()), kAccountKeyLimit);
  // A result of 8 makes the editor erase one character itself, and the typed key is dropped.
  if (filtered == 8) {
    accounts_->lineEdit()->backspace();
    return true;
  }
  // A result of 0 refuses the key and shows message "svL054" with the window title as caption.
  if (filtered == 0) {
    ctx_.msgBox.Warn(FromQt(windowTitle()), MessageText(ctx_, "svL054"));
    return true;
  }
  return false;
}

bool TForm5::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == accounts_->lineEdit()) {
      // Return or Enter in the account editor selects the typed account, and the key goes no
      // further.
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        SelectAccountFromList();
        return true;
      }
      // Any other refused key never reaches the combo box's editor.
      if (AccountKeyRefused(key)) return true;
    } else if (watched == globalName_->lineEdit()) {
      // A long name takes no more characters; backspace still works.
      if (TypedChar(key) != 0 && globalName_->currentText().size() > kGlobalNameLimit) return true;
    }
  }
  // Every event not consumed above, and every event of other watched objects, takes the default
  // path.
  return QDialog::eventFilter(watched, event);
}

void TForm5::done(int result) {
  // The flag makes a nested call to done, made while the session is closing, skip a second
  // session_.Close(). QDialog::done still runs every time.
  if (!closing_) {
    closing_ = true;
    // A failure while closing is shown as a warning, but the dialog still closes.
    Act([&] { session_.Close(); });
    closing_ = false;
  }
  QDialog::done(result);
}

void TForm5::Render() {
  // The current view is checked among the top buttons. Security and about have their own stack
  // entries, and every other view shares the settings view.
  const SetupView view = session_.View();
  viewButtons_->button(static_cast<int>(view))->setChecked(true);
  switch (view) {
    case SetupView::kSecurity: views_->setCurrentIndex(1); break;
    case SetupView::kAbout: views_->setCurrentIndex(2); break;
    default:
      views_->setCurrentWidget(settingsView_);
      // Account maps to panel 0, global profile to 1 and any other view to the common panel 2,
      // following the order of BuildControls.
      panels_->setCurrentIndex(view == SetupView::kAccount         ? 0
                               : view == SetupView::kGlobalProfile ? 1
                                                                   : 2);
  }

  // The account view.
  pageButtons_->button(static_cast<int>(session_.Page()))->setChecked(true);
  // pageButtons_ and accountPages_ use the same number, so button and page always agree.
  accountPages_->setCurrentIndex(static_cast<int>(session_.Page()));
  {
    // Signals are blocked while the list and edit text are rewritten, so filling the box does not
    // act on the session.
    const QSignalBlocker block(accounts_);
    QStringList names;
    for (const std::string& name : session_.Accounts()) names << ToQt(name);
    SetItems(accounts_, names);
    // A name missing from the list gives index -1. For example, account "new" not yet listed
    // leaves no item selected, and the next line still shows "new" in the editor.
    accounts_->setCurrentIndex(accounts_->findText(ToQt(session_.Account())));
    accounts_->setEditText(ToQt(session_.Account()));
  }
  profileIndicator_->setIcon(SetupIconOf(
      session_.ProfileIndicatorOn() ? SetupIcon::ProfileOn : SetupIcon::ProfileOff, 24));
  // Only an account with its own profile can have that profile deleted.
  deleteProfile_->setEnabled(session_.OwnProfile());
  // Brings the two profile radio buttons up to date with the settings.
  profileBinder_->Render();
  {
    // The book titles are refilled only when they differ. The session's book index then selects
    // the current book, without firing activated.
    const QSignalBlocker block(books_);
    QStringList titles;
    for (const AccountBook& book : session_.Books()) titles << ToQt(book.title);
    SetItems(books_, titles);
    books_->setCurrentIndex(session_.BookIndex());
  }
  {
    // Same refill-on-difference as SetItems, but for the list widget. Blocking keeps setCurrentRow
    // from calling SelectPractice.
    const QSignalBlocker block(practices_);
    QStringList names;
    for (const PracticeProfile& entry : session_.PracticeProfiles()) names << ToQt(entry.name);
    QStringList shown;
    for (int i = 0; i < practices_->count(); ++i) shown << practices_->item(i)->text();
    if (shown != names) {
      practices_->clear();
      practices_->addItems(names);
    }
    practices_->setCurrentRow(session_.PracticeIndex());
  }
  // With no practice profiles there is nothing to save or delete, so both buttons are disabled.
  const bool practices = !session_.PracticeProfiles().empty();
  savePractice_->setEnabled(practices);
  deletePractice_->setEnabled(practices);

  // The global profile view.
  {
    // Blocking stops the programmatic setEditText from reaching editTextChanged and writing the
    // name back into the session.
    const QSignalBlocker block(globalName_);
    QStringList names;
    for (const std::string& name : session_.GlobalProfiles()) names << ToQt(name);
    SetItems(globalName_, names);
    globalName_->setEditText(ToQt(session_.GlobalName()));
  }
  // The same blank-name rule as while typing, here taken from the session's name.
  const bool named = !Trim(session_.GlobalName()).empty();
  saveGlobal_->setEnabled(named);
  deleteGlobal_->setEnabled(named);

  // The categories.
  categoriesArea_->setVisible(session_.CategoriesShown());
  // Each category button is shown or hidden by the session, and the current category's button is
  // checked below.
  for (int i = 0; i < kSettingsCategoryCount; ++i) {
    categoryButtons_->button(i)->setVisible(
        session_.CategoryShown(static_cast<SettingsCategory>(i)));
  }
  categoryButtons_->button(static_cast<int>(session_.Category()))->setChecked(true);
  pages_->ShowCategory(session_.Category());
  // The pages get the session's language list and chosen language to show on the languages page.
  pages_->Render(session_.Languages(), session_.ChosenLanguage());
  profileLabel_->setText(ToQt(session_.ProfileLabel()));

  // The security view.
  const SettingsStore& store = ctx_.settings;
  // The last-login stamp comes from the session, while the new-login stamp, the update box and the
  // update status come from the settings store.
  lastLogin_->setText(ToQt(session_.LastLoginText()));
  newLogin_->setText(ToQt(store.NewLoginText()));
  // setChecked does not emit clicked, so this does not save the setting again.
  checkUpdate_->setChecked(store.CheckUpdate());
  updateStatus_->setText(ToQt(store.IdxUpdate()));
}

}  // namespace quillo
