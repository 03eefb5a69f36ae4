/*
 * Maps the core's row structs onto table columns for three follow-up lists, each a RowTableModel
 * that answers data by role from the row at an index. Every model returns the row's strings for
 * display and tooltip, and an empty value for an invalid index or a column out of range. The
 * inspect model adds colours, grounds, pictures and the bold flag. FollowUpDelegate reads that
 * flag and then trims each cell's text with CutToColumn to the room left beside any picture.
 */
#include "gui/followup/followup_models.h"

#include <QFontMetrics>
#include <algorithm>

#include "gui/followup/followup_pictures.h"
#include "gui/shell/qt_text.h"
#include "gui/shell/theme.h"

namespace quillo {

namespace {

// Black, and any value not listed, fall back to kRowTextBlack.
QColor TextColour(RowColour colour) {
  switch (colour) {
    case RowColour::Green: return kRowTextGreen;
    case RowColour::Purple: return kRowTextPurple;
    case RowColour::Red: return kRowTextRed;
    case RowColour::Black: break;
  }
  return kRowTextBlack;
}

}  // namespace

InspectModel::InspectModel(QObject* parent)
    : RowTableModel({"Practice", "Status", "Points", "Duration", "Start"}, parent) {}

QVariant InspectModel::data(const QModelIndex& index, int role) const {
  const InspectRow* row = RowAt(index);
  if (!row) return {};
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
      // Columns map in order to the row's five strings; any other column gives an empty value.
      const std::string* texts[] = {&row->name, &row->status, &row->points, &row->duration,
                                    &row->start};
      return column >= 0 && column < 5 ? ToQt(*texts[column]) : QVariant();
    }
    // The newest row ignores its colour and stands out through the board ground and bold text
    // instead.
    case Qt::ForegroundRole: return row->newest ? kRowTextBlack : TextColour(row->colour);
    case Qt::BackgroundRole:
      if (row->newest) return kGroundColour;
      return index.row() % 2 == 0 ? kListGroundOdd : kListGroundEven;
    case Qt::DecorationRole:
      // The newest row shows its picture before the status; the others only their grade.
      if (row->newest ? column == 1 : column == 0 && row->colour == RowColour::Green)
        return ResultPixmap(row->picture, kListPictureSize);
      return {};
    case Qt::TextAlignmentRole:
      // Duration and Start are centred, the other columns left-aligned.
      return column >= 3 ? QVariant(Qt::AlignCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    // Read by FollowUpDelegate to draw the row bold.
    case kBoldRole: return row->newest;
    default: return {};
  }
}

ProgressModel::ProgressModel(QObject* parent)
    : RowTableModel({"Practices", "Finish", "Last go into", "Start"}, parent) {}

QVariant ProgressModel::data(const QModelIndex& index, int role) const {
  const ProgressRow* row = RowAt(index);
  if (!row) return {};
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
      // Columns map in order to name, finish, lastDate and finishCount.
      const std::string* texts[] = {&row->name, &row->finish, &row->lastDate, &row->finishCount};
      return column >= 0 && column < 4 ? ToQt(*texts[column]) : QVariant();
    }
    case Qt::DecorationRole:
      return column == 0 ? QVariant(ProgressPixmap(row->icon, kListPictureSize)) : QVariant();
    default: return {};
  }
}

void ProgressModel::ReplaceRow(int row, ProgressRow replacement) {
  // The rows are copied, one replaced and all set again, so views see a full model reset; an index
  // out of range changes nothing.
  std::vector<ProgressRow> rows = Rows();
  if (row < 0 || row >= static_cast<int>(rows.size())) return;
  rows[static_cast<std::size_t>(row)] = std::move(replacement);
  SetRows(std::move(rows));
}

StatisticsModel::StatisticsModel(QObject* parent)
    : RowTableModel({"Books", "Practices", "Points", "r Points"}, parent) {}

QVariant StatisticsModel::data(const QModelIndex& index, int role) const {
  const StatisticsListRow* row = RowAt(index);
  if (!row) return {};
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
      const std::string* texts[] = {&row->book, &row->level, &row->points, &row->revisionPoints};
      return column >= 0 && column < 4 ? ToQt(*texts[column]) : QVariant();
    }
    case Qt::TextAlignmentRole:
      // Points and r Points are centred.
      return column >= 2 ? QVariant(Qt::AlignCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default: return {};
  }
}

QString CutToColumn(const QString& text, int columnWidth, const QFontMetrics& metrics) {
  // Text that fits is kept whole; wider text is cut by a count of "W" widths rather than measured
  // letter by letter: a 100-pixel column with a 12-pixel "W" keeps 8 characters.
  if (metrics.horizontalAdvance(text) <= columnWidth) return text;
  // A width of at least 1 avoids a division by zero, and negative room gives 0 characters.
  const int w = std::max(metrics.horizontalAdvance(QLatin1Char('W')), 1);
  return text.left(std::max(columnWidth, 0) / w);
}

void FollowUpDelegate::initStyleOption(QStyleOptionViewItem* option,
                                       const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  if (index.data(kBoldRole).toBool()) option->font.setBold(true);
  // Qt's own eliding is switched off so CutToColumn alone decides the shown text.
  option->textElideMode = Qt::ElideNone;
  int room = option->rect.width();
  // A picture and a 4-pixel gap are taken off the room before the text is cut.
  if (option->features & QStyleOptionViewItem::HasDecoration)
    room -= option->decorationSize.width() + 4;
  option->text = CutToColumn(option->text, room, QFontMetrics(option->font));
}

}  // namespace quillo
