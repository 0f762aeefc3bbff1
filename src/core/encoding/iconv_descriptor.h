#pragma once

#include <iconv.h>

namespace vell {

// What a conversion does with a character that the target lacks: imitate it, or fail.
enum class Fidelity { kTransliterate, kExact };

// The sole use of an iconv descriptor in its initial state. Opening one costs far more than
// converting a short text, so descriptors are borrowed from a small pool.
class IconvDescriptor {
 public:
  // What a descriptor converts. The names are static strings.
  struct Route {
    const char* from;
    const char* to;
    Fidelity fidelity;

    bool operator==(const Route&) const = default;
  };

  IconvDescriptor(const char* from, const char* to, Fidelity fidelity);
  IconvDescriptor(const IconvDescriptor&) = delete;
  IconvDescriptor& operator=(const IconvDescriptor&) = delete;
  ~IconvDescriptor();

  // False when the C library does not know one of the names.
  explicit operator bool() const { return mDescriptor != nullptr; }
  iconv_t Get() const { return mDescriptor; }

 private:
  Route mRoute;
  iconv_t mDescriptor;
};

}  // namespace vell
