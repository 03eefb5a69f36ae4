// The lists of the Configurator as item models over its core state: the book or level list
// (LbBookTitres), the titles of a level with their check boxes (LvConfTorQstSel) and the job list
// (LvConfTorQstJob) with check boxes, selection and reordering by dragging; and the picture
// lists LbTitres and LbJobAff, text drawn as a picture with its own scroll bar.
#pragma once

#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QImage>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "books/job_list.h"

class QScrollBar;

namespace quillo {

// LbBookTitres: one line per entry, its caption.
class BookListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit BookListModel(const std::vector<TtableStr2Col>& entries, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  // The entries changed as a whole.
  void Reset();

 private:
  const std::vector<TtableStr2Col>& entries_;
};

// A table over rows of the core state whose column captions the language file can change.
class CaptionedTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  CaptionedTableModel(QStringList captions, QObject* parent);
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                     int role) override;
  // The rows changed as a whole.
  void Reset();

 protected:
  // Whether the index is a cell of the table.
  bool IsCell(const QModelIndex& index) const;

 private:
  QStringList captions_;
};

// LvConfTorQstSel: "Themes" with the check box, "Examples", "Quantity"; rows alternate two
// backgrounds and ticked rows are bold. Rows are not selected.
class TitlesModel : public CaptionedTableModel {
  Q_OBJECT

 public:
  explicit TitlesModel(std::vector<TdBaseJob>& titles, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  std::vector<TdBaseJob>& titles_;
};

// LvConfTorQstJob: "Themes" with the check box, "Examples", "Quantity", "Merge"; a row whose
// quantity is "done" is white on green. Selected rows are dragged onto a row (before it) or onto
// free space (to the end); the order is changed in the core state.
class JobModel : public CaptionedTableModel {
  Q_OBJECT

 public:
  explicit JobModel(std::vector<JobRow>& job, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  Qt::DropActions supportedDropActions() const override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                    const QModelIndex& parent) override;

 signals:
  // A check box was changed.
  void Ticked();
  // The selected rows were moved.
  void Moved();

 private:
  std::vector<JobRow>& job_;
};

// A list drawn as a picture (LbTitres and LbJobAff): the lines are drawn with the text-picture
// routine into a picture as wide as the view and 15 pixels high per line, left margin 10; the
// scroll bar beside it shows the slice of the picture that starts at its position.
class PictureLines : public QWidget {
  Q_OBJECT

 public:
  PictureLines(const QString& viewName, const QString& scrollName, QWidget* parent = nullptr);
  // The lines, each in its colour.
  void SetLines(const std::vector<std::pair<std::string, QColor>>& lines);
  const QImage& Picture() const { return picture_; }
  QScrollBar* ScrollBar() const { return scroll_; }
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Render();

  QWidget* view_ = nullptr;
  QScrollBar* scroll_ = nullptr;
  std::vector<std::pair<std::string, QColor>> lines_;
  QImage picture_;
};

}  // namespace quillo
