// The classic Dictionary, which maps Variants to Variants, and Vell.Core.Dictionary, which maps
// Auto values to Auto values.
#pragma once

#include "vell/auto.h"
#include "vell/types.h"

VELL_BEGIN_DECLS

// The construct and destructor hooks of "Dictionary".
VELL_API void dictionaryConstructor(RuntimeObject* self);
VELL_API void dictionaryDestructor(RuntimeObject* self);

VELL_API int64_t dictionaryCount(RuntimeObject* self);
VELL_API int64_t dictionaryGetBins(RuntimeObject* self);
// A positive count is kept; any other lets the number of bins follow the number of keys again.
VELL_API void dictionarySetBins(RuntimeObject* self, uint32_t parameter, int64_t count);

VELL_API bool dictionaryHasKey(RuntimeObject* self, RuntimeObject* key);
// A missing key raises KeyNotFoundException.
VELL_API RuntimeObject* dictionaryValueGetter(RuntimeObject* self, RuntimeObject* key);
VELL_API void dictionaryValueSetter(RuntimeObject* self, RuntimeObject* key, RuntimeObject* value);
VELL_API RuntimeObject* DictionaryLookup(RuntimeObject* self, RuntimeObject* key,
                                         RuntimeObject* defaultValue);
// The last pair takes the index of the removed one. A missing key raises KeyNotFoundException.
VELL_API void dictionaryRemove(RuntimeObject* self, RuntimeObject* key);
VELL_API void dictionaryRemoveAll(RuntimeObject* self);

// Pairs are indexed from 0 in the order in which they were added, or in that of the key comparison
// once there is one. A bad index raises OutOfBoundsException.
VELL_API RuntimeObject* dictionaryKey(RuntimeObject* self, int64_t index);
VELL_API RuntimeObject* dictionaryValueByIndex(RuntimeObject* self, int64_t index);
VELL_API RuntimeArray* dictionaryKeys(RuntimeObject* self);
VELL_API RuntimeArray* dictionaryValues(RuntimeObject* self);

// Orders the keys by a delegate int64_t (a, b) from now on. Of keys that it finds equal, the first
// stays and takes the value of the last. A Nil delegate changes nothing.
VELL_API void DictionaryKeyComparisonSetter(RuntimeObject* self, RuntimeObject* delegate);

// Keys are ordered by the handler of the CompareKeys event, or else by RuntimeCompareAuto, except
// that keys of kinds that it cannot compare with each other are ordered by their kinds, and that a
// NaN is one key, after every number.
VELL_API int64_t Vell_DictionaryCount(RuntimeObject* dict);
VELL_API bool Vell_DictionaryContainsKey(RuntimeObject* dict, RuntimeAuto key);
// A missing key raises KeyNotFoundException.
VELL_API RuntimeAuto Vell_DictionaryValueForKey(RuntimeObject* dict, RuntimeAuto key);
VELL_API RuntimeAuto Vell_DictionaryLookup(RuntimeObject* dict, RuntimeAuto key,
                                           RuntimeAuto defaultValue);
VELL_API void Vell_DictionarySetValueForKey(RuntimeObject* dict, RuntimeAuto key,
                                            RuntimeAuto value);
// A missing key raises KeyNotFoundException.
VELL_API void Vell_DictionaryRemoveByKey(RuntimeObject* dict, RuntimeAuto key);
VELL_API void Vell_DictionaryRemoveAll(RuntimeObject* dict);
// A plain Vell.Core.Dictionary that goes on ordering its keys as the source does.
VELL_API RuntimeObject* Vell_DictionaryClone(RuntimeObject* dict);

// The iterator starts before the first entry. Once the dictionary changes, even by a replaced
// value, it only raises IteratorException.
VELL_API RuntimeObject* Vell_DictionaryGetIterator(RuntimeObject* dict);
VELL_API bool Vell_DictionaryIteratorMoveNext(RuntimeObject* iter);
// A Vell.Core.DictionaryEntry that holds its own key and value.
VELL_API RuntimeObject* Vell_DictionaryIteratorValue(RuntimeObject* iter);
VELL_API RuntimeAuto Vell_DictionaryEntryKey(RuntimeObject* entry);
VELL_API RuntimeAuto Vell_DictionaryEntryValue(RuntimeObject* entry);

VELL_END_DECLS
