// shipped: answers each line of its input with a description of the resource of that name, a
// movie or a sound when the name follows "movie " or "sound ".

#include <iostream>

#include "standin/class_builder.h"
#include "vell/media.h"
#include "vell/picture.h"
#include "vell/resources.h"
#include "vell/string.h"

using namespace standin;

namespace {

std::string Describe(const std::string& name) {
  if (name.starts_with("movie ")) {
    const Object movie = Own(RuntimeGetMovieFromResourceManager(Str(name.substr(6))));
    return movie ? "a movie" : "nil";
  }
  if (name.starts_with("sound ")) {
    const Object sound = Own(RuntimeGetSoundFromResourceManager(Str(name.substr(6))));
    return sound ? "a sound" : "nil";
  }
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
