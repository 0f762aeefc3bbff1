#include "host/plugin/data_sources.h"

#include <vector>

namespace vell {
namespace {

struct DataSource {
  string name;
  DataSourceFactory factory;
};

// Newest last; never shortened.
std::vector<DataSource>& DataSources() {
  static auto& sSources = *new std::vector<DataSource>;
  return sSources;
}

}  // namespace

void RegisterDataSource(const char* name, DataSourceFactory factory) {
  DataSources().push_back({string(name, kEncodingASCII), factory});
}

void RegisterDataSourceInterface(void*, void*) {}
void DesignAddDataSource(void*, void*, void*, void*) {}

RuntimeObject* CallDataSourceFactory(const string& name, const void* data, int32_t length) {
  const std::vector<DataSource>& sources = DataSources();
  for (auto source = sources.rbegin(); source != sources.rend(); ++source) {
    if (source->name == name) return source->factory ? source->factory(data, length) : nullptr;
  }
  return nullptr;
}

}  // namespace vell
