/*
 * Plays one sentence aloud in a small frameless modal window while highlighting it. Prepare sizes
 * the window to the sentence and resets its state. PressPlay turns the stored audio file into its
 * playable form, checks the file and the sound device, and builds a QMediaPlayer whose status
 * changes reach OnStatus. OnStatus starts playback and the 250 ms tick, and OnTick moves the
 * highlight and detects the end or a stall. Finish and Fail both stop the timers and call
 * ReleasePlayer, which frees the player and puts the file back into its stored form, while a
 * single-shot watchdog fails a sound that has not loaded or moved within five seconds.
 */
#include "gui/practice/sentence_player.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <algorithm>

#include "gui/practice/practice_icons.h"
#include "gui/shell/qt_text.h"
#include "gui/shell/theme.h"
#include "practice/media_library.h"
#include "practice/sound_check.h"
#include "setup/settings_store.h"
#include "shell/context.h"

namespace quillo {

namespace {

// The sentence area is 80 pixels tall from y = 2, so it ends at 82, exactly where Prepare puts the
// 32-pixel buttons (120 - 32 - 6 = 82).
constexpr int kHeight = 120;
constexpr int kAreaHeight = 80;
constexpr int kButton = 32;
const QColor kSentenceColour(128, 0, 0);
const QColor kHighlightColour(0, 0, 128);

// The plugins the GStreamer back end needs to build its player at all.
bool GStreamerPluginsInstalled() {
  // Folders come first from the two plugin path variables, split at colons with empty entries
  // dropped.
  QStringList folders;
  for (const char* variable : {"GST_PLUGIN_SYSTEM_PATH_1_0", "GST_PLUGIN_SYSTEM_PATH"}) {
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty()) folders << value.split(':', Qt::SkipEmptyParts);
  }
  // The usual library roots are searched only when neither variable names a folder, each root both
  // directly and through its subfolders matching *-linux-gnu*.
  if (folders.isEmpty()) {
    for (const char* root : {"/usr/lib", "/usr/lib64", "/usr/local/lib"}) {
      const QString lib(root);
      folders << lib + "/gstreamer-1.0";
      for (const QFileInfo& sub : QDir(lib).entryInfoList({"*-linux-gnu*"}, QDir::Dirs))
        folders << sub.filePath() + "/gstreamer-1.0";
    }
  }
  // All three plugins must sit in the same folder; plugins spread over different folders still
  // give false.
  for (const QString& folder : folders) {
    const QDir dir(folder);
    if (dir.exists("libgstplayback.so") && dir.exists("libgstaudioconvert.so") &&
        dir.exists("libgstautodetect.so"))
      return true;
  }
  return false;
}

// The tiled ground of the window: cream with fine diagonal lines.
QPixmap Tile() {
  // The three lines are 12 pixels apart and two of them run past the tile's edges, so the
  // diagonals continue unbroken when tiles are laid side by side.
  QPixmap tile(24, 24);
  tile.fill(QColor(250, 246, 232));
  QPainter p(&tile);
  p.setPen(QPen(QColor(236, 229, 206), 1));
  p.drawLine(0, 24, 24, 0);
  p.drawLine(-12, 24, 12, 0);
  p.drawLine(12, 24, 36, 0);
  return tile;
}

QToolButton* PictureButton(QWidget* parent, const char* name, PracticeIcon icon,
                           const QString& tip) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setIcon(PracticeIconOf(icon, 24));
  button->setIconSize(QSize(24, 24));
  // The buttons are a fixed 32 pixels around 24-pixel icons and never take keyboard focus.
  button->setFixedSize(kButton, kButton);
  button->setToolTip(tip);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

}  // namespace

void ChooseMediaBackend() {
  // The choice is made once per process, and a back end already named in the environment is left
  // as it is.
  static bool chosen = false;
  if (chosen) return;
  chosen = true;
  if (!qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) return;
  qputenv("QT_MEDIA_BACKEND", GStreamerPluginsInstalled() ? "gstreamer" : "ffmpeg");
}

// The view starts with an empty sentence, so painting and View() work before Prepare; the default
// output check asks Qt Multimedia whether any audio output exists.
TFoPlaySentence::TFoPlaySentence(Context& ctx, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint),
      ctx_(ctx),
      view_(std::make_unique<SentencePlayerView>("", false)),
      outputCheck_([] { return !QMediaDevices::audioOutputs().isEmpty(); }),
      devices_(nullptr),
      tick_(new QTimer(this)),
      watchdog_(new QTimer(this)) {
  ChooseMediaBackend();
  // A sound device that is plugged in (or taken away) after start-up is noticed.
  devices_ = new QMediaDevices(this);
  connect(devices_, &QMediaDevices::audioOutputsChanged, this,
          &TFoPlaySentence::AudioOutputsChanged);
  setObjectName("TFoPlaySentence");
  setModal(true);
  resize(130, kHeight);
  area_ = new QWidget(this);
  area_->setObjectName("PaintBPhrase");
  area_->setAttribute(Qt::WA_TransparentForMouseEvents);
  play_ = PictureButton(this, "SpPlaySent", PracticeIcon::Play, "Play");
  eyes_ = PictureButton(this, "SpPlayEyes", PracticeIcon::EyesClosed, "Show the sentence");
  close_ = PictureButton(this, "SpPlayClose", PracticeIcon::Close, "Close");
  connect(play_, &QToolButton::clicked, this, &TFoPlaySentence::PressPlay);
  connect(eyes_, &QToolButton::clicked, this, &TFoPlaySentence::PressEyes);
  connect(close_, &QToolButton::clicked, this, &TFoPlaySentence::reject);
  tick_->setInterval(250);
  connect(tick_, &QTimer::timeout, this, &TFoPlaySentence::OnTick);
  // A sound that never starts or never ends must not keep the window busy for good.
  watchdog_->setSingleShot(true);
  // Fires five seconds after loading or playing began: a sound that is still opening, or whose
  // position has not left zero, is reported as unplayable.
  connect(watchdog_, &QTimer::timeout, this, [this] {
    if (opening_ || (player_ && player_->position() == 0)) Fail(kCannotPlaySound);
  });
}

// Releasing on destruction also returns a transformed audio file to its stored form.
TFoPlaySentence::~TFoPlaySentence() { ReleasePlayer(); }

void TFoPlaySentence::Prepare(const SentencePlay& play) {
  // A player left from an earlier sentence is released first, so its file is restored before
  // audioPath_ changes.
  ReleasePlayer();
  tick_->stop();
  watchdog_->stop();
  lastMessage_.clear();
  audioPath_ = play.audioPath;
  transformed_ = false;
  view_ = std::make_unique<SentencePlayerView>(play.text, SettingBool(ctx_, "CB_HideSent"));
  QFont font = NamedFont("Tahoma", 12);
  font.setPixelSize(24);
  // The window's width comes from the sentence's width in a 24-pixel font, turned into a window
  // width by SentencePlayerWidth; the close button then sits 10 pixels from the right edge.
  const int width = SentencePlayerWidth(QFontMetrics(font).horizontalAdvance(ToQt(play.text)));
  resize(width, kHeight);
  area_->setGeometry(2, 2, width - 4, kAreaHeight);
  play_->move(10, kHeight - kButton - 6);
  eyes_->move(10 + kButton + 4, kHeight - kButton - 6);
  close_->move(width - kButton - 10, kHeight - kButton - 6);
  UpdateButtons();
  update();
}

void TFoPlaySentence::ShowSentence(const SentencePlay& play, QWidget* over) {
  Prepare(play);
  // The window is centred over the anchor's frame, or on the screen when there is none, then
  // clamped into the available area. For an area 1920 pixels wide starting at 0 and a window 400
  // wide, the left edge stays between 0 and 1520; std::max keeps the bounds ordered when the
  // window is wider than the area.
  QRect place(QPoint(0, 0), size());
  const QRect anchor = over ? over->frameGeometry() : QRect();
  const QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
  if (anchor.isValid()) place.moveCenter(anchor.center());
  if (screen) {
    const QRect area = screen->availableGeometry();
    if (!anchor.isValid()) place.moveCenter(area.center());
    place.moveLeft(std::clamp(place.left(), area.left(),
                              std::max(area.left(), area.right() - place.width() + 1)));
    place.moveTop(std::clamp(place.top(), area.top(),
                             std::max(area.top(), area.bottom() - place.height() + 1)));
  }
  move(place.topLeft());
  // exec blocks until the dialog closes, and the player is released afterwards in case a sound is
  // still held.
  exec();
  ReleasePlayer();
}

QString TFoPlaySentence::ShownText() const { return ToQt(view_->ShownText()); }

void TFoPlaySentence::UpdateButtons() {
  play_->setEnabled(view_->PlayEnabled());
  eyes_->setEnabled(view_->EyesEnabled());
  close_->setEnabled(view_->CloseEnabled());
  eyes_->setIcon(PracticeIconOf(
      view_->EyesPicture() == 1 ? PracticeIcon::EyesOpen : PracticeIcon::EyesClosed, 24));
}

void TFoPlaySentence::PressEyes() {
  view_->PressEyes();
  UpdateButtons();
  update();
}

void TFoPlaySentence::PressPlay() {
  // Nothing happens while play is disabled or when no audio file was given.
  if (!view_->PlayEnabled() || audioPath_.empty()) return;
  view_->StartPlaying();
  UpdateButtons();
  update();
  // The stall counters are reset so that OnTick counts afresh for this sound.
  lastPosition_ = -1;
  stalledTicks_ = 0;
  // The sound is stored transformed; it is played in its own form.
  if (!ByteTransformFile(audioPath_)) {
    Fail(kCannotOpenSound);
    return;
  }
  // This is set only after the transform worked, so ReleasePlayer, on failure or at the end,
  // applies the same call again to restore the file.
  transformed_ = true;
  // Only what starts like a sound reaches the decoder.
  if (!FileLooksLikeSound(audioPath_)) {
    Fail(kCannotOpenSound);
    return;
  }
  // A good sound without a device to play it on is not the sound's fault.
  if (!outputCheck_ || !outputCheck_()) {
    Fail(kNoSoundOutput);
    return;
  }
  // The player and its output are parented to the window and made anew for every play;
  // ReleasePlayer disconnects and frees them.
  player_ = new QMediaPlayer(this);
  output_ = new QAudioOutput(QMediaDevices::defaultAudioOutput(), this);
  player_->setAudioOutput(output_);
  connect(player_, &QMediaPlayer::mediaStatusChanged, this,
          [this](QMediaPlayer::MediaStatus status) { OnStatus(static_cast<int>(status)); });
  connect(player_, &QMediaPlayer::errorOccurred, this,
          [this] { Fail(opening_ ? kCannotOpenSound : kCannotPlaySound); });
  // opening_ tells load errors from playback errors, both in the error handler and in OnStatus.
  opening_ = true;
  watchdog_->start(5000);
  player_->setSource(QUrl::fromLocalFile(ToQt(audioPath_)));
  // The source may already be loaded when setSource returns, and then no status change would start
  // playback. player_ is checked again because Fail, which clears it, may already have run.
  if (player_ && player_->mediaStatus() == QMediaPlayer::LoadedMedia)
    OnStatus(QMediaPlayer::LoadedMedia);
}

void TFoPlaySentence::OnStatus(int value) {
  if (!player_) return;
  const auto status = static_cast<QMediaPlayer::MediaStatus>(value);
  // While opening, only a loaded or buffered status starts playback; the output is checked again
  // because it may have gone since PressPlay.
  if (opening_) {
    if (status == QMediaPlayer::InvalidMedia) {
      Fail(kCannotOpenSound);
    } else if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia) {
      opening_ = false;
      if (!outputCheck_ || !outputCheck_()) {
        Fail(kNoSoundOutput);
        return;
      }
      player_->play();
      tick_->start();
      // The watchdog is restarted, so a sound that loads but never moves from position zero fails
      // after five seconds.
      watchdog_->start(5000);
    }
    return;
  }
  if (status == QMediaPlayer::EndOfMedia) {
    // At the end of the media the whole sentence is lit (1 of 1) before Finish.
    view_->Highlight(1, 1);
    update();
    Finish();
  } else if (status == QMediaPlayer::InvalidMedia) {
    Fail(kCannotPlaySound);
  }
}

void TFoPlaySentence::OnTick() {
  if (!player_ || !view_->Playing()) return;
  const qint64 position = player_->position();
  // The view gets the position and the duration in milliseconds; at 1500 of 3000 it is told the
  // sound is halfway.
  view_->Highlight(static_cast<double>(position), static_cast<double>(player_->duration()));
  update();
  // The highlight runs ahead of the voice: the sound is heard to its end (EndOfMedia) before it
  // is released. A sound that stops moving for three seconds has ended, or cannot be played.
  stalledTicks_ = position == lastPosition_ ? stalledTicks_ + 1 : 0;
  lastPosition_ = position;
  const bool stopped = player_->playbackState() == QMediaPlayer::StoppedState;
  // Twelve ticks of 250 ms make the three seconds. Once the highlight has reached the end, a
  // stopped player or such a stall finishes normally; a stall before the end fails.
  if (view_->ReachedEnd() && (stopped || stalledTicks_ >= 12)) {
    Finish();
  } else if (stalledTicks_ >= 12) {
    Fail(kCannotPlaySound);
  }
}

void TFoPlaySentence::Finish() {
  // Both EndOfMedia and OnTick can call this; since the tick timer is stopped next, only the first
  // call acts.
  if (!view_->Playing() || !tick_->isActive()) return;
  tick_->stop();
  watchdog_->stop();
  ReleasePlayer();
  // The finished highlight stays for one second before EndPause and the button update.
  QTimer::singleShot(1000, this, [this] {
    view_->EndPause();
    UpdateButtons();
    update();
  });
}

// Every failed sound ends here: the timers stop, the player is released and the file restored, and
// the view leaves playing. The message is kept for LastMessage and shown only when the context has
// a message box.
void TFoPlaySentence::Fail(const char* message) {
  tick_->stop();
  watchdog_->stop();
  opening_ = false;
  ReleasePlayer();
  if (view_->Playing()) view_->EndPause();
  UpdateButtons();
  update();
  lastMessage_ = message;
  if (ctx_.msgBox) ctx_.msgBox->Warn("Info", message);
}

void TFoPlaySentence::AudioOutputsChanged() {
  // A running output moves to the new default device. A stored no-output message is cleared once a
  // device exists again; other messages stay.
  if (output_) output_->setDevice(QMediaDevices::defaultAudioOutput());
  if (lastMessage_ == kNoSoundOutput && outputCheck_ && outputCheck_()) lastMessage_.clear();
}

void TFoPlaySentence::ReleasePlayer() {
  if (player_) {
    // Disconnecting first keeps the player's last signals, such as a status change on stop, from
    // reaching OnStatus or Fail; deleteLater frees the object once control is back in the event
    // loop.
    player_->disconnect(this);
    player_->stop();
    player_->setSource(QUrl());
    player_->deleteLater();
    player_ = nullptr;
  }
  if (output_) {
    output_->deleteLater();
    output_ = nullptr;
  }
  // The file goes back to its stored form.
  if (transformed_ && !audioPath_.empty()) ByteTransformFile(audioPath_);
  transformed_ = false;
}

void TFoPlaySentence::reject() {
  // Escape and the close button are ignored while the view keeps close disabled.
  if (!view_->CloseEnabled()) return;
  QDialog::reject();
}

void TFoPlaySentence::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // A fresh tile is drawn on every paint and repeated over the window, then a 2-pixel grey border
  // is drawn.
  p.fillRect(rect(), QBrush(Tile()));
  p.setPen(QPen(QColor(128, 128, 128), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(1, 1, width() - 2, height() - 2));
  PaintSentence(p, area_->geometry());
}

void TFoPlaySentence::PaintSentence(QPainter& p, const QRect& area) const {
  p.save();
  p.setClipRect(area);
  p.setRenderHint(QPainter::TextAntialiasing);
  QFont font = NamedFont("Segoe UI", 12);
  font.setPixelSize(24);
  p.setFont(font);
  const QFontMetrics metrics(font);
  const QString text = ShownText();
  // The lit count is clamped to the shown text, so it never cuts outside the string; the unlit
  // rest is drawn where the lit part's width ends.
  const int lit = std::clamp(view_->Highlighted(), 0, static_cast<int>(text.size()));
  // The baseline sits 28 pixels plus the ascent below the area's top, 18 pixels in from its left.
  const QPoint origin(area.left() + 18, area.top() + 28 + metrics.ascent());
  p.setPen(kHighlightColour);
  p.drawText(origin, text.left(lit));
  p.setPen(kSentenceColour);
  p.drawText(origin + QPoint(metrics.horizontalAdvance(text.left(lit)), 0), text.mid(lit));
  p.restore();
}

void TFoPlaySentence::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  // The offset from the frame's corner to the press point keeps the window under the same point of
  // the cursor while it is dragged.
  dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void TFoPlaySentence::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) move(event->globalPosition().toPoint() - dragOffset_);
}

void TFoPlaySentence::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

}  // namespace quillo
