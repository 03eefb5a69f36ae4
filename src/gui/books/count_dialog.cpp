/*
 * The question-count dialog: a label and a spin box whose typed text must first pass the shared
 * count rule, with the shared OK and Cancel pair below. Ask translates the window, seeds and
 * enables the field from the start value, runs the dialog modally and returns the field's value
 * only when it was accepted.
 */
#include "gui/books/count_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "books/generate_modes.h"
#include "gui/books/dialog_parts.h"
#include "gui/shell/qt_text.h"
#include "gui/shell/theme.h"
#include "gui/shell/window_texts.h"

namespace quillo {

namespace {

// The number field: digits only, at most two, never a leading "0".
class CountField : public QSpinBox {
 public:
  using QSpinBox::QSpinBox;

 protected:
  QValidator::State validate(QString& input, int& pos) const override {
    // The shared rule runs before the spin box's own parsing, so text it refuses is rejected
    // outright and never reaches QSpinBox.
    if (!QuestionCountTextAllowed(FromQt(input))) return QValidator::Invalid;
    // Empty text that passed the rule counts only as Intermediate, so the user can clear the field
    // while typing but cannot accept it empty.
    if (input.isEmpty()) return QValidator::Intermediate;
    return QSpinBox::validate(input, pos);
  }
};

}  // namespace

TfoChQstAskNo::TfoChQstAskNo(Context& ctx, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), ctx_(ctx) {
  setObjectName("TfoChQstAskNo");
  setWindowTitle("Number of questions.");
  SetBackground(this, kGroundColour);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 14, 16, 10);
  auto* line = new QHBoxLayout;
  question_ = new QLabel("How many question ?", this);
  question_->setObjectName("Label1");
  question_->setFont(NamedFont("Tahoma", 11));
  field_ = new CountField(this);
  field_->setObjectName("Edit1");
  field_->setRange(1, MaxQuestionCount());
  field_->setFont(NamedFont("Tahoma", 12, true));
  field_->setMinimumWidth(64);
  line->addWidget(question_);
  line->addSpacing(10);
  line->addWidget(field_);
  layout->addLayout(line);
  layout->addWidget(DialogButtons(this));
}

std::optional<int> TfoChQstAskNo::Ask(int start) {
  TranslateWindow(this, ctx_, "ChQstAskNo");
  const bool focused = start > 0;
  // The start is clamped into the field's range: a start of 0 (no focused row) shows the minimum,
  // 1, in a disabled field.
  field_->setValue(std::clamp(start, field_->minimum(), field_->maximum()));
  field_->setEnabled(focused);
  QFont font = question_->font();
  font.setItalic(!focused);
  question_->setFont(font);
  // The whole number is selected, so the first digit typed replaces it.
  field_->selectAll();
  field_->setFocus(Qt::OtherFocusReason);
  // Any other result, whether Cancel, Escape or the close button, gives nothing.
  if (exec() != QDialog::Accepted) return std::nullopt;
  return field_->value();
}

}  // namespace quillo
