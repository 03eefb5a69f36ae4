/*
 * Ties settings editors to keys of the settings store. Each editor made by SettingBinder writes
 * its key when the user acts and then emits changed. Render later pushes the stored values back
 * into every editor with signals blocked, and enables each one by SettingEditable. StepField does
 * not change its own value: it hands each step to the binder, so the store's rules decide the
 * result. The remaining helpers build headed group frames, named labels, and icon buttons whose
 * caption can be reset to their hint.
 */
#include "gui/setup/setup_widgets.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "gui/setup/setup_pictures.h"
#include "settings/settings_store.h"
#include "setup/setup_rules.h"
#include "shell/codec.h"

namespace quillo {
namespace {

// The property that marks a button showing its hint as caption.
constexpr const char* kHintCaption = "hintCaption";

// A linear, case-insensitive search of the store's key table. It returns nullptr for an unknown
// key, and the field then keeps QSpinBox's default range.
const SettingDef* DefOf(std::string_view key) {
  for (const SettingDef& def : SettingsStore::KeyTable()) {
    if (EqualsNoCase1252(def.key, key)) return &def;
  }
  return nullptr;
}

}  // namespace

StepField::StepField(QWidget* parent) : QSpinBox(parent) {
  // Read-only so that typing cannot set a value; only the arrows, keys and wheel go through
  // stepBy.
  lineEdit()->setReadOnly(true);
  setAlignment(Qt::AlignRight);
  setFixedWidth(64);
  setContextMenuPolicy(Qt::NoContextMenu);
  lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
}

// Leaves the shown value unchanged and only reports the step. The number shown moves when Render
// sets it from the store.
void StepField::stepBy(int steps) { emit stepped(steps); }

SettingBinder::SettingBinder(SettingsStore& store, QObject* parent)
    : QObject(parent), store_(store) {}

QCheckBox* SettingBinder::Check(QWidget* parent, const char* name, const QString& caption,
                                BoolKey key) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  // clicked comes only from the user, not from Render's setChecked, so refreshing never writes
  // back to the store.
  connect(box, &QCheckBox::clicked, this, [this, key](bool on) {
    store_.SetBool(key, on);
    emit changed();
  });
  bindings_.push_back({box, std::string(key.Name()), Kind::kCheck});
  return box;
}

QRadioButton* SettingBinder::Radio(QWidget* parent, const char* name, const QString& caption,
                                   BoolKey key) {
  auto* radio = new QRadioButton(caption, parent);
  radio->setObjectName(name);
  // The store keeps each group's choice (a group may have none): Qt's own exclusion stays out.
  radio->setAutoExclusive(false);
  connect(radio, &QRadioButton::clicked, this, [this, key] {
    store_.SetBool(key, true);
    emit changed();
  });
  bindings_.push_back({radio, std::string(key.Name()), Kind::kRadio});
  return radio;
}

StepField* SettingBinder::Step(QWidget* parent, IntKey key) {
  auto* field = new StepField(parent);
  field->setObjectName(QString::fromLatin1(key.Name()));
  // The definition's range makes Render's setValue keep the field within the key's min and max.
  if (const SettingDef* def = DefOf(key.Name())) field->setRange(def->min, def->max);
  connect(field, &StepField::stepped, this, [this, key](int delta) {
    StepSetting(store_, key.Name(), delta);
    emit changed();
  });
  bindings_.push_back({field, std::string(key.Name()), Kind::kStep});
  return field;
}

void SettingBinder::Render() {
  for (const Binding& b : bindings_) {
    // The blocker keeps setValue and setChecked from emitting while the store's values are copied
    // in.
    const QSignalBlocker block(b.widget);
    if (b.kind == Kind::kStep) {
      static_cast<StepField*>(b.widget)->setValue(store_.GetInt(IntKey::Named(b.key)));
    } else {
      static_cast<QAbstractButton*>(b.widget)->setChecked(store_.GetBool(BoolKey::Named(b.key)));
    }
    // Disabled whenever the store's rules say the key cannot be edited at present.
    b.widget->setEnabled(SettingEditable(store_, b.key));
  }
}

QGridLayout* HeadedGroup(QVBoxLayout* page, const char* headingName, const QString& heading) {
  // The layout must already be installed on a widget, which then owns the heading and the frame.
  QWidget* owner = page->parentWidget();
  page->addWidget(HeadingLabel(owner, headingName, heading));
  auto* frame = new QFrame(owner);
  frame->setProperty("group", true);
  auto* grid = new QGridLayout(frame);
  grid->setContentsMargins(12, 8, 12, 8);
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(6);
  // The controls keep to the left; what is left over stays empty on the right.
  grid->setColumnStretch(9, 1);
  page->addWidget(frame);
  return grid;
}

QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

QLabel* HeadingLabel(QWidget* parent, const char* name, const QString& text) {
  QLabel* label = NamedLabel(parent, name, text);
  label->setProperty("heading", true);
  return label;
}

QPushButton* HintButton(QWidget* parent, const char* name, SetupIcon icon, const QString& hint) {
  // The hint serves both as the caption and as the tool tip at first.
  auto* button = new QPushButton(SetupIconOf(icon, 18), hint, parent);
  button->setObjectName(name);
  button->setToolTip(hint);
  button->setProperty(kHintCaption, true);
  button->setProperty("action", true);
  return button;
}

void ShowHintsAsCaptions(QWidget* window) {
  for (QPushButton* button : window->findChildren<QPushButton*>()) {
    // Only marked buttons are reset, and each takes its current tool tip, so a changed tool tip
    // becomes the caption again.
    if (button->property(kHintCaption).toBool()) button->setText(button->toolTip());
  }
}

}  // namespace quillo
