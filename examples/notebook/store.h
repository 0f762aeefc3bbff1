// The notes on the disk: one SQLite file, reached through the engine plug-in.
//
//   folders (id INTEGER PRIMARY KEY, name TEXT)
//   notes   (id INTEGER PRIMARY KEY, folder INTEGER, title TEXT, body TEXT, styles TEXT,
//            modified TIMESTAMP, picture BLOB)
//
// A note's title is the first line of its body; `styles` says which characters are bold or italic
// (see styles.h). Every change goes to the file at once. A failure throws std::runtime_error, with
// words for the user.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "standin/values.h"

namespace notebook {

using Path = std::filesystem::path;

struct Folder {
  int64_t id = 0;
  std::string name;
};

// What the list shows of a note.
struct NoteSummary {
  int64_t id = 0;
  int64_t folder = 0;
  std::string title;
  std::string modified;     // "YYYY-MM-DD HH:MM:SS", local time, which sorts as text
  standin::Object picture;  // Nil without one
};

struct NoteText {
  std::string body;
  std::string styles;
};

class Store {
 public:
  // Creates the file and its tables if need be, with one folder.
  explicit Store(const Path& file);
  ~Store() { Close(); }
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  std::vector<Folder> Folders();
  // Makes one if there is none.
  int64_t FirstFolder();
  int64_t AddFolder(const std::string& name);
  void RenameFolder(int64_t folder, const std::string& name);

  // The notes whose body holds `search`, ignoring the case of ASCII letters, by title.
  std::vector<NoteSummary> Notes(const std::string& search);
  // One with an id of 0 for a note that is gone.
  NoteSummary Summary(int64_t note);
  // These three fail for a note that is gone.
  NoteText Text(int64_t note);
  void SaveText(int64_t note, const std::string& body, const std::string& styles);
  // Kept as the bytes of a PNG file.
  void AttachPicture(int64_t note, RuntimeObject* picture);

  int64_t AddNote(int64_t folder);
  void DeleteNote(int64_t note);

  // Afterwards every call fails.
  void Close();

 private:
  void Execute(const char* sql, const std::vector<standin::Object>& parameters);
  standin::Object Select(const char* sql, const std::vector<standin::Object>& parameters);
  std::vector<NoteSummary> Summaries(const char* condition, const standin::Object& parameter);
  void Check();

  standin::Object mDatabase;
};

}  // namespace notebook
