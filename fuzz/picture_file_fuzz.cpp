// Input: a picture file in any format, which is known by its contents since its name has no
// ending.

#include "fuzz/pictures.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::AllowUntouchedReservations(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StandinBindClasses();
  fuzz::CheckPictureFile("picture", data, size);
  return 0;
}
