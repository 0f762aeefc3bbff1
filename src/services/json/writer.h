#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/string/string.h"
#include "core/text/text.h"
#include "services/json/generator.h"
#include "vell/auto.h"

namespace vell {

// The place of the value that is being written: a chain of records on the stack, which is put into
// words only for an error message.
struct JSONElementPath {
  // For example root{"rows"}[2].
  std::string Describe() const;

  const JSONElementPath* parent = nullptr;
  int32_t index = 0;

  // An entry of a dictionary has one of these keys, borrowed, in place of an index.
  RuntimeObject* variantKey = nullptr;
  RuntimeAuto autoKey = 0;
};

// Turns language values into JSON, as far as the classic and the newer API agree. Every writer
// answers false after raising, and the first failure ends the whole text.
class JSONWriter {
 public:
  using Path = const JSONElementPath&;

  explicit JSONWriter(JSONGenerator generator) : mGenerator(std::move(generator)) {}

  bool WriteJSONAuto(RuntimeAuto value, Path path);

  std::string_view Text() const { return mGenerator.Text(); }

 protected:
  ~JSONWriter() = default;

  // Neither is given Nil.
  virtual bool WriteJSONObject(RuntimeObject* object, Path path) = 0;
  virtual bool WriteStringWithoutEncoding(StringRef value, Path path) = 0;

  virtual bool WriteObjectElement(RuntimeObject* element, Path path);
  virtual JSONGenerator::Status WriteFiniteDouble(double value) { return mGenerator.Double(value); }
  virtual void Raise(const std::string& message) = 0;

  bool WriteJSONNull(Path path) { return Check(mGenerator.Null(), path); }
  bool WriteJSONBoolean(bool value, Path path) { return Check(mGenerator.Boolean(value), path); }
  bool WriteJSONInteger(int64_t value, Path path) { return Check(mGenerator.Integer(value), path); }
  bool WriteJSONUnsigned(uint64_t value, Path path);
  bool WriteJSONDouble(double value, Path path);
  bool WriteJSONString(StringRef value, Path path);
  bool WriteJSONText(const TextHandle& value, Path path);
  bool WriteJSONArray(RuntimeArray* array, Path path);
  bool WriteUTF8(std::string_view bytes, Path path) {
    return Check(mGenerator.String(bytes), path);
  }

  bool Check(JSONGenerator::Status status, Path path) {
    return status == JSONGenerator::Status::kOk || Fail(status, path);
  }

  // These raise, and answer false.
  bool Fail(std::string_view message, Path path);
  bool Fail(JSONGenerator::Status status, Path path);
  bool RefuseType(std::string_view typeName, Path path);
  bool RefuseStructure(Path path) { return Fail("Structures are not valid JSON types", path); }
  bool RefuseObject(const RuntimeObject* object, Path path);

  JSONGenerator mGenerator;

 private:
  template <typename Element, typename Value>
  bool WriteJSONArrayOf(RuntimeArray* array, bool (JSONWriter::*write)(Value, Path), Path path);

  bool WriteObjectOrNull(RuntimeObject* object, Path path);
};

}  // namespace vell
