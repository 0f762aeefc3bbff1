// A window that shows every standard control. The application quits when it is closed.

#include "examples/gallery/gallery.h"
#include "standin/application.h"

int main() {
  const auto openGallery = [](RuntimeObject*) {
    gallery::LoadPlugins();
    standin::NewWindow(gallery::DefineGallery());
  };
  return standin::Run({.handlers = {{"Opening", openGallery}}});
}
