// Putting values into boxes, and the hooks with which boxes let go of them.

#include "values/variant/boxes.h"

#include <utility>

#include "base/bytes.h"
#include "base/check.h"
#include "core/object/object.h"
#include "vell/variant.h"
#include "vell/variant_boxes.h"

namespace vell {

// Makes the objects that hold a Variant's value, and empties those that own strings or a Text when
// they die. Most values get a new box from NewBox, but 0, 1, True, False and the null string come
// from shared boxes that are made once. A string's record also remembers its latest box, so that
// the same record can give the same box again. That memory is read and written under the object
// model's lock, both by StringToVariant and by the hooks of a dying box, and the two have to be
// changed together.
ClassDecl<Int32Object> Int32BoxClass("_VariantInt32");
ClassDecl<UInt32Object> UInt32BoxClass("_VariantUInt32");
ClassDecl<Int64Object> Int64BoxClass("_VariantInt64");
ClassDecl<UInt64Object> UInt64BoxClass("_VariantUInt64");
ClassDecl<SingleObject> SingleBoxClass("_VariantSingle");
ClassDecl<DoubleObject> DoubleBoxClass("_VariantDouble");
ClassDecl<CurrencyObject> CurrencyBoxClass("_VariantCurrency");
ClassDecl<BooleanObject> BooleanBoxClass("_VariantBoolean");
ClassDecl<ColorObject> ColorBoxClass("_VariantColor");
ClassDecl<OSTypeObject> OSTypeBoxClass("_VariantOSType");
ClassDecl<PtrObject> PtrBoxClass("_VariantPtr");
ClassDecl<WindowPtrObject> WindowPtrBoxClass("_VariantWindowPtr");
ClassDecl<CFStringRefObject> CFStringRefBoxClass("_VariantCFStringRef");
ClassDecl<TextObject> TextBoxClass("_VariantText");
ClassDecl<CStringObject> CStringBoxClass("_VariantCString");
ClassDecl<WStringObject> WStringBoxClass("_VariantWString");
ClassDecl<PStringObject> PStringBoxClass("_VariantPString");
ClassDecl<StringObject> StringBoxClass("_VariantString");
ClassDecl<StructureObject> StructureBoxClass("_VariantStructure");

namespace {

template <typename BoxType>
RuntimeObject* NewBox(const ClassDecl<BoxType>& decl, decltype(BoxType::value) value) {
  // BoxType is deduced from the declaration alone, so the value converts to the box's own type and
  // even {} will do. If no object can be made, the result is null and the value is dropped.
  RuntimeObject* const box = decl.NewInstance().Release();
  if (box) static_cast<BoxType*>(box)->value = std::move(value);
  return box;
}

// The box of a very common value, made on first use and kept for the life of the process. A guarded
// static could deadlock here: a destructor may ask for the box while it holds the object model.
class SharedBox {
 public:
  template <typename BoxType>
  RuntimeObject* Get(const ClassDecl<BoxType>& decl, decltype(BoxType::value) value) {
    // The acquire pairs with the store below, so a thread that sees the pointer also sees the
    // value inside the box.
    if (RuntimeObject* const box = mBox.load(std::memory_order_acquire)) return box;
    const ObjectModelLock lock;
    // Another thread may have made the box between the first look and the lock, hence the second
    // test. If NewBox gives null, nothing is kept and the next call tries again.
    if (!mBox) mBox = NewBox(decl, std::move(value));
    return mBox;
  }

 private:
  std::atomic<RuntimeObject*> mBox = nullptr;
};

SharedBox sZero;
SharedBox sOne;
SharedBox sTrue;
SharedBox sFalse;
SharedBox sEmptyString;

RuntimeObject* NewStructureBox(string name, string bytes) {
  RuntimeObject* const box = NewBox(StructureBoxClass, std::move(bytes));
  // The name can be set after the box is made because nobody else has the pointer yet.
  if (box) static_cast<StructureObject*>(box)->name = std::move(name);
  return box;
}

// Under the object model's lock, as the hooks of a dying box run.
void EmptyStringBox(StringObject& box) {
  if (stringStorage* const record = box.value.Get()) {
    // Another thread may have found this box dying and put its own there. It did so under the same
    // lock, so a look at the record tells.
    const std::atomic_ref cached(record->mCachedVariant);
    // The record holds no reference to its box, so an entry left behind would point at a dead
    // object. An entry that names another box has to stay, as that box may be alive.
    if (cached.load(std::memory_order_relaxed) == &box)
      cached.store(nullptr, std::memory_order_relaxed);
  }
  // This may drop the last reference to the record, so it has to follow the work on the cache. It
  // also leaves the box empty, so a second run finds no record and changes nothing.
  box.value = {};
  // The exchange takes the pointer out as it is read, so the copy is unlocked only once.
  if (box.wideCopy) UnlockWString(box.wideCopy.exchange(nullptr));
}

void EmptyStructureBox(StructureObject& box) {
  box.value = {};
  box.name = {};
}

}  // namespace
}  // namespace vell

using namespace vell;

RuntimeObject* Int32ToVariant(int32_t value) {
  if (value != 0 && value != 1) return NewBox(Int32BoxClass, value);
  // The shared box keeps its own reference for good, so the caller is given an extra one to
  // release, just as with a new box.
  return RuntimeLockObject((value == 0 ? sZero : sOne).Get(Int32BoxClass, value));
}

RuntimeObject* BooleanToVariant(bool value) {
  RuntimeObject* const trueBox = sTrue.Get(BooleanBoxClass, true);
  RuntimeObject* const falseBox = sFalse.Get(BooleanBoxClass, false);
  return RuntimeLockObject(value ? trueBox : falseBox);
}

// Several boxes hold the same C++ type, as Int64 and Currency both hold an int64_t, so the class
// named here is all that tells them apart.
RuntimeObject* UInt32ToVariant(uint32_t value) { return NewBox(UInt32BoxClass, value); }
RuntimeObject* Int64ToVariant(int64_t value) { return NewBox(Int64BoxClass, value); }
// An Integer goes into an Int64 box, and nothing in the box tells the two apart afterwards.
RuntimeObject* IntegerToVariant(int64_t value) { return NewBox(Int64BoxClass, value); }
RuntimeObject* UInt64ToVariant(uint64_t value) { return NewBox(UInt64BoxClass, value); }
RuntimeObject* SingleToVariant(float value) { return NewBox(SingleBoxClass, value); }
RuntimeObject* DoubleToVariant(double value) { return NewBox(DoubleBoxClass, value); }
RuntimeObject* CurrencyToVariant(int64_t value) { return NewBox(CurrencyBoxClass, value); }
RuntimeObject* ColorToVariant(uint32_t value) { return NewBox(ColorBoxClass, value); }
RuntimeObject* PtrToVariant(void* value) { return NewBox(PtrBoxClass, value); }
// This and the next two store the pointer and copy no text, so the text has to outlive the box.
RuntimeObject* CStringToVariant(const char* value) { return NewBox(CStringBoxClass, value); }
RuntimeObject* WStringToVariant(const wchar_t* value) { return NewBox(WStringBoxClass, value); }
RuntimeObject* PStringToVariant(const uint8_t* value) { return NewBox(PStringBoxClass, value); }
RuntimeObject* CFStringRefToVariant(void* value) { return NewBox(CFStringRefBoxClass, value); }
RuntimeObject* WindowPtrToVariant(void* value) { return NewBox(WindowPtrBoxClass, value); }
RuntimeObject* OSTypeToVariant(uint32_t value) { return NewBox(OSTypeBoxClass, value); }
RuntimeObject* TextToVariant(RuntimeText* value) { return NewBox(TextBoxClass, value); }

RuntimeObject* StringToVariant(stringStorage* value) {
  // A null string still gives a box, so the Variant is an empty String and not Nil. There is no
  // record to remember a box in, hence the shared one.
  if (!value) return RuntimeLockObject(sEmptyString.Get(StringBoxClass, {}));
  // The lock covers both the look and the store. Without it two threads could each make a box for
  // one record, or a dying box could clear its entry in between.
  const ObjectModelLock lock;
  const std::atomic_ref cached(value->mCachedVariant);
  // The remembered box may have lost its last reference while its hook still waits to run. It must
  // not be revived, so a new box is made then and takes its place in the record.
  if (ObjectHandle box = RetainIfAlive(cached.load())) return box.Release();
  RuntimeObject* const box = NewBox(StringBoxClass, string(value));
  // Stored without adding a reference: the box holds the record, and a reference back would keep
  // both alive forever. If no box could be made, this stores null and the next call tries again.
  cached.store(box, std::memory_order_release);
  return box;
}

RuntimeObject* StructureToVariant(stringStorage* structName, stringStorage* bytes) {
  return NewStructureBox(string(structName), string(bytes));
}

RuntimeObject* PluginStructureToVariant(const void* data, size_t size) {
  // No name comes with these bytes, so the box's name stays empty.
  return NewStructureBox({}, string(ViewBytes(data, size), kEncodingUnknown));
}

// Dates and objects need no box: the Variant is the same object with one more reference.
// VariantToObject does the same on the way back.
RuntimeObject* DateToVariant(RuntimeObject* date) { return RuntimeLockObject(date); }
RuntimeObject* DateTimeToVariant(RuntimeObject* dateTime) { return RuntimeLockObject(dateTime); }
RuntimeObject* ObjectToVariant(RuntimeObject* object) { return RuntimeLockObject(object); }
RuntimeObject* VariantToObject(RuntimeObject* value) { return RuntimeLockObject(value); }

stringStorage* StructureObjectToString(RuntimeObject* box) {
  // The check has to come first, as Unbox casts without one. Retain gives the caller a reference
  // of its own, so the bytes can outlive the box.
  return VELL_CHECK_AS(box, "v") ? Unbox<StructureObject>(box).Retain() : nullptr;
}

stringStorage* StructureObjectName(RuntimeObject* box) {
  const StructureObject* const structure = StructureBoxClass.GetData(box);
  return structure ? structure->name.Retain() : nullptr;
}

// The destructor and the finalizer do the same work, and it does no harm if both run, because the
// first leaves nothing for the second.
void StringObjectDestructor(RuntimeObject* box) {
  if (StringObject* record = RecordOrRaise<StringObject>(box)) EmptyStringBox(*record);
}

void StringObjectFinalizer(RuntimeObject* box) {
  if (StringObject* record = RecordOrRaise<StringObject>(box)) EmptyStringBox(*record);
}

void StructureObjectDestructor(RuntimeObject* box) {
  if (StructureObject* record = RecordOrRaise<StructureObject>(box)) EmptyStructureBox(*record);
}

void StructureObjectFinalizer(RuntimeObject* box) {
  if (StructureObject* record = RecordOrRaise<StructureObject>(box)) EmptyStructureBox(*record);
}

// Setting the field to null lets go of the Text.
void TextObjectDestructor(RuntimeObject* box) { SetField<&TextObject::value>(box, nullptr); }
