#include "standin/class_builder.h"
#include "vell/encoding.h"

namespace standin {
namespace {

const BuiltInClasses kStrings = {
    {.name = "EndOfLine"},
    {.name = "TextEncoding"},
    {.name = "TextConverter", .destructor = textConverterDestructor},
};

}  // namespace
}  // namespace standin
