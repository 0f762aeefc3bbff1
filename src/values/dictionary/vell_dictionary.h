// Vell.Core.Dictionary, the newer API's map from Auto keys to Auto values.
#pragma once

#include <cstdint>

#include "core/object/class_decl.h"
#include "values/auto/auto.h"
#include "values/dictionary/ordered_pairs.h"
#include "vell/dictionary.h"

namespace vell {

struct DictionaryData : RuntimeObject {
  OrderedPairs<AutoRef> pairs;
  // For a clone, the dictionary whose CompareKeys handler orders it. Otherwise Nil.
  ObjectHandle orderedBy;
  // Changes with every change, a replaced value included.
  uint64_t mutations = 0;
};

// Its event 0 is CompareKeys: int64_t (dictionary, RuntimeAuto a, RuntimeAuto b).
extern ClassDecl<DictionaryData> VellDictionaryClass;

// The order of keys without a CompareKeys handler: that of RuntimeCompareAuto, under which Texts
// that differ only in case are one key. Collation alone would also merge Texts that differ by an
// accent or by a character that it passes over, and so lose a value. Keys of kinds that it cannot
// compare it orders by their words, which are addresses for a Text, an object or a boxed number:
// equal Texts made apart would then lie on different sides of one Double, and one of them be lost.
// Such keys are ordered by their kinds, and so are Texts and Strings, though a key of one of the
// two is still found by an equal one of the other. Strings are ordered by their characters,
// whatever their encodings.
int32_t CompareKeysByDefault(RuntimeAuto a, RuntimeAuto b);

// The key or value at an index in key order, with a reference for the caller. A Nil dictionary and
// a bad index give Nil and raise nothing.
RuntimeAuto Debugger_DictionaryKeyByIndex(RuntimeObject* dict, int64_t index);
RuntimeAuto Debugger_DictionaryValueByIndex(RuntimeObject* dict, int64_t index);

}  // namespace vell
