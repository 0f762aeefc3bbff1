#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "tests/support/process.h"
#include "tests/support/runtime.h"
#include "vell/plugin.h"

namespace test {
namespace {

namespace fs = std::filesystem;

constexpr char kLibrary[] = "libtest_plugin.so";

// The lines that the application prints after starting with the test plug-in.
constexpr std::string_view kSeenByTheApplication =
    "_ missing\n"
    "Twice(x As Integer) As Integer resolved\n"
    "counter.add(amount as integer) resolved\n"
    "Counter.__init resolved\n"
    "Counter.Changes.Get resolved\n"
    "Numbers.Triple(x As Integer) As Integer resolved\n"
    "LimitedCounter.Add(amount As Integer) resolved\n"
    "Counter.Reset() missing\n"
    "Twice 21 = 42\n"
    "Triple 5 = 15\n"
    "Changed 105\n"
    "Count 105 Changes 1\n"
    "Changed 120\n"
    "Limited Count 120 Limit 120\n";

class PluginApplication : public testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(Executables, PluginApplication,
                         testing::Values("plugin_app", "plugin_app_fixed"));

TEST_P(PluginApplication, LoadsThePluginOnceAndCallsWhatItsSectionNames) {
  const Finished run = RunProgram(OurProgram(GetParam()));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, kSeenByTheApplication);
  EXPECT_THAT(run.errors, HasSubstr("can't find plugin method Counter.Reset()"));
  EXPECT_THAT(run.errors, testing::Not(HasSubstr("can't find plugin method _")));
}

// A copy of the application named App, in a folder of the test's own, with these folders beside.
struct Placement {
  std::vector<std::string> folders;
  std::string libraryIn;  // the folder that holds the real plug-in
  std::string brokenIn;   // the folder that holds a file of that name which is no library
  int status;
  std::string_view errorsHave;
};

class PluginFolders : public testing::TestWithParam<Placement> {};

INSTANTIATE_TEST_SUITE_P(
    Placements, PluginFolders,
    testing::Values(
        Placement{{"App Libs"}, "App Libs", "", 0, ""}, Placement{{"Libs"}, "Libs", "", 0, ""},
        Placement{{"App Libs", "Libs"}, "Libs", "", 1, "Failed to load plugin libtest_plugin.so"},
        Placement{{}, "", "", 0, "can't find plugin method Twice(x As Integer) As Integer"},
        Placement{{"Libs"}, "", "Libs", 1, "Failed to load plugin libtest_plugin.so"}));

TEST_P(PluginFolders, SearchOnlyTheFirstFolderThatExists) {
  const Placement& placement = GetParam();
  const fs::path folder = TemporaryPath("application");
  fs::create_directories(folder);
  fs::copy_file(OurProgramPath("plugin_app"), folder / "App");
  for (const std::string& each : placement.folders) fs::create_directories(folder / each);
  if (!placement.libraryIn.empty()) {
    fs::copy_file(fs::path(OurProgramPath("Libs")) / kLibrary,
                  folder / placement.libraryIn / kLibrary);
  }
  if (!placement.brokenIn.empty()) WriteFile(folder / placement.brokenIn / kLibrary, "no ELF");

  Command command = OurProgram("plugin_app");
  command.back() = folder / "App";
  command.insert(command.begin(), {"env", "-u", "DISPLAY"});
  const Finished run = RunProgram(command);
  EXPECT_EQ(run.status, placement.status);
  EXPECT_THAT(run.errors, HasSubstr(std::string(placement.errorsHave)));
  if (placement.status == 0 && !placement.libraryIn.empty()) {
    EXPECT_EQ(run.output, kSeenByTheApplication);
  }
}

const char* const kMainNames[] = {
    "IsDarkMode",
    "ResolverPPC",
    "QUIMinRuntime",
    "PluginRegisterBackgroundTask",
    "PluginUnregisterBackgroundTask",
    "PluginRegisterClass",
    "PluginDefaultControlFont",
    "PluginDefaultControlFontSize",
    "QUIMBuildString",
    "QUIMBuildStringWithEncoding",
    "QUIMLockObject",
    "QUIMUnlockObject",
    "QUIMLockString",
    "QUIMUnlockString",
    "QUIMGetDrovVersion",
    "RuntimeRaiseException",
    "RuntimeUBound",
    "RuntimeDirectReadStructureArray",
    "PluginStructureFromVariant",
    "QUIMYieldToDrov",
    "pluginObjectType",
    "CreateInstance",
    "PluginRegisterInterface",
    "PluginRegisterDBEngine",
    "PluginRegisterDBTable",
    "PluginRegisterDBCursor",
    "QUIMdbCursorFromDBCursor",
    "NewRowSetFromDBCursor",
    "QUIMdbDatabaseFromDBDatabase",
    "GetEventInstance",
    "RegisterDataSourceInterface",
    "RegisterDataSource",
    "RegisterDatabaseConnection",
    "DesignAddDataSource",
    "QUIMGetDBHost",
    "QUIMGetDBDatabaseName",
    "QUIMGetDBPassword",
    "QUIMGetDBUserName",
    "QUIMGetDBFromQUIMdbDatabase",
    "QUIMConstructDBDatabase",
    "QUIMDBConnectionDialogCreate",
    "QUIMDBConnectionDialogAddField",
    "QUIMDBConnectionDialogShow",
    "QUIMDBConnectionDialogDelete",
    "QUIMGetCursorFromQUIMdbCursor",
    "QUIMSetDBIsConnected",
    "QUIMBuildPictureFromBuffer",
    "QUIMInDebugMode",
    "QUIMStripAmpersands",
    "PluginRegisterModule",
    "QUIMLoadGlobalMethod",
    "QUIMLoadObjectMethod",
    "PluginLoadSharedMethod",
    "QUIMGetPropValueColor",
    "QUIMGetPropValueInteger",
    "QUIMGetPropValueUInteger",
    "QUIMGetPropValueInt",
    "QUIMGetPropValueString",
    "QUIMGetPropValueDouble",
    "QUIMGetPropValueObject",
    "QUIMGetPropValuePtr",
    "QUIMGetPropValueCString",
    "QUIMGetPropValueWString",
    "QUIMGetPropValuePString",
    "QUIMGetPropValueCFStringRef",
    "StringToVariant",
    "PluginStructureToVariant",
    "PtrToVariant",
    "CStringToVariant",
    "WStringToVariant",
    "PStringToVariant",
    "OSTypeToVariant",
    "CFStringRefToVariant",
    "Int32ToVariant",
    "DoubleToVariant",
    "BooleanToVariant",
    "ColorToVariant",
    "QUIMSetPropValueColor",
    "QUIMSetPropValueInteger",
    "QUIMSetPropValueUInteger",
    "QUIMSetPropValueInt",
    "QUIMSetPropValueString",
    "QUIMSetPropValueDouble",
    "QUIMSetPropValueObject",
    "IntegerToVariant",
    "UInt32ToVariant",
    "Int64ToVariant",
    "UInt64ToVariant",
    "SingleToVariant",
    "CurrencyToVariant",
    "QUIMGetPropValueInt64",
    "QUIMGetPropValueUInt64",
    "QUIMGetPropValueUInt32",
    "QUIMGetPropValueUInt16",
    "QUIMGetPropValueInt16",
    "QUIMGetPropValueInt8",
    "QUIMGetPropValueUInt8",
    "QUIMGetPropValueBool",
    "QUIMGetPropValueCurrency",
    "QUIMGetPropValueSingle",
    "QUIMSetPropValueUInt32",
    "QUIMSetPropValueUInt64",
    "QUIMSetPropValueInt64",
    "QUIMSetPropValueInt16",
    "QUIMSetPropValueUInt16",
    "QUIMSetPropValueInt8",
    "QUIMSetPropValueBoolean",
    "QUIMSetPropValueCurrency",
    "QUIMSetPropValueSingle",
    "QUIMSetPropValuePtr",
    "QUIMSetPropValueCString",
    "QUIMSetPropValueWString",
    "QUIMSetPropValuePString",
    "QUIMSetPropValueCFStringRef",
    "RuntimeArrayDirectGetInsertProc",
    "RuntimeArrayDirectGetGetProc",
    "RuntimeArrayCreateSingleDimBoundedArray",
    "PluginColorArrayGetProc",
    "PluginBooleanArrayGetProc",
    "PluginDoubleArrayGetProc",
    "PluginObjectArrayGetProc",
    "PluginSingleArrayGetProc",
    "PluginStringArrayGetProc",
    "PluginTextArrayGetProc",
    "PluginIntegerArrayGetProc",
    "PluginUIntegerArrayGetProc",
    "PluginInt8ArrayGetProc",
    "PluginInt16ArrayGetProc",
    "PluginInt32ArrayGetProc",
    "PluginInt64ArrayGetProc",
    "PluginUInt8ArrayGetProc",
    "PluginUInt16ArrayGetProc",
    "PluginUInt32ArrayGetProc",
    "PluginUInt64ArrayGetProc",
    "PluginCurrencyArrayGetProc",
    "PluginColorArraySetProc",
    "PluginBooleanArraySetProc",
    "PluginDoubleArraySetProc",
    "PluginObjectArraySetProc",
    "PluginSingleArraySetProc",
    "PluginStringArraySetProc",
    "PluginTextArraySetProc",
    "PluginIntegerArraySetProc",
    "PluginUIntegerArraySetProc",
    "PluginInt8ArraySetProc",
    "PluginInt16ArraySetProc",
    "PluginInt32ArraySetProc",
    "PluginInt64ArraySetProc",
    "PluginUInt8ArraySetProc",
    "PluginUInt16ArraySetProc",
    "PluginUInt32ArraySetProc",
    "PluginUInt64ArraySetProc",
    "PluginCurrencyArraySetProc",
    "PluginColorArrayInsertProc",
    "PluginBooleanArrayInsertProc",
    "PluginDoubleArrayInsertProc",
    "PluginObjectArrayInsertProc",
    "PluginSingleArrayInsertProc",
    "PluginStringArrayInsertProc",
    "PluginTextArrayInsertProc",
    "PluginIntegerArrayInsertProc",
    "PluginUIntegerArrayInsertProc",
    "PluginInt8ArrayInsertProc",
    "PluginInt16ArrayInsertProc",
    "PluginInt32ArrayInsertProc",
    "PluginInt64ArrayInsertProc",
    "PluginUInt8ArrayInsertProc",
    "PluginUInt16ArrayInsertProc",
    "PluginUInt32ArrayInsertProc",
    "PluginUInt64ArrayInsertProc",
    "PluginCurrencyArrayInsertProc",
    "QUIMGetStringEncoding",
    "QUIMConvertString",
    "QUIMSetStringEncoding",
    "StringToOSType",
    "RegisterPluginVersion",
    "PluginInterpretConstantValue",
    "PluginDefaultControlCaption",
    "PluginNewInstance",
    "PluginNewInstanceOfClass",
    "PluginRegisterStructure",
    "PluginRegisterEnum",
    "PluginRegisterMethod",
    "PluginRegisterClassExtension",
    "StringGetCString",
    "StringGetPString",
    "GetInterfaceRoutine",
    "RuntimeMsgBox",
    "QUIMBuildPictureFromPictureDescription",
    "QUIMPictureClearCache",
    "QUIMpathFromFolderItem",
    "QUIMGetProjectFolder",
    "socketDirectConnect",
    "socketClose",
    "pluginSocketListen",
    "pluginSocketReadAll",
    "pluginSocketRead",
    "SocketWrite",
    "socketLastErrorCode",
    "pluginSocketLookahead",
    "socketLocalAddressGetter",
    "socketPoll",
    "socketGetEvents",
    "pluginPictureGraphicsGetter",
    "newPicture",
    "newMemoryBlock",
    "memoryBlockGetPtr",
    "memoryBlockGetSize",
    "PtrToMemoryBlock",
    "IsVellThread",
    "IsVellMainThread",
    "lockPictureDescription",
    "unlockPictureDescription",
    "QUIMLockPictureDescription",
    "RuntimeDirectReadIntArray",
    "RuntimeDirectReadStringArray",
    "RuntimeDirectReadObjectArray",
    "QUIMGetFontEncoding",
    "RuntimeArrayDirectGetSetProc",
    "VellAssert",
    "QUIMGetPictureMask",
    "QUIMGetGraphicsOrigin",
    "QUIMSetGraphicsOrigin",
    "RuntimeGraphicsDrawLine",
    "RuntimeGraphicsDrawString",
    "QUIMGetGraphicsFontStyle",
    "QUIMSetGraphicsStyle",
    "RuntimeGraphicsStringWidth",
    "RuntimeGraphicsStringHeight",
    "RuntimeGraphicsTextHeight",
    "RuntimeGraphicsTextAscent",
    "RuntimeGraphicsDrawPicture",
    "FolderItemFromPath",
    "PluginRegisterMobileControl",
    "GetControlBounds",
    "QUIMGetControlEnabled",
    "controlEnabledSetter",
    "GetControlVisible",
    "SetControlVisible",
    "PluginRegisterControl",
    "GetControlVisible",
    "SetControlVisible",
    "QUIMGetControlGraphics",
    "QUIMInvalidateControl",
    "QUIMInvalidateControlRect",
    "ctlPosGetter",
    "ctlPosSetter",
    "QUIMGetControlName",
    "GetTabPanelVisible",
    "QUIMGetControlFocus",
    "QUIMSetControlFocus",
    "QUIMGetControlParent",
    "getControlWindow",
    "QUIMGetWindowHandle",
    "QUIMGetControlHandle",
    "QUIMGraphicsDC",
    "QUIMSetAccelerator",
    "QUIMDrawPicturePrimitive",
    "QUIMGraphicsGdkDrawable",
    "PluginGetStringData",
    "PluginDisposeStringData",
    "PluginGetPluginData",
    "PluginCallFunctionWithExceptionHandler",
    "RuntimeObjectIsa",
    "PluginGetDelegateInvoker",
    "PluginPictureGetType",
    "RuntimeStringCompare",
    "RuntimeAddString",
    "QUIMGetCommandLineForUnix",
    "PluginNewOfSameClass",
    "keyboardKeyName",
    "GetDrovScriptResolver",
    "_UnsafeDetachCurrentThread",
    "_UnsafeAttachCurrentThread",
    "PluginBuildText",
    "PluginLockText",
    "PluginUnlockText",
    "PluginCompareText",
    "PluginConcatenateText",
    "PluginNewVariantText",
    "PluginGetPropValueText",
    "PluginGetTextData",
    "PluginDisposeTextData",
    "PluginSetPropValueText",
};

const char* const kCompatNames[] = {
    "RuntimeAddString",
    "RuntimeStringCompare",
    "dictionaryValueGetter",
    "dictionaryValueSetter",
    "fileNameGetter",
    "fileNameSetter",
    "getKeyboardObject",
    "getSystemObject",
    "VarType",
    "RuntimeIsNumeric",
    "IsNull",
    "VariantIsArray",
    "VariantGetArrayElementType",
    "VariantHash",
    "VariantEqual",
    "VariantToInt32",
    "VariantToUInt32",
    "VariantToInt64",
    "VariantToUInt64",
    "VariantToColor",
    "VariantToSingle",
    "VariantToDouble",
    "VariantToCurrency",
    "VariantToPtr",
    "VariantToObject",
    "VariantToString",
    "VariantToBoolean",
    "VariantToCString",
    "VariantToWString",
    "VariantToPString",
    "VariantToCFStringRef",
    "VariantToOSType",
    "VariantToWindowPtr",
    "VariantToDate",
    "VariantCompare",
    "VariantAdd",
    "VariantSubtract",
    "VariantMultiply",
    "VariantDivide",
    "VariantIntegerDivide",
    "VariantModulo",
    "VariantNegate",
    "VariantPower",
    "VariantAnd",
    "VariantOr",
    "VariantXOr",
    "VariantNot",
    "Int32ToVariant",
    "UInt32ToVariant",
    "Int64ToVariant",
    "UInt64ToVariant",
    "ColorToVariant",
    "SingleToVariant",
    "DoubleToVariant",
    "CurrencyToVariant",
    "StringToVariant",
    "BooleanToVariant",
    "StructureToVariant",
    "PtrToVariant",
    "CStringToVariant",
    "WStringToVariant",
    "PStringToVariant",
    "CFStringRefToVariant",
    "OSTypeToVariant",
    "WindowPtrToVariant",
    "RuntimeControlInvalidate",
    "RuntimeControlRefresh",
    "RuntimeInstallInstanceEventHandler",
    "ControlAddMenuHandler",
    "WindowAddMenuHandler",
    "WindowAddControl",
    "PluginAddEventHandler",
    "PluginRemoveEventHandler",
    "PluginIsEventHandled",
    "dateFieldSetter",
    "dateTotalSecondsSetter",
    "graphicsForeColorSetter",
    "graphicsUnderlineSetter",
    "pictureTransparentGetter",
    "pictureTransparentSetter",
    "RuntimeGraphicsDrawRect",
    "RuntimeGraphicsFillRect",
    "StringDBCSAsc",
    "StringDBCSInStr",
    "StringDBCSMid3",
    "StringDBCSMid2",
    "StringDBCSLen",
    "StringStrCompare",
    "controlActiveGetter",
    "getFillColor",
    "graphicsUseOldRendererSetter",
    "IsCMMClick",
};

const char* const kScriptNames[] = {
    "TakeCurrentException",
    "&gCurrentException",
    "RuntimeClassOf",
    "QUIMCountClassMethods",
    "QUIMGetClassMethod",
    "QUIMCountClassProperties",
    "QUIMGetClassProperty",
    "RuntimePow",
    "RuntimeMulSInt64",
    "RuntimeMulUInt64",
    "RuntimeDivSInt64",
    "RuntimeDivUInt64",
    "RuntimeModSInt64",
    "RuntimeModUInt64",
    "RuntimeShiftLeftInt64",
    "RuntimeShiftRightInt64",
    "RuntimeMulCurrency",
    "RuntimeDivCurrency",
    "RuntimeCvtSInt32ToReal64",
    "RuntimeCvtSInt32ToCurrency",
    "RuntimeCvtUInt32ToReal64",
    "RuntimeCvtUInt32ToCurrency",
    "RuntimeCvtSInt64ToReal64",
    "RuntimeCvtSInt64ToCurrency",
    "RuntimeCvtUInt64ToReal64",
    "RuntimeCvtUInt64ToCurrency",
    "RuntimeCvtReal32ToSInt32",
    "RuntimeCvtReal32ToUInt32",
    "RuntimeCvtReal32ToSInt64",
    "RuntimeCvtReal32ToUInt64",
    "RuntimeCvtReal32ToCurrency",
    "RuntimeCvtReal64ToSInt32",
    "RuntimeCvtReal64ToUInt32",
    "RuntimeCvtReal64ToSInt64",
    "RuntimeCvtReal64ToUInt64",
    "RuntimeCvtReal64ToCurrency",
    "RuntimeCvtCurrencyToSInt32",
    "RuntimeCvtCurrencyToUInt32",
    "RuntimeCvtCurrencyToSInt64",
    "RuntimeCvtCurrencyToUInt64",
    "RuntimeCvtCurrencyToReal64",
    "RuntimeCvtUInt32ToReal32",
    "RuntimeCvtInt64ToReal32",
    "RuntimeCvtUInt64ToReal32",
    "RuntimeStringCompare",
    "RuntimeAddString",
    "StringToPString",
    "StringToCString",
    "StringToWString",
    "StringToCFString",
    "StringToOSType",
    "StringFromPString",
    "StringFromCString",
    "StringFromWString",
    "StringFromCFString",
    "StringFromOSType",
    "RuntimeGetStructureString",
    "RuntimeSetStructureString",
    "RuntimeGetStructureContents",
    "RuntimeSetStructureWString",
    "RuntimeNewObject",
    "RuntimeNewClass",
    "RuntimeDestroyClass",
    "RuntimeNewVtable",
    "RuntimeObjectIsa",
    "RuntimeCheckCast",
    "RuntimeLookupInterfaceVtable",
    "LoadFunctionPointerFromLibrary",
    "RuntimeAllocateAttributeTable",
    "VarType",
    "RuntimeIsNumeric",
    "IsNull",
    "VariantIsArray",
    "VariantGetArrayElementType",
    "VariantHash",
    "VariantEqual",
    "VariantToInt32",
    "VariantToUInt32",
    "VariantToInt64",
    "VariantToUInt64",
    "VariantToColor",
    "VariantToSingle",
    "VariantToDouble",
    "VariantToCurrency",
    "VariantToPtr",
    "VariantToObject",
    "VariantToString",
    "VariantToBoolean",
    "VariantToCString",
    "VariantToWString",
    "VariantToPString",
    "VariantToCFStringRef",
    "VariantToOSType",
    "VariantToWindowPtr",
    "VariantToDate",
    "VariantCompare",
    "VariantAdd",
    "VariantSubtract",
    "VariantMultiply",
    "VariantDivide",
    "VariantIntegerDivide",
    "VariantModulo",
    "VariantNegate",
    "VariantPower",
    "VariantAnd",
    "VariantOr",
    "VariantXOr",
    "VariantNot",
    "IntegerToVariant",
    "Int32ToVariant",
    "UInt32ToVariant",
    "Int64ToVariant",
    "UInt64ToVariant",
    "ColorToVariant",
    "SingleToVariant",
    "DoubleToVariant",
    "CurrencyToVariant",
    "StringToVariant",
    "BooleanToVariant",
    "StructureToVariant",
    "PtrToVariant",
    "CStringToVariant",
    "WStringToVariant",
    "PStringToVariant",
    "CFStringRefToVariant",
    "OSTypeToVariant",
    "WindowPtrToVariant",
    "VariantArrayAssignmentWithTypeCheck",
    "VariantStructureArrayAssignmentWithTypeCheck",
    "VariantStructureTypeCheck",
    "VariantToAuto",
    "AutoToVariant",
    "CreateArray",
    "RuntimeCreateArrayCastWrapper",
    "RuntimeCreateStructureArray",
    "RuntimeCreateByteArrayFromBuffer",
    "RuntimeCopyByteArrayToBuffer",
    "RaiseNilObjectException",
    "RuntimeRaiseFunctionNotFoundException",
    "RaiseOutOfBoundsException",
    "RuntimeRaiseException",
    "RuntimeReraiseException",
    "RuntimeRaiseObjCException",
    "RuntimeStackCheck",
    "rnd",
    "RuntimeTicks",
    "RuntimeMicroseconds",
    "readColorHue",
    "readColorSaturation",
    "readColorValue",
    "readColorCyan",
    "readColorMagenta",
    "readColorYellow",
    "RuntimeSingleAlmostEquals",
    "RuntimeDoubleAlmostEquals",
    "RuntimeCreateDelegate",
    "RuntimeDelegateIsA",
    "RuntimeCheckDelegateCast",
    "RuntimeCompareDelegates",
    "RuntimeIsMainThread",
    "RuntimeInvokeFunctionOnMainThread",
    "RuntimeDebuggerBreak",
    "DebuggerHook",
    "BreakOnExceptions",
    "RuntimeLockString",
    "RuntimeUnlockString",
    "RuntimeLockUnlockStrings",
    "RuntimeLockObject",
    "RuntimeUnlockObject",
    "RuntimeLockUnlockObjects",
    "LockWString",
    "UnlockWString",
    "LockCFString",
    "UnlockCFString",
    "SwapWStringLocks",
    "SwapCFStringLocks",
    "RuntimeLockCString",
    "RuntimeUnlockCString",
    "RuntimeSwapCStringLocks",
    "RuntimeLockPString",
    "RuntimeUnlockPString",
    "RuntimeSwapPStringLocks",
    "RuntimeAddEventHandler",
    "RuntimeRemoveEventHandler",
    "RuntimeAbs",
    "RuntimeACos",
    "StringDBCSAsc",
    "StringAsc",
    "RuntimeASin",
    "RuntimeATan",
    "RuntimeATan2",
    "RuntimeBin",
    "RuntimeHex",
    "RuntimeOct",
    "BitwiseAnd",
    "BitwiseOr",
    "BitwiseXor",
    "runCDbl",
    "runCLong",
    "RuntimeCeil",
    "StringDBCSChr",
    "StringChr",
    "runCStr",
    "RuntimeCMYA",
    "RuntimeCos",
    "StringCountFields",
    "StringCountFields",
    "RuntimeExp",
    "RuntimeFloor",
    "StringFormat",
    "RuntimeHSVA",
    "StringInStr",
    "StringInStrB",
    "StringExtendsInStr",
    "StringExtendsInStrB",
    "StringJoin",
    "StringJoin",
    "StringDBCSLeft",
    "StringDBCSLeft",
    "StringLeft",
    "StringLeft",
    "StringDBCSLen",
    "StringDBCSLen",
    "StringLen",
    "StringLen",
    "RuntimeLog",
    "StringLCase",
    "StringLCase",
    "runLTrim",
    "runLTrim",
    "RuntimeMax",
    "StringDBCSMid3",
    "StringDBCSMid3",
    "StringDBCSMid2",
    "StringDBCSMid2",
    "StringMid3",
    "StringMid3",
    "StringMid2",
    "StringMid2",
    "RuntimeMin",
    "StringNthField",
    "StringNthField",
    "RuntimePow",
    "StringReplace",
    "StringReplace",
    "StringReplaceAll",
    "StringReplaceAll",
    "StringReplaceB",
    "StringReplaceB",
    "StringReplaceAllB",
    "StringReplaceAllB",
    "RuntimeRGBA",
    "StringDBCSRight",
    "StringDBCSRight",
    "StringRight",
    "StringRight",
    "RuntimeRound",
    "runRTrim",
    "RuntimeSign",
    "RuntimeSin",
    "StringSplit",
    "StringSplitB",
    "RuntimeSqrt",
    "StringStrDouble",
    "StringStrSingle",
    "StringStrCompare",
    "RuntimeTan",
    "StringTitleCase",
    "runTrim",
    "StringUCase",
    "StringVal",
    "RuntimeLockText",
    "RuntimeUnlockText",
    "RuntimeLockUnlockText",
    "RuntimeStringFromText",
    "VariantToText",
    "TextToVariant",
    "RuntimeCompareText",
    "RuntimeConcatText",
    "RuntimeTextEquals",
    "RuntimeStringArrayFromTextArray",
    "RuntimeTextFromWString",
    "RuntimeTextToWString",
    "PluginCreateTextFromUTF8",
    "RuntimeLockAuto",
    "RuntimeUnlockAuto",
    "RuntimeLockUnlockAuto",
    "RuntimeCreateAutoFromInt8",
    "RuntimeCreateAutoFromInt16",
    "RuntimeCreateAutoFromInt32",
    "RuntimeCreateAutoFromInt64",
    "RuntimeCreateAutoFromUInt8",
    "RuntimeCreateAutoFromUInt16",
    "RuntimeCreateAutoFromUInt32",
    "RuntimeCreateAutoFromUInt64",
    "RuntimeCreateAutoFromColor",
    "RuntimeCreateAutoFromSingle",
    "RuntimeCreateAutoFromDouble",
    "RuntimeCreateAutoFromCurrency",
    "RuntimeCreateAutoFromString",
    "RuntimeCreateAutoFromText",
    "RuntimeCreateAutoFromBoolean",
    "RuntimeCreateAutoFromPtr",
    "RuntimeCreateAutoFromCString",
    "RuntimeCreateAutoFromWString",
    "RuntimeCreateAutoFromPString",
    "RuntimeCreateAutoFromCFString",
    "RuntimeCreateAutoFromOSType",
    "RuntimeCreateAutoFromWindowPtr",
    "RuntimeCreateAutoFromObject",
    "RuntimeConvertAutoToStruct",
    "RuntimeConvertAutoToInt8",
    "RuntimeConvertAutoToInt16",
    "RuntimeConvertAutoToInt32",
    "RuntimeConvertAutoToInt64",
    "RuntimeConvertAutoToUInt8",
    "RuntimeConvertAutoToUInt16",
    "RuntimeConvertAutoToUInt32",
    "RuntimeConvertAutoToUInt64",
    "RuntimeConvertAutoToColor",
    "RuntimeConvertAutoToSingle",
    "RuntimeConvertAutoToDouble",
    "RuntimeConvertAutoToCurrency",
    "RuntimeConvertAutoToString",
    "RuntimeConvertAutoToText",
    "RuntimeConvertAutoToObject",
    "RuntimeConvertAutoToOSType",
    "RuntimeConvertAutoToBoolean",
    "RuntimeConvertAutoToPtr",
    "RuntimeConvertAutoToCString",
    "RuntimeConvertAutoToWString",
    "RuntimeConvertAutoToPString",
    "RuntimeConvertAutoToCFString",
    "RuntimeConvertAutoToWindowPtr",
    "RuntimeConvertAutoToObject",
    "RuntimeConvertAutoToStruct",
    "RuntimeConvertAutoToArray",
    "RuntimeConvertAutoToStructArray",
    "RuntimeConvertAutoToObjectArray",
    "RuntimeCompareAuto",
    "RuntimeCreateAutoFromStruct",
    "RuntimeBitwiseAnd",
    "RuntimeBitwiseOr",
    "RuntimeBitwiseXor",
    "StringBeginsWith",
    "StringEndsWith",
    "StringCompare",
    "StringContainsNoLocale",
    "StringIndexOf",
    "StringIndexOfWithStartPosition",
    "StringIndexOfBytes",
    "StringIsEmpty",
    "StringLastField",
    "StringMiddle",
    "StringMiddleWithLength",
    "StringMiddleBytes",
    "StringMiddleBytesWithLength",
    "Int32ToStringNoLocale",
    "Int64ToStringNoLocale",
    "UInt32ToStringNoLocale",
    "UInt64ToStringNoLocale",
    "Int32ToBinaryString",
    "Int64ToBinaryString",
    "Int32ToHexString",
    "Int64ToHexString",
    "Int32ToOctalString",
    "Int64ToOctalString",
    "Double_FromStringNoLocale",
    "Double_StringParse",
    "Single_FromStringNoLocale",
    "Single_StringParse",
    "IntegerFromBinaryString",
    "UIntegerFromBinaryString",
    "IntegerFromHexString",
    "UIntegerFromHexString",
    "IntegerFromOctalString",
    "UIntegerFromOctalString",
    "IntegerFromStringNoLocale",
    "UIntegerFromStringNoLocale",
    "IntegerFromStringParse",
    "UIntegerFromStringParse",
    "Int64FromBinaryString",
    "UInt64FromBinaryString",
    "Int64FromHexString",
    "UInt64FromHexString",
    "Int64FromOctalString",
    "UInt64FromOctalString",
    "Int64FromStringNoLocale",
    "UInt64FromStringNoLocale",
    "Int64FromStringParse",
    "UInt64FromStringParse",
    "Currency_FromStringNoLocale",
    "ColorFromString",
    "ColorToString",
    "CurrencyToString",
    "BooleanToString",
    "BooleanFromString",
};

const char* const kNotYetBuilt[] = {
    "0",
    "24",
    "QUIMInDebugMode",
    "pluginPictureGraphicsGetter",
    "pluginSocketListen",
    "pluginSocketLookahead",
    "pluginSocketRead",
    "pluginSocketReadAll",
    "socketDirectConnect",
};

// Plug-ins receive the library's own entry point for most names; these name another.
std::string_view ExportedFunctionOf(std::string_view name) {
  static const std::set<std::string_view> kElementTypes = {
      "Color", "Boolean", "Double", "Object", "Single", "String", "Text",   "Integer", "UInteger",
      "Int8",  "Int16",   "Int32",  "Int64",  "UInt8",  "UInt16", "UInt32", "UInt64",  "Currency"};
  if (name == "CreateInstance") return "RuntimeNewObject";
  if (name == "PluginPictureGetType") return "PictureGetType";
  for (const std::string_view kind : {"Get", "Set", "Insert"}) {
    const std::string suffix = "Array" + std::string(kind) + "Proc";
    if (name.starts_with("Plugin") && name.ends_with(suffix)) {
      const std::string_view type = name.substr(6, name.size() - 6 - suffix.size());
      if (kElementTypes.contains(type)) {
        static std::set<std::string> sNames;
        return *sNames.insert("RuntimeArrayDirectGet" + std::string(kind) + "Proc").first;
      }
    }
  }
  return name;
}

std::string_view ExportedScriptFunctionOf(std::string_view name) {
  if (name == "TakeCurrentException") return "RuntimeTake_gCurrentException";
  if (name == "&gCurrentException") return "gCurrentException";
  if (name == "RuntimeBin") return "RuntimeBinInt64";
  if (name == "RuntimeHex") return "RuntimeHexInt64";
  if (name == "RuntimeOct") return "RuntimeOctInt64";
  if (name == "ColorFromString") return "Color_FromString";
  if (name == "CurrencyToString") return "Currency_ToStringNoLocale";
  if (name == "StringFormat") return "";  // with the locale's separators, of the host's own
  return name;
}

const std::set<std::string_view> kNullOnPurpose = {"ResolverPPC", "PluginRegisterDBTable",
                                                   "RegisterDatabaseConnection",
                                                   "PluginRegisterStructure", "PluginRegisterEnum"};

const std::set<std::string_view> kEndTheProcess = {"LoadFunctionPointerFromLibrary",
                                                   "RuntimeRaiseFunctionNotFoundException",
                                                   "RuntimeRaiseObjCException",
                                                   "RuntimeIsMainThread",
                                                   "RuntimeInvokeFunctionOnMainThread",
                                                   "RuntimeDebuggerBreak",
                                                   "DebuggerHook",
                                                   "BreakOnExceptions"};

using Resolve = void*(const char*);

class Resolver : public testing::Test {
 protected:
  void SetUp() override {
    RuntimeLoadPlugin(Str(kLibrary));
    mPlugin = dlopen((fs::path(OurProgramPath("Libs")) / kLibrary).c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_TRUE(mPlugin);
    mResolve = reinterpret_cast<Resolve*>(dlsym(mPlugin, "TestPluginResolve"));
    mResolveScript = reinterpret_cast<Resolve*>(dlsym(mPlugin, "TestPluginResolveScript"));
    mLibrary = dlopen("libvell.so.0", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_TRUE(mLibrary);
  }
  void TearDown() override {
    dlclose(mPlugin);
    dlclose(mLibrary);
  }

  // What a row must give: the library's export of the name, or a function of the host's own.
  void ExpectRow(Resolve* resolve, std::string_view name, std::string_view exported) {
    const std::string text(name);
    void* function = resolve(text.c_str());
    if (kNullOnPurpose.contains(name) || std::ranges::count(kNotYetBuilt, name)) {
      EXPECT_EQ(function, nullptr) << name;
      return;
    }
    void* oracle = dlsym(mLibrary, std::string(exported).c_str());
    if (oracle) {
      EXPECT_EQ(function, oracle) << name;
    } else {
      EXPECT_NE(function, nullptr) << name;
    }
  }

  void* mPlugin = nullptr;
  void* mLibrary = nullptr;
  Resolve* mResolve = nullptr;
  Resolve* mResolveScript = nullptr;
};

TEST_F(Resolver, AnswersEveryRowOfItsTablesWithTheRowsFunction) {
  for (const char* name : kMainNames) ExpectRow(mResolve, name, ExportedFunctionOf(name));
  for (const char* name : kCompatNames) ExpectRow(mResolve, name, name);
  for (const char* name : kScriptNames) {
    if (kEndTheProcess.contains(name)) continue;
    ExpectRow(mResolveScript, name, ExportedScriptFunctionOf(name));
  }
  EXPECT_EQ(mResolve("QUIMGetPropValueBool"), mResolve("QUIMGetPropValueUInt8"));
}

TEST_F(Resolver, IgnoresCaseAndKeepsTheTablesApart) {
  EXPECT_EQ(mResolve("isdarkmode"), dlsym(mLibrary, "IsDarkMode"));
  EXPECT_EQ(mResolve("RuntimeAddString"), dlsym(mLibrary, "RuntimeAddString"));
  EXPECT_EQ(mResolve("TakeCurrentException"), nullptr);
  EXPECT_EQ(mResolveScript("IsDarkMode"), nullptr);
  EXPECT_EQ(mResolve("NoSuchFunction"), nullptr);
  EXPECT_EQ(mResolve(nullptr), nullptr);
  // The rows that stand for what must never run are one function, which gives no answer.
  void* ending = mResolveScript("RuntimeDebuggerBreak");
  EXPECT_NE(ending, nullptr);
  EXPECT_EQ(mResolveScript("DebuggerHook"), ending);
  using Identity = void*(void*);
  auto* identity = reinterpret_cast<Identity*>(mResolveScript("BreakOnExceptions"));
  int value = 0;
  EXPECT_EQ(identity(&value), &value);
}

TEST(ResolverDeath, EndsTheProcessForTheRowsThatMustNeverRun) {
  EXPECT_EXIT(
      {
        RuntimeLoadPlugin(Str(kLibrary));
        void* plugin =
            dlopen((fs::path(OurProgramPath("Libs")) / kLibrary).c_str(), RTLD_NOW | RTLD_NOLOAD);
        auto* script = reinterpret_cast<Resolve*>(dlsym(plugin, "TestPluginResolveScript"));
        reinterpret_cast<void (*)()>(script("RuntimeIsMainThread"))();
      },
      testing::KilledBySignal(SIGABRT), "");
}

// The environment is read once, at the first request that needs it.
struct Logging {
  const char* setting;
  bool prints;
};

class CompatibilityLog : public testing::TestWithParam<Logging> {};

INSTANTIATE_TEST_SUITE_P(Settings, CompatibilityLog,
                         testing::Values(Logging{"1", true}, Logging{"0", false},
                                         Logging{"yes", false}, Logging{nullptr, false}));

TEST_P(CompatibilityLog, PrintsTheOlderAndUnknownNamesOnlyWhenAsked) {
  if (GetParam().setting) {
    setenv("DROV_LOG_PLUGIN_COMPAT", GetParam().setting, 1);
  } else {
    unsetenv("DROV_LOG_PLUGIN_COMPAT");
  }
  RuntimeLoadPlugin(Str(kLibrary));
  void* plugin =
      dlopen((fs::path(OurProgramPath("Libs")) / kLibrary).c_str(), RTLD_NOW | RTLD_NOLOAD);
  auto* resolve = reinterpret_cast<Resolve*>(dlsym(plugin, "TestPluginResolve"));
  testing::internal::CaptureStdout();
  resolve("PluginRegisterStructure");
  resolve("RuntimeAddString");
  resolve("VariantAdd");
  setenv("DROV_LOG_PLUGIN_COMPAT", GetParam().prints ? "0" : "1", 1);
  resolve("NoSuchFunction");
  const std::string printed = testing::internal::GetCapturedStdout();
  dlclose(plugin);
  EXPECT_EQ(printed, GetParam().prints ? "Plugin requested compatibility entrypoint: VariantAdd\n"
                                         "Plugin requested unavailable entrypoint: NoSuchFunction\n"
                                       : "");
}

}  // namespace
}  // namespace test
