// The implementations of the newer API's text streams. Nothing here raises.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "services/streams/file_stream.h"
#include "services/streams/text_form.h"

namespace vell {

// A file and the encoding of its text.
class TextStreamImp {
 public:
  FileIOStreamPOSIXImp& File() { return mFile; }

  const ObjectHandle& Encoding() const { return mEncodingObject; }
  // A Vell.Core.TextEncoding and its implementation. It is set before any text goes through.
  void SetEncoding(RuntimeObject* object, const TextEncodingImp& encoding);

 protected:
  // Gives mForm the form of the text that the file has, unless it is known.
  ErrorOr<bool> LearnForm();

  FileIOStreamPOSIXImp mFile;
  const TextEncodingImp* mEncoding = nullptr;
  std::optional<TextForm> mForm;

 private:
  ObjectHandle mEncodingObject;
};

// It keeps no bytes of its own, so the file's position is always that of the next character.
class TextInputStreamImp : public TextStreamImp {
 public:
  ErrorOr<bool> Open(const std::string& path);

  ErrorOr<TextHandle> Read(uint64_t count);
  ErrorOr<TextHandle> ReadAll();
  ErrorOr<TextHandle> ReadLine();
  bool IsEOF();
  ErrorOr<bool> SetPosition(uint64_t position);

 private:
  // Whether the read that begins now starts at the file's first byte, where a mark may stand.
  // Further on, the same character is text.
  bool BeginRead();
  size_t BufferedPartOfLine() const;
  void SkipLineFeed(std::string_view lineFeed);
  // Takes the LF of a line end whose CR came last, once there is more to read.
  void FinishLineEnd();
  ErrorOr<TextHandle> Decode(std::string_view bytes, bool atStart) const;
  ErrorOr<TextHandle> WithoutMark(ErrorOr<TextHandle> text, bool atStart) const;

  // For what has no position, such as a pipe.
  bool mHasRead = false;
  // The LF of the encoding that a line ended in, after a CR that came through a pipe or a terminal
  // with nothing behind it. Empty when no LF is awaited.
  std::string mLineFeedMayFollow;
};

class TextOutputStreamImp : public TextStreamImp {
 public:
  ErrorOr<bool> Create(const std::string& path) { return mFile.Create(path); }
  ErrorOr<bool> Append(const std::string& path);

  const TextHandle& Delimiter() const { return mDelimiter; }
  void SetDelimiter(TextHandle delimiter) { mDelimiter = std::move(delimiter); }

  ErrorOr<bool> Write(const TextHandle& text);
  ErrorOr<bool> WriteLine(const TextHandle& text);

 private:
  ErrorOr<bool> BeginFile();

  TextHandle mDelimiter = "\n";
  bool mIsFileEmpty = true;
};

}  // namespace vell
