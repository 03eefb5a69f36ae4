/*
 * Shows the practice editor's sheet and its log as Qt text views. EditQR passes every key,
 * committed input-method character and mouse press, move and release to the PracticeEditor, or to
 * the PracticeSession when built over one. It then applies the returned DocEdits through its
 * SheetTextWriter, places its cursor at the caret the editor reports, scrolls and emits signals.
 * The same view passes log edits to an optional Editresult, which only displays them. EditQR draws
 * its own blinking caret, and it refreshes its accessible description at most once per event-loop
 * turn. Its pictures_ are shared with the log view and with the session as its picture resolver.
 */
#include "gui/practice/sheet_view.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

#include "gui/practice/hint_box.h"
#include "gui/practice/letter_keyboard.h"
#include "gui/practice/value_picker.h"
#include "gui/shell/qt_text.h"
#include "practice/sheet_reading.h"

namespace quillo {

namespace {

// The colours and the frame both views share; they never wrap lines.
void SetUpView(QTextEdit& view) {
  // Without wrapping each paragraph is exactly one screen line, which the line functions rely on
  // when they use block numbers as line numbers.
  view.setLineWrapMode(QTextEdit::NoWrap);
  view.setAcceptRichText(false);
  view.setFont(SheetFont(kDefaultText));
  QPalette palette = view.palette();
  palette.setColor(QPalette::Base, kViewBackground);
  palette.setColor(QPalette::Text, Qt::black);
  view.setPalette(palette);
  SheetTextWriter::Prepare(*view.document());
  // The raised text reaches above its line, past the area Qt repaints for a changed line: the
  // band above and below it is repainted too.
  QObject::connect(view.document()->documentLayout(), &QAbstractTextDocumentLayout::update, &view,
                   [&view](const QRectF& changed) {
                     // The raise converted to pixels plus a 3-pixel slack; at 96 dpi that is 3.5 ×
                     // 96 / 72 ≈ 4.7 + 3 ≈ 7.7 pixels above and below.
                     const double band = kTextRaisePoints * view.logicalDpiY() / 72.0 + 3;
                     const QPointF offset(view.horizontalScrollBar()->value(),
                                          view.verticalScrollBar()->value());
                     const QRectF shown(offset, QSizeF(view.viewport()->size()));
                     // The changed rectangle is in document coordinates: it is widened by the
                     // band, cut to the scrolled-into-view part, then moved into viewport
                     // coordinates.
                     const QRect area = changed.adjusted(0, -band, 0, band)
                                            .intersected(shown)
                                            .translated(-offset)
                                            .toAlignedRect();
                     // A change lying wholly outside the visible part repaints nothing.
                     if (!area.isEmpty()) view.viewport()->update(area);
                   });
}

// Shift turns the wheel into a horizontal scroll; true when the event was taken so.
bool ShiftWheel(QAbstractScrollArea& view, QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ShiftModifier)) return false;
  const QPoint delta = event->angleDelta();
  // The vertical delta is used when there is one, otherwise the horizontal one, for devices that
  // report a Shift+wheel turn on the x axis.
  const int eighths = delta.y() != 0 ? delta.y() : delta.x();
  QScrollBar* bar = view.horizontalScrollBar();
  // One notch is 120 eighths of a degree, so one notch with 3 wheel lines and a single step of 20
  // moves 60 pixels; turning away from the user gives a positive delta and scrolls left.
  const int steps = eighths * QApplication::wheelScrollLines() * bar->singleStep() / 120;
  bar->setValue(bar->value() - steps);
  event->accept();
  return true;
}

// The editor's key of a key event.
Key KeyOf(const QKeyEvent& event) {
  Key key;
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  key.shift = modifiers & Qt::ShiftModifier;
  key.ctrl = modifiers & Qt::ControlModifier;
  key.alt = modifiers & Qt::AltModifier;
  switch (event.key()) {
    case Qt::Key_Backspace: key.code = KeyCode::Backspace; return key;
    case Qt::Key_Delete: key.code = KeyCode::Delete; return key;
    case Qt::Key_Left: key.code = KeyCode::Left; return key;
    case Qt::Key_Right: key.code = KeyCode::Right; return key;
    case Qt::Key_Up: key.code = KeyCode::Up; return key;
    case Qt::Key_Down: key.code = KeyCode::Down; return key;
    case Qt::Key_Home: key.code = KeyCode::Home; return key;
    case Qt::Key_End: key.code = KeyCode::End; return key;
    case Qt::Key_PageUp: key.code = KeyCode::PageUp; return key;
    case Qt::Key_PageDown: key.code = KeyCode::PageDown; return key;
    case Qt::Key_Return:
    case Qt::Key_Enter: key.code = KeyCode::Enter; return key;
    case Qt::Key_Insert: key.code = KeyCode::Insert; return key;
    default: break;
  }
  // Keys outside the switch are known only by their text; a key with no single character keeps the
  // code Key starts with.
  const QString text = event.text();
  if (text.size() == 1 && !text[0].isNull()) {
    key.code = KeyCode::Character;
    key.ch = FromQt(text)[0];
    // Control characters (Ctrl+letter, Escape, Tab) are not typed text.
    if (static_cast<unsigned char>(key.ch) < 32 || key.ch == '\x7F') key.code = KeyCode::Other;
  }
  return key;
}

}  // namespace

// --- Editresult ---

Editresult::Editresult(QWidget* parent) : QTextEdit(parent) {
  setObjectName("Editresult");
  SetUpView(*this);
  // Together with the flags below, the log view takes no typing, selection, drops or context menu.
  setReadOnly(true);
  setTextInteractionFlags(Qt::NoTextInteraction);
  setAcceptDrops(false);
  setContextMenuPolicy(Qt::NoContextMenu);
}

void Editresult::Load(const SheetDocument& log, const SheetPictures* pictures) {
  writer_.SetPictures(pictures);
  writer_.Load(*document(), log);
}

void Editresult::ApplyEdits(const SheetDocument& log, const std::vector<DocEdit>& edits) {
  writer_.Apply(*document(), log, edits);
}

void Editresult::ClearLog() {
  document()->clear();
  // Clearing empties the document, and Prepare then gives it the same setup a new view's document
  // gets.
  SheetTextWriter::Prepare(*document());
}

void Editresult::wheelEvent(QWheelEvent* event) {
  // Calling QAbstractScrollArea directly skips QTextEdit's own wheel handling, so Ctrl+wheel does
  // not zoom the log.
  if (!ShiftWheel(*this, event)) QAbstractScrollArea::wheelEvent(event);
}

void Editresult::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

// --- EditQR ---

EditQR::EditQR(PracticeEditor& editor, QWidget* parent)
    : QTextEdit(parent), editor_(editor), writer_(&pictures_) {
  setObjectName("EditQR");
  setAccessibleName("Practice sheet");
  SetUpView(*this);
  // Every change comes from the editor's edits, so Qt's undo history would only hold stale steps.
  setUndoRedoEnabled(false);
  setCursorWidth(0);  // the view draws its own caret
  blink_ = new QTimer(this);
  // The caret toggles twice per flash period, never faster than every 100 ms; a flash time of 1000
  // ms gives 500 ms.
  blink_->setInterval(std::max(QApplication::cursorFlashTime() / 2, 100));
  connect(blink_, &QTimer::timeout, this, [this] {
    caretOn_ = !caretOn_;
    // Both the last painted rectangle and the current one are repainted, so a caret that moved
    // since the last paint is erased where it was.
    viewport()->update(shownCaret_.united(CaretRect()));
  });
  // Every caret move shows the caret at once and starts the blink period anew.
  connect(this, &QTextEdit::cursorPositionChanged, this, &EditQR::RestartBlink);
  setAcceptDrops(false);
  viewport()->setAcceptDrops(false);
  // Without tracking, mouseMoveEvent would only arrive while a button is held; the editor needs
  // every move to choose the pointer shape.
  viewport()->setMouseTracking(true);
  setContextMenuPolicy(Qt::PreventContextMenu);
  ShowPointer(PointerShape::Hand);
}

EditQR::EditQR(PracticeSession& session, QWidget* parent) : EditQR(session.Editor(), parent) {
  session_ = &session;
  // The destructor clears this resolver again, so the session does not keep pointing into this
  // view's pictures once they are destroyed.
  session.SetPictureResolver(&pictures_);
}

EditQR::~EditQR() {
  if (session_) session_->SetPictureResolver(nullptr);
}

void EditQR::OpenSheet(const std::vector<std::string>& questionLines,
                       const std::vector<std::string>& wordBank) {
  // Pictures are emptied first because RenderSheet fills them for the new sheet.
  pictures_.Clear();
  editor_.RenderSheet(questionLines, wordBank, &pictures_);
  ShowEditorDocuments();
}

void EditQR::ShowEditorDocuments() {
  writer_.Load(*document(), editor_.Sheet());
  ScheduleReadingText();
  // log_ is a QPointer, so a destroyed log view reads as null here.
  if (log_) log_->Load(editor_.Log(), &pictures_);
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
  // The caret is placed only after the scroll bars are reset, so ensureCursorVisible scrolls from
  // the top.
  PlaceCaret(editor_.Caret());
  ensureCursorVisible();
  ShowWritable();
}

void EditQR::ClearSheet() {
  // The small windows of the sheet close with it.
  if (picker_) picker_->hide();
  if (hint_) hint_->hide();
  if (keyboard_) keyboard_->hide();
  editor_.Clear();
  pictures_.Clear();
  // Loading the emptied sheet leaves the view with the editor's empty document rather than Qt's
  // own cleared text.
  writer_.Load(*document(), editor_.Sheet());
  ScheduleReadingText();
  if (log_) log_->ClearLog();
  ShowWritable();
}

void EditQR::ApplySheetEdits(const std::vector<DocEdit>& edits) {
  ApplyEdits(edits);
  PlaceCaret(editor_.Caret());
  ShowWritable();
}

void EditQR::ApplySessionChange(const SessionChange& change) {
  ApplyEdits(change.sheetEdits);
  if (log_) log_->ApplyEdits(editor_.Log(), change.logEdits);
  PlaceCaret(change.caret);
  // The scroll counts lines from the first visible line after the caret was placed.
  ScrollLines(change.scrollLines);
  ShowWritable();
}

// --- Lines ---

int EditQR::CaretLine() const { return textCursor().blockNumber(); }

// A line counts as visible when more than its edge pixel is in the view (line tops are not
// whole pixels).
int EditQR::FirstVisibleLine() const { return cursorForPosition(QPoint(0, 1)).blockNumber(); }

int EditQR::LastVisibleLine() const {
  // Two pixels up from the bottom, so a line showing only its edge pixel does not count; a
  // zero-height viewport is held at 0.
  return cursorForPosition(QPoint(0, std::max(viewport()->height() - 2, 0))).blockNumber();
}

bool EditQR::CaretLineVisible() const {
  const int line = CaretLine();
  return line >= FirstVisibleLine() && line <= LastVisibleLine();
}

void EditQR::ScrollLines(int lines) {
  if (lines == 0) return;
  // The target is held to an existing line: first visible 10, lines +2, 30 lines gives 12, and
  // lines -20 gives 0.
  const int target = std::clamp(FirstVisibleLine() + lines, 0, document()->blockCount() - 1);
  const QTextBlock block = document()->findBlockByNumber(target);
  const int top =
      target == 0 ? 0 : qRound(document()->documentLayout()->blockBoundingRect(block).top());
  verticalScrollBar()->setValue(top);
}

// --- Navigation ---

void EditQR::GoToNextField() {
  // The caret moves first; the scroll amount is then worked out from its new line.
  PlaceCaret(editor_.GoToNextField());
  ScrollLines(ScrollAfterNextField(CaretLine(), LastVisibleLine()));
  ShowWritable();
  setFocus(Qt::OtherFocusReason);
}

void EditQR::GoToPreviousField() {
  PlaceCaret(editor_.GoToPreviousField());
  ScrollLines(ScrollAfterPreviousField(CaretLine(), FirstVisibleLine()));
  ShowWritable();
  setFocus(Qt::OtherFocusReason);
}

void EditQR::ScrollCaretLineToTop() {
  ScrollLines(quillo::ScrollCaretLineToTop(CaretLine(), FirstVisibleLine()));
  setFocus(Qt::OtherFocusReason);
}

void EditQR::InsertAtCaret(const QString& text) { TakeChange(editor_.InsertAtCaret(FromQt(text))); }

void EditQR::ShowKeyboard() {
  // The keyboard is placed from the caret's rectangle, which means nothing when the caret's line
  // is scrolled away.
  if (!CaretLineVisible()) return;
  TfoKeybVr* keyboard = Keyboard();
  const QRect caret = CaretRect();
  QPoint at = viewport()->mapToGlobal(QPoint(kLeftTextMargin, caret.bottom() + 8));
  if (const QScreen* screen = QGuiApplication::screenAt(at)) {
    const QRect area = screen->availableGeometry();
    // When the keyboard would pass the screen's bottom, it goes above the caret line, 8 pixels
    // clear.
    if (at.y() + keyboard->height() > area.bottom())
      at.setY(viewport()->mapToGlobal(caret.topLeft()).y() - keyboard->height() - 8);
    at.setX(
        std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - keyboard->width())));
    at.setY(std::max(at.y(), area.top()));
  }
  keyboard->move(at);
  keyboard->show();
  keyboard->raise();
}

// --- The small windows ---

TForm1* EditQR::ValuePicker() {
  if (!picker_) {
    // Parented to the view, so each small window is deleted with it.
    picker_ = new TForm1(this);
    connect(picker_, &TForm1::ValuePicked, this,
            [this](const QString& value) { TakeChange(editor_.PickValue(FromQt(value))); });
  }
  return picker_;
}

HintBox* EditQR::WordHint() {
  if (!hint_) hint_ = new HintBox(this);
  return hint_;
}

TfoKeybVr* EditQR::Keyboard() {
  if (!keyboard_) {
    keyboard_ = new TfoKeybVr(this);
    connect(keyboard_, &TfoKeybVr::LetterChosen, this, [this](const QString& letter) {
      // Clicking the keyboard activates its window; the sheet's window is activated again before
      // the letter goes to the caret.
      activateWindow();
      InsertAtCaret(letter);
    });
  }
  return keyboard_;
}

void EditQR::OfferValues(const PickerSource& source) {
  // Below the caret's line (from the caret on), so that the question stays in sight.
  const QRect line = CaretLineRect();
  // A one-pixel-wide rectangle at the caret's x, as high as its line, in screen coordinates.
  const QRect global(viewport()->mapToGlobal(QPoint(CaretRect().left(), line.top())),
                     QSize(1, line.height()));
  switch (source.kind) {
    case PickerSource::Kind::Choices:
    case PickerSource::Kind::AnswerList:
      ValuePicker()->Offer(source.values, source.width, global);
      break;
    case PickerSource::Kind::WordBank:
      WordHint()->ShowHint(ToQt(source.hint), QSize(source.width, source.height), global);
      break;
    case PickerSource::Kind::None: break;
  }
}

// --- Applying the editor's decisions ---

void EditQR::ApplyEdits(const std::vector<DocEdit>& edits) {
  writer_.Apply(*document(), editor_.Sheet(), edits);
  // An empty edit list leaves the text unchanged, so no new reading text is needed.
  if (!edits.empty()) ScheduleReadingText();
}

void EditQR::ScheduleReadingText() {
  // Once per turn of the event loop, however many edits a key made.
  if (readingTextDue_) return;
  readingTextDue_ = true;
  QTimer::singleShot(0, this, [this] {
    readingTextDue_ = false;
    setAccessibleDescription(ToQt(SheetReadingText(editor_.Sheet(), false)));
  });
}

void EditQR::PlaceCaret(int pos) {
  QTextCursor cursor = textCursor();
  // setPosition without KeepAnchor drops any selection, so a cursor with a selection is reset even
  // at the same position.
  if (cursor.position() == pos && !cursor.hasSelection()) return;
  // Held to the model's size, since each model position is the same position in the text document.
  cursor.setPosition(std::clamp(pos, 0, editor_.Sheet().Size()));
  setTextCursor(cursor);
}

void EditQR::ShowWritable() {
  const bool writable = editor_.Writable();
  // Only changes are signalled; shownWritable_ starts false, so the first writable state is always
  // signalled.
  if (writable == shownWritable_) return;
  shownWritable_ = writable;
  setProperty("writable", writable);
  emit WritableChanged(writable);
}

void EditQR::ShowPointer(PointerShape shape) {
  viewport()->setCursor(shape == PointerShape::Help ? Qt::WhatsThisCursor : Qt::PointingHandCursor);
}

void EditQR::MovePointerToCaret() {
  QCursor::setPos(viewport()->mapToGlobal(CaretRect().center()));
}

// Returns an empty rectangle when the block has no layout yet or the position finds no line.
QRect EditQR::CaretRect() const {
  const QTextCursor cursor = textCursor();
  const QTextBlock block = cursor.block();
  const QTextLayout* layout = block.layout();
  if (!layout) return {};
  const QTextLine line = layout->lineForTextPosition(cursor.position() - block.position());
  if (!line.isValid()) return {};
  // The caret spans the text of the line: a twelve-point line on the raised base line.
  const QFontMetricsF metrics(SheetFont(kDefaultText));
  const double raise = kTextRaisePoints * logicalDpiY() / 72.0;
  const QPointF origin =
      layout->position() - QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
  const double x = origin.x() + line.cursorToX(cursor.position() - block.position());
  // The line's base line sits below the raised text, so moving up by the raise gives the base line
  // of the text itself; at 96 dpi that is about 4.7 pixels.
  const double baseline = origin.y() + line.y() + line.ascent() - raise;
  // Two pixels wide, centred on the cursor's x, as high as the default font.
  return QRectF(x - 1, baseline - metrics.ascent(), 2, metrics.height()).toAlignedRect();
}

QRect EditQR::CaretLineRect() const {
  const QTextCursor cursor = textCursor();
  const QTextBlock block = cursor.block();
  const QTextLayout* layout = block.layout();
  // Without a laid-out line, the caret's own rectangle stands in for the line.
  if (!layout) return CaretRect();
  const QTextLine line = layout->lineForTextPosition(cursor.position() - block.position());
  if (!line.isValid()) return CaretRect();
  const QPointF origin =
      layout->position() - QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
  return QRectF(origin.x() + line.x(), origin.y() + line.y(), line.width(), line.height())
      .toAlignedRect();
}

void EditQR::RestartBlink() {
  caretOn_ = true;
  // The old rectangle is repainted before shownCaret_ is replaced, so the caret disappears from
  // where it was.
  viewport()->update(shownCaret_);
  shownCaret_ = CaretRect();
  viewport()->update(shownCaret_);
  // start() restarts a running timer, so the next toggle is a full interval later; with a flash
  // time of 0 the caret stays on without blinking.
  if (QApplication::cursorFlashTime() > 0) blink_->start();
}

void EditQR::paintEvent(QPaintEvent* event) {
  QTextEdit::paintEvent(event);
  // The caret is drawn over Qt's painted text, and only while it is on and the view has focus.
  if (!caretOn_ || !hasFocus()) return;
  // Storing what is drawn lets the blink timer and focus loss repaint exactly that rectangle.
  shownCaret_ = CaretRect();
  QPainter painter(viewport());
  painter.fillRect(shownCaret_, Qt::black);
}

void EditQR::focusInEvent(QFocusEvent* event) {
  QTextEdit::focusInEvent(event);
  RestartBlink();
}

void EditQR::focusOutEvent(QFocusEvent* event) {
  QTextEdit::focusOutEvent(event);
  blink_->stop();
  // With focus gone, this repaint draws no caret, which erases it.
  viewport()->update(shownCaret_);
}

void EditQR::TakeKey(const Key& key) {
  if (!session_) {
    TakeKeyOutcome(editor_.HandleKey(key), nullptr);
    return;
  }
  const PracticeSession::KeyResult result = session_->HandleKey(key);
  // The check is passed on only when the session ran one for Enter.
  TakeKeyOutcome(result.key, result.checked ? &result.check : nullptr);
}

void EditQR::TakeKeyOutcome(const KeyOutcome& outcome, const SessionChange* check) {
  // Key edits are applied before the check's edits, which were made after them.
  ApplyEdits(outcome.edits);
  if (check) {
    ApplyEdits(check->sheetEdits);
    if (log_) log_->ApplyEdits(editor_.Log(), check->logEdits);
  }
  switch (outcome.scroll) {
    case PageScroll::PageUp:
      // A page key moves the view by one scroll-bar page and leaves the caret where it is.
      verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
      break;
    case PageScroll::PageDown:
      verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
      break;
    case PageScroll::None:
      PlaceCaret(outcome.caret);
      // What was typed is in sight, also after a page was scrolled away from the caret.
      if (!outcome.edits.empty()) ensureCursorVisible();
      break;
  }
  ShowWritable();
  if (check) {
    // After the check the caret may have moved on: the next lines come into sight.
    ScrollLines(ScrollAfterNextField(CaretLine(), LastVisibleLine()));
    emit Checked();
  } else if (outcome.runCheck) {
    emit CheckRequested();
  }
  emit KeyHandled();
}

void EditQR::TakeChange(const EditorChange& change) {
  ApplyEdits(change.edits);
  PlaceCaret(change.caret);
  ensureCursorVisible();
  ShowWritable();
  // Focus returns to the sheet after a picker, hint or keyboard window was used.
  setFocus(Qt::OtherFocusReason);
  if (change.movePointerToCaret) MovePointerToCaret();
}

int EditQR::PositionAt(const QPoint& viewportPoint) const {
  return cursorForPosition(viewportPoint).position();
}

// --- Events: everything goes to the editor ---

void EditQR::keyPressEvent(QKeyEvent* event) {
  // Every key is accepted so that none reaches the parent widgets or Qt's text editing.
  event->accept();
  // Tab and Shift+Tab go from field to field, as the navigation buttons do.
  const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  // Shift+Tab usually arrives as Key_Backtab; the Shift check below covers the other case.
  if (plain && event->key() == Qt::Key_Backtab) {
    GoToPreviousField();
    return;
  }
  if (plain && event->key() == Qt::Key_Tab) {
    if (event->modifiers() & Qt::ShiftModifier) {
      GoToPreviousField();
    } else {
      GoToNextField();
    }
    return;
  }
  TakeKey(KeyOf(*event));
}

// Tab never leaves the sheet: it moves between the fields.
bool EditQR::focusNextPrevChild(bool) { return false; }

void EditQR::keyReleaseEvent(QKeyEvent* event) { event->accept(); }

void EditQR::inputMethodEvent(QInputMethodEvent* event) {
  // A composed text is typed character by character under the field rules; what is being
  // composed is not shown in the text.
  event->accept();
  const QString committed = event->commitString();
  for (const QChar ch : committed) {
    const std::string byte = FromQt(QString(ch));
    // Characters that do not convert to a single byte are dropped.
    if (byte.size() == 1) TakeKey(Key::Char(byte[0]));
  }
}

void EditQR::Press(QMouseEvent* event) {
  event->accept();
  MouseButton button;
  switch (event->button()) {
    case Qt::LeftButton: button = MouseButton::Left; break;
    case Qt::RightButton: button = MouseButton::Right; break;
    case Qt::MiddleButton: button = MouseButton::Middle; break;
    // Other buttons are accepted but change nothing.
    default: return;
  }
  // Focus comes first so the caret blinks from this press on.
  setFocus(Qt::MouseFocusReason);
  const ClickOutcome outcome = editor_.MousePress(PositionAt(event->position().toPoint()), button);
  PlaceCaret(outcome.caret);
  ShowWritable();
  ShowPointer(outcome.writable ? PointerShape::Help : PointerShape::Hand);
  if (outcome.movePointerToCaret) MovePointerToCaret();
  // A right click opens the values or the word hint the editor offers for the clicked position.
  if (button == MouseButton::Right) OfferValues(outcome.picker);
}

void EditQR::mousePressEvent(QMouseEvent* event) { Press(event); }

// A double (or triple) click is one more click: it never selects.
void EditQR::mouseDoubleClickEvent(QMouseEvent* event) { Press(event); }

void EditQR::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  const HoverOutcome outcome = editor_.MouseMove(PositionAt(event->position().toPoint()));
  ShowPointer(outcome.shape);
  ShowWritable();
}

void EditQR::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  const HoverOutcome outcome = editor_.MouseRelease(PositionAt(event->position().toPoint()));
  ShowPointer(outcome.shape);
  ShowWritable();
}

void EditQR::wheelEvent(QWheelEvent* event) {
  // Scrolling only: the wheel never zooms the text.
  if (!ShiftWheel(*this, event)) QAbstractScrollArea::wheelEvent(event);
}

void EditQR::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

// Drags and drops are refused at each step, so nothing enters the text by dropping.
void EditQR::dragEnterEvent(QDragEnterEvent* event) { event->ignore(); }

void EditQR::dragMoveEvent(QDragMoveEvent* event) { event->ignore(); }

void EditQR::dropEvent(QDropEvent* event) { event->ignore(); }

bool EditQR::canInsertFromMimeData(const QMimeData*) const { return false; }

// Together with canInsertFromMimeData returning false, pasting inserts nothing.
void EditQR::insertFromMimeData(const QMimeData*) {}

}  // namespace quillo
