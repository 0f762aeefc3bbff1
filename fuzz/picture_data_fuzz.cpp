// Input: picture data in any format, as a MemoryBlock holds it.

#include "fuzz/pictures.h"
#include "standin/memory_blocks.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::AllowUntouchedReservations(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace standin;
  StandinBindClasses();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // An empty block is refused with an exception.
  if (bytes.empty() || !fuzz::IsWorthTrying(bytes)) return 0;
  fuzz::CheckPicture(Own(PictureFromMemoryBlock(NewClassicBlock(bytes))));
  return 0;
}
