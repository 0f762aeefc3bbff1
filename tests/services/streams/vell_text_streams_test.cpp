/*
 * Tests reading and writing of encoded text, with Python's codecs supplying the expected bytes.
 * Input is split into lines by code unit, with the byte order taken from the encoding or from a
 * mark at the start; output adds that mark at most once and follows the order an appended file
 * already has. Much of the rest concerns state kept between calls: a line feed still owed after a
 * carriage return, the byte position, the delimiter and text not yet flushed. As in the binary
 * tests, errors are left behind as runtime exceptions.
 */
#include <fcntl.h>
#include <unistd.h>

#include <functional>

#include "standin/io.h"
#include "tests/services/files/files.h"
#include "tests/support/process.h"
#include "vell/io.h"

namespace test {
namespace {

using namespace std::string_literals;

constexpr char kIOException[] = "Vell.IO.IOException";

Object File() { return NewFolderItem(TemporaryPath("file")); }

Object Input(const char* encoding) {
  return Own(TextInputStream_Open(File(), EncodingNamed(encoding)));
}

// Builds the stream through its constructor, the way to read from something without a path, such
// as a pipe.
Object InputFrom(int descriptor, const char* encoding) {
  Object stream = New("Vell.IO.TextInputStream");
  TextInputStream_Constructor(stream, descriptor, kVellIODescriptor, EncodingNamed(encoding));
  return stream;
}

std::string Line(RuntimeObject* stream) { return Take(TextInputStream_ReadLine(stream)); }

// Sends UTF-8 to Python and returns it in the given codec. Raw buffers on both sides keep Python
// from translating line endings. The codecs used here name their byte order and so add no mark;
// tests that want one put U+FEFF in the text.
std::string EncodedByPython(const std::string& text, const std::string& codec) {
  constexpr char kEncoder[] =
      "import sys; sys.stdout.buffer.write(sys.stdin.buffer.read().decode().encode(sys.argv[1]))";
  return RunProgram({"python3", "-c", kEncoder, codec}, text).output;
}

// Pairs an encoding's name in the runtime with the Python codec that should give the same bytes,
// and the byte order mark expected at the start, if any.
struct Form {
  const char* encoding;
  const char* codec;
  const char* mark = "";
};

TEST(VellTextInputStream, SplitsLinesAtWholeCodeUnits) {
  // Plain UTF-16 and UTF-32 follow the mark when there is one and are big-endian without it.
  const Form kForms[] = {{"UTF-8", "utf-8"},
                         {"UTF-16LE", "utf-16-le"},
                         {"UTF-16BE", "utf-16-be"},
                         {"UTF-32LE", "utf-32-le"},
                         {"UTF-16", "utf-16-be"},
                         {"utf16", "utf-16-le", "\uFEFF"},
                         {"UTF-16", "utf-16-be", "\uFEFF"},
                         {"UTF-32", "utf-32-be"},
                         {"UTF-32", "utf-32-le", "\uFEFF"}};
  // The units of these characters hold the bytes of CR and LF.
  const std::string tricky = "\u010A\u0A0D\u0D00😀";
  // Past the file's start, this is a character like any other.
  const std::string mark = "\uFEFF";
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.encoding + " "s + form.codec);
    NewFile("file",
            EncodedByPython(form.mark + "\na\r\n"s + tricky + "\r\r" + mark + "c\nd", form.codec));
    const Object stream = Input(form.encoding);
    std::vector<std::string> lines;
    std::vector<int64_t> positions;
    while (!TextInputStream_EOF(stream)) {
      // Each entry is the offset at which the line of the same index starts.
      positions.push_back(TextInputStream_BytePosition(stream));
      lines.push_back(Line(stream));
    }
    // CR LF counts as one line end, but the two CRs after the tricky line are two, which gives the
    // empty fourth line. The last line needs no line end.
    ASSERT_THAT(lines, ElementsAre("", "a", tricky, "", mark + "c", "d"));
    EXPECT_EQ(Line(stream), "");

    const Object another = Input(form.encoding);
    // Jumps before anything has been read, so the byte order must still come from the start of the
    // file and not from the target offset.
    TextInputStream_SetBytePosition(another, positions[3]);
    EXPECT_EQ(Take(TextInputStream_Read(another, positions[4] - positions[3])), "\r");
    EXPECT_EQ(Take(TextInputStream_ReadAll(another)), mark + "c\nd");
  }
}

TEST(VellTextInputStream, KeepsItsPlaceAfterACarriageReturnAtTheEdgeOfABuffer) {
  // The lengths lie on both sides of 4096. With 4094, the CR fills bytes 4094 and 4095, and the
  // unit to check for an LF starts at 4096. The reported position must be 4096 then, whether or
  // not that unit has been fetched.
  for (size_t length = 4090; length < 4100; length += 2) {
    NewFile("file", std::string(length, 'x') + "\r\0b\0\r\0"s);
    const Object stream = Input("UTF-16LE");
    Line(stream);
    EXPECT_EQ(TextInputStream_BytePosition(stream), static_cast<int64_t>(length + 2));
    EXPECT_EQ(Line(stream), "b");
    EXPECT_TRUE(TextInputStream_EOF(stream));
  }
}

TEST(VellTextInputStream, ChangesItsEncodingBetweenLines) {
  NewFile("file", "é\né\n");
  const Object stream = Input("UTF-8");
  const Object latin = EncodingNamed("ISO-8859-1");
  EXPECT_EQ(Line(stream), "é");
  TextInputStream_SetEncoding(stream, latin);
  // The refused null must leave the Latin-1 encoding in place.
  TextInputStream_SetEncoding(stream, nullptr);
  EXPECT_RAISED("NilObjectException", "Encoding cannot be Nil");
  EXPECT_EQ(Own(TextInputStream_Encoding(stream)).Get(), latin.Get());
  // The bytes C3 A9 are one character in UTF-8 but two in Latin-1.
  EXPECT_EQ(Line(stream), "Ã©");
}

TEST(VellTextInputStream, ReadsWhatHasNoLength) {
  // The literals are split because "a" and "b" are hex digits and would otherwise be taken into
  // the \xFE before them. The second FF FE follows a CR: it is not an LF, so it must be returned
  // as text and not swallowed.
  const int source = test::PipeHolding(
      "\xFF\xFE"
      "a\0\r\0\xFF\xFE"
      "b\0\n\0c\0"s);
  const Object stream = InputFrom(source, "UTF-16");
  EXPECT_EQ(TextInputStream_Handle(stream, kVellIODescriptor), source);
  EXPECT_EQ(Line(stream), "a");
  EXPECT_EQ(Take(TextInputStream_ReadAll(stream)),
            "\uFEFF"
            "b\nc");
}

// The LF that may follow a CR comes only with the next line, which the writer sends once this one
// has been read.
TEST(VellTextInputStream, ReadsALineEndingInACarriageReturnThroughAPipeWithoutWaitingForMore) {
  for (const Form& form : {Form{"UTF-8", "utf-8"}, Form{"UTF-16BE", "utf-16-be"}}) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const Object reader = InputFrom(ends[0], form.encoding);
    const auto send = [&](const std::string& text) {
      const std::string bytes = EncodedByPython(text, form.codec);
      ASSERT_EQ(write(ends[1], bytes.data(), bytes.size()), std::ssize(bytes));
    };
    for (const auto& [sent, line] : {std::pair{"one\r", "one"}, {"\ntwo\r", "two"}, {"\r", ""}}) {
      send(sent);
      // The writing end is still open and held by this thread, so looking for an LF after the CR
      // would block forever. The third piece, a lone CR, follows a CR directly and so ends an
      // empty line.
      EXPECT_EQ(Line(reader), line) << form.encoding;
    }
    send("\n");
    close(ends[1]);
    // The only byte or unit left is the LF belonging to the last CR. EOF must drop it before
    // answering, or one more line would seem to follow.
    EXPECT_TRUE(TextInputStream_EOF(reader)) << form.encoding;
    EXPECT_EQ(Line(reader), "");
  }

  // Whatever is read next begins after that LF.
  const std::function<std::string(RuntimeObject*)> readsOfTheRest[] = {
      [](RuntimeObject* reader) { return Take(TextInputStream_Read(reader, 2)); },
      [](RuntimeObject* reader) { return Take(TextInputStream_ReadAll(reader)); },
      [](RuntimeObject* reader) { return Line(reader); }};
  for (const auto& readTheRest : readsOfTheRest) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const Object reader = InputFrom(ends[0], "UTF-8");
    ASSERT_EQ(write(ends[1], "one\r", 4), 4);
    EXPECT_EQ(Line(reader), "one");
    ASSERT_EQ(write(ends[1], "\nab", 3), 3);
    close(ends[1]);
    // Read asks for two bytes and must get "ab": the skipped LF does not count towards them.
    EXPECT_EQ(readTheRest(reader), "ab");
    EXPECT_TRUE(TextInputStream_EOF(reader));
  }
}

TEST(VellTextInputStream, TellsTheEndFromAFailure) {
  NewFile("file", "ab");
  const Object stream = Input("UTF-8");
  // Neither a negative count nor one beyond the two bytes present returns partial text.
  for (const int64_t count : {-1, 3}) {
    EXPECT_FALSE(TextInputStream_Read(stream, count));
    EXPECT_RAISED(kIOException, "Error reading", 0);
  }
  TextInputStream_SetBytePosition(stream, 100);
  // Past the end both return null, and no exception is expected, unlike the failures below.
  EXPECT_FALSE(TextInputStream_ReadAll(stream) || TextInputStream_ReadLine(stream));

  TextInputStream_Close(stream);
  // A directory can be opened read-only, but reading it fails. That gives number 1, where a count
  // that cannot be met gives 0.
  const Object folder = InputFrom(open(TemporaryPath().c_str(), O_RDONLY), "UTF-8");
  for (const auto read : {TextInputStream_ReadLine, TextInputStream_ReadAll}) {
    EXPECT_FALSE(read(stream));
    EXPECT_RAISED(kIOException, "File is not open");
    EXPECT_FALSE(read(folder));
    EXPECT_RAISED(kIOException, "Error reading", 1);
    EXPECT_FALSE(read(New("Vell.IO.TextInputStream")));
    EXPECT_RAISED("NilObjectException");
  }
}

TEST(VellTextOutputStream, WritesWhatPythonWouldWithOneMarkAtMost) {
  const Form kForms[] = {{"UTF-8", "utf-8"},
                         {"UTF-16BE", "utf-16-be"},
                         {"UTF-16", "utf-16-le", "\uFEFF"},
                         {"UTF-32", "utf-32-le", "\uFEFF"}};
  for (const Form& form : kForms) {
    NewFile("file", "emptied");
    Object stream = Own(TextOutputStream_Create(File(), EncodingNamed(form.encoding)));
    // Null text adds nothing to the file.
    TextOutputStream_Write(stream, nullptr);
    TextOutputStream_WriteLine(stream, Txt("é"));
    // Setting the encoding again in mid-file must not bring a second mark.
    TextOutputStream_SetEncoding(stream, EncodingNamed(form.encoding));
    TextOutputStream_SetDelimiter(stream, Txt("\r\n"));
    // Writes just the delimiter, the "\r\n" set above; the line before ended in the default "\n".
    TextOutputStream_WriteLine(stream, nullptr);
    TextOutputStream_Close(stream);

    // The encoding can still be asked for after Close. The delimiter is not carried over: the new
    // stream starts with "\n" again.
    stream = Own(TextOutputStream_Append(File(), Own(TextOutputStream_Encoding(stream))));
    EXPECT_EQ(Take(TextOutputStream_Delimiter(stream)), "\n");
    // Without a delimiter, WriteLine adds only the text.
    TextOutputStream_SetDelimiter(stream, nullptr);
    TextOutputStream_WriteLine(stream, Txt("😀"));
    TextOutputStream_Flush(stream);
    EXPECT_EQ(Contents("file"), EncodedByPython(form.mark + "é\n\r\n😀"s, form.codec))
        << form.encoding;
  }
}

TEST(VellTextOutputStream, AppendsInTheByteOrderOfTheFile) {
  // An empty file gets a little-endian mark, a marked file keeps its order, and an unmarked one is
  // continued as big-endian without a mark, matching how plain UTF-16 is read.
  const std::pair<std::string, std::string> kFiles[] = {
      {"", "\xFF\xFEz\0"s}, {"\xFE\xFF\0a"s, "\xFE\xFF\0a\0z"s}, {"\0a"s, "\0a\0z"s}};
  for (const auto& [before, after] : kFiles) {
    NewFile("file", before);
    // The stream is released at the end of the statement, which has to write out its text, as
    // nothing here flushes or closes it.
    TextOutputStream_Write(Own(TextOutputStream_Append(File(), EncodingNamed("UTF-16"))), Txt("z"));
    EXPECT_EQ(Contents("file"), after);
  }
}

TEST(VellTextOutputStream, AppendsAfterWhatAnotherWriterAddedMeanwhile) {
  NewFile("file", "start\n");
  const Object utf8 = EncodingNamed("UTF-8");
  const Object first = Own(TextOutputStream_Append(File(), utf8));
  const Object second = Own(TextOutputStream_Append(File(), utf8));
  TextOutputStream_WriteLine(first, Txt("first"));
  TextOutputStream_Flush(first);
  TextOutputStream_WriteLine(second, Txt("second"));
  TextOutputStream_Close(second);
  // The first stream left off at byte 12, where "second" now begins. Writing there would overwrite
  // it, so appended text must go to the current end of the file.
  TextOutputStream_WriteLine(first, Txt("third"));
  TextOutputStream_Close(first);
  EXPECT_EQ(Contents("file"), "start\nfirst\nsecond\nthird\n");
}

TEST(VellTextOutputStream, RaisesForAFullDisk) {
  const Object stream =
      Own(TextOutputStream_Create(NewFolderItem("/dev/full"), EncodingNamed("UTF-8")));
  TextOutputStream_WriteLine(stream, Txt("a"));
  TextOutputStream_Flush(stream);
  EXPECT_RAISED(kIOException, "Error while flushing");
  // Too long for the buffer, so WriteLine itself reports the error that the short line above
  // showed only at Flush.
  TextOutputStream_WriteLine(stream, Txt(std::string(100'000, 'a')));
  EXPECT_RAISED(kIOException, "Error writing");
}

TEST(VellTextStreams, CheckTheirArgumentsBeforeTouchingTheFile) {
  const Object utf8 = EncodingNamed("UTF-8");
  // The file does not exist yet, and appending must not create it.
  EXPECT_FALSE(TextOutputStream_Append(File(), utf8));
  EXPECT_RAISED(kIOException, "This file could not be opened");

  NewFile("file", "kept");
  for (const auto open : {TextInputStream_Open, TextOutputStream_Create, TextOutputStream_Append}) {
    // With both arguments null, the folder item is the one reported.
    EXPECT_FALSE(open(nullptr, nullptr));
    EXPECT_RAISED("NilObjectException", "FolderItem cannot be Nil");
    EXPECT_FALSE(open(File(), nullptr));
    EXPECT_RAISED("NilObjectException", "Encoding cannot be Nil");
    EXPECT_FALSE(open(File(), New("Vell.Core.TextEncoding")));
    EXPECT_RAISED("NilObjectException");
    EXPECT_FALSE(open(NewFolderItem(TemporaryPath()), utf8));
    EXPECT_RAISED(kIOException, "Cannot create file that is a directory");
  }
  // Create empties a file it opens, so the text survives only if the encoding is checked first.
  EXPECT_EQ(Contents("file"), "kept");
}

}  // namespace
}  // namespace test
