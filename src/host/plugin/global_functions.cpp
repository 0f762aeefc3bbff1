// The language's global functions by declaration, for look-ups by plug-ins. Overloads keep the
// order in which a look-up tries them.

#include <iterator>
#include <string_view>

#include "core/object/handle.h"
#include "core/string/string.h"
#include "services/files/special_folders.h"
#include "vell/application.h"
#include "vell/arithmetic.h"
#include "vell/array.h"
#include "vell/auto.h"
#include "vell/canvas.h"
#include "vell/check_box.h"
#include "vell/class.h"
#include "vell/classic_memory_block.h"
#include "vell/clipboard.h"
#include "vell/color.h"
#include "vell/container.h"
#include "vell/control.h"
#include "vell/crypto.h"
#include "vell/data_binding.h"
#include "vell/date.h"
#include "vell/dictionary.h"
#include "vell/drag_item.h"
#include "vell/embedded_window.h"
#include "vell/encoding.h"
#include "vell/exception.h"
#include "vell/file_dialog.h"
#include "vell/folder_item.h"
#include "vell/global.h"
#include "vell/graphics.h"
#include "vell/graphics_path.h"
#include "vell/group_box.h"
#include "vell/integer.h"
#include "vell/introspection.h"
#include "vell/io.h"
#include "vell/ipc_socket.h"
#include "vell/json.h"
#include "vell/keyboard.h"
#include "vell/label.h"
#include "vell/locale.h"
#include "vell/mdi_window.h"
#include "vell/media.h"
#include "vell/memory_block.h"
#include "vell/menu.h"
#include "vell/message_dialog.h"
#include "vell/mouse_cursor.h"
#include "vell/network.h"
#include "vell/number.h"
#include "vell/object.h"
#include "vell/other_platforms.h"
#include "vell/page_panel.h"
#include "vell/picture.h"
#include "vell/plugin.h"
#include "vell/popup_menu.h"
#include "vell/printing.h"
#include "vell/progress_bar.h"
#include "vell/push_button.h"
#include "vell/radio_button.h"
#include "vell/radio_group.h"
#include "vell/resources.h"
#include "vell/rgb_surface.h"
#include "vell/screen.h"
#include "vell/scroller.h"
#include "vell/serial.h"
#include "vell/shape_controls.h"
#include "vell/shapes.h"
#include "vell/socket.h"
#include "vell/streams.h"
#include "vell/string.h"
#include "vell/string_functions.h"
#include "vell/styled_text.h"
#include "vell/system.h"
#include "vell/tab_panel.h"
#include "vell/text.h"
#include "vell/theme_colors.h"
#include "vell/thread.h"
#include "vell/timer.h"
#include "vell/types.h"
#include "vell/variant.h"
#include "vell/variant_boxes.h"
#include "vell/virtual_volume.h"
#include "vell/window.h"
#include "vell/xaml_container.h"

namespace vell {
namespace {

struct GlobalFunctionRow {
  std::string_view declaration;
  RuntimeCode function;
};

template <typename Function>
RuntimeCode Code(Function* function) {
  return reinterpret_cast<RuntimeCode>(function);
}

// The functions whose language signature differs from that of an entry point.
template <ObjectHandle (*kFolder)()>
RuntimeObject* Folder() {
  return kFolder().Retain();
}

bool UserCancelled() { return getUserCancelled(nullptr, 0); }

stringStorage* FormatNumber(double value, stringStorage* spec) {
  return StringFormat(spec, true, value);
}

stringStorage* DoubleToString(double value, RuntimeObject* locale) {
  return Double_ToString(locale, value);
}
stringStorage* DoubleToStringWithFormat(double value, RuntimeObject* locale,
                                        stringStorage* format) {
  return Double_ToStringWithFormat(locale, format, value);
}
stringStorage* SingleToString(float value, RuntimeObject* locale) {
  return Single_ToString(locale, value);
}
stringStorage* SingleToStringWithFormat(float value, RuntimeObject* locale, stringStorage* format) {
  return Single_ToStringWithFormat(locale, format, value);
}

const GlobalFunctionRow kGlobalFunctions[] = {
    {"OpenURLMovie(str As String) As Movie", Code(::openURLMovie)},
    {"Speak(phrase As Variant, interrupt As Boolean = False)", Code(::RuntimeSpeak)},
    {"Window(index As Integer) As Window", Code(::getWindow)},
    {"WatchCursor() As MouseCursor", Code(::getWatchCursor)},
    {"IBeamCursor() As MouseCursor", Code(::getIBeamCursor)},
    {"ArrowCursor() As MouseCursor", Code(::getArrowCursor)},
    {"App() As Application", Code(::getAppObject)},
    {"Screen(index As Integer) As Screen", Code(::getScreen)},
    {"OpenPrinter(setup As PrinterSetup = Nil) As Graphics", Code(::RuntimeOpenPrinter)},
    {"OpenPrinterDialog(setup As PrinterSetup = Nil, parent As Window = Nil) As Graphics",
     Code(::RuntimeOpenPrinterDialog)},
    {"ScreenCount() As Integer", Code(::getScreenCount)},
    {"GetNamedObjectDescriptor(desiredClass As String, container As AppleEventObjectSpecifier, "
     "name As String) As AppleEventObjectSpecifier",
     Code(::getNamedObjectDescriptor)},
    {"GetUniqueIDObjectDescriptor(desiredClass As String, container As AppleEventObjectSpecifier, "
     "id As Integer) As AppleEventObjectSpecifier",
     Code(::getUniqueIDObjectDescriptor)},
    {"GetIndexedObjectDescriptor(desiredClass As String, container As AppleEventObjectSpecifier, "
     "index As Integer) As AppleEventObjectSpecifier",
     Code(::getIndexedObjectDescriptor)},
    {"GetPropertyObjectDescriptor(container As AppleEventObjectSpecifier, property As String) As "
     "AppleEventObjectSpecifier",
     Code(::getPropertyObjectDescriptor)},
    {"GetOrdinalObjectDescriptor(desiredClass As String, container As AppleEventObjectSpecifier, "
     "ordinal As String) As AppleEventObjectSpecifier",
     Code(::getOrdinalObjectDescriptor)},
    {"GetStringComparisonObjectDescriptor(comparison As String, specifier As "
     "AppleEventObjectSpecifier, value As String) As AppleEventObjectSpecifier",
     Code(::getStringComparisonObjectDescriptor)},
    {"GetTestObjectDescriptor(container As AppleEventObjectSpecifier, test As "
     "AppleEventObjectSpecifier) As AppleEventObjectSpecifier",
     Code(::getTestObjectDescriptor)},
    {"GetRangeObjectDescriptor(rangeClass As String, first As AppleEventObjectSpecifier, last As "
     "AppleEventObjectSpecifier) As AppleEventObjectSpecifier",
     Code(::getRangeObjectDescriptor)},
    {"SelectColor(ByRef c As Color, prompt As String) As Boolean", Code(::selectColor)},
    {"ExportPicture(p As Picture) As Boolean", Code(::exportPicture)},
    {"Font(index As Integer) As String", Code(::getFontName)},
    {"FontCount() As Integer", Code(::getFontCount)},
    {"NewPicture(width As Integer, height As Integer, depth As Integer) As Picture",
     Code(::newPicture)},
    {"ClearFocus()", Code(::clearFocus)},
    {"FrameColor() As Color", Code(::getFrameColor)},
    {"FillColor() As Color", Code(::getFillColor)},
    {"TextColor() As Color", Code(::getTextColor)},
    {"LightTingeColor() As Color", Code(::getLightTingeColor)},
    {"DarkTingeColor() As Color", Code(::getDarkTingeColor)},
    {"LightBevelColor() As Color", Code(::getLightBevelColor)},
    {"DarkBevelColor() As Color", Code(::getDarkBevelColor)},
    {"DisabledTextColor() As Color", Code(::GetDisabledTextColor)},
    {"HighlightColor() As Color", Code(::getHilightColor)},
    {"IsContextualClick() As Boolean", Code(::IsCMMClick)},
    {"WindowCount() As Integer", Code(::getWindowCount)},
    {"Keyboard() As Keyboard", Code(::getKeyboardObject)},
    {"EnableMenuItems()", Code(::enableMenuItems)},
    {"NewAppleEvent(eventClass As String, eventID As String, bundleID As String) As AppleEvent",
     Code(::newAppleEventObject)},
    {"GetAppleEventTarget(type As String, data As String) As AppleEventTarget",
     Code(::getAppleEventTarget)},
    {"NewAppleEventTarget(type As String, data As String, a As String, b As String) As "
     "AppleEventTarget",
     Code(::newAppleEventTarget)},
    {"IsDarkMode() As Boolean", Code(::IsDarkMode)},
    {"MsgBox(message As String)", Code(::RuntimeMsgBox)},
    {"MsgBox(message As String, buttons As Integer, title As String) As Integer",
     Code(::VB_RuntimeMsgBox)},
    {"Quit(status As Integer = 0)", Code(::Drov_ApplicationQuit)},
    {"Ticks() As Integer", Code(::RuntimeTicks)},
    {"Microseconds() As Double", Code(::RuntimeMicroseconds)},
    {"Beep()", Code(::RuntimeBeep)},
    {"AppleMenuFolder() As FolderItem", Code(Folder<AppleMenuFolder>)},
    {"ControlPanelsFolder() As FolderItem", Code(Folder<ControlPanelsFolder>)},
    {"ExtensionsFolder() As FolderItem", Code(Folder<ExtensionsFolder>)},
    {"DesktopFolder() As FolderItem", Code(Folder<DesktopFolder>)},
    {"PreferencesFolder() As FolderItem", Code(Folder<PreferencesFolder>)},
    {"StartupItemsFolder() As FolderItem", Code(Folder<StartupItemsFolder>)},
    {"ShutdownItemsFolder() As FolderItem", Code(Folder<ShutdownItemsFolder>)},
    {"ApplicationSupportFolder() As FolderItem", Code(Folder<ApplicationSupportFolder>)},
    {"FontsFolder() As FolderItem", Code(Folder<FontsFolder>)},
    {"TrashFolder() As FolderItem", Code(Folder<TrashFolder>)},
    {"SystemFolder() As FolderItem", Code(Folder<SystemFolder>)},
    {"TemporaryFolder() As FolderItem", Code(Folder<TemporaryFolder>)},
    {"DocumentsFolder() As FolderItem", Code(Folder<DocumentsFolder>)},
    {"ShowURL(url As String)", Code(::GlobalShowURL)},
    {"UserCancelled() As Boolean", Code(UserCancelled)},
    {"Volume(index As Integer) As FolderItem", Code(::getVolume)},
    {"VolumeCount() As Integer", Code(::getVolumeCount)},
    {"System() As SystemClass", Code(::getSystemObject)},
    {"GetTemporaryFolderItem() As FolderItem", Code(::getTemporaryFolderItem)},
    {"ReplaceLineEndings(source As String, replaceWith As String) As String",
     Code(::RuntimeReplaceLineEndings)},
    {"EndOfLine() As EndOfLine", Code(::RuntimeGetEndOfLineObject)},
    {"SpecialFolder() As SpecialFolder", Code(::systemGetSpecialFoldersClass)},
    {"GetFolderItem(path As String, pathMode As Integer = 0) As FolderItem",
     Code(::RuntimeGetFolderItem)},
    {"GetTrueFolderItem(path As String, pathMode As Integer = 0) As FolderItem",
     Code(::RuntimeGetTrueFolderItem)},
    {"GetOpenFolderItem(filter As String) As FolderItem", Code(::RuntimeGetOpenFolderItem)},
    {"GetSaveFolderItem(filter As String, defaultName As String) As FolderItem",
     Code(::RuntimeGetSaveFolderItem)},
    {"SelectFolder() As FolderItem", Code(::RuntimeSelectFolder)},
    {"NewMemoryBlock(size As Integer) As MemoryBlock", Code(::newMemoryBlock)},
    {"Rnd() As Double", Code(::rnd)},
    {"Hex(value As Int8) As String", Code(::RuntimeHexInt8)},
    {"Hex(value As Int16) As String", Code(::RuntimeHexInt16)},
    {"Hex(value As Int32) As String", Code(::RuntimeHexInt32)},
    {"Hex(value As Int64) As String", Code(::RuntimeHexInt64)},
    {"Hex(value As UInt8) As String", Code(::RuntimeHexUInt8)},
    {"Hex(value As UInt16) As String", Code(::RuntimeHexUInt16)},
    {"Hex(value As UInt32) As String", Code(::RuntimeHexUInt32)},
    {"Hex(value As UInt64) As String", Code(::RuntimeHexUInt64)},
    {"Hex(value As Single) As String", Code(::RuntimeHexSingle)},
    {"Hex(value As Double) As String", Code(::RuntimeHexDouble)},
    {"Hex(value As Variant) As String", Code(::RuntimeHexVariant)},
    {"Oct(value As Int8) As String", Code(::RuntimeOctInt8)},
    {"Oct(value As Int16) As String", Code(::RuntimeOctInt16)},
    {"Oct(value As Int32) As String", Code(::RuntimeOctInt32)},
    {"Oct(value As Int64) As String", Code(::RuntimeOctInt64)},
    {"Oct(value As UInt8) As String", Code(::RuntimeOctUInt8)},
    {"Oct(value As UInt16) As String", Code(::RuntimeOctUInt16)},
    {"Oct(value As UInt32) As String", Code(::RuntimeOctUInt32)},
    {"Oct(value As UInt64) As String", Code(::RuntimeOctUInt64)},
    {"Oct(value As Single) As String", Code(::RuntimeOctSingle)},
    {"Oct(value As Double) As String", Code(::RuntimeOctDouble)},
    {"Oct(value As Variant) As String", Code(::RuntimeOctVariant)},
    {"Bin(value As Int8) As String", Code(::RuntimeBinInt8)},
    {"Bin(value As Int16) As String", Code(::RuntimeBinInt16)},
    {"Bin(value As Int32) As String", Code(::RuntimeBinInt32)},
    {"Bin(value As Int64) As String", Code(::RuntimeBinInt64)},
    {"Bin(value As UInt8) As String", Code(::RuntimeBinUInt8)},
    {"Bin(value As UInt16) As String", Code(::RuntimeBinUInt16)},
    {"Bin(value As UInt32) As String", Code(::RuntimeBinUInt32)},
    {"Bin(value As UInt64) As String", Code(::RuntimeBinUInt64)},
    {"Bin(value As Single) As String", Code(::RuntimeBinSingle)},
    {"Bin(value As Double) As String", Code(::RuntimeBinDouble)},
    {"Bin(value As Variant) As String", Code(::RuntimeBinVariant)},
    {"RGB(red As Integer, green As Integer, blue As Integer) As Color", Code(::RuntimeRGB)},
    {"HSV(hue As Double, saturation As Double, value As Double) As Color", Code(::RuntimeHSV)},
    {"CMY(cyan As Double, magenta As Double, yellow As Double) As Color", Code(::RuntimeCMY)},
    {"LeftB(s As String, count As Integer) As String", Code(::StringLeft)},
    {"LeftB(Extends s As String, count As Integer) As String", Code(::StringLeft)},
    {"LeftBytes(Extends s As String, count As Integer) As String", Code(::StringLeft)},
    {"Left(s As String, count As Integer) As String", Code(::StringDBCSLeft)},
    {"Left(Extends s As String, count As Integer) As String", Code(::StringDBCSLeft)},
    {"RightB(s As String, count As Integer) As String", Code(::StringRight)},
    {"RightB(Extends s As String, count As Integer) As String", Code(::StringRight)},
    {"RightBytes(Extends s As String, count As Integer) As String", Code(::StringRight)},
    {"Right(s As String, count As Integer) As String", Code(::StringDBCSRight)},
    {"Right(Extends s As String, count As Integer) As String", Code(::StringDBCSRight)},
    {"LenB(s As String) As Integer", Code(::StringLen)},
    {"LenB(Extends s As String) As Integer", Code(::StringLen)},
    {"Bytes(Extends s As String) As Integer", Code(::StringLen)},
    {"Len(s As String) As Integer", Code(::StringDBCSLen)},
    {"Len(Extends s As String) As Integer", Code(::StringDBCSLen)},
    {"Length(Extends s As String) As Integer", Code(::StringDBCSLen)},
    {"AscB(s As String) As Integer", Code(::StringAsc)},
    {"AscB(Extends s As String) As Integer", Code(::StringAsc)},
    {"AscByte(Extends s As String) As Integer", Code(::StringAsc)},
    {"Asc(s As String) As Integer", Code(::StringDBCSAsc)},
    {"Asc(Extends s As String) As Integer", Code(::StringDBCSAsc)},
    {"ChrB(value As Integer) As String", Code(::StringChr)},
    {"ChrByte(value As Integer) As String", Code(::StringChr)},
    {"Chr(value As Integer) As String", Code(::StringDBCSChr)},
    {"Val(s As String) As Double", Code(::StringVal)},
    {"Val(Extends s As String) As Double", Code(::StringVal)},
    {"ACos(value As Double) As Double", Code(::RuntimeACos)},
    {"ASin(value As Double) As Double", Code(::RuntimeASin)},
    {"ATan(value As Double) As Double", Code(::RuntimeATan)},
    {"ATan2(y As Double, x As Double) As Double", Code(::RuntimeATan2)},
    {"Cos(value As Double) As Double", Code(::RuntimeCos)},
    {"Exp(value As Double) As Double", Code(::RuntimeExp)},
    {"Log(value As Double) As Double", Code(::RuntimeLog)},
    {"Sin(value As Double) As Double", Code(::RuntimeSin)},
    {"Pow(base As Double, exponent As Double) As Double", Code(::RuntimePow)},
    {"Sqrt(value As Double) As Double", Code(::RuntimeSqrt)},
    {"Tan(value As Double) As Double", Code(::RuntimeTan)},
    {"Ceil(value As Double) As Double", Code(::RuntimeCeil)},
    {"Floor(value As Double) As Double", Code(::RuntimeFloor)},
    {"Round(value As Double) As Double", Code(::RuntimeRound)},
    {"Abs(value As Double) As Double", Code(::RuntimeAbs)},
    {"Sign(value As Double) As Integer", Code(::RuntimeSign)},
    {"Max(value1 As Double, value2 As Double, ParamArray moreValues As Double) As Double",
     Code(::RuntimeMax)},
    {"Min(value1 As Double, value2 As Double, ParamArray moreValues As Double) As Double",
     Code(::RuntimeMin)},
    {"Replace(source As String, find As String, replacement As String) As String",
     Code(::StringReplace)},
    {"Replace(Extends source As String, find As String, replacement As String) As String",
     Code(::StringReplace)},
    {"ReplaceAll(source As String, find As String, replacement As String) As String",
     Code(::StringReplaceAll)},
    {"ReplaceAll(Extends source As String, find As String, replacement As String) As String",
     Code(::StringReplaceAll)},
    {"ReplaceB(source As String, find As String, replacement As String) As String",
     Code(::StringReplaceB)},
    {"ReplaceB(Extends source As String, find As String, replacement As String) As String",
     Code(::StringReplaceB)},
    {"ReplaceBytes(Extends source As String, find As String, replacement As String) As String",
     Code(::StringReplaceB)},
    {"ReplaceAllB(source As String, find As String, replacement As String) As String",
     Code(::StringReplaceAllB)},
    {"ReplaceAllB(Extends source As String, find As String, replacement As String) As String",
     Code(::StringReplaceAllB)},
    {"ReplaceAllBytes(Extends source As String, find As String, replacement As String) As String",
     Code(::StringReplaceAllB)},
    {"Uppercase(s As String) As String", Code(::StringUCase)},
    {"Uppercase(Extends s As String) As String", Code(::StringUCase)},
    {"Lowercase(s As String) As String", Code(::StringLCase)},
    {"Lowercase(Extends s As String) As String", Code(::StringLCase)},
    {"Titlecase(s As String) As String", Code(::StringTitleCase)},
    {"Titlecase(Extends s As String) As String", Code(::StringTitleCase)},
    {"Encoding(s As String) As TextEncoding", Code(::StringGetEncoding)},
    {"Encoding(Extends s As String) As TextEncoding", Code(::StringGetEncoding)},
    {"DefineEncoding(s As String, encoding As TextEncoding) As String", Code(::StringSetEncoding)},
    {"DefineEncoding(Extends s As String, encoding As TextEncoding) As String",
     Code(::StringSetEncoding)},
    {"ConvertEncoding(s As String, encoding As TextEncoding) As String",
     Code(::StringConvertEncoding)},
    {"ConvertEncoding(Extends s As String, encoding As TextEncoding) As String",
     Code(::StringConvertEncoding)},
    {"CountFields(source As String, separator As String) As Integer", Code(::StringCountFields)},
    {"CountFields(Extends source As String, separator As String) As Integer",
     Code(::StringCountFields)},
    {"CountFieldsB(source As String, separator As String) As Integer", Code(::StringCountFieldsB)},
    {"CountFieldsB(Extends source As String, separator As String) As Integer",
     Code(::StringCountFieldsB)},
    {"NthField(source As String, separator As String, index As Integer) As String",
     Code(::StringNthField)},
    {"NthField(Extends source As String, separator As String, index As Integer) As String",
     Code(::StringNthField)},
    {"NthFieldB(source As String, separator As String, index As Integer) As String",
     Code(::StringNthFieldB)},
    {"NthFieldB(Extends source As String, separator As String, index As Integer) As String",
     Code(::StringNthFieldB)},
    {"Split(source As String, delimiter As String = \" \") As String()", Code(::StringSplit)},
    {"ToArray(Extends source As String, delimiter As String = \" \") As String()",
     Code(::StringSplit)},
    {"SplitB(source As String, delimiter As String) As String()", Code(::StringSplitB)},
    {"SplitBytes(Extends source As String, delimiter As String) As String()", Code(::StringSplitB)},
    {"Join(fields() As String, delimiter As String = \" \") As String", Code(::StringJoin)},
    {"StrComp(a As String, b As String, mode As Integer) As Integer", Code(::StringStrCompare)},
    {"Format(value As Double, format As String) As String", Code(FormatNumber)},
    {"BitwiseAnd(value As UInt64, value2 As UInt64) As UInt64", Code(::BitwiseAnd)},
    {"BitwiseOr(value As UInt64, value2 As UInt64) As UInt64", Code(::BitwiseOr)},
    {"BitwiseXor(value As UInt64, value2 As UInt64) As UInt64", Code(::BitwiseXor)},
    {"CStr(value As Variant) As String", Code(::runCStr)},
    {"CDbl(s As String) As Double", Code(::runCDbl)},
    {"CDbl(Extends s As String) As Double", Code(::runCDbl)},
    {"ToDouble(Extends s As String) As Double", Code(::runCDbl)},
    {"CLong(s As String) As Integer", Code(::runCLong)},
    {"CLong(Extends s As String) As Integer", Code(::runCLong)},
    {"ToInt64(Extends s As String) As Int64", Code(::runCLong)},
    {"ToInteger(Extends s As String) As Integer", Code(::runCLong)},
    {"Trim(s As String) As String", Code(::runTrim)},
    {"Trim(Extends s As String) As String", Code(::runTrim)},
    {"LTrim(s As String) As String", Code(::runLTrim)},
    {"LTrim(Extends s As String) As String", Code(::runLTrim)},
    {"TrimLeft(Extends s As String) As String", Code(::runLTrim)},
    {"RTrim(s As String) As String", Code(::runRTrim)},
    {"RTrim(Extends s As String) As String", Code(::runRTrim)},
    {"TrimRight(Extends s As String) As String", Code(::runRTrim)},
    {"VarType(value As Variant) As Integer", Code(::VarType)},
    {"IsNumeric(value As Variant) As Boolean", Code(::RuntimeIsNumeric)},
    {"IsNull(value As Variant) As Boolean", Code(::IsNull)},
    {"ParseDate(text As String, ByRef parsed As Date) As Boolean", Code(::parseDate)},
    {"GetTextEncoding(base As Integer, variant As Integer = 0, format As Integer = 0) As "
     "TextEncoding",
     Code(::getTextEncoding)},
    {"GetInternetTextEncoding(name As String) As TextEncoding", Code(::getInternetTextEncoding)},
    {"GetFontTextEncoding(fontName As String) As TextEncoding", Code(::getFontTextEncoding)},
    {"GetTextConverter(source As TextEncoding, destination As TextEncoding) As TextConverter",
     Code(::getTextConverter)},
    {"GuessJapaneseEncoding(s As String) As TextEncoding", Code(::guessJapaneseEncoding)},
    {"Str(value As Int8) As String", Code(::StringStrInt8)},
    {"Str(value As Int16) As String", Code(::StringStrInt16)},
    {"Str(value As Int32) As String", Code(::StringStrInt32)},
    {"Str(value As Int64) As String", Code(::StringStrInt64)},
    {"Str(value As UInt8) As String", Code(::StringStrUInt8)},
    {"Str(value As UInt16) As String", Code(::StringStrUInt16)},
    {"Str(value As UInt32) As String", Code(::StringStrUInt32)},
    {"Str(value As UInt64) As String", Code(::StringStrUInt64)},
    {"Str(value As Single) As String", Code(::StringStrSingle)},
    {"Str(value As Double) As String", Code(::StringStrDouble)},
    {"Str(value As Currency) As String", Code(::StringStrCurrency)},
    {"Str(value As Variant) As String", Code(::StringStrVariant)},
    {"InStr(start As Integer, source As String, find As String) As Integer",
     Code(::StringDBCSInStr)},
    {"InStr(Extends source As String, start As Integer, find As String) As Integer",
     Code(::StringExtendsInStr)},
    {"InStrB(start As Integer, source As String, find As String) As Integer", Code(::StringInStrB)},
    {"InStrB(Extends source As String, start As Integer, find As String) As Integer",
     Code(::StringExtendsInStrB)},
    {"Mid(s As String, start As Integer) As String", Code(::StringDBCSMid2)},
    {"Mid(s As String, start As Integer, length As Integer) As String", Code(::StringDBCSMid3)},
    {"Mid(Extends s As String, start As Integer) As String", Code(::StringDBCSMid2)},
    {"Mid(Extends s As String, start As Integer, length As Integer) As String",
     Code(::StringDBCSMid3)},
    {"MidB(s As String, start As Integer) As String", Code(::StringMid2)},
    {"MidB(s As String, start As Integer, length As Integer) As String", Code(::StringMid3)},
    {"MidB(Extends s As String, start As Integer) As String", Code(::StringMid2)},
    {"MidB(Extends s As String, start As Integer, length As Integer) As String",
     Code(::StringMid3)},
    {"BeginsWith(Extends s As String, value As String, options As Integer = 0, locale As Locale = "
     "Nil) As Boolean",
     Code(::StringExtends_BeginsWith)},
    {"EndsWith(Extends s As String, value As String, options As Integer = 0, locale As Locale = "
     "Nil) As Boolean",
     Code(::StringExtends_EndsWith)},
    {"Compare(Extends s As String, value As String, options As Integer = 0, locale As Locale = "
     "Nil) As Integer",
     Code(::StringExtends_Compare)},
    {"IndexOf(Extends s As String, start As Integer, find As String, options As Integer = 0, "
     "locale As Locale = Nil) As Integer",
     Code(::StringExtends_IndexOf)},
    {"IndexOfBytes(Extends s As String, start As Integer, find As String) As Integer",
     Code(::StringIndexOfBytes)},
    {"IsEmpty(Extends s As String) As Boolean", Code(::StringIsEmpty)},
    {"LastField(Extends s As String, separator As String) As String", Code(::StringLastField)},
    {"Middle(Extends s As String, start As Integer) As String", Code(::StringMiddle)},
    {"Middle(Extends s As String, start As Integer, length As Integer) As String",
     Code(::StringMiddleWithLength)},
    {"MiddleBytes(Extends s As String, start As Integer) As String", Code(::StringMiddleBytes)},
    {"MiddleBytes(Extends s As String, start As Integer, length As Integer) As String",
     Code(::StringMiddleBytesWithLength)},
    {"FromString(Extends type As Currency, value As String, loc As Locale) As Currency",
     Code(::Currency_FromString)},
    {"FromString(Extends type As Double, value As String, loc As Locale) As Double",
     Code(::Double_FromString)},
    {"FromString(Extends type As Single, value As String, loc As Locale) As Single",
     Code(::Single_FromString)},
    {"FromString(Extends type As Int8, value As String, loc As Locale) As Int8",
     Code(::Int8FromString)},
    {"FromString(Extends type As Int16, value As String, loc As Locale) As Int16",
     Code(::Int16FromString)},
    {"FromString(Extends type As Int32, value As String, loc As Locale) As Int32",
     Code(::Int32FromString)},
    {"FromString(Extends type As Int64, value As String, loc As Locale) As Int64",
     Code(::Int64FromString)},
    {"FromString(Extends type As UInt8, value As String, loc As Locale) As UInt8",
     Code(::UInt8FromString)},
    {"FromString(Extends type As UInt16, value As String, loc As Locale) As UInt16",
     Code(::UInt16FromString)},
    {"FromString(Extends type As UInt32, value As String, loc As Locale) As UInt32",
     Code(::UInt32FromString)},
    {"FromString(Extends type As UInt64, value As String, loc As Locale) As UInt64",
     Code(::UInt64FromString)},
    {"FromString(Extends type As Integer, value As String, loc As Locale) As Integer",
     Code(::IntegerFromString)},
    {"FromString(Extends type As UInteger, value As String, loc As Locale) As UInteger",
     Code(::UIntegerFromString)},
    {"FromString(Extends type As Boolean, value As String) As Boolean", Code(::BooleanFromString)},
    {"ToString(Extends type As Currency, loc As Locale) As String", Code(::Currency_ToString)},
    {"ToString(Extends type As Double, loc As Locale) As String", Code(DoubleToString)},
    {"ToString(Extends type As Double, loc As Locale, format As String) As String",
     Code(DoubleToStringWithFormat)},
    {"ToString(Extends type As Single, loc As Locale) As String", Code(SingleToString)},
    {"ToString(Extends type As Single, loc As Locale, format As String) As String",
     Code(SingleToStringWithFormat)},
    {"ToString(Extends type As Int8, loc As Locale) As String", Code(::Int8ToString)},
    {"ToString(Extends type As Int8, loc As Locale, format As String) As String",
     Code(::Int8_ToStringWithFormat)},
    {"ToString(Extends type As Int16, loc As Locale) As String", Code(::Int16ToString)},
    {"ToString(Extends type As Int16, loc As Locale, format As String) As String",
     Code(::Int16_ToStringWithFormat)},
    {"ToString(Extends type As Int32, loc As Locale) As String", Code(::Int32ToString)},
    {"ToString(Extends type As Int32, loc As Locale, format As String) As String",
     Code(::Int32_ToStringWithFormat)},
    {"ToString(Extends type As Int64, loc As Locale) As String", Code(::Int64ToString)},
    {"ToString(Extends type As Int64, loc As Locale, format As String) As String",
     Code(::Int64_ToStringWithFormat)},
    {"ToString(Extends type As UInt8, loc As Locale) As String", Code(::UInt8ToString)},
    {"ToString(Extends type As UInt8, loc As Locale, format As String) As String",
     Code(::UInt8_ToStringWithFormat)},
    {"ToString(Extends type As UInt16, loc As Locale) As String", Code(::UInt16ToString)},
    {"ToString(Extends type As UInt16, loc As Locale, format As String) As String",
     Code(::UInt16_ToStringWithFormat)},
    {"ToString(Extends type As UInt32, loc As Locale) As String", Code(::UInt32ToString)},
    {"ToString(Extends type As UInt32, loc As Locale, format As String) As String",
     Code(::UInt32_ToStringWithFormat)},
    {"ToString(Extends type As UInt64, loc As Locale) As String", Code(::UInt64ToString)},
    {"ToString(Extends type As UInt64, loc As Locale, format As String) As String",
     Code(::UInt64_ToStringWithFormat)},
    {"ToString(Extends type As Boolean, value As Boolean) As String", Code(::BooleanToString)},
    {"Color.AccentThemeColor() As Color", Code(::Color_AccentThemeColor)},
    {"Color.DarkBevelColor() As Color", Code(::getDarkBevelColor)},
    {"Color.DarkTingeColor() As Color", Code(::getDarkTingeColor)},
    {"Color.DisabledTextColor() As Color", Code(::GetDisabledTextColor)},
    {"Color.FillColor() As Color", Code(::Color_FillColor)},
    {"Color.FrameColor() As Color", Code(::Color_FrameColor)},
    {"Color.HighlightColor() As Color", Code(::getHilightColor)},
    {"Color.LightBevelColor() As Color", Code(::getLightBevelColor)},
    {"Color.LightTingeColor() As Color", Code(::getLightTingeColor)},
    {"Color.SelectedFromDialog(ByRef selected As Color, prompt As String, showAlpha As Boolean = "
     "False) As Boolean",
     Code(::Color_SelectedFromDialog)},
    {"Color.TextColor() As Color", Code(::getTextColor)},
    {"Color.IsDarkMode() As Boolean", Code(::Color_IsDarkMode)},
    {"Color.CMY(cyan As Double, magenta As Double, yellow As Double, alpha As Integer = 0) As "
     "Color",
     Code(::RuntimeCMYA)},
    {"Color.FromString(hexColor As String) As Color", Code(::Color_FromString)},
    {"Color.HSV(hue As Double, saturation As Double, value As Double, alpha As Integer = 0) As "
     "Color",
     Code(::RuntimeHSVA)},
    {"Color.RGB(red As Integer, green As Integer, blue As Integer, alpha As Integer = 0) As Color",
     Code(::RuntimeRGBA)},
    {"ToString(Extends c As Color) As String", Code(::ColorToString)},
};

}  // namespace
}  // namespace vell

using namespace vell;

uint32_t IntrinsicCount() { return std::size(kGlobalFunctions); }

stringStorage* IntrinsicDeclaration(uint32_t index) {
  if (index >= IntrinsicCount()) return nullptr;
  return string(kGlobalFunctions[index].declaration, kEncodingASCII).Release();
}

RuntimeCode IntrinsicFunction(uint32_t index) {
  return index < IntrinsicCount() ? kGlobalFunctions[index].function : nullptr;
}
