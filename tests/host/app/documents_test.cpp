/*
 * Opens documents through the application and checks the event, the desktop's list of recent files
 * and the executable's own location.
 */
#include <gtk/gtk.h>

#include <filesystem>

#include "standin/files.h"
#include "tests/support/application.h"
#include "vell/application.h"

namespace test {
namespace {

using Documents = ApplicationTest;

std::vector<std::string> RecentFiles() {
  std::vector<std::string> urls;
  GList* items = gtk_recent_manager_get_items(gtk_recent_manager_get_default());
  // Frees the list as it goes: each item is released here, and deleting the link returns the next
  // one.
  for (; items; items = g_list_delete_link(items, items)) {
    auto* item = static_cast<GtkRecentInfo*>(items->data);
    urls.emplace_back(gtk_recent_info_get_uri(item));
    gtk_recent_info_unref(item);
  }
  return urls;
}

TEST_F(Documents, OneThatTheApplicationOpensJoinsTheRecentFiles) {
  std::vector<std::string> opened;
  AddHandler(App(), "DocumentOpened",
             [&](RuntimeObject*, RuntimeObject* document) { opened.push_back(PathOf(document)); });
  const std::string path = TemporaryPath("a b.txt");
  WriteFile(path, "contents");
  ApplicationOpenDocument(App(), FolderItemAt(path));
  // Nil also raises the event, with a Nil document.
  ApplicationOpenDocument(App(), nullptr);
  EXPECT_THAT(opened, ElementsAre(path, "Nil"));

  // The recent files are updated from the main loop, so it has to run before they are read.
  RunUntil([] { return !RecentFiles().empty(); });
  EXPECT_THAT(RecentFiles(), ElementsAre("file://" + TemporaryPath("a%20b.txt")));
}

TEST_F(Documents, TheApplicationKnowsItsExecutable) {
  // Compares the files themselves, since one file may have several paths.
  EXPECT_TRUE(std::filesystem::equivalent(PathOf(Own(AppFolderItemGetter(App(), 0))),
                                          std::filesystem::read_symlink("/proc/self/exe")));
}

}  // namespace
}  // namespace test
