// The dates of a FolderItem, as Dates and as DateTimes.

#include <cmath>

#include "core/exception/raise.h"
#include "services/files/file_time.h"
#include "services/files/folder_item.h"
#include "values/date/classic_date.h"
#include "values/date/date.h"
#include "values/date/date_time.h"
#include "vell/variant.h"

using namespace vell;

namespace {

FolderItemImp* ImpForDateTime(RuntimeObject* item) {
  return CheckedFolderItemImp(item, "obj->mImp");
}

// One whose clock, in the current zone, reads as that of the classic Date.
RuntimeObject* DateTimeShowing(double totalSeconds) {
  return VariantToDateTime(NewDateFromTotalSeconds(totalSeconds).Get());
}

// A file on disk has a true moment, whereas a virtual volume stores only what the clock read. The
// total seconds of a file were taken at today's offset from UTC, and only that offset gives the
// moment back: the offset of the moment's own day is an hour off in the other season.
RuntimeObject* DateTimeOf(FolderItemImp& imp, double totalSeconds) {
  if (imp.IsVirtual() || imp.LastError() != 0) return DateTimeShowing(totalSeconds);
  const ObjectHandle moment = NewDateFromSeconds(PosixSecondsFromClassic(totalSeconds));
  return moment ? NewDateTime(moment.Get()).Release() : nullptr;
}

void RefuseCreationDate(RuntimeObject* value) {
  if (!value) return;
  RaiseExceptionWithMessage(UnsupportedOperationExceptionClass,
                            "Changing the creation date is not supported");
}

}  // namespace

RuntimeObject* folderGetCreation(RuntimeObject* self) {
  FolderItemImp* imp = FolderItemImpOf(self);
  return imp ? NewDateFromTotalSeconds(imp->CreationDate()).Release() : nullptr;
}

void folderSetCreation(RuntimeObject* self, RuntimeObject* date) {
  if (CheckedFolderItemImp(self)) RefuseCreationDate(date);
}

RuntimeObject* FolderItemCreationDateTimeGetter(RuntimeObject* self) {
  FolderItemImp* imp = ImpForDateTime(self);
  return imp ? DateTimeOf(*imp, imp->CreationDate()) : nullptr;
}

void FolderItemCreationDateTimeSetter(RuntimeObject* self, RuntimeObject* dateTime) {
  if (ImpForDateTime(self)) RefuseCreationDate(dateTime);
}

RuntimeObject* folderGetModified(RuntimeObject* self) {
  FolderItemImp* imp = FolderItemImpOf(self);
  return imp ? NewDateFromTotalSeconds(imp->ModificationDate()).Release() : nullptr;
}

void folderSetModified(RuntimeObject* self, RuntimeObject* date) {
  FolderItemImp* imp = CheckedFolderItemImp(self);
  if (imp && date) imp->SetModificationDate(dateTotalSecondsGetter(date, 0));
}

RuntimeObject* FolderItemModificationDateTimeGetter(RuntimeObject* self) {
  FolderItemImp* imp = ImpForDateTime(self);
  return imp ? DateTimeOf(*imp, imp->ModificationDate()) : nullptr;
}

void FolderItemModificationDateTimeSetter(RuntimeObject* self, RuntimeObject* dateTime) {
  FolderItemImp* imp = ImpForDateTime(self);
  const DateTimeObject* value = imp && dateTime ? DateTimeClass.GetData(dateTime) : nullptr;
  const VellDateImp* moment = value ? DateImpOrRaise(value->date.Get()) : nullptr;
  if (!moment) return;
  if (imp->IsVirtual()) {
    folderSetModified(self, ObjectHandle::Adopt(VariantToDate(dateTime)).Get());
  } else {
    imp->SetModificationDate(ClassicSecondsFromPosix(std::floor(moment->SecondsFrom1970())));
  }
}
