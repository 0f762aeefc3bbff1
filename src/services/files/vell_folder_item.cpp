/*
 * Exposes vell.IO.FolderItem, an object around one FolderItemImp, and an iterator over a folder's
 * children. The entry points take the imp from self through ItemOrRaise and either hand a member
 * function pointer to Ask, AskText, AskDate, Perform or Transfer, or do the steps themselves where
 * names or dates come in. Names and paths pass through PathFromText before an imp sees them, and
 * NewFolderItemFromImp wraps the imps that go out. A failed operation leaves its error number in
 * the imp it was called on, and RaiseLastError turns that into the exception.
 */
#include "services/files/vell_folder_item.h"

#include <cmath>
#include <memory>

#include "core/exception/raise.h"
#include "core/text/text_string.h"
#include "services/files/file_time.h"
#include "services/files/folder_item.h"
#include "services/files/folder_iterators.h"
#include "values/date/date.h"
#include "vell/io.h"

namespace vell {

ClassDecl<FolderItemData> VellFolderItemClass("vell.IO.FolderItem");

namespace {

// The state of one iteration. Members are destroyed in reverse order, so imp goes before the
// handle to the folder it walks.
struct FolderItemIteratorData {
  ObjectHandle folder;
  std::unique_ptr<FolderItemIterator> imp;
  // Kept from the call that began the iteration, since each value is resolved only when it is
  // asked for.
  Aliases aliases = Aliases::kKeep;
};

ClassDecl<FolderItemIteratorData> VellFolderItemIteratorClass("Vell.IO._FolderItemIterator");

// Only makes the exception. It is raised once a caller runs RaiseIfError on the ErrorOr that
// carries it.
Failure InvalidArgument(const TextHandle& reason) {
  return {MakeFrameworkException(FrameworkInvalidArgumentExceptionClass, reason)};
}

Aliases AliasesFor(bool followAlias) { return followAlias ? Aliases::kResolve : Aliases::kKeep; }

// The checks run before the conversion: "docs/a" fails as not absolute, while "/docs/a" goes on to
// PathFromText, whose failure VELL_TRY returns to the caller. Aliases are dealt with last, on the
// finished item.
ErrorOr<FolderItemImpPtr> CreateFolderItemImpFromPath(const TextHandle& path, Aliases aliases) {
  if (!path) return InvalidArgument("Path cannot be empty");
  if (!path.Units().starts_with(u'/')) return InvalidArgument("Path must be an absolute path");
  return Resolved(FolderItemImp::FromPath(VELL_TRY(PathFromText(path))), aliases);
}

FolderItemImp* ItemOrRaise(RuntimeObject* self) { return ImpOrRaise(VellFolderItemClass, self); }

void RaiseLastError(const FolderItemImp& item) {
  RaiseFrameworkException(RuntimeExceptionClass, {}, item.LastError());
}

// Without an item the answer is T(): false, 0, an empty string or a null pointer, depending on the
// query.
template <typename T>
T Ask(RuntimeObject* self, T (FolderItemImp::*query)()) {
  FolderItemImp* item = ItemOrRaise(self);
  return item ? (item->*query)() : T();
}

RuntimeText* AskText(RuntimeObject* self, string (FolderItemImp::*query)()) {
  return TextFromString(Ask(self, query)).Release();
}

// The imp counts in classic seconds, so the value is converted to POSIX seconds before a date is
// made of it.
RuntimeObject* AskDate(RuntimeObject* self, double (FolderItemImp::*query)()) {
  FolderItemImp* item = ItemOrRaise(self);
  return item ? NewDateFromSeconds(PosixSecondsFromClassic((item->*query)())).Release() : nullptr;
}

void Perform(RuntimeObject* self, bool (FolderItemImp::*operation)()) {
  FolderItemImp* item = ItemOrRaise(self);
  if (item && !(item->*operation)()) RaiseLastError(*item);
}

// The destination is looked up only when self has an item, so one call does not raise for both.
// The error is read from the source, on which the operation ran, and not from the target.
void Transfer(RuntimeObject* self, bool (FolderItemImp::*operation)(FolderItemImp&),
              RuntimeObject* destination) {
  if (!destination) {
    return RaiseFrameworkException(NilObjectExceptionClass, "Destination cannot be Nil");
  }
  FolderItemImp* item = ItemOrRaise(self);
  FolderItemImp* target = item ? ItemOrRaise(destination) : nullptr;
  if (target && !(item->*operation)(*target)) RaiseLastError(*item);
}

}  // namespace

// Takes the imp over. Null gives Nil and raises nothing, so a caller that wants an exception must
// raise it itself.
ObjectHandle NewFolderItemFromImp(FolderItemImpPtr imp) {
  ObjectHandle object = imp ? VellFolderItemClass.NewInstance() : nullptr;
  if (object) VellFolderItemClass.GetData(object)->imp = std::move(imp);
  return object;
}

// Works on a clone, so the classic object keeps its own imp. An item in a virtual volume gives
// null, without an exception.
ObjectHandle FrameworkFolderItemFromClassic(RuntimeObject* classic) {
  FolderItemImp* item = FolderItemImpOf(classic);
  if (!item || item->IsVirtual()) return nullptr;
  return NewFolderItemFromImp(Resolved(item->Clone(), Aliases::kResolve));
}

// A lone surrogate leaves the String empty, which would name the folder instead of its child.
ErrorOr<string> PathFromText(const TextHandle& text) {
  string path = StringFromText(text);
  // An empty text gives an empty String, so the two agree and the decision is left to IsPlainPath.
  if (path.IsEmpty() != text.IsEmpty() || !IsPlainPath(path)) return InvalidArgument("Path is bad");
  return path;
}

// No value means that the exception has been raised already, so the caller need only return.
std::optional<std::string> FilePathOrRaise(RuntimeObject* file) {
  if (!file) {
    RaiseFrameworkException(NilObjectExceptionClass, "FolderItem cannot be Nil");
    return std::nullopt;
  }
  FolderItemImp* item = ItemOrRaise(file);
  if (!item) return std::nullopt;
  return item->Path().ToStdString();
}

}  // namespace vell

using namespace vell;

void FolderItem_Constructor(RuntimeObject* self, RuntimeText* path, bool followAlias) {
  FolderItemData* data = VellFolderItemClass.GetData(self);
  ErrorOr<FolderItemImpPtr> imp = CreateFolderItemImpFromPath(path, AliasesFor(followAlias));
  if (data && !imp.RaiseIfError()) data->imp = std::move(imp.Value());
}

RuntimeObject* FolderItem_Child(RuntimeObject* self, RuntimeText* name, bool followAlias) {
  FolderItemImp* item = ItemOrRaise(self);
  ErrorOr<string> native = PathFromText(name);
  // The name's error is raised only when there is an item, which keeps it to one exception.
  if (!item || native.RaiseIfError()) return nullptr;
  FolderItemImpPtr child = item->Child(native.Value(), AliasesFor(followAlias));
  if (!child) RaiseLastError(*item);
  return NewFolderItemFromImp(std::move(child)).Release();
}

// An item whose Parent is null gives Nil without an exception.
RuntimeObject* FolderItem_Parent(RuntimeObject* self) {
  return NewFolderItemFromImp(Ask(self, &FolderItemImp::Parent)).Release();
}

int64_t FolderItem_Count(RuntimeObject* self) { return Ask(self, &FolderItemImp::Count); }

RuntimeObject* VellIOFolderItem_Children(RuntimeObject* self, bool followAlias) {
  FolderItemImp* item = ItemOrRaise(self);
  if (!item) return nullptr;
  // Null here means that the item is no folder; a folder that failed to open for reading reports
  // it through Error instead.
  std::unique_ptr<FolderItemIterator> children = item->NewItemIterator(AliasesFor(followAlias));
  if (!children) {
    RaiseFrameworkException(RuntimeExceptionClass, "Must be a folder to iterate");
    return nullptr;
  }
  // A folder that cannot be read is not an empty one.
  if (children->Error() != 0) {
    RaiseFrameworkException(RuntimeExceptionClass, {}, children->Error());
    return nullptr;
  }
  ObjectHandle iterator = VellFolderItemIteratorClass.NewInstance();
  if (!iterator) return nullptr;
  *VellFolderItemIteratorClass.GetData(iterator) = {
      .folder = ObjectHandle(self), .imp = std::move(children), .aliases = AliasesFor(followAlias)};
  return iterator.Release();
}

// False also when the iterator has no imp, so a loop stops either way.
bool VellIOFolderItemIterator_MoveNext(RuntimeObject* iterator) {
  FolderItemIterator* children = ImpOrRaise(VellFolderItemIteratorClass, iterator);
  return children && children->MoveNext();
}

RuntimeObject* VellIOFolderItemIterator_Value(RuntimeObject* iterator) {
  FolderItemIterator* children = ImpOrRaise(VellFolderItemIteratorClass, iterator);
  if (!children || !children->Current()) return nullptr;
  const Aliases aliases = VellFolderItemIteratorClass.GetData(iterator)->aliases;
  // The iterator keeps its current item and the new object owns a clone, which stays valid when
  // the iteration moves on.
  return NewFolderItemFromImp(Resolved(children->Current()->Clone(), aliases)).Release();
}

RuntimeText* FolderItem_Name(RuntimeObject* self) { return AskText(self, &FolderItemImp::Name); }

void FolderItem_SetName(RuntimeObject* self, RuntimeText* name) {
  FolderItemImp* item = ItemOrRaise(self);
  ErrorOr<string> native = PathFromText(name);
  if (item && !native.RaiseIfError() && !item->SetName(native.Value())) RaiseLastError(*item);
}

RuntimeText* FolderItem_DisplayName(RuntimeObject* self) {
  return AskText(self, &FolderItemImp::DisplayName);
}

RuntimeText* FolderItem_Path(RuntimeObject* self) { return AskText(self, &FolderItemImp::Path); }

RuntimeText* FolderItem_URLPath(RuntimeObject* self) {
  return AskText(self, &FolderItemImp::URLPath);
}

bool FolderItem_Exists(RuntimeObject* self) { return Ask(self, &FolderItemImp::Exists); }
bool FolderItem_IsAlias(RuntimeObject* self) { return Ask(self, &FolderItemImp::IsAlias); }
bool FolderItem_IsFolder(RuntimeObject* self) { return Ask(self, &FolderItemImp::IsFolder); }
bool FolderItem_IsReadable(RuntimeObject* self) { return Ask(self, &FolderItemImp::IsReadable); }
bool FolderItem_IsWriteable(RuntimeObject* self) { return Ask(self, &FolderItemImp::IsWriteable); }
bool FolderItem_IsVisible(RuntimeObject* self) { return Ask(self, &FolderItemImp::IsVisible); }
int64_t FolderItem_Length(RuntimeObject* self) { return Ask(self, &FolderItemImp::Length); }

bool FolderItem_IsExtensionVisible(RuntimeObject* self) {
  return Ask(self, &FolderItemImp::ExtensionVisible);
}

RuntimeObject* FolderItem_CreationDate(RuntimeObject* self) {
  return AskDate(self, &FolderItemImp::CreationDate);
}

// Checks self and then the date, and changes nothing on disk.
void FolderItem_SetCreationDate(RuntimeObject* self, RuntimeObject* date) {
  if (ItemOrRaise(self)) DateImpOrRaise(date);
}

RuntimeObject* FolderItem_ModificationDate(RuntimeObject* self) {
  return AskDate(self, &FolderItemImp::ModificationDate);
}

void FolderItem_SetModificationDate(RuntimeObject* self, RuntimeObject* date) {
  FolderItemImp* item = ItemOrRaise(self);
  const VellDateImp* moment = item ? DateImpOrRaise(date) : nullptr;
  if (!moment) return;
  // Rounds down to whole seconds, before 1970 too: 12.7 becomes 12 and -0.5 becomes -1, where a
  // cast to an integer would give 0.
  const double seconds = ClassicSecondsFromPosix(std::floor(moment->SecondsFrom1970()));
  if (!item->SetModificationDate(seconds)) RaiseLastError(*item);
}

void FolderItem_CreateAsFolder(RuntimeObject* self) {
  Perform(self, &FolderItemImp::CreateAsFolder);
}

void FolderItem_Delete(RuntimeObject* self) { Perform(self, &FolderItemImp::Delete); }

// The target is passed by reference, here as in FolderItem_MoveTo, so the destination object still
// owns its imp afterwards.
void FolderItem_CopyTo(RuntimeObject* self, RuntimeObject* destination) {
  Transfer(self, &FolderItemImp::CopyTo, destination);
}

void FolderItem_MoveTo(RuntimeObject* self, RuntimeObject* destination) {
  Transfer(self, &FolderItemImp::MoveTo, destination);
}
