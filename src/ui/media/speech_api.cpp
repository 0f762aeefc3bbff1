#include "core/string/string.h"
#include "ui/media/speech_library.h"
#include "values/variant/variant.h"
#include "vell/media.h"

namespace vell {
namespace {

constinit RuntimeLibrary<SpeechFunctions> gSpeech("libespeak.so", "libespeak.so.1");

// The synthesiser, once it has started; null where it cannot.
const SpeechFunctions* Synthesiser() {
  static const SpeechFunctions* sSynthesiser = [] {
    const SpeechFunctions& speech = gSpeech.Get();
    if (!speech.initialize) return static_cast<const SpeechFunctions*>(nullptr);
    const bool started = speech.initialize(kSpeechPlayback, 0, nullptr, 0) != kSpeechInitError;
    return started && speech.synth ? &speech : nullptr;
  }();
  return sSynthesiser;
}

}  // namespace
}  // namespace vell

using namespace vell;

void RuntimeSpeak(RuntimeObject* phrase, bool) {
  string text;
  if (!phrase || !TryConvertVariantToString(phrase, &text) || text.Length() == 0) return;
  const SpeechFunctions* speech = Synthesiser();
  if (!speech) return;
  const std::string utf8 = text.ToStdString();
  // The size counts the terminator, which either version of the library accepts.
  speech->synth(utf8.c_str(), utf8.size() + 1, 0, kSpeechByCharacter, 0, kSpeechUTF8, nullptr,
                nullptr);
}
