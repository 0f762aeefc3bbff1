// Named factories of databases, which plug-ins with a database engine register.
#pragma once

#include <cstdint>

#include "core/string/string.h"
#include "vell/types.h"

namespace vell {

using DataSourceFactory = RuntimeObject* (*)(const void* data, int32_t length);

// A newer factory of a name hides an older one.
void RegisterDataSource(const char* name, DataSourceFactory factory);
void RegisterDataSourceInterface(void* first, void* second);
void DesignAddDataSource(void* first, void* second, void* third, void* fourth);

// The database that the newest factory of that name (ignoring case) makes, or Nil for none.
RuntimeObject* CallDataSourceFactory(const string& name, const void* data, int32_t length);

}  // namespace vell
