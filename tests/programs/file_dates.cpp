// Prints the moments, in seconds since 1970, that the creation and modification DateTimes of the
// item at the path name, one to a line.

#include <cstdio>

#include "standin/class_builder.h"
#include "standin/files.h"
#include "vell/date.h"
#include "vell/folder_item.h"

using namespace standin;

namespace {

void PrintMoment(RuntimeObject* dateTime) {
  const Object moment = Own(DateTimeGetVellCoreDate(Own(dateTime)));
  std::printf("%.0f\n", Date_SecondsFrom1970(moment));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  StandinBindClasses();
  const Object item = FolderItemAt(argv[1]);
  PrintMoment(FolderItemCreationDateTimeGetter(item));
  PrintMoment(FolderItemModificationDateTimeGetter(item));
}
