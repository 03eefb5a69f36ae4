// The item models of the follow-up window's three lists over the core's rows: results with their
// colours, grounds and pictures, progressive practices with their icons, statistics per book
// and level; and the delegate that draws the newest result bold and cuts texts to their column.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QStyledItemDelegate>
#include <vector>

#include "followup/followup_lists.h"

namespace quillo {

// The newest result: its row is drawn bold.
inline constexpr int kBoldRole = Qt::UserRole + 1;
// The side of the pictures in the lists.
inline constexpr int kListPictureSize = 16;

// A table over rows of the core: column captions that the language files may replace, rows
// replaced whole.
template <class Row>
class RowTableModel : public QAbstractTableModel {
 public:
  RowTableModel(QStringList captions, QObject* parent)
      : QAbstractTableModel(parent), captions_(std::move(captions)) {}

  void SetRows(std::vector<Row> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
  }
  void Clear() { SetRows({}); }
  const std::vector<Row>& Rows() const { return rows_; }
  // The row of an index, null for an invalid one.
  const Row* RowAt(const QModelIndex& index) const {
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return nullptr;
    return &rows_[static_cast<std::size_t>(index.row())];
  }

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(captions_.size());
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < captions_.size())
      return captions_[section];
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                     int role = Qt::EditRole) override {
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole) ||
        section < 0 || section >= captions_.size())
      return false;
    captions_[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
  }

 private:
  QStringList captions_;
  std::vector<Row> rows_;
};

// LvFolUp_Insp: "Practice", "Status", "Points", "Duration", "Start". Rows alternate between two
// grounds and take their colour; the newest is bold and black on the board colour with its
// picture before the status; other finished rows show their grade before the name.
class InspectModel : public RowTableModel<InspectRow> {
 public:
  explicit InspectModel(QObject* parent = nullptr);
  QVariant data(const QModelIndex& index, int role) const override;
};

// LvFolUp_Prog: "Practices", "Finish", "Last go into", "Start", the icon before the name.
class ProgressModel : public RowTableModel<ProgressRow> {
 public:
  explicit ProgressModel(QObject* parent = nullptr);
  QVariant data(const QModelIndex& index, int role) const override;
  // Replaces one row (after a restart of the practice).
  void ReplaceRow(int row, ProgressRow replacement);
};

// LvFolUp_Stat: "Books", "Practices", "Points", "r Points".
class StatisticsModel : public RowTableModel<StatisticsListRow> {
 public:
  explicit StatisticsModel(QObject* parent = nullptr);
  QVariant data(const QModelIndex& index, int role) const override;
};

// Draws a row bold when its model says so, and cuts texts too wide for their column.
class FollowUpDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// A text too wide for its column cut to as many characters as the column is wide in "W"s.
QString CutToColumn(const QString& text, int columnWidth, const QFontMetrics& metrics);

}  // namespace quillo
