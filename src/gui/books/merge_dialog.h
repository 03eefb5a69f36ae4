// The merge dialog TfoMergeQst ("Merge"): the merge letter (one upper-case letter, "A" to "Z"
// with its arrows), "Clear merge group" and "Automatic sorting", OK and Cancel. The Configurator
// asks it before it gives the selected job rows their letter.
#pragma once

#include <QDialog>
#include <optional>

#include "books/job_list.h"

class QCheckBox;
class QSpinBox;

namespace quillo {

struct Context;

class TfoMergeQst : public QDialog {
  Q_OBJECT

 public:
  explicit TfoMergeQst(Context& ctx, QWidget* parent = nullptr);

  // The letter ("" to clear the merge group) and the sorting; nothing when cancelled. The dialog
  // keeps its choice for the next time.
  std::optional<MergeChoice> Ask();
  // The choice as the controls show it.
  MergeChoice Choice() const;

  QSpinBox* Letter() const { return letter_; }
  QCheckBox* ClearGroup() const { return clear_; }
  QCheckBox* AutoSort() const { return autoSort_; }

 private:
  void SetCleared(bool cleared);

  Context& ctx_;
  QSpinBox* letter_;
  QCheckBox* clear_;
  QCheckBox* autoSort_;
};

}  // namespace quillo
