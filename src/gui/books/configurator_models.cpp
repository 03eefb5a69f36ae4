/*
 * Presents the Configurator's core state to Qt views and draws its two picture lists.
 * BookListModel, TitlesModel and JobModel keep references to vectors owned elsewhere, so whoever
 * changes those vectors must then call Reset to make the views read everything again. Check-box
 * edits flow the other way: setData writes them straight into the vectors. CaptionedTableModel
 * supplies the column captions, which setHeaderData can replace. PictureLines renders coloured
 * text lines into one image and paints the slice that its own scroll bar selects.
 */
#include "gui/books/configurator_models.h"

#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>

#include "draw/curve_picture.h"
#include "gui/shell/qt_text.h"
#include "gui/shell/theme.h"

namespace quillo {

namespace {

// The drag of job rows carries no data of its own: the rows moved are the selected ones.
constexpr const char* kJobRowsMime = "application/x-quillomark-job-rows";
// One line of a picture list.
constexpr int kPictureLineHeight = 15;
// Left inset of the text inside each line picture.
constexpr int kPictureMargin = 10;

}  // namespace

// --- LbBookTitres ----------------------------------------------------------------------------

BookListModel::BookListModel(const std::vector<TtableStr2Col>& entries, QObject* parent)
    : QAbstractListModel(parent), entries_(entries) {}

// A list model has rows only at the root. A valid parent means a query for children, and it gets
// none.
int BookListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant BookListModel::data(const QModelIndex& index, int role) const {
  // Rows beyond the vector give an empty value rather than being read.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::DisplayRole) return ToQt(entries_[index.row()].Caption);
  return {};
}

// The model holds no data of its own to change, so this begin/end pair only tells attached views
// to drop what they cached and ask rowCount and data again.
void BookListModel::Reset() {
  beginResetModel();
  endResetModel();
}

// --- The two report lists ---------------------------------------------------------------------

CaptionedTableModel::CaptionedTableModel(QStringList captions, QObject* parent)
    : QAbstractTableModel(parent), captions_(std::move(captions)) {}

int CaptionedTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(captions_.size());
}

// Only horizontal display captions exist; vertical headers and other roles get nothing.
QVariant CaptionedTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section < 0 || section >= columnCount()) return {};
  return captions_[section];
}

bool CaptionedTableModel::setHeaderData(int section, Qt::Orientation orientation,
                                        const QVariant& value, int role) {
  // Both DisplayRole and EditRole are accepted as a caption. The change is announced for that one
  // section only, so the header repaints just that caption.
  if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole))
    return false;
  if (section < 0 || section >= columnCount()) return false;
  captions_[section] = value.toString();
  emit headerDataChanged(orientation, section, section);
  return true;
}

void CaptionedTableModel::Reset() {
  beginResetModel();
  endResetModel();
}

// A valid index never has a negative row or column, so only the upper bounds need checking.
bool CaptionedTableModel::IsCell(const QModelIndex& index) const {
  return index.isValid() && index.row() < rowCount() && index.column() < columnCount();
}

// --- LvConfTorQstSel -------------------------------------------------------------------------

TitlesModel::TitlesModel(std::vector<TdBaseJob>& titles, QObject* parent)
    : CaptionedTableModel({"Themes", "Examples", "Quantity"}, parent), titles_(titles) {}

int TitlesModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(titles_.size());
}

QVariant TitlesModel::data(const QModelIndex& index, int role) const {
  if (!IsCell(index)) return {};
  const TdBaseJob& title = titles_[index.row()];
  switch (role) {
    case Qt::DisplayRole:
      switch (index.column()) {
        case 0: return ToQt(title.Title);
        case 1: return ToQt(title.Example);
        // Column 2, and any column beyond it, shows the quantity.
        default: return ToQt(title.Quantity);
      }
    case Qt::CheckStateRole:
      if (index.column() == 0) return title.Checked ? Qt::Checked : Qt::Unchecked;
      return {};
    // Rows alternate backgrounds: even rows use kRowEvenColour and odd rows kRowOddColour, so row
    // 3, for example, is odd.
    case Qt::BackgroundRole: return index.row() % 2 ? kRowOddColour : kRowEvenColour;
    case Qt::FontRole:
      // The font role is answered for every column, so a ticked row is bold across its whole
      // width.
      if (title.Checked) {
        QFont bold;
        bold.setBold(true);
        return bold;
      }
      return {};
    default: return {};
  }
}

bool TitlesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Only the check box in column 0 can be changed; text edits and other columns are refused.
  if (!IsCell(index) || index.column() != 0 || role != Qt::CheckStateRole) return false;
  titles_[index.row()].Checked = value.toInt() == Qt::Checked;
  // The whole row is reported changed, not just the box, because the bold font of every column
  // depends on Checked.
  emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
  return true;
}

Qt::ItemFlags TitlesModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Rows here carry no ItemIsSelectable flag: they are ticked, never selected.
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
  if (index.column() == 0) flags |= Qt::ItemIsUserCheckable;
  return flags;
}

// --- LvConfTorQstJob -------------------------------------------------------------------------

JobModel::JobModel(std::vector<JobRow>& job, QObject* parent)
    : CaptionedTableModel({"Themes", "Examples", "Quantity", "Merge"}, parent), job_(job) {}

int JobModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(job_.size());
}

QVariant JobModel::data(const QModelIndex& index, int role) const {
  if (!IsCell(index)) return {};
  const TdBaseJob& r = job_[index.row()].record;
  // A row counts as finished only when its Quantity text is exactly "done"; such a row gets the
  // done background and white text.
  const bool done = r.Quantity == "done";
  switch (role) {
    case Qt::DisplayRole:
      switch (index.column()) {
        case 0: return ToQt(r.Title);
        case 1: return ToQt(r.Example);
        case 2: return ToQt(r.Quantity);
        // Column 3 and beyond show the merge group.
        default: return ToQt(r.MergeGroup);
      }
    case Qt::CheckStateRole:
      if (index.column() == 0) return r.Checked ? Qt::Checked : Qt::Unchecked;
      return {};
    case Qt::BackgroundRole:
      if (done) return kDoneRowColour;
      return {};
    case Qt::ForegroundRole:
      if (done) return QColor(Qt::white);
      return {};
    default: return {};
  }
}

bool JobModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!IsCell(index) || index.column() != 0 || role != Qt::CheckStateRole) return false;
  job_[index.row()].record.Checked = value.toInt() == Qt::Checked;
  // Only the check state changed, since nothing else in this model depends on Checked. The window
  // connects Ticked to recomputing the total.
  emit dataChanged(index, index, {Qt::CheckStateRole});
  emit Ticked();
  return true;
}

Qt::ItemFlags JobModel::flags(const QModelIndex& index) const {
  // The invalid index stands for the free space below the rows. Making it drop-enabled lets rows
  // be dropped there.
  if (!index.isValid()) return Qt::ItemIsDropEnabled;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled |
                        Qt::ItemIsDropEnabled | Qt::ItemNeverHasChildren;
  if (index.column() == 0) flags |= Qt::ItemIsUserCheckable;
  return flags;
}

// Only moves are supported: the list reorders itself and never accepts copies.
Qt::DropActions JobModel::supportedDropActions() const { return Qt::MoveAction; }

QStringList JobModel::mimeTypes() const { return {kJobRowsMime}; }

QMimeData* JobModel::mimeData(const QModelIndexList& indexes) const {
  // An empty selection yields no drag data at all.
  if (indexes.isEmpty()) return nullptr;
  auto* data = new QMimeData;
  // The payload is deliberately empty. dropMimeData checks only the format, then moves the rows
  // flagged as selected in the core state.
  data->setData(kJobRowsMime, QByteArray());
  return data;
}

bool JobModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                            const QModelIndex& parent) {
  (void)column;
  if (!data || !data->hasFormat(kJobRowsMime) || action != Qt::MoveAction) return false;
  // Onto a row: before it; between rows: before the next one; onto free space: to the end.
  const int target = parent.isValid() ? parent.row() : row;
  // The model is reset rather than sending row-move signals, because several non-adjacent selected
  // rows can move at once.
  beginResetModel();
  const bool moved = MoveSelectedRows(job_, target);
  endResetModel();
  // The window answers Moved by marking the job modified and refreshing, which also reapplies the
  // selection flags to the view.
  if (moved) emit Moved();
  // The rows were moved here; the view is not to remove anything afterwards.
  return false;
}

// --- LbTitres and LbJobAff -------------------------------------------------------------------

PictureLines::PictureLines(const QString& viewName, const QString& scrollName, QWidget* parent)
    : QWidget(parent) {
  // The view and the scroll bar sit side by side with no margins, and the view takes all spare
  // width.
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  view_ = new QWidget(this);
  view_->setObjectName(viewName);
  // eventFilter paints the whole view, so Qt need not clear it before each paint.
  view_->setAttribute(Qt::WA_OpaquePaintEvent);
  // Paint events of the plain view widget are caught in eventFilter, which draws the picture.
  view_->installEventFilter(this);
  scroll_ = new QScrollBar(Qt::Vertical, this);
  scroll_->setObjectName(scrollName);
  scroll_->setFixedWidth(18);
  layout->addWidget(view_, 1);
  layout->addWidget(scroll_);
  // Moving the scroll bar only repaints the view; the picture itself is not rendered again.
  connect(scroll_, &QScrollBar::valueChanged, view_, qOverload<>(&QWidget::update));
}

// Three 15-pixel lines plus 4, which is 49 pixels high.
QSize PictureLines::sizeHint() const { return {240, 3 * kPictureLineHeight + 4}; }

void PictureLines::SetLines(const std::vector<std::pair<std::string, QColor>>& lines) {
  // Rendering is skipped for unchanged lines only once a picture exists. The first call therefore
  // renders even when its lines equal the empty initial list.
  if (lines == lines_ && !picture_.isNull()) return;
  lines_ = lines;
  Render();
}

void PictureLines::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The picture is as wide as the view, so every resize renders it again at the new width.
  Render();
}

void PictureLines::Render() {
  // The image is at least one pixel wide and one line high, so with no lines it is still a
  // 15-pixel blank strip, never a null image.
  const int width = std::max(view_->width(), 1);
  const int height = std::max(static_cast<int>(lines_.size()), 1) * kPictureLineHeight;
  // Each line is a text picture of its own, in its colour.
  picture_ = QImage(width, height, QImage::Format_RGB32);
  picture_.fill(kGroundColour);
  QPainter painter(&picture_);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    // Each line is its own picture, the full width and 15 pixels high. It is placed at y = i × 15,
    // so the third line sits at 30.
    const QImage line = draw::TextPicture(lines_[i].first, width, kPictureLineHeight,
                                          kPictureMargin, lines_[i].second.rgb());
    painter.drawImage(0, static_cast<int>(i) * kPictureLineHeight, line);
  }
  painter.end();
  const int viewHeight = view_->height();
  // The scroll range covers only the overflow. For example, 5 lines (75 px) in a 49 px view give a
  // maximum of 25. When everything fits, the maximum is 0.
  scroll_->setMaximum(height > viewHeight ? height - viewHeight - 1 : 0);
  // A page step is one whole view height, and a single step is one line.
  scroll_->setPageStep(std::max(viewHeight, 1));
  scroll_->setSingleStep(kPictureLineHeight);
  view_->update();
}

bool PictureLines::eventFilter(QObject* watched, QEvent* event) {
  // The background is filled first so the space below a short picture stays plain. The picture is
  // then drawn shifted up by the scroll value, so a value of 15 hides the first line.
  if (watched == view_ && event->type() == QEvent::Paint) {
    QPainter painter(view_);
    painter.fillRect(view_->rect(), kGroundColour);
    painter.drawImage(0, -scroll_->value(), picture_);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace quillo
