#include "standin/class_builder.h"

namespace standin {
namespace {

const BuiltInClasses kText = {
    {.name = "Text._CharacterIterator"},
    {.name = "String._CharacterIterator"},
    {.name = "Text._CodepointIterator"},
    {.name = "Vell.Core.TextEncoding"},
};

}  // namespace
}  // namespace standin
