#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/exception/raise.h"
#include "values/array/array.h"

namespace vell {

// The data of the three classes of JSON exception.
struct JSONParseExceptionData : RuntimeExceptionObject {
  int64_t offset = 0;
};

struct JSONSyntaxError {
  std::string message;
  int64_t offset = 0;  // In characters.
};

// Receives the values of a text in their order. Each answers false to stop, after raising.
class JSONListener {
 public:
  virtual bool Null() = 0;
  virtual bool Boolean(bool value) = 0;
  virtual bool Integer(int64_t value) = 0;
  virtual bool Double(double value) = 0;
  virtual bool String(std::string_view utf8) = 0;
  virtual bool Key(std::string_view utf8) = 0;
  virtual bool OpenMap() = 0;
  virtual bool OpenArray() = 0;
  virtual bool Close() = 0;

 protected:
  ~JSONListener() = default;
};

// Gives nothing for a good text, and when the listener stopped.
std::optional<JSONSyntaxError> ReadJSON(std::string_view bytes, JSONListener& listener);

// Builds the dictionaries and arrays of one API, without recursion however deep the text nests.
// `Api` names the handle of its values and makes them; see the two entry-point files.
//
// A container is made when it opens, and filled when it closes, once the number of its values is
// known: so each gets the room that it needs, and takes over their references.
template <typename Api>
class JSONParser final : JSONListener {
 public:
  using Value = typename Api::Value;

  // The outer map or array, or Nil after raising.
  Value Parse(std::string_view bytes) {
    auto error = ReadJSON(bytes, *this);
    if (!GoesOn()) return {};
    if (!error && !mRoot) error = {"Top level JSON objects can only be maps or arrays."};
    if (!error) return Api::FromContainer(std::move(mRoot));
    Api::Raise(*error);
    return {};
  }

 private:
  struct OpenContainer {
    ObjectHandle container;
    bool isMap;
    size_t firstValue;  // In mValues; a map's keys and values take turns there.
  };

  // Records repeat their keys, and often short values, which then share one String.
  struct RecentString {
    std::string utf8;
    Value value;
  };

  // A longer value is seldom repeated, and would cost a copy each time.
  static constexpr size_t kLongestSharedValue = 15;

  bool Null() override { return Add({}); }
  bool Boolean(bool value) override { return Add(Api::FromBoolean(value)); }
  bool Double(double value) override { return Add(Api::FromDouble(value)); }

  bool Integer(int64_t value) override {
    return Add(std::in_range<int32_t>(value) ? Api::FromInt32(static_cast<int32_t>(value))
                                             : Api::FromInt64(value));
  }

  bool String(std::string_view utf8) override {
    Value value = utf8.size() <= kLongestSharedValue ? Recent(utf8) : Api::FromUTF8(utf8);
    return GoesOn() && Add(std::move(value));
  }

  bool Key(std::string_view utf8) override {
    mValues.push_back(Recent(utf8));
    return GoesOn();
  }

  // The value made for the same text a little earlier, or a new one, kept for the next time.
  const Value& Recent(std::string_view utf8) {
    RecentString& recent =
        mRecentStrings[std::hash<std::string_view>()(utf8) % mRecentStrings.size()];
    if (!recent.value.Get() || recent.utf8 != utf8) {
      recent = {std::string(utf8), Api::FromUTF8(utf8)};
    }
    return recent.value;
  }

  bool OpenMap() override { return Open(Api::NewDictionary(), true); }

  bool OpenArray() override {
    auto* array = reinterpret_cast<RuntimeObject*>(CreateArray(1, Api::kElementType, -1));
    return Open(ObjectHandle::Adopt(array), false);
  }

  bool Open(ObjectHandle container, bool isMap) {
    if (mStack.empty()) mRoot = container;
    mStack.push_back({std::move(container), isMap, mValues.size()});
    return GoesOn();
  }

  bool Close() override {
    ObjectHandle container = std::move(mStack.back().container);
    const bool isMap = mStack.back().isMap;
    const size_t first = mStack.back().firstValue;
    mStack.pop_back();
    const std::span values(mValues.begin() + static_cast<ptrdiff_t>(first), mValues.end());
    if (isMap) {
      Api::Store(container.Get(), values);
    } else {
      MoveToArray(AsArray(container.Get()), values);
    }
    mValues.resize(first);
    return GoesOn() && Add(Api::FromContainer(std::move(container)));
  }

  bool Add(Value value) {
    if (mStack.empty()) return true;
    mValues.push_back(std::move(value));
    return GoesOn();
  }

  static bool GoesOn() { return !IsExceptionPending(); }

  std::vector<OpenContainer> mStack;
  std::vector<Value> mValues;  // Those of the open containers, outermost first.
  ObjectHandle mRoot;
  std::array<RecentString, 64> mRecentStrings;
};

}  // namespace vell
