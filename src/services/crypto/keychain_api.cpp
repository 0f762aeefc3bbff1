// There is no keychain on this platform. Its classes exist so that applications that use them
// run, and every call is silent.

#include <array>

#include "base/inert_functions.h"
#include "core/object/class_decl.h"
#include "core/string/string.h"
#include "vell/exception.h"
#include "vell/other_platforms.h"

namespace vell {
namespace {

struct KeyChainData : RuntimeObject {
  // Stays 0 here: KeyChainConstructor does nothing and KeyChainHandleGetter just reads it.
  int64_t handle = 0;
};

struct KeyChainItemData : RuntimeObject {
  int64_t handle = 0;
  // Emptied by KeyChainItemDestructor; the attribute getter and setter do not touch it.
  std::array<string, 5> attributes;
};

ClassDecl<KeyChainData> KeyChainClass("KeyChain");
ClassDecl<KeyChainItemData> KeyChainItemClass("KeyChainItem");

template <typename Record>
Record* DataOrRaise(RuntimeObject* self) {
  // The raise does not end this function: a Nil self comes back as a null pointer, so callers test
  // the result. The cast checks no class, so self must really be an object of the Record's kind.
  if (!self) RaiseNilObjectException();
  return static_cast<Record*>(self);
}

}  // namespace
}  // namespace vell

using namespace vell;

int64_t KeyChainHandleGetter(RuntimeObject* self, uint32_t) {
  const auto* keyChain = DataOrRaise<KeyChainData>(self);
  return keyChain ? keyChain->handle : 0;
}

int64_t KeyChainItemHandleGetter(RuntimeObject* self, uint32_t) {
  const auto* item = DataOrRaise<KeyChainItemData>(self);
  return item ? item->handle : 0;
}

void KeyChainItemDestructor(RuntimeObject* self) {
  // Assigning an empty array lets go of the five strings while the record itself stays intact.
  if (auto* item = DataOrRaise<KeyChainItemData>(self)) item->attributes = {};
}

// The functions written out above look at self and raise for Nil; the rest need no body of their
// own. An application that asks for the count gets 0, and for the default keychain Nil, so it
// finds none to work with.
VELL_DOES_NOTHING(KeyChainConstructor, RuntimeObject*)
VELL_DOES_NOTHING(KeyChainDestructor, RuntimeObject*)
VELL_DOES_NOTHING(KeyChainUnlock, RuntimeObject*, stringStorage*)
VELL_DOES_NOTHING(KeyChainLock, RuntimeObject*)
VELL_ANSWERS_ZERO(stringStorage*, KeyChainFindPassword, RuntimeObject*, RuntimeObject*)
VELL_DOES_NOTHING(KeyChainAddPassword, RuntimeObject*, RuntimeObject*, stringStorage*)

VELL_DOES_NOTHING(KeyChainItemConstructor, RuntimeObject*)
VELL_ANSWERS_ZERO(stringStorage*, KeyChainItemAttributeGetter, RuntimeObject*, uint32_t)
VELL_DOES_NOTHING(KeyChainItemAttributeSetter, RuntimeObject*, uint32_t, stringStorage*)
VELL_DOES_NOTHING(KeyChainItemDelete, RuntimeObject*)
VELL_DOES_NOTHING(KeyChainItemUpdatePassword, RuntimeObject*, stringStorage*)

VELL_ANSWERS_ZERO(RuntimeObject*, systemGetDefaultKeyChain, RuntimeObject*)
VELL_DOES_NOTHING(systemSetDefaultKeyChain, RuntimeObject*, RuntimeObject*)
VELL_ANSWERS_ZERO(int64_t, systemGetKeyChainCount, RuntimeObject*)
