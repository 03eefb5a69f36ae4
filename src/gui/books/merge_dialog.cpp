/*
 * Builds the merge dialog: a LetterField spin box that shows its value 0 to 25 as one letter, a
 * check box that clears the group and one for automatic sorting. Toggling the clear box disables
 * the letter and the sorting, and Choice reads the three controls back into a MergeChoice. Ask
 * translates the texts, focuses the letter and runs the dialog modally. The controls are never
 * reset between calls, so each Ask starts from the previous answer.
 */
#include "gui/books/merge_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "books/generate_modes.h"
#include "gui/books/dialog_parts.h"
#include "gui/shell/qt_text.h"
#include "gui/shell/theme.h"
#include "gui/shell/window_texts.h"

namespace quillo {

namespace {

constexpr int kLetters = 26;

// The letter field with its arrows (Edit1 and UpDown1): "A" to "Z" for 0 to 25; a typed letter
// replaces the one shown, in upper case; anything else is refused. Cleared, it shows nothing.
class LetterField : public QSpinBox {
 public:
  explicit LetterField(QWidget* parent) : QSpinBox(parent) {
    // Values 0 to 25 are the letters; without wrapping, the arrows stop at "A" and "Z" instead of
    // going round.
    setRange(0, kLetters - 1);
    setWrapping(false);
  }
  void SetCleared(bool cleared) {
    cleared_ = cleared;
    // Clearing does not change the value, so the shown text is rewritten here through
    // textFromValue: empty while cleared, else the letter, e.g. value 2 shows "C".
    lineEdit()->setText(textFromValue(value()));
  }
  bool Cleared() const { return cleared_; }

 protected:
  QString textFromValue(int value) const override {
    return cleared_ ? QString() : QString(QChar('A' + value));
  }
  int valueFromText(const QString& text) const override {
    const std::optional<char> letter =
        TypedMergeLetter(FromQt(text), static_cast<int>(text.size()));
    // Text that yields no letter keeps the current value; a letter maps back by its distance from
    // 'A', so "D" gives 3.
    return letter ? *letter - 'A' : value();
  }
  QValidator::State validate(QString& input, int& pos) const override {
    const std::optional<char> letter = TypedMergeLetter(FromQt(input), pos);
    // An empty field is Intermediate so a letter can still be typed; any other text without a
    // letter is refused.
    if (!letter) return input.isEmpty() ? QValidator::Intermediate : QValidator::Invalid;
    // The whole field becomes that one letter with the cursor after it.
    input = QString(QChar(*letter));
    pos = 1;
    return QValidator::Acceptable;
  }

 private:
  bool cleared_ = false;
};

}  // namespace

TfoMergeQst::TfoMergeQst(Context& ctx, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), ctx_(ctx) {
  setObjectName("TfoMergeQst");
  setWindowTitle("Merge");
  SetBackground(this, kGroundColour);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 14, 16, 10);
  auto* line = new QHBoxLayout;
  auto* label = new QLabel("Merge group", this);
  label->setObjectName("Label1");
  label->setFont(NamedFont("Tahoma", 11));
  letter_ = new LetterField(this);
  letter_->setObjectName("Edit1");
  letter_->setFont(NamedFont("Tahoma", 14, true));
  letter_->setMinimumWidth(64);
  letter_->setAlignment(Qt::AlignCenter);
  line->addWidget(label);
  line->addSpacing(10);
  line->addWidget(letter_);
  line->addStretch();
  layout->addLayout(line);
  clear_ = new QCheckBox("Clear merge group", this);
  clear_->setObjectName("GrMergeQst_ClGr");
  autoSort_ = new QCheckBox("Automatic sorting", this);
  autoSort_->setObjectName("GrMergeQst_AuSo");
  autoSort_->setChecked(true);
  layout->addWidget(clear_);
  layout->addWidget(autoSort_);
  layout->addWidget(DialogButtons(this));
  connect(clear_, &QCheckBox::toggled, this, &TfoMergeQst::SetCleared);
}

void TfoMergeQst::SetCleared(bool cleared) {
  static_cast<LetterField*>(letter_)->SetCleared(cleared);
  // While cleared, neither the letter nor the sorting applies, so both are disabled.
  letter_->setEnabled(!cleared);
  autoSort_->setEnabled(!cleared);
}

MergeChoice TfoMergeQst::Choice() const {
  // Clearing always yields an empty letter and no sorting, whatever the disabled controls still
  // hold.
  if (clear_->isChecked()) return {"", false};
  return {std::string(1, static_cast<char>('A' + letter_->value())), autoSort_->isChecked()};
}

std::optional<MergeChoice> TfoMergeQst::Ask() {
  TranslateWindow(this, ctx_, "MergeQst");
  letter_->selectAll();
  letter_->setFocus(Qt::OtherFocusReason);
  // Cancelling returns nothing and leaves the controls as they are.
  if (exec() != QDialog::Accepted) return std::nullopt;
  return Choice();
}

}  // namespace quillo
