// What the debugger stub must get right on either processor, where an emulator cannot carry a
// whole session: the wire format, call lengths, saved registers and the walk along frame pointers.

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

#include "base/executable.h"
#include "core/thread/thread_debugging.h"
#include "host/debugger/platform.h"
#include "host/debugger/stub.h"
#include "host/debugger/wire.h"
#include "services/net/tcp_socket.h"
#include "tests/support/application.h"
#include "vell/debugger.h"

namespace test {
namespace {

using vell::PacketBuilder;
using vell::PacketParser;

// Fields are counted from zero after the command, so field 0 is 0000000000001234 and field 4 is
// ff. The count in front is read as decimal, since "12" gives twelve, while the fields are
// hexadecimal without a prefix.
TEST(DebuggerWire, ReadsFieldsAsTheyTravel) {
  const PacketParser request("12 DS 0000000000001234 3 123456789 08000100:414243 ff");
  EXPECT_EQ(request.ResumeCount(), 12u);
  EXPECT_EQ(request.Command(), "DS");
  EXPECT_EQ(request.UInt64(0), 0x1234u);
  // Short fields are widened, long ones keep their last digits.
  EXPECT_EQ(request.UInt32(1), 3u);
  // Nine digits do not fit in 32 bits: of 123456789 the leading 1 falls away and 0x23456789
  // remains.
  EXPECT_EQ(request.UInt32(2), 0x23456789u);
  // A string travels as its encoding in hexadecimal, a colon and two digits for each byte: 41 42
  // 43 become "ABC".
  const vell::string text = request.String(3);
  EXPECT_EQ(text.View(), "ABC");
  EXPECT_EQ(text.Encoding(), vell::kWireUTF8);
  // Lower-case letters are no digits of the format.
  EXPECT_EQ(request.UInt8(4), 0u);
  // The request has five fields; asking for one past the end gives empty text, not a failure.
  EXPECT_EQ(request.Text(9), "");
  // An encoding with nothing after the colon yields the null string, not an allocated one of
  // length zero.
  EXPECT_EQ(PacketParser("0 SS 0 08000100:").String(1).Get(), nullptr);
  // A count that is no number is told apart from a count of zero by the empty optional.
  EXPECT_EQ(PacketParser("x RUN").ResumeCount(), std::nullopt);
  EXPECT_EQ(PacketParser("").Command(), "");
}

TEST(DebuggerWire, WritesFixedWidthUpperCaseHexAndEchoesRequests) {
  // The width comes from the type, not the value: 255 fills eight digits as 000000FF and 64 fills
  // two as 40. A single travels as its bit pattern, so 1.0 is 3F800000.
  EXPECT_EQ(PacketBuilder("VAL32").UInt32(255).Single(1.0F).UInt8(64).Packet(),
            "VAL32 000000FF 3F800000 40");
  EXPECT_EQ(PacketBuilder("VALCS").Encoded(vell::kWireBytes, "\x01\xAB").Packet(),
            "VALCS 0000FFFF:01AB");
  // An echo drops the resume count and swaps the command for the reply's name, but keeps the
  // operands character for character, the double space included. New fields go after them.
  EXPECT_EQ(PacketBuilder::EchoOf("TS", PacketParser("3 DTS 00AB  x")).UInt8(1).Packet(),
            "TS 00AB  x 01");
  // With no operands to repeat, the name stands alone without a trailing space.
  EXPECT_EQ(PacketBuilder::EchoOf("TC", PacketParser("3 DTC")).Packet(), "TC");
}

// The stack crawl of a stopped thread starts from the copy in its record.
TEST(DebuggerStops, SaveTheWholeMachineContextOfThisProcessor) {
  vell::MachineContext context;
  VELL_CAPTURE_CONTEXT(context);
  vell::SaveCurrentThreadContext(context);
  // Without this flag the test would pass when the snapshot holds no entry for the current thread,
  // because the comparison in the loop would never run.
  bool found = false;
  for (const vell::ThreadSnapshot& thread : vell::SnapshotThreads()) {
    if (thread.id != vell::CurrentThreadId()) continue;
    found = true;
    // The comparison covers every byte, padding too, so the context has to be stored as a plain
    // copy; a copy made member by member could differ here.
    EXPECT_EQ(std::memcmp(&thread.context, &context, sizeof context), 0);
  }
  EXPECT_TRUE(found);
}

// A return address points just past the call, so each case passes the end of its array and the
// length is found by looking backwards.
TEST(DebuggerStops, TakeTheCallInstructionsLengthBeforeTheReturnAddress) {
#if defined(__aarch64__)
  const uint8_t call[] = {0, 0, 0, 0, 0x00, 0x00, 0x00, 0x94};
  EXPECT_EQ(vell::CallLengthBefore(call + sizeof call), 4u);
#else
  const uint8_t direct[] = {0x90, 0xE8, 0x10, 0x20, 0x30, 0x40};
  const uint8_t throughTable[] = {0xFF, 0x15, 0x10, 0x20, 0x30, 0x40};
  // The array has six bytes but the answer is 5: the byte in front of the call must not be
  // counted. The call through a table takes up all six.
  EXPECT_EQ(vell::CallLengthBefore(direct + sizeof direct), 5u);
  EXPECT_EQ(vell::CallLengthBefore(throughTable + sizeof throughTable), 6u);
#endif
}

// Must stay a real call with a frame of its own. Inlined, it would hand over the frame of the test
// itself, and the walk would start one frame too far out.
[[gnu::noinline]] uintptr_t FrameOfMyCaller() {
  return vell::InnermostApplicationFrame(reinterpret_cast<uintptr_t>(__builtin_frame_address(0)));
}

TEST(DebuggerStops, FindTheFrameOfTheInnermostApplicationFunction) {
  // The test program's own code section is made the application's range, so that the test body
  // counts as an application function.
  const auto code = vell::FindExecutableSection(".text");
  ASSERT_TRUE(code);
  vell::DebuggerState& debugger = vell::Debugger();
  debugger.codeBase = reinterpret_cast<uintptr_t>(code->data());
  debugger.codeLength = static_cast<uint32_t>(code->size());
  // This is an expectation and not an assertion, so that a mismatch still reaches the two lines
  // that put the shared state back.
  EXPECT_EQ(FrameOfMyCaller(), reinterpret_cast<uintptr_t>(__builtin_frame_address(0)));
  // The debugger state outlives this test; left set, the range would make later tests treat this
  // program's code as the application's.
  debugger.codeBase = 0;
  debugger.codeLength = 0;
}

// The environment sends the lengths: one far beyond what is mapped must fail where the mapping
// ends, not ask for all that memory first.
TEST(DebuggerMemory, ReadsOnlyWhatIsMappedWhateverTheLengthAsked) {
  const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  auto* pages = static_cast<char*>(
      mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(pages, MAP_FAILED);
  std::memset(pages, 'x', page);
  // Mapping two pages and closing the second guarantees an unreadable neighbour. With a single
  // page, whatever happened to be mapped behind it would decide the outcome.
  ASSERT_EQ(mprotect(pages + page, page, PROT_NONE), 0);
  const auto first = reinterpret_cast<uint64_t>(pages);
  // Exactly three readable bytes remain from here: with pages of 4096 bytes this is offset 4093,
  // so a length of 3 succeeds and 4 crosses into the closed page.
  const uint64_t last = first + page - 3;

  EXPECT_EQ(vell::GuardedBytes(last, 3), "xxx");
  // A length of zero is a success with no bytes, distinct from the empty optional that reports a
  // failed read.
  EXPECT_EQ(vell::GuardedBytes(first, 0), "");
  EXPECT_EQ(vell::GuardedBytes(first, page).value_or("").size(), page);
  vell::DebuggerPlatformLinux platform;
  EXPECT_EQ(platform.SafeRead(last, 3).size(), 3u);
  EXPECT_EQ(vell::GuardedBytes(last, 4), std::nullopt);
  EXPECT_EQ(vell::GuardedBytes(first, size_t{1} << 46), std::nullopt);
  // SafeRead has no separate sign of failure: it returns an empty result where GuardedBytes
  // returns no value.
  EXPECT_TRUE(platform.SafeRead(first, int64_t{1} << 46).empty());
  munmap(pages, 2 * page);
}

// A record that the environment points at is written as a reference is taken: the page it lies on
// must take that, which is found without changing it.
TEST(DebuggerMemory, FindsWhatCannotBeWrittenWithoutWritingIt) {
  const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  auto* pages = static_cast<char*>(
      mmap(nullptr, 3 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(pages, MAP_FAILED);
  // Has to come before the protection changes, since filling the second or third page afterwards
  // would fault.
  std::memset(pages, 'x', 3 * page);
  ASSERT_EQ(mprotect(pages + page, page, PROT_READ), 0);
  ASSERT_EQ(mprotect(pages + 2 * page, page, PROT_NONE), 0);
  const auto first = reinterpret_cast<uint64_t>(pages);

  EXPECT_TRUE(vell::IsWritable(first + 8, 16));
  EXPECT_TRUE(vell::IsWritable(first, 0));
  // The two probes before this found the page writable; had they tested that by storing something,
  // the fill would show it.
  EXPECT_EQ(std::string(pages, page), std::string(page, 'x'));
  EXPECT_FALSE(vell::IsWritable(first + page + 8, 16));
  // Across the end of the page that may be written.
  EXPECT_FALSE(vell::IsWritable(first + page - 4, 8));
  EXPECT_FALSE(vell::IsWritable(first + 2 * page, 1));
  // The range starts four bytes below the top of the address space, and adding 8 wraps around to
  // 4. An end smaller than the start must not pass as a short range.
  EXPECT_FALSE(vell::IsWritable(~uint64_t{0} - 3, 8));
  munmap(pages, 3 * page);
}

TEST(DebuggerStops, FindBreakpointsByTheirFirstBitHighest) {
  vell::BreakpointBits bits;
  // Even a count of zero leaves storage behind, so having storage says nothing about having
  // breakpoints.
  bits.Resize(0);
  EXPECT_TRUE(bits.HasStorage());
  bits.Resize(20);
  bits.Set(9);
  bits.Set(25);  // beyond the count
  EXPECT_TRUE(bits.Test(9));
  EXPECT_FALSE(bits.Test(8));
  EXPECT_FALSE(bits.IsEmpty());
  // With bit 9 gone the set must be empty, which also proves that setting 25 in a set of 20 was
  // ignored and left no stray bit.
  bits.Clear(9);
  EXPECT_TRUE(bits.IsEmpty());
}

// Gives the value registered for a frame on this thread, or the frame's own address when none is
// registered.
uint64_t ValueAt(uint64_t frame) { return vell::RegisteredValue(vell::CurrentThreadId(), frame); }

TEST(DebuggerFrames, ForgetTheFramesAtOrBelowANewOne) {
  RuntimeDebuggerRegisterFrame(0x7000, 1);
  RuntimeDebuggerRegisterFrame(0x6000, 2);
  // The stack grows downwards, so a new frame at 0x6800 means that the one at 0x6000 has returned
  // and is forgotten, while 0x7000 is a caller still running and stays.
  RuntimeDebuggerRegisterFrame(0x6800, 3);
  EXPECT_EQ(ValueAt(0x7000), 1u);
  EXPECT_EQ(ValueAt(0x6000), 0x6000u);
  EXPECT_EQ(ValueAt(0x6800), 3u);
  // The same address again is a new call in the same place: its value replaces the old one.
  RuntimeDebuggerRegisterFrame(0x6800, 4);
  EXPECT_EQ(ValueAt(0x6800), 4u);
}

// Calls and returns through many frames at once, deeper than the first storage holds, against a
// list that forgets its frames one by one.
TEST(DebuggerFrames, FollowCallsAndReturnsOfAnyDepth) {
  constexpr uint64_t kTop = 0x7FFF0000;
  constexpr uint64_t kFrameSize = 0x30;
  constexpr uint64_t kDeepest = 150;
  std::vector<std::pair<uint64_t, uint64_t>> model;
  // The fixed seed repeats the same sequence in each run, so a failing call number can be reached
  // again.
  std::mt19937_64 random(27);
  uint64_t depth = 0;
  for (uint64_t call = 1; call <= 20'000; ++call) {
    // About one call in four first returns from up to all open frames. The remainder by depth + 1
    // keeps returns from exceeding depth, so the unsigned subtraction below cannot wrap.
    const uint64_t returns = random() % 4 == 0 ? random() % (depth + 1) : 0;
    // From depth 10 with 4 returns, the new call sits at depth 7, and the frames of depths 7 to 10
    // must go. At the cap of 150 a further call reuses the deepest frame.
    depth = std::min(depth - returns + 1, kDeepest);
    const uint64_t frame = kTop - depth * kFrameSize;
    RuntimeDebuggerRegisterFrame(frame, call);
    // The first registration lies far above the addresses of the test before, so anything left
    // from there is forgotten in the same way.
    std::erase_if(model, [frame](const auto& entry) { return entry.first <= frame; });
    model.emplace_back(frame, call);
    // Probes cover depths 0 to 150, open or not. Depth 0 is never registered, as each call is at
    // least at depth 1, and must give back its own address.
    const uint64_t probe = kTop - (random() % (kDeepest + 1)) * kFrameSize;
    const auto found = std::find_if(model.begin(), model.end(),
                                    [probe](const auto& entry) { return entry.first == probe; });
    ASSERT_EQ(ValueAt(probe), found == model.end() ? probe : found->second) << "call " << call;
  }
}

// Every function that the debugger may call by name, in the table's order.
const char* const kDebuggerFunctions[] = {
    "DebuggerThreadCount",
    "DebuggerThreadLookup",
    "RuntimeConvertAutoToInt64",
    "RuntimeConvertAutoToUInt64",
    "RuntimeConvertAutoToDouble",
    "RuntimeConvertAutoToCurrency",
    "RuntimeConvertAutoToText",
    "RuntimeConvertAutoToPtr",
    "RuntimeConvertAutoToBoolean",
    "RuntimeConvertAutoToColor",
    "RuntimeConvertAutoToString",
    "RuntimeConvertAutoToWindowPtr",
    "RuntimeConvertAutoToObject",
    "GetAutoArrayValue",
    "Vell_DictionaryCount",
    "Debugger_DictionaryKeyByIndex",
    "Debugger_DictionaryValueByIndex",
    "VariantToInt64",
    "VariantToDouble",
    "VariantToCurrency",
    "VariantToText",
    "VariantToObject",
    "VariantToPtr",
    "VariantToBoolean",
    "VariantToColor",
    "VariantToString",
    "VariantToWindowPtr",
    "getDatabaseRecordFieldCount",
    "GetDatabaseRecordFieldName",
    "getDatabaseRecordIndString",
    "DatabaseRowColumnAt",
    "DatabaseRowColumnName",
    "cursorFieldCount",
    "cursorGetFieldByIndex",
    "CursorFieldValueGetter",
    "cursorFieldNameGetter",
    "dictionaryCount",
    "dictionaryKey",
    "dictionaryValueByIndex",
    "memoryBlockGetSize",
    "MemoryBlockToStringOperator",
    "memoryBlockGetPtr",
    "RuntimeDebugObjectCount",
    "RuntimeDebugObjectID",
    "DebuggerSerialCount",
    "DebuggerSerialLookup",
    "serialLookahead",
    "DebuggerSocketCount",
    "DebuggerSocketLookup",
    "socketLookahead",
    "IPCSocketLookahead",
    "getAppObject",
    "DelegateTargetGetter",
    "PicturePacker",
    "pictureWidthGetter",
    "pictureHeightGetter",
    "listCountGetter",
    "listSelectionGetter",
    "listColumnCountGetter",
    "DebuggerCellTextGetter",
    "DebuggerCellTagGetter",
    "DebuggerRowTagGetter",
    "getWindowCount",
    "getWindow",
    "WindowGetObjectCount",
    "WindowGetObjectName",
    "WindowGetObject",
    "WindowGetAscendingOrderedObjectName",
    "WindowGetAscendingOrderedObject",
    "WindowGetDescendingOrderedObjectName",
    "WindowGetDescendingOrderedObject",
    "RuntimeMenuItemCount",
    "RuntimeMenuItemItem",
    "RuntimeMenuItemNameGetter",
    "RuntimeComboBoxCountGetter",
    "RuntimeComboBoxSelectionGetter",
    "RuntimeComboBoxGetRow",
    "getPopupRowTag",
};

TEST(DebuggerFunctions, AreAllThere) {
  vell::DebuggerFunctionMap functions;
  vell::FillDebuggerFunctions(functions);
  EXPECT_EQ(std::size(kDebuggerFunctions), 78u);
  // Equal sizes, together with each listed name being found below, mean that the map holds no name
  // that is not listed. A new function therefore needs an entry in the list too.
  EXPECT_EQ(functions.size(), std::size(kDebuggerFunctions));
  for (const char* name : kDebuggerFunctions) {
    EXPECT_TRUE(functions.contains(name) && functions.at(name).address) << name;
  }
}

// A database function reads the record of its row, record set or field unchecked, as compiled code
// may: the environment may have watched any object, and one of another class is not handed over.
TEST(DebuggerFunctions, CallNoDatabaseFunctionWithAnObjectOfAnotherClass) {
  const Object objects[] = {New("TCPSocket"), New("MenuItem"), New("Serial")};
  const char* const kFunctions[] = {
      "getDatabaseRecordFieldCount", "GetDatabaseRecordFieldName", "getDatabaseRecordIndString",
      "DatabaseRowColumnAt",         "DatabaseRowColumnName",      "cursorFieldCount",
      "cursorGetFieldByIndex",       "CursorFieldValueGetter",     "cursorFieldNameGetter",
  };
  // As debugging starts.
  vell::FillDebuggerFunctions(vell::DebuggerFunctions());
  const vell::CommandHandler call = vell::FindCallHandler("DPVL");
  ASSERT_TRUE(call);
  for (const Object& object : objects) {
    const auto address = reinterpret_cast<uint64_t>(object.Get());
    // Sixteen digits for a 64-bit address and the terminator.
    char field[17];
    std::snprintf(field, sizeof field, "%016llX", static_cast<unsigned long long>(address));
    // Watching the object first leaves its class as the reason to turn the call down, rather than
    // an address that is not known.
    vell::WatchObject(address);
    for (const char* function : kFunctions) {
      for (const char* index : {"00000000", "00000005"}) {
        const std::string request = std::string("0 DPVL ") + field + " " + function + " " + index;
        // The reply is not examined: the test is that each combination of object, function and
        // index returns without reading a foreign record.
        call(PacketParser(request));
      }
    }
    // Done while the array still holds the object, so that no watched address outlives it.
    vell::UnwatchObject(address);
  }
}

// The environment calls every function with an index after the object; the look-aheads take
// their encoding there, and give the bytes as they are whatever index comes.
TEST(DebuggerFunctions, LookAheadWithoutAnEncodingWhateverTheIndex) {
  vell::DebuggerFunctionMap functions;
  vell::FillDebuggerFunctions(functions);
  const struct {
    const char* function;
    const char* type;
  } kLookaheads[] = {
      {"socketLookahead", "TCPSocket"},
      {"IPCSocketLookahead", "IPCSocket"},
      {"serialLookahead", "Serial"},
  };
  for (const auto& lookahead : kLookaheads) {
    // The map keeps bare addresses, so the compiler cannot check this signature against the
    // function; a change to the parameters there must be repeated here.
    const auto call = reinterpret_cast<stringStorage* (*)(uint64_t, int64_t)>(
        functions.at(lookahead.function).address);
    const Object object = New(lookahead.type);
    for (const int64_t index : {0, 5, -1}) {
      // A new object has received nothing, so empty text is the right answer for each index, -1
      // included.
      EXPECT_EQ(Take(call(reinterpret_cast<uint64_t>(object.Get()), index)), "")
          << lookahead.function << " " << index;
    }
  }
}

// The environment lists a socket once for each time it was registered, and no socket without
// an owner.
TEST(DebuggerFunctions, ListTheOwnerOfEachSocketRegistration) {
  vell::DebuggerFunctionMap functions;
  vell::FillDebuggerFunctions(functions);
  const auto count = reinterpret_cast<int64_t (*)()>(functions.at("DebuggerSocketCount").address);
  const auto lookup = reinterpret_cast<RuntimeObject* (*)(uint64_t, int64_t)>(
      functions.at("DebuggerSocketLookup").address);
  // Sockets registered elsewhere may already be listed, so all counts and positions are taken
  // relative to this one.
  const int64_t before = count();
  const Object first = New("Dictionary");
  const Object second = New("Dictionary");
  const auto twice = vell::TCPSocket::Create(first.Get());
  const auto ownerless = vell::TCPSocket::Create(nullptr);
  const auto once = vell::TCPSocket::Create(second.Get());
  twice->SocketCore::Listen(0);
  ownerless->SocketCore::Listen(0);
  once->SocketCore::Listen(0);
  // The second registration of the same socket adds an entry at the end instead of moving the
  // first, giving the order first, second, first.
  twice->SocketCore::Listen(0);
  // Four registrations but three entries: the socket without an owner is left out of the count,
  // and positions run on without a gap where it would be.
  ASSERT_EQ(count(), before + 3);
  EXPECT_EQ(Own(lookup(0, before)), first);
  EXPECT_EQ(Own(lookup(0, before + 1)), second);
  EXPECT_EQ(Own(lookup(0, before + 2)), first);
  EXPECT_EQ(lookup(0, before + 3), nullptr);
  EXPECT_EQ(lookup(0, -1), nullptr);
  // One close takes away one registration, from three entries to two; the loop below closes this
  // socket again to remove the other.
  twice->Close(vell::Closing::kFinal);
  EXPECT_EQ(count(), before + 2);
  for (const auto& socket : {twice, ownerless, once}) socket->Close(vell::Closing::kFinal);
  EXPECT_EQ(count(), before);
}

}  // namespace
}  // namespace test
