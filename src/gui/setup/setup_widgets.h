// The controls the set-up window and the wizard are built from: the number field with its step
// buttons, the binder that ties check boxes, radio buttons and number fields to settings by key
// name, the headed groups of a page and the action buttons that show their hint as caption.
#pragma once

#include <QObject>
#include <QSpinBox>
#include <string>
#include <vector>

#include "settings/setting_keys.h"

class QAbstractButton;
class QCheckBox;
class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QWidget;

namespace quillo {

class SettingsStore;
enum class SetupIcon;

// A number that only its step buttons (and the arrow keys or the wheel, which press them)
// change: nothing can be typed. A step is reported, not applied; the owner sets the value.
class StepField : public QSpinBox {
  Q_OBJECT

 public:
  explicit StepField(QWidget* parent = nullptr);
  void stepBy(int steps) override;

 signals:
  void stepped(int delta);
};

// Controls bound to settings: each shows its setting and its usability, and changes the setting
// through the store's rules when it is used.
class SettingBinder : public QObject {
  Q_OBJECT

 public:
  SettingBinder(SettingsStore& store, QObject* parent);

  // A check box of a boolean setting.
  QCheckBox* Check(QWidget* parent, const char* name, const QString& caption, BoolKey key);
  // A radio button of a flag of a choice group: choosing it sets the flag.
  QRadioButton* Radio(QWidget* parent, const char* name, const QString& caption, BoolKey key);
  // The number field of an integer setting, named by its key, with the key's range.
  StepField* Step(QWidget* parent, IntKey key);

  // Shows every bound setting and enables each control by the rules of its setting.
  void Render();

 signals:
  // A setting was changed through a control.
  void changed();

 private:
  enum class Kind { kCheck, kRadio, kStep };
  struct Binding {
    QWidget* widget;
    std::string key;
    Kind kind;
  };
  SettingsStore& store_;
  std::vector<Binding> bindings_;
};

// A group of a page: its heading label (named, so the language files label it) over a framed
// grid; returns the grid.
QGridLayout* HeadedGroup(QVBoxLayout* page, const char* headingName, const QString& heading);

// A label named for the language files.
QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text);
// The same in the look of a group's heading.
QLabel* HeadingLabel(QWidget* parent, const char* name, const QString& text);

// A button whose hint (tooltip, from the language files) is also shown as its caption.
QPushButton* HintButton(QWidget* parent, const char* name, SetupIcon icon, const QString& hint);
// Shows the current hint of every such button of the window as its caption.
void ShowHintsAsCaptions(QWidget* window);

}  // namespace quillo
