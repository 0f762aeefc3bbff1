// shipped_pictures NAME...: describes the picture that these resources make together, first without
// and then with support for high resolution displays.

#include <iostream>

#include "standin/class_builder.h"
#include "standin/pictures.h"
#include "vell/application.h"
#include "vell/exception.h"

using namespace standin;

int main(int argc, char** argv) {
  StandinBindClasses();
  for (const bool supportsHiDPI : {false, true}) {
    ApplicationSetSupportsHiDPI(supportsHiDPI);
    const Object picture = Own(PictureOpenFilesFromApp(StringArray({argv + 1, argv + argc})));
    if (const Object exception = Own(RuntimeTakeCurrentException())) {
      std::cout << Take(RuntimeExceptionMessageGetter(exception)) << "\n";
    } else if (picture) {
      std::cout << pictureWidthGetter(picture) << " wide, " << pictureImageCountGetter(picture)
                << " images\n";
    } else {
      std::cout << "Nil\n";
    }
  }
}
