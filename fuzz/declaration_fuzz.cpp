// Input: the text that follows "Function FromString(param0 As " in a declaration. No entry point
// takes declarations from outside, but the Color module rebuilds and parses those of its own
// methods, so a class name in a signature carries any text into the tokenizer and the parser.

#include <string>

#include "standin/class_builder.h"
#include "vell/color.h"

namespace {

using namespace standin;

uint32_t Black(RuntimeObject*, stringStorage*) { return 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StandinBindClasses();
  std::string text(reinterpret_cast<const char*>(data), size);
  // Inside a class name these would end the type code, or the signature.
  std::erase_if(text, [](char byte) { return byte == '>' || byte == '%' || byte == '\0'; });
  const std::string signature = "%c%o<" + text + ">";

  RuntimeMethod method{};
  method.name = "FromString";
  method.signature = signature.c_str();
  method.code = Code(Black);
  auto& methods = ClassNamed("Color._ColorClass")->methods;
  const auto original = methods;
  methods.count = 1;
  methods.entries = &method;
  Color_FromString(nullptr);
  methods = original;
  return 0;
}
