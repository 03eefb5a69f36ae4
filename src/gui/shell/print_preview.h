// Printing a practice sheet from any window: Qt's print preview of the printed sheet, with the
// choice of the answer key (worksheet, worksheet and key, key alone) and a button that saves the
// pages as a PDF file. The practice window's "Print" button opens it for the open sheet; a window
// that knows only a sheet file opens it with ShowPrintPreview(ctx, path, parent).
#pragma once

#include <QPrintPreviewDialog>
#include <string>

#include "draw/sheet_print.h"
#include "practice/printable_sheet.h"

class QComboBox;
class QPrintPreviewWidget;

namespace quillo {

struct Context;

class SheetPrintPreview : public QPrintPreviewDialog {
  Q_OBJECT

 public:
  // pupil: the name printed on the first page (Windows-1252); empty leaves a line to write on.
  SheetPrintPreview(Context& ctx, PrintableSheet sheet, std::string pupil,
                    QWidget* parent = nullptr);

  QPrintPreviewWidget* Preview() const;
  QComboBox* KeyChoice() const { return keyChoice_; }
  draw::AnswerKey Key() const;
  // Writes the pages as they are previewed (page size and key) to a PDF file; false after the
  // error was shown in the message box.
  bool SaveAsPdf(const QString& path);
  // Asks for the PDF file's name, then saves.
  void AskAndSaveAsPdf();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Paint(QPrinter* printer);
  draw::PrintOptions Options() const;
  QString Text(const char* key, const char* fallback) const;

  Context& ctx_;
  PrintableSheet sheet_;
  std::string pupil_;
  QComboBox* keyChoice_ = nullptr;
  bool sized_ = false;
};

// The name a sheet printed for the logged-in user carries: the user, or nothing after an
// anonymous login.
std::string PupilName(const Context& ctx);

// Shows the print preview of a sheet file modally; a file that cannot be read as a sheet shows
// its error in the message box instead, and gives false.
bool ShowPrintPreview(Context& ctx, const std::string& sheetPath, QWidget* parent);
// The same for a sheet already read (the practice window's open sheet).
void ShowPrintPreview(Context& ctx, const PrintableSheet& sheet, QWidget* parent);

}  // namespace quillo
