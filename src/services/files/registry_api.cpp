// There is no registry on this platform. An application can mention "RegistryItem" and run, but
// making one raises RegistryAccessErrorException, and everything else answers nothing.

#include "base/inert_functions.h"
#include "core/exception/raise.h"
#include "vell/other_platforms.h"

namespace vell {
namespace {

struct RegistryItemObject : RuntimeObject {
  int64_t handle = 0;
};

ClassDecl<RegistryItemObject> RegistryItemClass("RegistryItem");

}  // namespace
}  // namespace vell

using namespace vell;

void RegistryItemPathCtor(RuntimeObject*, stringStorage*, bool) {
  RaiseFrameworkException(RegistryAccessErrorExceptionClass);
}

void RegistryItemCopyCtor(RuntimeObject*, RuntimeObject*) {
  RaiseFrameworkException(RegistryAccessErrorExceptionClass);
}

int64_t RegistryItemKeyCountGetter(RuntimeObject*, uint32_t) { return -1; }
int64_t RegistryItemFolderCountGetter(RuntimeObject*, uint32_t) { return -1; }
int64_t RegistryItemKeyTypeGetter(RuntimeObject*, int64_t) { return -1; }

VELL_DOES_NOTHING(RegistryItemDestructor, RuntimeObject*)
VELL_ANSWERS_ZERO(RuntimeObject*, RegistryParentGetter, RuntimeObject*, uint32_t)
VELL_ANSWERS_ZERO(stringStorage*, RegistryItemPathGetter, RuntimeObject*, uint32_t)
VELL_ANSWERS_ZERO(stringStorage*, RegistryItemNameGetter, RuntimeObject*, int64_t)
VELL_ANSWERS_ZERO(RuntimeObject*, RegistryItemAddFolder, RuntimeObject*, stringStorage*)
VELL_ANSWERS_ZERO(RuntimeObject*, RegistryItemChild, RuntimeObject*, stringStorage*)
VELL_ANSWERS_ZERO(RuntimeObject*, RegistryItemItem, RuntimeObject*, int64_t)
VELL_DOES_NOTHING(RegistryItemDelete, RuntimeObject*, stringStorage*)
VELL_ANSWERS_ZERO(RuntimeObject*, RegistryItemValueGetter, RuntimeObject*, stringStorage*)
VELL_DOES_NOTHING(RegistryItemValueSetter, RuntimeObject*, stringStorage*, RuntimeObject*)
VELL_ANSWERS_ZERO(RuntimeObject*, RegistryItemNumValueGetter, RuntimeObject*, int64_t)
VELL_DOES_NOTHING(RegistryItemNumValueSetter, RuntimeObject*, int64_t, RuntimeObject*)
VELL_ANSWERS_ZERO(RuntimeObject*, RegistryItemDefaultValueGetter, RuntimeObject*, uint32_t)
VELL_DOES_NOTHING(RegistryItemDefaultValueSetter, RuntimeObject*, uint32_t, RuntimeObject*)
