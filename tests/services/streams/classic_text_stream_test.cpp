/*
 * Tests reading and writing text over files, pipes, entries of /proc and stdio streams. A reader
 * has to find line ends in several encodings, also where its buffer ends, and report a position
 * that leaves out what it has read ahead. Over a pipe it must hand out a line as soon as the line
 * is there, so an LF after a CR may have to be dropped by a later call. A writer converts text and
 * delimiter to its encoding and keeps the error of bytes that could not leave.
 */
#include <fstream>
#include <functional>

#include "tests/services/files/files.h"
#include "tests/support/process.h"
#include "tests/support/strings.h"
#include "vell/encoding.h"

namespace test {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

Object Encoding(uint32_t code) { return Own(GetEncodingObjectFromCode(code)); }

Object Reader(std::string_view contents, uint32_t encoding = kUTF8) {
  Object stream = Own(FolderItemOpenTextFile(NewFile("text", contents)));
  // UTF-8 is left unset, so those tests also show that it is the default.
  if (encoding != kUTF8) TextInputStreamEncodingSetter(stream, Encoding(encoding));
  return stream;
}

std::string ReadLine(RuntimeObject* stream) {
  return Take(TextInputStreamReadLine(stream, nullptr));
}

// A reader and a writer at the two ends of a pipe.
std::pair<Object, Object> Piped() {
  int ends[2];
  EXPECT_EQ(pipe(ends), 0);
  // The streams take over the two descriptors, so closing the writer is what brings the reader to
  // its end.
  Object reader = New("TextInputStream");
  TextInputStreamHandleCtor(reader, ends[0], kVellStreamDescriptor);
  Object writer = New("TextOutputStream");
  TextOutputStreamHandleCtor(writer, ends[1], kVellStreamDescriptor);
  return {std::move(reader), std::move(writer)};
}

Lines ReadLines(RuntimeObject* stream) {
  Lines lines;
  // Asking for the end before each line keeps a final line end from adding an empty line.
  while (!TextInputStreamEOF(stream)) {
    lines.push_back(Take(TextInputStreamReadLineT(stream, nullptr)));
  }
  return lines;
}

// CR, LF and CR LF end one line, but LF CR ends two: "a\n\rb\r" is "a", an empty line and "b". In
// the same way "\r\r\n" is two line ends.
TEST(TextInputStream, KnowsEveryLineEndInEveryWidth) {
  // The two bytes of U+0D0A end no line.
  const std::pair<const char*, Lines> cases[] = {
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"a\n\rb\r", {"a", "", "b"}},
      {"\n\u0D0A\r\r\n", {"", "\u0D0A", ""}},
  };
  for (const uint32_t encoding : {kUTF8, kUTF16, kUTF16LE, kUTF16BE, kUTF32, kUTF32BE}) {
    for (const auto& [text, lines] : cases) {
      const Object stream = Reader(In(encoding, text).bytes, encoding);
      EXPECT_EQ(ReadLines(stream), lines) << encoding;
      // Reading on at the end gives an empty line.
      EXPECT_EQ(ReadLine(stream), "");
    }
  }
}

TEST(TextInputStream, ReadsAcrossTheEdgeOfItsBufferFromAnyOffset) {
  for (const uint32_t encoding : {kUTF8, kUTF16BE}) {
    for (size_t offset = 0; offset < 8; ++offset) {
      // Both encodings put 1014 bytes before the é. The eight offsets then push the é and the line
      // end across byte 1024: in UTF-8 with offset 4, the CR is byte 1023 and the LF byte 1024,
      // counted from 0.
      const std::string first = std::string(encoding == kUTF8 ? 1014 : 507, 'x') + "é";
      const std::string second(5000, 'y');
      const std::string text = In(encoding, "\n" + first + "\r\n" + second + "\n").bytes;
      // The dashes and the first line end are single bytes in both encodings, so the first line is
      // read as ASCII and the other dashes are skipped by count. With an odd offset the two-byte
      // units begin at odd places in the file.
      const Object stream = Reader("-\n" + std::string(offset, '-') + text, encoding);
      // This fills the buffer from the start of the file, whatever is skipped next.
      Own(TextInputStreamReadLine(stream, Encoding(kASCII)));
      Own(TextInputStreamRead(stream, static_cast<int64_t>(offset), nullptr));
      EXPECT_THAT(ReadLines(stream), ElementsAre("", first, second)) << offset;
    }
  }
}

TEST(TextInputStream, JoinsLinesThatRunPastItsBuffer) {
  // Lines of many lengths end at every offset in the buffer; one is longer than the buffer, and
  // the last has no line end.
  Lines lines;
  std::string text;
  // The lengths go 1, 20, 153, 151 and so on, below 311, and the letter changes with the line so
  // that a mix-up shows.
  for (size_t length = 1; text.size() < 6000; length = (length * 7 + 13) % 311) {
    lines.push_back(std::string(length, static_cast<char>('a' + lines.size() % 26)));
    text += lines.back() + "\n";
  }
  lines.push_back(std::string(2500, 'z'));
  lines.push_back("last");
  text += lines[lines.size() - 2] + "\n" + lines.back();
  const Object stream = Reader(text);
  int64_t position = 0;
  for (const std::string& line : lines) {
    ASSERT_FALSE(TextInputStreamEOF(stream));
    EXPECT_EQ(ReadLine(stream), line);
    // A line counts its characters and one LF. The last has no LF, so the sum is capped at the
    // size of the text.
    position = std::min<int64_t>(position + line.size() + 1, text.size());
    EXPECT_EQ(TextInputStreamGetPosition(stream), position);
  }
  EXPECT_TRUE(TextInputStreamEOF(stream));

  // The file grows behind the stream.
  WriteFile(TemporaryPath("text"), text + "\ngrown\n");
  EXPECT_FALSE(TextInputStreamEOF(stream));
  // The line "last" was already handed out at the end of the file. The LF that arrives now
  // therefore ends an empty line.
  EXPECT_EQ(ReadLine(stream), "");
  EXPECT_EQ(ReadLine(stream), "grown");
  EXPECT_TRUE(TextInputStreamEOF(stream));
}

TEST(TextInputStream, EndsWithHalfACodeUnit) {
  // Three bytes are one UTF-16 unit and a half. The odd byte must come out with the line, or the
  // stream would not reach its end.
  const Object stream = Reader("a\0b"s, kUTF16LE);
  EXPECT_EQ(TakeLabelled(TextInputStreamReadLine(stream, nullptr)), (Labelled{"a\0b"s, kUTF16LE}));
  EXPECT_TRUE(TextInputStreamEOF(stream));
}

TEST(TextInputStream, KeepsItsPositionBehindWhatItHasReadAhead) {
  const std::string rest(3000, 'x');
  const Object stream = Reader("abc\ndef" + rest);
  EXPECT_EQ(ReadLine(stream), "abc");
  // Counts that cannot be served give nil and leave the position alone, as does the move to a
  // negative position below.
  for (const int64_t count : {int64_t{0}, int64_t{-1}, INT64_MAX}) {
    EXPECT_EQ(TextInputStreamRead(stream, count, nullptr), nullptr);
  }
  TextInputStreamSetPosition(stream, 0, -1);
  // The line "abc" and its LF make 4, however much the buffer holds beyond them.
  EXPECT_EQ(TextInputStreamGetPosition(stream), 4);
  EXPECT_EQ(Take(TextInputStreamReadT(stream, 2, nullptr)), "de");
  // The request for 9000 gets the 3001 bytes that are left, labelled with the encoding of the
  // call, not that of the stream.
  EXPECT_EQ(TakeLabelled(TextInputStreamRead(stream, 9000, Encoding(kASCII))),
            (Labelled{"f" + rest, kASCII}));
  EXPECT_EQ(TextInputStreamReadAll(stream, nullptr), nullptr);

  // Moving back must also throw away the buffer; 5 is the "e", and the end is at 7 + 3000.
  TextInputStreamSetPosition(stream, 0, 5);
  EXPECT_EQ(Take(TextInputStreamReadAllT(stream, nullptr)), "ef" + rest);
  EXPECT_EQ(TextInputStreamGetPosition(stream), 3007);
  TextInputStreamClose(stream);
  // A closed reader does not claim to be at its end, so a loop that waits for the end must not
  // close its stream on the way.
  EXPECT_FALSE(TextInputStreamEOF(stream));
  EXPECT_EQ(TextInputStreamGetPosition(stream), 0);
  EXPECT_EQ(TextInputStreamReadLine(stream, nullptr), nullptr);
}

TEST(TextInputStream, ReadsWhatHasNoLength) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const Object writer = New("TextOutputStream");
  const Object reader = New("TextInputStream");
  TextInputStreamHandleCtor(reader, ends[0], kVellStreamDescriptor);
  TextOutputStreamHandleCtor(writer, ends[1], kVellStreamDescriptor);
  EXPECT_EQ(TextOutputStreamHandleGetter(writer, kVellStreamDescriptor), ends[1]);
  // One thread writes all of this before it reads, so the text has to fit into the pipe.
  TextOutputStreamWrite(writer, Str("one\n" + std::string(3000, 'x')));
  TextOutputStreamClose(writer);
  EXPECT_EQ(ReadLine(reader), "one");
  // There is no length to ask for, so this has to read until the writer's end is closed.
  EXPECT_EQ(Take(TextInputStreamReadAll(reader, nullptr)), std::string(3000, 'x'));
  EXPECT_EQ(TextInputStreamLastErrorGetter(reader), 0);

  EXPECT_EQ(ReadLine(Own(FolderItemOpenTextFile(FolderItemAt("/proc/sys/kernel/ostype")))),
            "Linux");
}

// The files of /proc claim to hold nothing, and those of /sys a page, whatever they hold.
TEST(TextInputStream, ReachesTheEndOfAFileThatMisstatesItsSizeOnlyThere) {
  for (const char* path : {"/proc/self/limits", "/sys/devices/system/cpu/online"}) {
    std::ifstream file(path);
    Lines expected;
    for (std::string line; std::getline(file, line);) expected.push_back(line);
    // If the path could not be read, both lists would be empty and agree without having tested
    // anything.
    ASSERT_THAT(expected, Not(IsEmpty())) << path;
    EXPECT_EQ(ReadLines(Own(FolderItemOpenTextFile(FolderItemAt(path)))), expected) << path;
  }
}

TEST(TextInputStream, ReachesTheEndOfWhatHasNoLengthOnlyThere) {
  const Object stream = New("TextInputStream");
  TextInputStreamHandleCtor(stream, test::PipeHolding("one\r\ntwo"), kVellStreamDescriptor);
  EXPECT_EQ(ReadLines(stream), (Lines{"one", "two"}));
  EXPECT_EQ(TextInputStreamLastErrorGetter(stream), 0);
}

// A writer that waits for an answer to each line sends no more until the line has been read.
TEST(TextInputStream, ReadsALineThatHasComeThroughAPipeWithoutWaitingForMore) {
  // Reader and writer share one thread, so a reader that waits for more than the line makes the
  // test hang rather than fail.
  const auto [reader, writer] = Piped();
  // One line is longer than a single read is likely to bring, and the change to UTF-16 and back
  // shows that nothing of a line end is left over for the next encoding.
  const std::pair<uint32_t, std::string> lines[] = {
      {kUTF8, "one"}, {kUTF8, std::string(3000, 'x')}, {kUTF16BE, "two"}, {kUTF8, "three"}};
  for (const auto& [encoding, line] : lines) {
    TextOutputStreamEncodingSetter(writer, Encoding(encoding));
    TextOutputStreamDelimiterSetter(writer, Str("\r\n"));
    TextOutputStreamWriteLine(writer, Str(line));
    TextOutputStreamFlush(writer);
    EXPECT_EQ(Take(TextInputStreamReadLineT(reader, Encoding(encoding))), line);
  }
  TextOutputStreamClose(writer);
  EXPECT_EQ(ReadLine(reader), "");
  EXPECT_TRUE(TextInputStreamEOF(reader));
  EXPECT_EQ(TextInputStreamLastErrorGetter(reader), 0);
}

// The LF that may follow a CR comes only with the next line, which the writer sends once this one
// has been read.
TEST(TextInputStream, ReadsALineEndingInACarriageReturnThroughAPipeWithoutWaitingForMore) {
  // The LF before "two" belongs to the CR sent earlier and must not produce an empty line. The
  // lone CR follows another CR and does end an empty line.
  const std::pair<const char*, const char*> exchanges[] = {
      {"one\r", "one"}, {"\ntwo\r", "two"}, {"\r", ""}};
  for (const uint32_t encoding : {kUTF8, kUTF16BE}) {
    const auto [reader, writer] = Piped();
    TextOutputStreamEncodingSetter(writer, Encoding(encoding));
    for (const auto& [sent, line] : exchanges) {
      TextOutputStreamWrite(writer, Str(sent));
      TextOutputStreamFlush(writer);
      EXPECT_EQ(Take(TextInputStreamReadLineT(reader, Encoding(encoding))), line) << encoding;
    }
    // This LF completes the last CR. Asking for the end has to drop it, otherwise the stream would
    // seem to hold one more line.
    TextOutputStreamWrite(writer, Str("\n"));
    TextOutputStreamClose(writer);
    EXPECT_TRUE(TextInputStreamEOF(reader));
    EXPECT_EQ(ReadLine(reader), "");
  }

  // Whatever is read next begins after that LF.
  const std::function<std::string(RuntimeObject*)> readsOfTheRest[] = {
      [](RuntimeObject* reader) { return Take(TextInputStreamRead(reader, 2, nullptr)); },
      [](RuntimeObject* reader) { return Take(TextInputStreamReadAllT(reader, nullptr)); },
      [](RuntimeObject* reader) { return Take(TextInputStreamReadLineT(reader, nullptr)); }};
  // The waiting LF must go before the request is served: two bytes are then "ab", not LF and "a".
  for (const auto& readTheRest : readsOfTheRest) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const Object reader = New("TextInputStream");
    TextInputStreamHandleCtor(reader, ends[0], kVellStreamDescriptor);
    ASSERT_EQ(write(ends[1], "one\r", 4), 4);
    EXPECT_EQ(ReadLine(reader), "one");
    // A request that finds no memory needs no more bytes.
    EXPECT_EQ(TextInputStreamRead(reader, INT64_MAX, nullptr), nullptr);
    ASSERT_EQ(write(ends[1], "\nab", 3), 3);
    close(ends[1]);
    EXPECT_EQ(readTheRest(reader), "ab");
    EXPECT_TRUE(TextInputStreamEOF(reader));
  }
}

// A stream that stdio reads through functions of the application has no descriptor to ask
// whether more is at hand. This one gives a byte at a time, so that nothing is read ahead of a CR.
TEST(TextInputStream, TakesTheLineFeedAfterACarriageReturnAtOnceFromAStreamWithoutADescriptor) {
  static constexpr std::string_view kContents = "one\r\ntwo";
  // Static because the functions below must convert to plain function pointers and so cannot
  // capture a local. It is reset here since it outlives a run of the test.
  static off64_t sPosition;
  sPosition = 0;
  cookie_io_functions_t byteByByte{};
  byteByByte.read = [](void*, char* buffer, size_t size) -> ssize_t {
    if (size == 0 || sPosition == std::ssize(kContents)) return 0;
    *buffer = kContents[static_cast<size_t>(sPosition++)];
    return 1;
  };
  // The new position goes back through the offset, as fopencookie requires; with SEEK_SET the
  // offset already is that position.
  byteByByte.seek = [](void*, off64_t* offset, int whence) {
    if (whence == SEEK_CUR) *offset += sPosition;
    if (whence == SEEK_END) *offset += std::ssize(kContents);
    sPosition = *offset;
    return 0;
  };
  const Object stream = New("TextInputStream");
  std::FILE* file = fopencookie(nullptr, "r", byteByByte);
  TextInputStreamHandleCtor(stream, reinterpret_cast<intptr_t>(file), kVellStreamFilePointer);
  EXPECT_EQ(ReadLine(stream), "one");
  // Three letters, CR and LF make 5. The LF was fetched along with the line, so moving to this
  // position must go on with "two" and skip nothing.
  EXPECT_EQ(TextInputStreamGetPosition(stream), 5);
  TextInputStreamSetPosition(stream, 0, TextInputStreamGetPosition(stream));
  EXPECT_EQ(ReadLines(stream), (Lines{"two"}));
}

TEST(TextInputStream, EndsALineWhenReadingFails) {
  const Object stream = New("TextInputStream");
  // Mode "a" cannot read but, unlike "w", keeps the contents. Rewinding puts the position before
  // them, so it is the failure and not the end of the file that ends the line.
  std::FILE* writeOnly = std::fopen(PathOf(NewFile("a", "contents")).c_str(), "a");
  std::rewind(writeOnly);
  TextInputStreamHandleCtor(stream, reinterpret_cast<intptr_t>(writeOnly), kVellStreamFilePointer);
  EXPECT_EQ(ReadLine(stream), "");
  EXPECT_EQ(TextInputStreamLastErrorGetter(stream), EBADF);
}

TEST(TextOutputStream, ConvertsTextAndDelimiterToItsEncoding) {
  const Object stream = Own(FolderItemAppendTextFile(Item("new")));
  TextOutputStreamWriteLine(stream, StrIn(kWindows1252, "é"));
  // No delimiter has been set, yet the line was ended with an LF, as the contents below show.
  EXPECT_EQ(TextOutputStreamDelimiterGetter(stream), nullptr);

  TextOutputStreamEncodingSetter(stream, Encoding(kUTF16BE));
  TextOutputStreamDelimiterSetter(stream, Str("\r\n"));
  TextOutputStreamWriteLine(stream, Str("a"));
  // Text and delimiter without an encoding go out byte for byte, although the stream is set to
  // UTF-16BE.
  TextOutputStreamDelimiterSetter(stream, Str("|", kNoEncoding));
  TextOutputStreamWriteLine(stream, Str("raw", kNoEncoding));

  // Nil brings back UTF-8, so the UTF-16 text that follows is converted to it.
  TextOutputStreamEncodingSetter(stream, nullptr);
  TextOutputStreamWrite(stream, StrIn(kUTF16, "ü"));
  TextOutputStreamFlush(stream);
  EXPECT_EQ(Contents("new"), "é\n\0a\0\r\0\nraw|ü"s);
  EXPECT_EQ(TextOutputStreamLastErrorGetter(stream), 0);

  // Text that cannot be converted is reported through the last error.
  TextOutputStreamWrite(stream, Str("x", kUnconvertibleBig5));
  EXPECT_EQ(TextOutputStreamLastErrorGetter(stream), EILSEQ);
}

TEST(TextOutputStream, ShowsAFullDeviceAfterClosing) {
  const Object stream = New("TextOutputStream");
  const auto device = reinterpret_cast<intptr_t>(std::fopen("/dev/full", "w"));
  TextOutputStreamHandleCtor(stream, device, kVellStreamFilePointer);
  TextOutputStreamWriteLine(stream, Str("lost"));
  // The line may wait in the buffer until now, so closing has to record the error. The write that
  // follows is ignored and must not replace it.
  TextOutputStreamClose(stream);
  TextOutputStreamWriteLine(stream, Str("ignored"));
  EXPECT_EQ(TextOutputStreamLastErrorGetter(stream), ENOSPC);
}

// The reader of the pipe has gone away, as a child program does when it ends.
TEST(TextOutputStream, ShowsAPipeWithoutAReaderAndLivesOn) {
  for (const bool closesAtOnce : {false, true}) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // Without a reader a write fails with EPIPE and also raises SIGPIPE, which by default would
    // end the whole test program.
    close(ends[0]);
    const Object stream = New("TextOutputStream");
    TextOutputStreamHandleCtor(stream, ends[1], kVellStreamDescriptor);
    TextOutputStreamWriteLine(stream, Str("lost"));
    // Either a flush meets the missing reader first and a large write meets it again, or the
    // waiting line leaves only on closing. Both ways must end with the same error.
    if (!closesAtOnce) {
      TextOutputStreamFlush(stream);
      EXPECT_EQ(TextOutputStreamLastErrorGetter(stream), EPIPE);
      TextOutputStreamWrite(stream, Str(std::string(100000, 'x')));
    }
    TextOutputStreamClose(stream);
    EXPECT_EQ(TextOutputStreamLastErrorGetter(stream), EPIPE);
  }
}

}  // namespace
}  // namespace test
