#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/exception/error_or.h"
#include "core/object/handle.h"
#include "core/text/text.h"

namespace vell {

// Whether a conversion replaces what it cannot read or express, or fails on it.
enum class Lossy : bool { kNo, kYes };

// An encoding of the newer API, served by the ICU converter of its name. It keeps no state, so
// threads may share one.
class TextEncodingImp {
 public:
  explicit TextEncodingImp(std::string name) : mName(std::move(name)) {}

  ErrorOr<TextHandle> IANAName() const;
  // The encoded bytes.
  ErrorOr<std::string> ConvertTextToData(const TextHandle& text, Lossy lossy) const;
  ErrorOr<TextHandle> ConvertDataToText(std::string_view bytes, Lossy lossy) const;

 private:
  // UTF-8 needs a converter only to replace or report what is malformed.
  bool IsUTF8() const;

  std::string mName;
};

// The encoding of that name; nothing, with an exception pending, when ICU does not know it.
std::optional<TextEncodingImp> CheckEncodingName(const TextHandle& name);

const TextEncodingImp& UTF8Encoding();

// A new Vell.Core.TextEncoding.
ObjectHandle NewTextEncodingObject(TextEncodingImp encoding);

// The encoding of a Vell.Core.TextEncoding. Null, with a NilObjectException pending, for an object
// that was never given one.
const TextEncodingImp* GetTextEncodingImp(RuntimeObject* object);

}  // namespace vell
