// The classes of services that only other desktop systems have.

#include "standin/class_builder.h"
#include "vell/other_platforms.h"

namespace standin {
namespace {

Class OLEContainerClass(const char* name, const char* base, std::vector<const char*> events) {
  return {.name = name,
          .base = base,
          .destructor = OLEContainerDestructor,
          .events = std::move(events),
          .handlers = {{"CreatePane", OLEContainerCreatePane}},
          .properties = {
              {"ProgramID", "s", OLEContainerProgramIDGetter, OLEContainerProgramIDSetter},
              {"LicenseKey", "s", OLEContainerLicenseKeyGetter, OLEContainerLicenseKeySetter},
              {"DesignMode", "b", OLEContainerDesignModeGetter, OLEContainerDesignModeSetter}}};
}

const BuiltInClasses kOtherPlatforms = {
    OLEContainerClass(
        "OLEContainer", "RectControl",
        {"ShowObject", "EventTriggered", "GotFocus", "LostFocus", "EnableWindowlessMode"}),
    OLEContainerClass("DesktopOLEContainer", "DesktopUIControl",
                      {"EnableWindowlessMode", "EventTriggered", "ShowObject"}),
    {.name = "OLEObject",
     .destructor = OLEObjectDestructor,
     .events = {"EventTriggered"},
     .methods = {{"Constructor", "%%s", OLEObjectConstructor, kMethodPublicFlag}}},
    {.name = "OLEParameter",
     .destructor = OLEParameterDestructor,
     .properties = {{"PassByRef", "b", OLEParameterPassByrefGetter, OLEParameterPassByrefSetter},
                    {"Position", "i8", OLEParameterPositionGetter, OLEParameterPositionSetter},
                    {"Type", "i8", OLEParameterTypeGetter, OLEParameterTypeSetter},
                    {"Value", "v", OLEParameterValueGetter, OLEParameterValueSetter}}},
    {.name = "KeyChain", .construct = KeyChainConstructor, .destructor = KeyChainDestructor},
    {.name = "KeyChainItem",
     .construct = KeyChainItemConstructor,
     .destructor = KeyChainItemDestructor},
    {.name = "RegistryItem", .destructor = RegistryItemDestructor},
    {.name = "AppleEvent",
     .destructor = appleEventDestructor,
     .properties = {{"Timeout", "i8", AppleEventTimeoutGetter, AppleEventTimeoutSetter}}},
    {.name = "AppleEventDescList",
     .construct = appleEventDescListConstructor,
     .destructor = appleEventItemDestructor},
    {.name = "AppleEventObjectSpecifier", .destructor = appleEventItemDestructor},
    {.name = "AppleEventRecord",
     .construct = appleEventRecordConstructor,
     .destructor = appleEventItemDestructor},
    {.name = "AppleEventTarget"},
    {.name = "AppleEventTemplate", .destructor = appleEventTemplateDestructor},
};

}  // namespace
}  // namespace standin
