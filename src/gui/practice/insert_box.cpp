/*
 * Builds the insert box: a toggle button and a panel with an edit field and an Insert button, in
 * one row that ends with a stretch. The toggle flips the panel and its own label. Insert, or Enter
 * in the field, emits the field's text when it is not empty. Reset returns the box to its hidden,
 * empty state.
 */
#include "gui/practice/insert_box.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "gui/practice/sheet_text.h"

namespace quillo {

InsertBox::InsertBox(QWidget* parent) : QWidget(parent) {
  setObjectName("InsertBox");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);

  toggle_ = new QPushButton("+", this);
  toggle_->setObjectName("Bt_1PlusMoins");
  toggle_->setFixedSize(24, 24);
  // The toggle and Insert buttons take no focus, so clicking them leaves the keyboard in the sheet
  // or in the edit field.
  toggle_->setFocusPolicy(Qt::NoFocus);
  toggle_->setToolTip("Insert box");
  connect(toggle_, &QPushButton::clicked, this, &InsertBox::TogglePanel);

  panel_ = new QFrame(this);
  panel_->setObjectName("Pa_Insert");
  panel_->setFrameShape(QFrame::StyledPanel);
  auto* inner = new QHBoxLayout(panel_);
  inner->setContentsMargins(3, 2, 3, 2);
  inner->setSpacing(3);
  edit_ = new QLineEdit(panel_);
  edit_->setObjectName("Ed_InsertTxt");
  edit_->setFont(SheetFont(kDefaultText));
  edit_->setFixedWidth(120);
  insert_ = new QPushButton("Insert", panel_);
  insert_->setObjectName("Bt_Insert");
  insert_->setFocusPolicy(Qt::NoFocus);
  insert_->setToolTip("Insert the text at the caret");
  connect(insert_, &QPushButton::clicked, this, [this] {
    if (!edit_->text().isEmpty()) emit InsertRequested(edit_->text());
  });
  // Enter goes through the button's click, so both ways share the empty-text check.
  connect(edit_, &QLineEdit::returnPressed, insert_, &QPushButton::click);
  inner->addWidget(edit_);
  inner->addWidget(insert_);
  panel_->hide();

  layout->addWidget(toggle_);
  layout->addWidget(panel_);
  layout->addStretch();
}

void InsertBox::TogglePanel() {
  panel_->setVisible(panel_->isHidden());
  // Read after setVisible, so the label and the focus follow the panel's new state.
  toggle_->setText(panel_->isHidden() ? "+" : "-");
  if (!panel_->isHidden()) edit_->setFocus(Qt::ShortcutFocusReason);
}

void InsertBox::Reset() {
  edit_->clear();
  panel_->hide();
  toggle_->setText("+");
}

}  // namespace quillo
