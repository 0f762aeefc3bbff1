// The hidden classes that For Each uses to walk the characters or code points of a Text.

#include "core/exception/raise.h"
#include "core/object/class_decl.h"
#include "core/text/text_iterators.h"
#include "core/text/text_string.h"
#include "vell/auto.h"
#include "vell/text.h"
#include "vell/variant.h"

namespace vell {
namespace {

// Adds the language's protocol to an iterator: the first MoveNext steps onto the first element.
template <typename Iterator>
struct IteratorData {
  Iterator position;
  // The position stands on the first element from the start, so only this flag tells an iterator
  // that has yet to begin from one that has reached that element.
  bool moved = false;
};

template <typename Iterator>
using IteratorDecl = ClassDecl<IteratorData<Iterator>>;

// The first two classes walk the same way and differ in what their Value functions give and raise:
// a Text in an Auto for one, a String in a Variant for the other.
IteratorDecl<TextCharacterIterator> TextCharacterIteratorClass("Text._CharacterIterator");
IteratorDecl<TextCharacterIterator> StringCharacterIteratorClass("String._CharacterIterator");
IteratorDecl<TextCodepointIterator> TextCodepointIteratorClass("Text._CodepointIterator");

// This and RaiseForString share a signature, so that PositionOrRaise can take either as its way to
// raise.
void RaiseForText(const char* message) {
  RaiseFrameworkException(FrameworkIteratorExceptionClass, TextFromUTF8(message));
}

void RaiseForString(const char* message) {
  RaiseExceptionWithMessage(IteratorExceptionClass, message);
}

template <typename Iterator>
RuntimeObject* NewIterator(const IteratorDecl<Iterator>& decl, RuntimeText* text) {
  ObjectHandle object = decl.NewInstance();
  if (object) decl.GetData(object)->position = Iterator(text);
  return object.Release();
}

template <typename Iterator>
bool MoveNext(const IteratorDecl<Iterator>& decl, RuntimeObject* self) {
  IteratorData<Iterator>* data = decl.GetData(self);
  if (!data) return false;
  // The exchange gives the old flag, so the first call moves nothing. For "ab" the first call
  // stays on a, the second steps to b, and the third reaches the end and gives false. An empty
  // text gives false at once.
  if (std::exchange(data->moved, true)) data->position.Advance();
  return !data->position.AtEnd();
}

// The iterator if it stands on an element; otherwise null, after raising.
template <typename Iterator>
const Iterator* PositionOrRaise(const IteratorDecl<Iterator>& decl, RuntimeObject* self,
                                void (*raise)(const char*)) {
  const IteratorData<Iterator>* data = decl.GetData(self);
  if (!data) return nullptr;
  // AtEnd alone is not enough: before the first MoveNext it is false for a text with content, and
  // Value would hand out an element too early.
  if (data->moved && !data->position.AtEnd()) return &data->position;
  raise(data->moved ? "Iterator is at the end of its content"
                    : "Iterator has not had an initial MoveNext");
  return nullptr;
}

}  // namespace
}  // namespace vell

using namespace vell;

RuntimeObject* TextCharacterGetIterator(RuntimeText* text) {
  return NewIterator(TextCharacterIteratorClass, text);
}

bool TextCharacterIteratorMoveNext(RuntimeObject* self) {
  return MoveNext(TextCharacterIteratorClass, self);
}

uint64_t TextCharacterIteratorValue(RuntimeObject* self) {
  const auto* position = PositionOrRaise(TextCharacterIteratorClass, self, RaiseForText);
  return position ? RuntimeCreateAutoFromText(position->Current().Get()) : 0;
}

RuntimeObject* StringCharacterGetIterator(RuntimeText* text) {
  return NewIterator(StringCharacterIteratorClass, text);
}

bool StringCharacterIteratorMoveNext(RuntimeObject* self) {
  return MoveNext(StringCharacterIteratorClass, self);
}

RuntimeObject* StringCharacterIteratorValue(RuntimeObject* self) {
  const auto* position = PositionOrRaise(StringCharacterIteratorClass, self, RaiseForString);
  if (!position) return nullptr;
  // The temporary String lives until the whole expression is done, and the box that
  // StringToVariant makes holds a string of its own.
  return StringToVariant(StringFromUTF16(position->CurrentUnits()).Get());
}

RuntimeObject* TextCodepointGetIterator(RuntimeText* text) {
  return NewIterator(TextCodepointIteratorClass, text);
}

bool TextCodepointIteratorMoveNext(RuntimeObject* self) {
  return MoveNext(TextCodepointIteratorClass, self);
}

uint64_t TextCodepointIteratorValue(RuntimeObject* self) {
  const auto* position = PositionOrRaise(TextCodepointIteratorClass, self, RaiseForText);
  return position ? RuntimeCreateAutoFromUInt32(position->Current()) : 0;
}
