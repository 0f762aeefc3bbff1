#include "standin/locales.h"

#include "standin/class_builder.h"
#include "vell/locale.h"

namespace standin {
namespace {

RuntimeObject*& WrappedLocale(RuntimeObject* self) {
  return Data<RuntimeObject*>(self, ClassNamed("Locale"));
}

const BuiltInClasses kLocales = {
    {.name = "Vell.Core.Locale"},
    {.name = "Locale",
     .dataSize = sizeof(RuntimeObject*),
     .release = [](RuntimeObject* self) { Unlock(WrappedLocale(self)); },
     .properties = {{"_LocaleImp", "o<Vell.Core.Locale>",
                     [](RuntimeObject* self, uint32_t) {
                       return Share(WrappedLocale(self)).Release();
                     }}}},
};

}  // namespace

Object NewLocale(std::string_view identifier) {
  Object locale = New("Vell.Core.Locale");
  VellLocaleCtor(locale, Txt(identifier));
  return locale;
}

Object NewRawLocale() {
  Object locale = New("Vell.Core.Locale");
  VellLocaleRawCtor(locale);
  return locale;
}

Object NewClassicLocale(RuntimeObject* frameworkLocale) {
  Object locale = New("Locale");
  WrappedLocale(locale) = Share(frameworkLocale).Release();
  return locale;
}

}  // namespace standin
