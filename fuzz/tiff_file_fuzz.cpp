// Input: a TIFF file, of one page or several.

#include "fuzz/pictures.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::AllowUntouchedReservations(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StandinBindClasses();
  fuzz::CheckPictureFile("picture.tif", data, size);
  return 0;
}
