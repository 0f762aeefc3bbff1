// The start-up rows' peer in Qt: the same window with the same buttons, which reports its frame
// once its last button has been drawn.

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QWidget>
#include <cstdlib>
#include <utility>

#include "bench/programs/window_layout.h"

using namespace bench;

namespace {

class LastButton final : public QPushButton {
 public:
  LastButton(QWidget* parent, const QElapsedTimer& opening)
      : QPushButton("B", parent), mOpening(opening) {}

 private:
  void paintEvent(QPaintEvent* event) override {
    QPushButton::paintEvent(event);
    if (!std::exchange(mHasReported, true)) PrintFirstPaint(mOpening.nsecsElapsed() / 1e9);
  }

  const QElapsedTimer& mOpening;
  bool mHasReported = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const int buttons = argc > 1 ? std::atoi(argv[1]) : 1;

  QElapsedTimer opening;
  opening.start();
  QWidget window;
  window.resize(kWindowWidth, kWindowHeight);
  for (int index = 0; index < buttons; ++index) {
    const ButtonPlace place = PlaceOfButton(index);
    QPushButton* button =
        index + 1 < buttons ? new QPushButton("B", &window) : new LastButton(&window, opening);
    button->setGeometry(place.x, place.y, place.width, place.height);
  }
  window.show();
  return application.exec();
}
