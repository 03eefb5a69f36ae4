// The seven settings categories of the set-up window, one page each, with one editor per setting:
// "Points", "Delete", "Generator", "Corrections", "Progress", "Display" and "Langues". The
// editors change the settings store directly through its rules; the derived labels (the points
// table, the points needed to continue with its smiley, the most titles after merging, the
// help-letter description, the step languages) are shown again after every change.
#pragma once

#include <QStackedWidget>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;

namespace quillo {

struct Context;
class SettingBinder;
enum class SettingsCategory;

class SettingsPages : public QStackedWidget {
  Q_OBJECT

 public:
  SettingsPages(Context& ctx, QWidget* parent);

  void ShowCategory(SettingsCategory category);
  // Shows every setting and the derived labels; the language choice lists languages (disabled
  // when there are none) with chosen selected.
  void Render(const std::vector<std::string>& languages, const std::string& chosen);

 signals:
  // A setting was changed by one of the editors.
  void changed();
  // Another interface language was chosen.
  void languageChosen(const QString& name);

 private:
  QWidget* PointsPage();
  QWidget* DeletePage();
  QWidget* GeneratorPage();
  QWidget* CorrectionsPage();
  QWidget* ProgressPage();
  QWidget* DisplayPage();
  QWidget* LanguesPage();

  Context& ctx_;
  SettingBinder* binder_ = nullptr;
  // Derived labels.
  std::vector<QLabel*> pointsTable_;
  QLabel* pointsToContinue_ = nullptr;
  QLabel* smiley_ = nullptr;
  QLabel* maxTitles_ = nullptr;
  QLabel* maxTitlesCaption_ = nullptr;
  QLabel* mergeAfterCaption_ = nullptr;
  QLabel* helpLetters_ = nullptr;
  std::vector<QLabel*> stepLanguages_;
  QCheckBox* fillInWords_ = nullptr;
  QCheckBox* showTrace_ = nullptr;
  QComboBox* languages_ = nullptr;
};

}  // namespace quillo
