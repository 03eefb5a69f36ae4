/*
 * Shows a worksheet in a print-preview dialog and prints it or saves it as PDF. SheetPrintPreview
 * sets the printer to 1200 dpi with the drawing's page margins. It adds an answer-key choice and a
 * PDF action to the preview's toolbar, and it repaints through Paint whenever the preview asks or
 * the choice changes. Printing and PDF output both go through the draw functions with Options,
 * which bundle the chosen key, the pupil name and the translated print texts. Errors from reading
 * or drawing are shown in a message box instead of being passed on.
 */
#include "gui/shell/print_preview.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>

#include "gui/shell/qt_text.h"
#include "language/text_lookup.h"
#include "setup/accounts.h"
#include "setup/login_state.h"
#include "shell/context.h"
#include "shell/error.h"

namespace quillo {

namespace {

constexpr const char* kPrintSection = "Print";
// The printer's resolution: as fine as the PDF files the program writes.
constexpr int kPrinterDpi = 1200;

// Paint, SaveAsPdf and the reading overload of ShowPrintPreview report errors here, in an
// information box titled Print.
void ShowError(Context& ctx, const std::string& message) { ctx.msgBox.Inform("Print", message); }

}  // namespace

SheetPrintPreview::SheetPrintPreview(Context& ctx, PrintableSheet sheet, std::string pupil,
                                     QWidget* parent)
    : QPrintPreviewDialog(parent), ctx_(ctx), sheet_(std::move(sheet)), pupil_(std::move(pupil)) {
  setObjectName("TfoPrintSheet");
  // Text looks up each label in the Print section, with the given English text as fallback.
  setWindowTitle(Text("Title", "Print the sheet") + QStringLiteral(" - ") + ToQt(sheet_.sheetName));
  QPrinter* paper = printer();
  paper->setResolution(kPrinterDpi);
  paper->setDocName(ToQt(sheet_.sheetName));
  paper->setPageMargins(QMarginsF(draw::kPageMarginMillimetres, draw::kPageMarginMillimetres,
                                  draw::kPageMarginMillimetres, draw::kPageMarginMillimetres),
                        QPageLayout::Millimeter);

  keyChoice_ = new QComboBox(this);
  keyChoice_->setObjectName("CB_PrintKey");
  keyChoice_->addItem(Text("KeyNone", "Worksheet"));
  keyChoice_->addItem(Text("KeyAppended", "Worksheet and answer key"));
  keyChoice_->addItem(Text("KeyOnly", "Answer key only"));
  auto* pdf = new QAction(Text("SavePdf", "Save as PDF..."), this);
  pdf->setObjectName("Bt_PrintPdf");
  // The toolbar belongs to QPrintPreviewDialog. If none is found, the key choice and the PDF
  // action are not offered.
  if (auto* bar = findChild<QToolBar*>()) {
    bar->addSeparator();
    bar->addWidget(keyChoice_);
    bar->addAction(pdf);
    // The action's toolbar button gets the same object name as the action.
    if (QWidget* button = bar->widgetForAction(pdf)) button->setObjectName("Bt_PrintPdf");
  }
  connect(this, &QPrintPreviewDialog::paintRequested, this, &SheetPrintPreview::Paint);
  // Changing the key redraws the preview, which emits paintRequested again and runs Paint with the
  // new Options.
  connect(keyChoice_, &QComboBox::currentIndexChanged, this, [this] {
    if (QPrintPreviewWidget* preview = Preview()) preview->updatePreview();
  });
  connect(pdf, &QAction::triggered, this, &SheetPrintPreview::AskAndSaveAsPdf);
}

void SheetPrintPreview::showEvent(QShowEvent* event) {
  QPrintPreviewDialog::showEvent(event);
  // sized_ limits the resizing to the first show, so later shows keep the current size.
  if (sized_) return;
  sized_ = true;
  // Most of the screen, so that a whole page can be read; the preview's own choice is smaller.
  const QScreen* shown = parentWidget() ? parentWidget()->screen() : screen();
  if (!shown) return;
  const QRect area = shown->availableGeometry();
  // Example: a 1920x1040 area gives a 1536x936 window centred in it.
  QRect frame(0, 0, area.width() * 4 / 5, area.height() * 9 / 10);
  frame.moveCenter(area.center());
  setGeometry(frame);
}

QPrintPreviewWidget* SheetPrintPreview::Preview() const {
  // The preview widget is a child created by QPrintPreviewDialog itself, so it is found by type.
  return findChild<QPrintPreviewWidget*>();
}

draw::AnswerKey SheetPrintPreview::Key() const {
  // The indices follow the order of the items added in the constructor. Any other index, including
  // -1, means no key.
  switch (keyChoice_->currentIndex()) {
    case 1: return draw::AnswerKey::Appended;
    case 2: return draw::AnswerKey::Only;
    default: return draw::AnswerKey::None;
  }
}

draw::PrintOptions SheetPrintPreview::Options() const {
  draw::PrintOptions options;
  options.key = Key();
  options.pupil = pupil_;
  options.texts = PrintTextsFor(ctx_.lookup);
  return options;
}

QString SheetPrintPreview::Text(const char* key, const char* fallback) const {
  return ToQt(ctx_.lookup.Lookup(fallback, kPrintSection, key));
}

// Paint draws onto whichever printer the dialog passes, both for the on-screen preview and for
// real printing.
void SheetPrintPreview::Paint(QPrinter* printer) {
  try {
    draw::PrintSheet(ctx_, sheet_, *printer, Options());
  } catch (const Error& e) {
    ShowError(ctx_, e.what());
  }
}

bool SheetPrintPreview::SaveAsPdf(const QString& path) {
  try {
    // The PDF uses the page size currently set on the printer, so it matches the previewed page.
    draw::PrintSheetToPdf(ctx_, sheet_, path, printer()->pageLayout().pageSize(), Options());
    return true;
  } catch (const Error& e) {
    ShowError(ctx_, e.what());
    return false;
  }
}

void SheetPrintPreview::AskAndSaveAsPdf() {
  const QString suggested = QDir::home().filePath(ToQt(sheet_.sheetName) + QStringLiteral(".pdf"));
  const QString path = QFileDialog::getSaveFileName(this, Text("SavePdf", "Save as PDF..."),
                                                    suggested, QStringLiteral("PDF (*.pdf)"));
  // A cancelled file dialog returns an empty path, and nothing is saved.
  if (!path.isEmpty()) SaveAsPdf(path);
}

std::string PupilName(const Context& ctx) {
  const std::string& user = ctx.login.currentUser;
  // The anonymous user prints without a pupil name.
  return user == kAnonymousName ? "" : user;
}

void ShowPrintPreview(Context& ctx, const PrintableSheet& sheet, QWidget* parent) {
  // The dialog runs modally and is destroyed when this function returns.
  SheetPrintPreview preview(ctx, sheet, PupilName(ctx), parent);
  preview.exec();
}

bool ShowPrintPreview(Context& ctx, const std::string& sheetPath, QWidget* parent) {
  PrintableSheet sheet;
  try {
    // A read error ends the call here with a message and false; no preview is shown.
    sheet = ReadPrintableSheet(ctx, sheetPath);
  } catch (const Error& e) {
    ShowError(ctx, e.what());
    return false;
  }
  ShowPrintPreview(ctx, sheet, parent);
  return true;
}

}  // namespace quillo
