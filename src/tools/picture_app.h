// The QGuiApplication that the picture and print commands need; without a display it runs on
// the offscreen platform.
#pragma once

#include <QGuiApplication>
#include <cstdlib>
#include <memory>

namespace quillo::cli {

class PictureApp {
 public:
  PictureApp() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }

 private:
  int argc_ = 1;
  char name_[16] = "quillomark-cli";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
};

}  // namespace quillo::cli
