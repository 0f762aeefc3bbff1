#include "ui/dialogs/file_chooser.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>

#include "base/c_handle.h"
#include "core/string/string_functions.h"
#include "services/files/folder_item_imp.h"
#include "ui/dialogs/ask_user.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/gtk_text.h"

namespace vell {
namespace {

// What the disk holds of a name. An extension that is added may not make it longer, or GTK would
// refuse the name after a change of filter, and the file could not be made after a save.
constexpr uint64_t kMaxNameLength = NAME_MAX;

using GText = CHandle<gchar, g_free>;

// Without its dot. Empty for a type that stands for every file.
string PrimaryExtension(const FileTypeEntry& type) {
  const std::string_view list = type.extensions.View();
  const std::string_view first = list.substr(0, list.find_first_of(";,"));
  string extension = TrimSpacesAndTabs(Substring(type.extensions, first));
  if (extension.View().starts_with('.')) extension = extension.MidFrom(1);
  return extension == "*" || extension == "*.*" ? string() : extension;
}

GtkFileFilter* NewFilter(const FileTypeEntry& type) {
  GtkFileFilter* filter = gtk_file_filter_new();
  gtk_file_filter_set_name(filter, ToGtkText(type.name).c_str());
  const std::vector<string> fields = splitToVectorAtChar(type.extensions, ';');
  // A type without extensions stands for every file, as it does when files are matched to types.
  if (fields.empty()) gtk_file_filter_add_pattern(filter, "*");
  for (const string& field : fields) {
    const std::string extension = ToGtkText(field);
    const std::string pattern = (extension.starts_with('.') ? "*" : "*.") + extension;
    gtk_file_filter_add_pattern(filter, pattern.c_str());
  }
  return filter;
}

GtkWidget* NewChooserDialog(const FileChooserRequest& request) {
  const bool isSaving = request.kind == FileChooserKind::kSave;
  GtkFileChooserAction action = GTK_FILE_CHOOSER_ACTION_OPEN;
  if (isSaving) action = GTK_FILE_CHOOSER_ACTION_SAVE;
  if (request.kind == FileChooserKind::kSelectFolder)
    action = GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER;

  const std::string title = ToGtkText(request.title);
  return gtk_file_chooser_dialog_new(title.empty() ? nullptr : title.c_str(), nullptr, action,
                                     isSaving ? "gtk-save" : "gtk-open", GTK_RESPONSE_OK,
                                     "gtk-cancel", GTK_RESPONSE_CANCEL, nullptr);
}

// GTK shows no folder at all for a file, so a file stands for the folder that holds it.
std::string FolderToShow(const string& initialFolder) {
  std::string path(initialFolder.ToUTF8().View());
  std::error_code error;
  const std::filesystem::file_type type = std::filesystem::status(path, error).type();
  const bool isFile = !error && type != std::filesystem::file_type::directory;
  return isFile ? path.substr(0, path.rfind('/') + 1) : path;
}

// The last name of a path. Empty if the path ends in a slash.
string NameIn(const string& path) { return path.MidFrom(path.View().rfind('/') + 1); }

// One showing of GTK's file chooser. Paths keep the bytes that the file system has.
class FileChooser {
 public:
  explicit FileChooser(const FileChooserRequest& request);
  FileChooser(const FileChooser&) = delete;
  FileChooser& operator=(const FileChooser&) = delete;
  ~FileChooser() { g_signal_handlers_disconnect_by_data(mDialog.get(), this); }

  std::vector<string> AskForExistingItems();
  std::vector<string> AskWhereToSave();

 private:
  static void OnFilterChanged(GObject*, GParamSpec*, FileChooser* self);

  GtkFileChooser* Chooser() const { return GTK_FILE_CHOOSER(mDialog.get()); }
  bool IsAccepted() { return gtk_dialog_run(GTK_DIALOG(mDialog.get())) == GTK_RESPONSE_OK; }

  // Empty for a place that has no local path.
  string CurrentPath() const;
  bool ApplySelectedExtension(string& name) const;
  bool MayOverwrite(const string& path);

  const FileChooserRequest& mRequest;
  const CHandle<GtkWidget, gtk_widget_destroy> mDialog;
};

FileChooser::FileChooser(const FileChooserRequest& request)
    : mRequest(request), mDialog(NewChooserDialog(request)) {
  gtk_file_chooser_set_local_only(Chooser(), FALSE);
  if (!request.initialFolder.IsEmpty()) {
    gtk_file_chooser_set_current_folder(Chooser(), FolderToShow(request.initialFolder).c_str());
  }
  if (request.kind == FileChooserKind::kSelectFolder) return;
  for (const FileTypeEntry& type : request.types) {
    gtk_file_chooser_add_filter(Chooser(), NewFilter(type));
  }
}

std::vector<string> FileChooser::AskForExistingItems() {
  gtk_file_chooser_set_select_multiple(Chooser(), mRequest.multiSelect);
  if (!IsAccepted()) return {};

  std::vector<string> paths;
  GSList* chosen = gtk_file_chooser_get_filenames(Chooser());
  for (const GSList* link = chosen; link; link = link->next) {
    paths.emplace_back(static_cast<const char*>(link->data), kEncodingUTF8);
  }
  g_slist_free_full(chosen, g_free);

  const bool wantsOneFile = mRequest.kind == FileChooserKind::kOpen && !mRequest.multiSelect;
  if (wantsOneFile && !paths.empty() && NameIn(paths.front()).IsEmpty()) return {};
  return paths;
}

std::vector<string> FileChooser::AskWhereToSave() {
  g_signal_connect(mDialog.get(), "notify::filter", G_CALLBACK(OnFilterChanged), this);
  gtk_file_chooser_set_current_name(Chooser(), ToGtkText(mRequest.suggestedName).c_str());
  while (IsAccepted()) {
    const string typed = CurrentPath();
    string name = NameIn(typed);
    if (name.IsEmpty()) return {};

    string target = typed.Left(typed.Length() - name.Length());
    ApplySelectedExtension(name);
    target.AppendBytes(name.View());
    // A folder cannot be saved over, so the user chooses again, as GTK has them do for a name it
    // cannot save under.
    std::error_code error;
    if (std::filesystem::is_directory(std::string(target.View()), error)) continue;
    // A link that leads nowhere is there too, and the file would be made wherever it leads.
    const FolderItemImpPtr existing = FolderItemImp::FromPath(target);
    const bool isTaken = existing->Exists() || existing->IsAlias();
    if (!isTaken || MayOverwrite(target)) return {target};
  }
  return {};
}

// The name as it was typed may lead into a folder, which must stay in it.
void FileChooser::OnFilterChanged(GObject*, GParamSpec*, FileChooser* self) {
  const string typed(GText(gtk_file_chooser_get_current_name(self->Chooser())).get(),
                     kEncodingUTF8);
  string name = NameIn(typed);
  if (name.IsEmpty()) return;
  string renamed = typed.Left(typed.Length() - name.Length());
  if (!self->ApplySelectedExtension(name)) return;
  renamed.AppendBytes(name.View());
  gtk_file_chooser_set_current_name(self->Chooser(), ToGtkText(renamed).c_str());
}

string FileChooser::CurrentPath() const {
  return {GText(gtk_file_chooser_get_filename(Chooser())).get(), kEncodingUTF8};
}

bool FileChooser::ApplySelectedExtension(string& name) const {
  GtkFileFilter* filter = gtk_file_chooser_get_filter(Chooser());
  if (!filter) return false;
  const string typeName(gtk_file_filter_get_name(filter), kEncodingUTF8);
  const auto type = std::ranges::find(mRequest.types, typeName, &FileTypeEntry::name);
  if (type == mRequest.types.end()) return false;
  const string extension = PrimaryExtension(*type);
  return ApplyFileExtension(name, extension, extension, kMaxNameLength);
}

bool FileChooser::MayOverwrite(const string& path) {
  const CHandle<GtkWidget, gtk_widget_destroy> question(gtk_message_dialog_new(
      GTK_WINDOW(mDialog.get()), GTK_DIALOG_MODAL, GTK_MESSAGE_WARNING, GTK_BUTTONS_YES_NO,
      "'%s' already exists.\nOverwrite it?", ToGtkText(path).c_str()));
  return gtk_dialog_run(GTK_DIALOG(question.get())) == GTK_RESPONSE_YES;
}

}  // namespace

std::vector<string> RunFileChooser(const FileChooserRequest& request) {
  const auto ask = [request] {
    FileChooser chooser(request);
    return request.kind == FileChooserKind::kSave ? chooser.AskWhereToSave()
                                                  : chooser.AskForExistingItems();
  };
  return AskUser(ask).value_or(std::vector<string>());
}

}  // namespace vell
