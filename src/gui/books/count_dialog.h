// The question-count dialog TfoChQstAskNo ("Number of questions."): "How many question ?" with a
// number field from 1 to 12 and its arrows, OK and Cancel. The Configurator asks it before it
// sets the number of questions of the selected job rows.
#pragma once

#include <QDialog>
#include <optional>

class QLabel;
class QSpinBox;

namespace quillo {

struct Context;

class TfoChQstAskNo : public QDialog {
  Q_OBJECT

 public:
  explicit TfoChQstAskNo(Context& ctx, QWidget* parent = nullptr);

  // Asks for the number, starting at start: the quantity of the job row that has the focus, 0
  // when no row has it (the field is then disabled and the question italic). Nothing when
  // cancelled.
  std::optional<int> Ask(int start);

  QSpinBox* Field() const { return field_; }
  QLabel* Question() const { return question_; }

 private:
  Context& ctx_;
  QLabel* question_;
  QSpinBox* field_;
};

}  // namespace quillo
