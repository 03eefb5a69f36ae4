// The explore window TfoRechQst ("Explore practices"): the books for which practice sheets exist
// in the user's own sheet folder or in the shared folder, the sheets of the chosen book with the
// newest marked; a double click on a sheet makes it the user's last sheet and closes the window
// with OK, so that the practice window opens it.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "followup/explore.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace quillo {

struct Context;

class TfoRechQst : public QDialog {
  Q_OBJECT

 public:
  explicit TfoRechQst(Context& ctx, QWidget* parent = nullptr);
  ~TfoRechQst() override;

  // Lists the books of the user's own sheet folder and shows the window modally; true when a
  // sheet was chosen.
  bool ShowFor(const std::string& user, const std::string& ownFolder);
  // What ShowFor does before the window runs: the texts of the active language, the check box
  // unchecked, the book list of the own folder.
  void Prepare(const std::string& user, const std::string& ownFolder);

  // A double click on book k, on sheet k.
  void OpenBook(int k);
  void ChooseSheet(int k);
  // Cb_explQst_ShFo.
  void SetShared(bool shared);

  QListWidget* BookList() const { return books_; }
  QListWidget* SheetList() const { return sheets_; }
  QCheckBox* SharedBox() const { return shared_; }

 public slots:
  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowBooks();
  void StyleSharedBox();

  Context& ctx_;
  std::string user_;
  // The lists of one showing: the own folder is the one the practice window gave this time.
  std::unique_ptr<ExplorePractices> state_;
  QLabel* booksLabel_ = nullptr;
  QLabel* sheetsLabel_ = nullptr;
  QListWidget* books_ = nullptr;
  QListWidget* sheets_ = nullptr;
  QCheckBox* shared_ = nullptr;
  QPushButton* quit_ = nullptr;
};

}  // namespace quillo
