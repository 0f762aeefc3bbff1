/*
 * Declares the dictionary classes; only the classic Dictionary is given a constructor and
 * destructor, and only Vell.Core.Dictionary an event.
 */
#include "standin/class_builder.h"
#include "vell/dictionary.h"

namespace standin {
namespace {

const BuiltInClasses kDictionaries = {
    {.name = "Dictionary", .construct = dictionaryConstructor, .destructor = dictionaryDestructor},
    {.name = "Vell.Core.Dictionary", .events = {"CompareKeys"}},
    {.name = "Vell.Core._DictionaryIterator"},
    {.name = "Vell.Core.DictionaryEntry"},
};

}  // namespace
}  // namespace standin
