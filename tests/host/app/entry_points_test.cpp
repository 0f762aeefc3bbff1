// Every entry point of the library, called with all of its arguments zero after an application's
// start-up, each in a process of its own (tests/programs/call_with_zeros.cpp). None may end the
// process or wait, and one that is given Nil for its object raises NilObjectException, or fails a
// check, unless its own rule answers Nil otherwise.

#include <algorithm>
#include <atomic>
#include <cstring>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/display.h"
#include "tests/support/process.h"
#include "tests/support/runtime.h"

namespace test {
namespace {

// A test of its own for each share of the entry points keeps each one short, and a few children at
// a time for each keeps the memory of all the tests that run together in bounds.
constexpr int kShares = 16;
// With all 16 shares running at once, this allows 64 children.
constexpr unsigned kChildrenAtATime = 4;

// The exit status with which the child reports that its call did not return. CallWithZeros has to
// look for it before it treats other statuses as a premature end.
constexpr int kBlocked = 3;

// Not called, because that is their work: to wait for the user, to run the main loop or to end the
// process.
const std::set<std::string, std::less<>> kSetAside = {
    "RuntimeMsgBox",             // a message box
    "VB_RuntimeMsgBox",          //
    "RuntimeGetOpenFolderItem",  // file dialogs
    "RuntimeGetSaveFolderItem",  //
    "RuntimeSelectFolder",       //
    "RuntimeOpenPrinter",        // the printer dialog
    "RuntimeOpenPrinterDialog",  //
};

// One row of the table below. Several rows may have the same answer, since they are grouped by
// reason, but a name belongs in one row only: the first that has it decides.
struct NilAnswer {
  std::string_view answer;       // what the entry point raised, or "nothing"
  std::string_view entryPoints;  // separated by spaces
};

// Those whose object may be Nil and whose rules then give another answer than NilObjectException.
const NilAnswer kOtherNilAnswers[] = {
    // They do not use their object: what they answer is the process's, is shared, or is the same
    // for every object on this platform.
    {"nothing",
     "AppFolderItemGetter AppIntegerVersionStuffGetter ApplicationDoSingleEvent "
     "ApplicationNewDocument ApplicationOpenDocument ApplicationRemoveAllPollableObjects "
     "ApplicationRemovePollableObject ApplicationUseGDIPlusGetter ApplicationUseGDIPlusSetter "
     "AppStringVersionStuffGetter asyncModifierKeyGetter checkBoxBindValue clipboardClose "
     "ClipboardFinalizer ClipboardInitializer clipboardMacData clipboardMacDataAvailable "
     "clipboardPictureAvailable clipboardPictureGetter clipboardTextAvailable clipboardTextGetter "
     "CriticalSectionFinalizer CriticalSectionInitializer "
     "DesktopApplication_SetUserDarkModeSupport DragItemDestinationGetter DrovCoreTimerInitialize "
     "ErrorException_Handle ewcOpen GetAllDirectionsCursor GetCopyCursor GetCursorsClass "
     "GetEastWestCursor GetFingerPointerCursor GetHandClosedCursor GetHandOpenCursor "
     "GetInvisibleCursor getMacEndOfLine GetMagLargeCursor GetMagSmallCursor "
     "GetNorthEastSouthWestCursor GetNorthSouthCursor GetNorthWestSouthEastCursor "
     "GetNotAllowedCursor GetShortcutCursor GetSpecialFolder GetSplitterEastWestCursor "
     "GetSplitterNorthSouthCursor GetStandardPointerCursor GetTheIBeamCursor getUNIXEndOfLine "
     "GetWaitCursor getWin32EndOfLine graphicsUseOldRendererGetter graphicsUseOldRendererSetter "
     "HideMouseCursor keyboardAsyncKeyDown keyboardKeyName MDIWindowDestructor MDIWindowMaximize "
     "MDIWindowMinimize MDIWindowRestore MDIWindowTitleGetter MDIWindowTitleSetter "
     "modifierKeyGetter MutexInitializer NetworkInterfaceCtor NilCreatePane ObjCExceptionFinalizer "
     "ObjCExceptionHandleGetter printerSetupGetLandscape printerSetupSetLandscape "
     "RectControlDefaultConstructor RuntimeCanvasInitializer RuntimeEndOfLine RuntimeEndOfLineAdd "
     "RuntimeEndOfLineAddRight RuntimeEndOfLineCompare RuntimeMenuItemDefaultConstructor "
     "scrollBarDestructor SemaphoreFinalizer ShowMouseCursor sliderDestructor StyledTextDestructor "
     "textConverterClear textConverterDestructor WindowControlFromPoint windowHWNDGetter "
     "windowWindowPtrGetter XAMLContainer_CanProcessMessages XAMLContainer_DrawIntoAsync "
     "XAMLContainer_GetHandle XAMLContainer_Invoke XAMLContainer_InvokeNoReturnValue "
     "XAMLContainer_InvokeWithParams XAMLContainer_InvokeWithParamsNoReturnValue "
     "XAMLContainer_PropertyGetter XAMLContainer_PropertySetter"},
    // The services of other platforms that this one lacks: they answer the same for every object.
    {"nothing",
     "aeTargetComputerGetter aeTargetNameGetter aeTargetNewAppleEvent aeTargetPortTypeGetter "
     "aeTargetRemoteGetter aeTargetZoneGetter aeTemplateSetFolderItemParam aeTemplateSetIntParam "
     "aeTemplateSetStringParam appleEventDescListAppendBoolean appleEventDescListAppendFolderItem "
     "appleEventDescListAppendInteger appleEventDescListAppendRecord "
     "appleEventDescListAppendString appleEventDescListConstructor appleEventDescListCount "
     "appleEventDescListGetBooleanItem appleEventDescListGetDescListItem "
     "appleEventDescListGetFolderItemItem appleEventDescListGetIntItem "
     "appleEventDescListGetObjSpecItem appleEventDescListGetRecordItem "
     "appleEventDescListGetStrItem appleEventDestructor appleEventGetBooleanParam "
     "appleEventGetDescListParam appleEventGetDescParam appleEventGetDoubleParam "
     "appleEventGetEnumeratedParam appleEventGetFolderItemParam appleEventGetIntParam "
     "appleEventGetMacTypeParam appleEventGetRecordParam appleEventGetSingleParam "
     "appleEventGetStringParam appleEventItemDestructor appleEventLoadFromTemplate "
     "appleEventNewConstructor appleEventPtrGetter appleEventRecordConstructor "
     "appleEventReply4CharCodeGetter appleEventReply4CharCodeSetter appleEventReplyBooleanGetter "
     "appleEventReplyBooleanSetter appleEventReplyDescListGetter appleEventReplyDoubleGetter "
     "appleEventReplyDoubleSetter appleEventReplyFolderItemGetter appleEventReplyFolderItemSetter "
     "appleEventReplyIntegerGetter appleEventReplyIntegerSetter appleEventReplyObjSpecGetter "
     "appleEventReplyObjSpecSetter appleEventReplyRecordGetter appleEventReplySingleGetter "
     "appleEventReplySingleSetter appleEventReplyStringGetter appleEventReplyStringSetter "
     "appleEventSend appleEventSetBooleanParam appleEventSetDescParam appleEventSetDoubleParam "
     "appleEventSetEnumeratedParam appleEventSetFolderItemParam appleEventSetIntParam "
     "appleEventSetMacTypeParam appleEventSetNullParam appleEventSetSingleParam "
     "appleEventSetStringParam appleEventTemplateDestructor KeyChainAddPassword "
     "KeyChainConstructor KeyChainDestructor KeyChainFindPassword KeyChainItemAttributeGetter "
     "KeyChainItemAttributeSetter KeyChainItemConstructor KeyChainItemDelete "
     "KeyChainItemUpdatePassword KeyChainLock KeyChainUnlock OLEContainerShow "
     "OLEContainerShowPropertyPages OLEContainerSubscribe OLEContainerUnsubscribe "
     "OLEObjectConstructor OLEObjectCopyConstructor OLEObjectDestructor OLEObjectGetHandle "
     "OLEObjectIDispatchConstructor OLEObjectNewInstanceConstructor OLEObjectOperatorAnd "
     "OLEObjectOperatorCompare OLEObjectOperatorConvert OLEObjectOperatorModulo "
     "OLEObjectOperatorModuloRight OLEObjectOperatorNegate OLEObjectOperatorNot "
     "OLEObjectOperatorOr OLEObjectProgramIDConstructor OLEObjectTypeName RegistryItemAddFolder "
     "RegistryItemChild RegistryItemDefaultValueGetter RegistryItemDefaultValueSetter "
     "RegistryItemDelete RegistryItemDestructor RegistryItemFolderCountGetter RegistryItemItem "
     "RegistryItemKeyCountGetter RegistryItemKeyTypeGetter RegistryItemNameGetter "
     "RegistryItemNumValueGetter RegistryItemNumValueSetter RegistryItemPathGetter "
     "RegistryItemValueGetter RegistryItemValueSetter RegistryParentGetter"},
    {"OLEException",
     "OLEObjectInvoke OLEObjectInvokeNoReturnValue OLEObjectInvokeWithParams "
     "OLEObjectInvokeWithParamsNoReturnValue OLEObjectNoReturnOperatorLookup "
     "OLEObjectOperatorLookup OLEObjectOperatorLookupSetterWithParameters "
     "OLEObjectPropertyArrayGetter OLEObjectPropertyArrayWithParametersGetter "
     "OLEObjectPropertyGetter OLEObjectPropertySetter OLEObjectPropertySetterWithParameters "
     "OLEObjectPropertySetterWithValue"},
    {"RegistryAccessErrorException", "RegistryItemCopyCtor RegistryItemPathCtor"},
    // The making and unmaking of their own object, which the run time never does for Nil.
    {"nothing",
     "ToolbarFinalizer ToolbarInitializer ToolButtonFinalizer ToolButtonInitializer "
     "ToolControlFinalizer ToolControlInitializer ToolItemFinalizer ToolItemInitializer"},
    // Their rules give a neutral result, or do nothing, for Nil.
    {"nothing",
     "checkBoxTextFontGetter checkBoxTitleGetter checkBoxTitleSetter ControlClose "
     "DesktopContainer_WindowGetter DesktopControl_WindowGetter DesktopRadioGroup_FontNameGetter "
     "eWindowAcceptFocusGetter eWindowAcceptFocusSetter eWindowAcceptTabsGetter "
     "eWindowAcceptTabsSetter eWindowAutoDeactivateGetter eWindowAutoDeactivateSetter "
     "eWindowBoolPassThroughGetter eWindowBoolPassThroughSetter eWindowContainingWindowGettter "
     "eWindowControlGetter eWindowDoubleBufferGetter eWindowDoubleBufferSetter "
     "eWindowEnabledGetter eWindowEnabledSetter eWindowEraseBackgroundGetter "
     "eWindowEraseBackgroundSetter eWindowHelpTagGetter eWindowHelpTagSetter "
     "eWindowInitialParentSetter eWindowIntPassThroughGetter eWindowLockBottomGetter "
     "eWindowLockBottomSetter eWindowLockLeftGetter eWindowLockLeftSetter eWindowLockRightGetter "
     "eWindowLockRightSetter eWindowLockTopGetter eWindowLockTopSetter eWindowParentGetter "
     "eWindowParentSetter eWindowStringPassThroughGetter eWindowTabIndexGetter "
     "eWindowTabIndexSetter eWindowTabPanelIndexGetter eWindowTabPanelIndexSetter "
     "eWindowTabStopGetter eWindowTabStopSetter eWindowTransparentGetter eWindowTransparentSetter "
     "editReload eWindowUseFocusRingGetter eWindowUseFocusRingSetter fileAbsolutePathGetter "
     "fileAliasGetter fileCountGetter fileDirectoryGetter FileDisplayNameGetter fileExistsGetter "
     "FileExtensionVisibleGetter fileLockedGetter fileNameGetter fileRFSizeGetter fileSizeGetter "
     "fileTypeGetter fileVisibleGetter fileVisibleSetter folderFindFolder folderGetCreation "
     "folderGetModified FolderItemGetLastError FolderItemGetPermissions "
     "FolderItemIsCurrentlyReadable FolderItemIsCurrentlyWriteable FolderItemPathGetter "
     "FolderItemSetPermissionsInteger folderParentGetter formSetFocus graphicsHeightGetter "
     "GraphicsPictureBrushSetter groupTextFontGetter LabelCaptionGetter LabelTextFontGetter "
     "mouseCursorConstructor popupGetBoundPart PrefsMenuAction pushButtonTextFontGetter "
     "pushButtonTitleGetter pushButtonTitleSetter QUIMpathFromFolderItem QuitMenuAction "
     "radioTextFontGetter radioTitleGetter radioTitleSetter RuntimeCloseWindow "
     "RuntimeComboBoxTextFontGetter RuntimeControlArrayItemReference RuntimeControlDrawInto "
     "RuntimeControlFetch RuntimeControlReference RuntimeGraphicsDrawPicture "
     "RuntimeGraphicsDrawString RuntimeGraphicsDrawStringCondensed "
     "RuntimeGraphicsDrawStringWithPrecision RuntimeGraphicsPrintingCancelled RuntimeHideWindow "
     "RuntimeMassPropertySetter RuntimeMenuItemLookup RuntimeMenuItemLookupArray RuntimeShowModal "
     "RuntimeShowModalWithinWindow RuntimeShowWindow RuntimeShowWithinWindow SerialWatchLines "
     "ServerSocketFireErrorEvent serverSocketIsListening SocketBytesAvailable socketClose "
     "SocketConnect SocketDisconnect socketGetEvents SocketGetHandle SocketIsConnected "
     "SocketListen socketLookahead socketPoll SocketPurge socketRead SocketReadAll "
     "socketRemoteAddressGetter SocketWrite staticCaptionSetter StaticTextSetString "
     "textConverterConvert textEncodingBaseGetter TextEncodingChr TextEncodingcodeGetter "
     "TextEncodingEquals "
     "textEncodingFormatGetter textEncodingInternetName TextEncodingIsValidData "
     "textEncodingVariantGetter TextInputStreamHandleGetter TextInputStreamReadAll "
     "TextInputStreamReadAllT TextOutputStreamHandleGetter UDPSocketIsBound UDPSocketWriteDatagram "
     "VellLocaleGetCurrencySymbol VellLocaleGetDecimalSeparator VellLocaleGetGroupingSeparator "
     "VellLocaleGetIdentifier windowBackdropGetter WindowFocusSetter windowTitleGetter "
     "WindowToWindowPtr"},
    // Their rules check another argument first, and zero does not pass.
    {"OutOfBoundsException",
     "DesktopWindow_ControlGetter DesktopWindow_ObjectGetter FolderItemItem FolderItemTrueItem "
     "windowControl"},
    {"InvalidArgumentException",
     "FolderItemPathModeAndAliasCtor PictureCreateWithBitmaps PictureGetBestRepresentation"},
    {"PlatformNotSupportedException", "GetSpecialFolderFromCode"},
    {"UnsupportedFormatException", "PictureCopyOSHandle"},
};

// Splits at white space. The rows are made of adjacent literals, which the compiler joins without
// a gap, so each literal that another follows must end in a space. Without it two names would fuse
// into one that no entry point has. The vector holds copies and does not depend on the stream.
std::vector<std::string> NamesOf(const NilAnswer& group) {
  std::istringstream names{std::string(group.entryPoints)};
  return {std::istream_iterator<std::string>(names), std::istream_iterator<std::string>()};
}

// Nothing for an entry point that is not in the table.
std::optional<std::string> OtherNilAnswer(const std::string& entryPoint) {
  for (const NilAnswer& group : kOtherNilAnswers) {
    // Compares whole names, not parts of the text: OLEObjectInvoke is also the beginning of
    // OLEObjectInvokeWithParams and must not be found there.
    if (std::ranges::count(NamesOf(group), entryPoint) > 0) return std::string(group.answer);
  }
  // Not the same as the answer "nothing". This leaves the entry point to the general rule for Nil,
  // while "nothing" demands that it raise no exception.
  return std::nullopt;
}

// One line of the child program's listing. Only a method has an object that can be Nil, so only a
// method is held to an answer; for the others it is enough that the call comes back.
struct EntryPoint {
  std::string name;
  bool isMethod = false;
};

std::vector<EntryPoint> ListEntryPoints() {
  // Run without a name, the program calls nothing and prints its entry points, each with its kind.
  const Finished listing = RunProgram(OurProgram("call_with_zeros"));
  std::vector<EntryPoint> entryPoints;
  std::istringstream lines(listing.output);
  // Reads two words at a time and stops at the first pair that is incomplete, which is the end of
  // the output.
  for (std::string name, kind; lines >> name >> kind;) {
    entryPoints.push_back({.name = name, .isMethod = kind == "method"});
  }
  return entryPoints;
}

// What it raised, and whether it failed a check: "NilObjectException", "nothing", "a failed check
// and nothing"; or else what went wrong.
struct Outcome {
  // Stays false on each early return below, whose text then describes the trouble. Only a call
  // that came back and reported its result sets it, and Judge compares no other text with the
  // table.
  bool isAnswer = false;
  std::string text;
};

// Runs one entry point in a child, so that a crash or a hang costs only that child. The tests of
// the status go from the particular to the general: a signal, then a blocked call, then any other
// way of ending early.
Outcome CallWithZeros(const std::string& name) {
  const Finished run = RunProgram(OurProgram("call_with_zeros", {name}));
  // A status above 128 stands for a signal: 139 is 139 - 128, signal 11, a segmentation fault.
  if (run.status > 128) return {.text = "ended with signal " + std::to_string(run.status - 128)};
  if (run.status == kBlocked) return {.text = "did not return"};
  const std::string_view output = run.output;
  // Takes the last such line, since the entry point may have printed something of its own before
  // the child reports.
  const size_t lastLine = output.rfind("\nraised ");
  // The status alone is not enough: an entry point that ends the process with status 0 looks like
  // a success, and only the missing report gives it away.
  if (run.status != 0 || lastLine == output.npos) {
    return {.text = "ended the process with status " + std::to_string(run.status)};
  }
  std::string answer(output.substr(lastLine + std::strlen("\nraised ")));
  // Leaves "NilObjectException" of "NilObjectException\n". If there were nothing but line ends,
  // the search would give npos, and npos + 1 is 0, so the whole text would go.
  answer.erase(answer.find_last_not_of('\n') + 1);
  // A failed check is written to the error output and need not raise anything, so it is looked for
  // apart from the answer. The result then reads, for example, "a failed check and nothing".
  if (run.errors.find("\nFailure Condition: ") != std::string::npos) {
    answer = "a failed check and " + answer;
  }
  return {.isAnswer = true, .text = answer};
}

// Empty when the outcome is right.
std::string Judge(const EntryPoint& entryPoint, const Outcome& outcome) {
  // A call that crashed, hung or ended the process is wrong for every entry point, whether it is a
  // method or in the table, so this comes first.
  if (!outcome.isAnswer) return outcome.text;
  if (const std::optional<std::string> other = OtherNilAnswer(entryPoint.name)) {
    // An entry in the table is matched in full. One listed with "nothing" is therefore wrong when
    // it answers "a failed check and nothing".
    if (outcome.text == *other) return {};
    return "answered Nil with " + outcome.text + ", not " + *other;
  }
  // For the rest, a failed check is enough by itself, whatever was raised after it.
  const bool isNilsAnswer =
      outcome.text == "NilObjectException" || outcome.text.starts_with("a failed check");
  if (!entryPoint.isMethod || isNilsAnswer) return {};
  return "answered Nil with " + outcome.text;
}

// The parameter is the number of a share, from 0 to 15.
class EntryPointSweep : public testing::TestWithParam<int> {};

TEST_P(EntryPointSweep, NoneEndsTheProcessOrWaitsAndNilRaisesUnlessItsRuleSaysOtherwise) {
  // Comes before the first child, since each child starts up an application.
  StartDisplay();
  std::vector<EntryPoint> share;
  for (const EntryPoint& entryPoint : ListEntryPoints()) {
    // The hash spreads neighbours in the listing, which often do similar work, over the shares. A
    // name whose hash is 35 goes to share 3, as 35 % 16 is 3. Each share reads the whole listing
    // and keeps its own part, so the shares need nothing from one another.
    const size_t index = std::hash<std::string>()(entryPoint.name);
    if (index % kShares == static_cast<size_t>(GetParam()) &&
        !kSetAside.contains(entryPoint.name)) {
      share.push_back(entryPoint);
    }
  }

  // Has its full size before the workers start. Each of them writes only to the elements whose
  // index it drew, so no lock is needed, but the vector must not grow while they run.
  std::vector<std::string> problems(share.size());
  // Hands out the indices. Drawing them one by one, instead of giving each worker a fixed range,
  // lets the others go on while one waits for a slow child.
  std::atomic<size_t> next = 0;
  // These are empty threads at first; the loop below gives each its work.
  std::vector<std::jthread> workers(kChildrenAtATime);
  for (std::jthread& worker : workers) {
    worker = std::jthread([&] {
      // Draws and advances in one atomic step, so no index is drawn twice. Each worker stops at
      // its first index beyond the end: with 10 entry points and 4 workers, the counter finishes
      // at 14.
      for (size_t i; (i = next++) < share.size();) {
        problems[i] = Judge(share[i], CallWithZeros(share[i].name));
      }
    });
  }
  // Destroying a jthread joins it, so this waits for all the workers. Without it the loop below
  // would read strings that may still be being written.
  workers.clear();

  for (size_t i = 0; i < share.size(); ++i) {
    // One failure for each entry point, so a single run shows all that are wrong. They are
    // reported here, after the join, and so come in the order of the listing, not in that in which
    // the children finished.
    if (!problems[i].empty()) ADD_FAILURE() << share[i].name << " " << problems[i];
  }
}

// The range leaves out its end, which gives 0 to 15, one test for each remainder of the hash. Both
// follow kShares, so no share is left without a test.
INSTANTIATE_TEST_SUITE_P(Shares, EntryPointSweep, testing::Range(0, kShares));

// Guards the two lists above. A misspelt or outdated name in them would match nothing in the
// sweep, and nobody would notice that it had no effect.
TEST(EntryPointSweep, NamesOnlyEntryPointsThatExist) {
  std::set<std::string, std::less<>> names;
  std::set<std::string, std::less<>> methods;
  for (const EntryPoint& entryPoint : ListEntryPoints()) {
    names.insert(entryPoint.name);
    if (entryPoint.isMethod) methods.insert(entryPoint.name);
  }
  // One known name of each kind shows that the listing was read and its kinds told apart. With an
  // empty listing the sweep would have nothing to call and would pass.
  EXPECT_TRUE(methods.contains("PushButtonCreatePane"));
  EXPECT_TRUE(names.contains("RuntimeLockObject") && !methods.contains("RuntimeLockObject"));
  // Being listed is enough here, since these are skipped whatever their kind.
  for (const std::string& name : kSetAside) EXPECT_TRUE(names.contains(name)) << name;
  for (const NilAnswer& group : kOtherNilAnswers) {
    // These must be methods, since the table is about the answer to a Nil object. This also
    // catches two names that ran together for want of a space.
    for (const std::string& name : NamesOf(group)) EXPECT_TRUE(methods.contains(name)) << name;
  }
}

}  // namespace
}  // namespace test
