// Apple events exist only on another desktop system: the classes are there so that applications
// that use them run, and nothing is ever sent or received.

#include "base/inert_functions.h"
#include "core/object/class_decl.h"
#include "vell/exception.h"
#include "vell/other_platforms.h"

namespace vell {
namespace {

// The one piece of state that these classes keep is the timeout. Parameters and replies have no
// storage, so a value that is set cannot be read back.
struct AppleEventObject : RuntimeObject {
  int64_t timeout = 0;
};

// Targets and templates carry no data of their own. They have no timeout either, so they must not
// be given to AppleEventOrRaise, whose cast assumes an AppleEventObject.
struct AppleEventTargetObject : RuntimeObject {};
struct AppleEventTemplateObject : RuntimeObject {};

// Four classes share the AppleEventObject record, so an instance of any of them has the layout
// that the timeout functions expect. Each still needs its own declaration, since the runtime name
// belongs to the declaration and not to the record type.
ClassDecl<AppleEventObject> AppleEventClass("AppleEvent");
ClassDecl<AppleEventObject> AppleEventDescListClass("AppleEventDescList");
ClassDecl<AppleEventObject> AppleEventObjectSpecifierClass("AppleEventObjectSpecifier");
ClassDecl<AppleEventObject> AppleEventRecordClass("AppleEventRecord");
ClassDecl<AppleEventTargetObject> AppleEventTargetClass("AppleEventTarget");
ClassDecl<AppleEventTemplateObject> AppleEventTemplateClass("AppleEventTemplate");

// Checks only for null; the cast trusts the caller to pass an object whose record is an
// AppleEventObject.
AppleEventObject* AppleEventOrRaise(RuntimeObject* self) {
  // Raising does not end the function: it goes on to return null, which is why both callers test
  // the result before they use it.
  if (!self) RaiseNilObjectException();
  return static_cast<AppleEventObject*>(self);
}

}  // namespace
}  // namespace vell

using namespace vell;

int64_t AppleEventTimeoutGetter(RuntimeObject* self, uint32_t) {
  const AppleEventObject* event = AppleEventOrRaise(self);
  // The 0 for a null self is only a filler beside the exception already raised; it is also what a
  // new event reads as.
  return event ? event->timeout : 0;
}

// The number is kept as given, without a range check or a conversion, so the getter returns
// exactly what was set. Nothing here waits on it.
void AppleEventTimeoutSetter(RuntimeObject* self, uint32_t, int64_t ticks) {
  if (AppleEventObject* event = AppleEventOrRaise(self)) event->timeout = ticks;
}

// From here on the entry points are inert and differ only in their signatures: result type, name
// and parameter types for those that answer, name and parameter types for the rest. The answer is
// the zero of its type: false, 0, 0.0 or null. Applications therefore see a send as not done, a
// list count of 0, which leaves a loop over the items nothing to fetch, and null for texts and
// objects, which they must be ready for. An entry that is given real work needs storage in the
// records above as well.
VELL_ANSWERS_ZERO(bool, appleEventSend, RuntimeObject*)
VELL_DOES_NOTHING(appleEventNewConstructor, RuntimeObject*, stringStorage*, stringStorage*,
                  stringStorage*)
VELL_DOES_NOTHING(appleEventDestructor, RuntimeObject*)
VELL_DOES_NOTHING(appleEventDescListConstructor, RuntimeObject*)
VELL_DOES_NOTHING(appleEventRecordConstructor, RuntimeObject*)
VELL_DOES_NOTHING(appleEventItemDestructor, RuntimeObject*)
VELL_DOES_NOTHING(appleEventLoadFromTemplate, RuntimeObject*, RuntimeObject*)
VELL_ANSWERS_ZERO(void*, appleEventPtrGetter, RuntimeObject*, uint32_t)

VELL_ANSWERS_ZERO(bool, appleEventGetBooleanParam, RuntimeObject*, stringStorage*)
VELL_DOES_NOTHING(appleEventSetBooleanParam, RuntimeObject*, stringStorage*, bool)
VELL_ANSWERS_ZERO(int64_t, appleEventGetIntParam, RuntimeObject*, stringStorage*)
VELL_DOES_NOTHING(appleEventSetIntParam, RuntimeObject*, stringStorage*, int64_t)
VELL_ANSWERS_ZERO(float, appleEventGetSingleParam, RuntimeObject*, stringStorage*)
VELL_DOES_NOTHING(appleEventSetSingleParam, RuntimeObject*, stringStorage*, float)
VELL_ANSWERS_ZERO(double, appleEventGetDoubleParam, RuntimeObject*, stringStorage*)
VELL_DOES_NOTHING(appleEventSetDoubleParam, RuntimeObject*, stringStorage*, double)
VELL_ANSWERS_ZERO(stringStorage*, appleEventGetStringParam, RuntimeObject*, stringStorage*)
VELL_DOES_NOTHING(appleEventSetStringParam, RuntimeObject*, stringStorage*, stringStorage*)
VELL_ANSWERS_ZERO(stringStorage*, appleEventGetMacTypeParam, RuntimeObject*, stringStorage*)
VELL_DOES_NOTHING(appleEventSetMacTypeParam, RuntimeObject*, stringStorage*, stringStorage*)
VELL_ANSWERS_ZERO(stringStorage*, appleEventGetEnumeratedParam, RuntimeObject*, stringStorage*)
VELL_DOES_NOTHING(appleEventSetEnumeratedParam, RuntimeObject*, stringStorage*, stringStorage*)
VELL_ANSWERS_ZERO(RuntimeObject*, appleEventGetFolderItemParam, RuntimeObject*, stringStorage*)
VELL_DOES_NOTHING(appleEventSetFolderItemParam, RuntimeObject*, stringStorage*, RuntimeObject*)
VELL_ANSWERS_ZERO(RuntimeObject*, appleEventGetDescParam, RuntimeObject*, stringStorage*)
VELL_DOES_NOTHING(appleEventSetDescParam, RuntimeObject*, stringStorage*, RuntimeObject*)
VELL_ANSWERS_ZERO(RuntimeObject*, appleEventGetDescListParam, RuntimeObject*, stringStorage*)
VELL_ANSWERS_ZERO(RuntimeObject*, appleEventGetRecordParam, RuntimeObject*, stringStorage*)
VELL_DOES_NOTHING(appleEventSetNullParam, RuntimeObject*, stringStorage*)

VELL_ANSWERS_ZERO(bool, appleEventReplyBooleanGetter, RuntimeObject*, uint32_t)
VELL_DOES_NOTHING(appleEventReplyBooleanSetter, RuntimeObject*, uint32_t, bool)
VELL_ANSWERS_ZERO(int64_t, appleEventReplyIntegerGetter, RuntimeObject*, uint32_t)
VELL_DOES_NOTHING(appleEventReplyIntegerSetter, RuntimeObject*, uint32_t, int64_t)
VELL_ANSWERS_ZERO(float, appleEventReplySingleGetter, RuntimeObject*, uint32_t)
VELL_DOES_NOTHING(appleEventReplySingleSetter, RuntimeObject*, uint32_t, float)
VELL_ANSWERS_ZERO(double, appleEventReplyDoubleGetter, RuntimeObject*, uint32_t)
VELL_DOES_NOTHING(appleEventReplyDoubleSetter, RuntimeObject*, uint32_t, double)
VELL_ANSWERS_ZERO(stringStorage*, appleEventReplyStringGetter, RuntimeObject*, uint32_t)
VELL_DOES_NOTHING(appleEventReplyStringSetter, RuntimeObject*, uint32_t, stringStorage*)
VELL_ANSWERS_ZERO(stringStorage*, appleEventReply4CharCodeGetter, RuntimeObject*, uint32_t)
VELL_DOES_NOTHING(appleEventReply4CharCodeSetter, RuntimeObject*, uint32_t, stringStorage*)
VELL_ANSWERS_ZERO(RuntimeObject*, appleEventReplyFolderItemGetter, RuntimeObject*, uint32_t)
VELL_DOES_NOTHING(appleEventReplyFolderItemSetter, RuntimeObject*, uint32_t, RuntimeObject*)
VELL_ANSWERS_ZERO(RuntimeObject*, appleEventReplyObjSpecGetter, RuntimeObject*, uint32_t)
VELL_DOES_NOTHING(appleEventReplyObjSpecSetter, RuntimeObject*, uint32_t, RuntimeObject*)
VELL_ANSWERS_ZERO(RuntimeObject*, appleEventReplyDescListGetter, RuntimeObject*, uint32_t)
VELL_ANSWERS_ZERO(RuntimeObject*, appleEventReplyRecordGetter, RuntimeObject*, uint32_t)

VELL_ANSWERS_ZERO(int64_t, appleEventDescListCount, RuntimeObject*)
VELL_ANSWERS_ZERO(bool, appleEventDescListGetBooleanItem, RuntimeObject*, int64_t)
VELL_ANSWERS_ZERO(int64_t, appleEventDescListGetIntItem, RuntimeObject*, int64_t)
VELL_ANSWERS_ZERO(stringStorage*, appleEventDescListGetStrItem, RuntimeObject*, int64_t)
VELL_ANSWERS_ZERO(RuntimeObject*, appleEventDescListGetFolderItemItem, RuntimeObject*, int64_t)
VELL_ANSWERS_ZERO(RuntimeObject*, appleEventDescListGetRecordItem, RuntimeObject*, int64_t)
VELL_ANSWERS_ZERO(RuntimeObject*, appleEventDescListGetDescListItem, RuntimeObject*, int64_t)
VELL_ANSWERS_ZERO(RuntimeObject*, appleEventDescListGetObjSpecItem, RuntimeObject*, int64_t)
VELL_DOES_NOTHING(appleEventDescListAppendBoolean, RuntimeObject*, bool)
VELL_DOES_NOTHING(appleEventDescListAppendInteger, RuntimeObject*, int64_t)
VELL_DOES_NOTHING(appleEventDescListAppendString, RuntimeObject*, stringStorage*)
VELL_DOES_NOTHING(appleEventDescListAppendFolderItem, RuntimeObject*, RuntimeObject*)
VELL_DOES_NOTHING(appleEventDescListAppendRecord, RuntimeObject*, RuntimeObject*)

VELL_DOES_NOTHING(aeTemplateSetIntParam, RuntimeObject*, stringStorage*, int64_t)
VELL_DOES_NOTHING(aeTemplateSetStringParam, RuntimeObject*, stringStorage*, stringStorage*)
VELL_DOES_NOTHING(aeTemplateSetFolderItemParam, RuntimeObject*, stringStorage*, RuntimeObject*)
VELL_DOES_NOTHING(appleEventTemplateDestructor, RuntimeObject*)

VELL_ANSWERS_ZERO(bool, aeTargetRemoteGetter, RuntimeObject*, uint32_t)
VELL_ANSWERS_ZERO(stringStorage*, aeTargetNameGetter, RuntimeObject*, uint32_t)
VELL_ANSWERS_ZERO(stringStorage*, aeTargetZoneGetter, RuntimeObject*, uint32_t)
VELL_ANSWERS_ZERO(stringStorage*, aeTargetComputerGetter, RuntimeObject*, uint32_t)
VELL_ANSWERS_ZERO(stringStorage*, aeTargetPortTypeGetter, RuntimeObject*, uint32_t)
VELL_ANSWERS_ZERO(RuntimeObject*, aeTargetNewAppleEvent, RuntimeObject*, stringStorage*,
                  stringStorage*)

VELL_ANSWERS_ZERO(RuntimeObject*, getNamedObjectDescriptor, stringStorage*, RuntimeObject*,
                  stringStorage*)
VELL_ANSWERS_ZERO(RuntimeObject*, getUniqueIDObjectDescriptor, stringStorage*, RuntimeObject*,
                  int64_t)
VELL_ANSWERS_ZERO(RuntimeObject*, getIndexedObjectDescriptor, stringStorage*, RuntimeObject*,
                  int64_t)
VELL_ANSWERS_ZERO(RuntimeObject*, getPropertyObjectDescriptor, RuntimeObject*, stringStorage*)
VELL_ANSWERS_ZERO(RuntimeObject*, getOrdinalObjectDescriptor, stringStorage*, RuntimeObject*,
                  stringStorage*)
VELL_ANSWERS_ZERO(RuntimeObject*, getStringComparisonObjectDescriptor, stringStorage*,
                  RuntimeObject*, stringStorage*)
VELL_ANSWERS_ZERO(RuntimeObject*, getTestObjectDescriptor, RuntimeObject*, RuntimeObject*)
VELL_ANSWERS_ZERO(RuntimeObject*, getRangeObjectDescriptor, stringStorage*, RuntimeObject*,
                  RuntimeObject*)
