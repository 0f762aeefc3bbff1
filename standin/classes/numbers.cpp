#include "standin/class_builder.h"
#include "vell/arithmetic.h"

namespace standin {
namespace {

const BuiltInClasses kNumbers = {
    {.name = "Random",
     .construct = RandomConstructor,
     .properties = {{"Seed", "f8", RandomSeedGetter, RandomSeedSetter}}},
};

}  // namespace
}  // namespace standin
