// shipped: answers each line of its input with a description of the resource of that name.

#include <iostream>

#include "standin/class_builder.h"
#include "vell/picture.h"
#include "vell/resources.h"
#include "vell/string.h"

using namespace standin;

namespace {

std::string Describe(const std::string& name) {
  if (name.ends_with(".png")) {
    const Object picture = Own(RuntimeGetPictureFromResourceManager(Str(name)));
    return picture ? std::to_string(pictureWidthGetter(picture)) + " wide" : "nil";
  }
  const String text = Own(RuntimeGetTextFileFromResourceManager(Str(name)));
  if (!text) return "nil";
  return Bytes(text) + (text->mEncoding == kNoEncoding ? "" : " with an encoding");
}

}  // namespace

int main() {
  StandinBindClasses();
  for (std::string name; std::getline(std::cin, name);) std::cout << Describe(name) << std::endl;
}
