#include "standin/class_builder.h"
#include "vell/thread.h"

namespace standin {
namespace {

const BuiltInClasses kThreads = {
    {.name = "Thread", .construct = ThreadInitializer, .events = {"Run"}},
    {.name = "Semaphore", .construct = SemaphoreInitializer, .release = SemaphoreFinalizer},
    {.name = "CriticalSection",
     .construct = CriticalSectionInitializer,
     .release = CriticalSectionFinalizer},
    {.name = "Mutex",
     .base = "CriticalSection",
     .construct = MutexInitializer,
     .release = MutexFinalizer},
};

}  // namespace
}  // namespace standin
