/*
 * Turns the picture requests of a practice sheet into kept images or other outcomes. Resolve draws
 * fractions and figures at the screen's pixel ratio and asks the media hook for media entries.
 * Each image passes through Keep, which stores it and returns its index as the handle, and Image
 * later looks a handle up.
 */
#include "gui/practice/sheet_pictures.h"

#include <QGuiApplication>
#include <algorithm>
#include <exception>

#include "draw/expression_picture.h"

namespace quillo {

// A null or empty image leaves the default outcome. Otherwise handles count up from 0 in the order
// images are kept, until Clear.
PictureOutcome SheetPictures::Keep(QImage image) {
  PictureOutcome outcome;
  if (image.isNull() || image.width() <= 0 || image.height() <= 0) return outcome;  // Failed
  outcome.kind = PictureOutcome::Kind::Picture;
  outcome.handle = static_cast<int>(images_.size());
  images_.push_back(std::move(image));
  return outcome;
}

double SheetPictures::PixelRatio() const {
  const double ratio =
      sources_.pixelRatio > 0 ? sources_.pixelRatio : (qGuiApp ? qGuiApp->devicePixelRatio() : 1.0);
  return std::clamp(ratio, 1.0, 4.0);
}

PictureOutcome SheetPictures::Resolve(const PictureRequest& request) {
  try {
    switch (request.kind) {
      // Fractions and figures are drawn as large as the sheet's text, with the screen's own
      // pixels.
      case PictureKind::DrawnFraction: {
        const double ratio = PixelRatio();
        QImage picture = draw::FractionTagPicture(
            request.argument, draw::SmallFractionScaleFor(kDefaultText.pointSize) * ratio);
        picture.setDevicePixelRatio(ratio);
        return Keep(std::move(picture));
      }
      case PictureKind::Figure: {
        // Without a message box the figure drawer writes to silentBox_, which is emptied after
        // each figure.
        MessageBox& box = sources_.msgBox ? *sources_.msgBox : silentBox_;
        const double ratio = PixelRatio();
        QImage picture =
            draw::ExpressionPicture(request.argument, sources_.symbolFile, box, sources_.busy,
                                    draw::ExpressionScaleFor(kDefaultText.pointSize) * ratio);
        picture.setDevicePixelRatio(ratio);
        silentBox_.Clear();
        return Keep(std::move(picture));
      }
      case PictureKind::Media: {
        // Without a media fetcher a media request returns the default outcome.
        if (!sources_.media) return {};
        MediaItem item = sources_.media(request.argument);
        PictureOutcome outcome;
        switch (item.kind) {
          case MediaItem::Kind::Picture: return Keep(std::move(item.picture));
          case MediaItem::Kind::Text:
            outcome.kind = PictureOutcome::Kind::Text;
            outcome.text = std::move(item.text);
            return outcome;
          case MediaItem::Kind::Nothing:
            outcome.kind = PictureOutcome::Kind::Nothing;
            return outcome;
          // Failed returns the default outcome; the fetcher has already reported the failure
          // itself.
          case MediaItem::Kind::Failed: return outcome;
        }
        return outcome;
      }
    }
  } catch (const std::exception&) {
    // A drawing that cannot be made is a picture that could not be produced.
  }
  return {};
}

const QImage* SheetPictures::Image(int handle) const {
  if (handle < 0 || handle >= static_cast<int>(images_.size())) return nullptr;
  return &images_[static_cast<std::size_t>(handle)];
}

}  // namespace quillo
