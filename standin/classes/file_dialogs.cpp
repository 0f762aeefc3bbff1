/*
 * Describes the file dialogs: a common base with position and texts, and one class each for
 * opening, saving and choosing a folder. The three derived classes add their own constructors, and
 * only OpenDialog adds properties.
 */
#include "standin/properties.h"
#include "vell/file_dialog.h"

namespace standin {
namespace {

// The accessors are template arguments because kWithParameter needs them at compile time. Both are
// wrapped, so that they can be called with the property parameter that the table passes.
template <auto Getter, auto Setter>
Property StringProperty(const char* name) {
  return {name, "s", kWithParameter<Getter>, kWithParameter<Setter>};
}

// The Top and Left getters go in unwrapped, unlike their setters and the text properties. Count
// has no setter, so it is read-only.
const BuiltInClasses kFileDialogs = {
    {.name = "FolderItemDialog",
     .construct = FolderItemDialogInitializer,
     .destructor = FolderItemDialogFinalizer,
     .properties =
         {{"Top", "i8", FolderItemDialogTopGetter, kWithParameter<FolderItemDialogTopSetter>},
          {"Left", "i8", FolderItemDialogLeftGetter, kWithParameter<FolderItemDialogLeftSetter>},
          StringProperty<FolderItemDialogTitleGetter, FolderItemDialogTitleSetter>("Title"),
          StringProperty<FolderItemDialogFilterGetter, FolderItemDialogFilterSetter>("Filter"),
          StringProperty<FolderItemDialogSuggestedFileNameGetter,
                         FolderItemDialogSuggestedFileNameSetter>("SuggestedFileName"),
          StringProperty<FolderItemDialogActionButtonCaptionGetter,
                         FolderItemDialogActionButtonCaptionSetter>("ActionButtonCaption"),
          StringProperty<FolderItemDialogCancelButtonCaptionGetter,
                         FolderItemDialogCancelButtonCaptionSetter>("CancelButtonCaption"),
          StringProperty<FolderItemDialogPromptTextGetter, FolderItemDialogPromptTextSetter>(
              "PromptText")}},
    {.name = "OpenDialog",
     .base = "FolderItemDialog",
     .construct = OpenDialogInitializer,
     .properties = {{"MultiSelect", "b", kWithParameter<OpenDialogMultiSelectGet>,
                     kWithParameter<OpenDialogMultiSelectSet>},
                    {"Count", "i8", kWithParameter<OpenDialogCount>}}},
    {.name = "SaveAsDialog", .base = "FolderItemDialog", .construct = SaveAsDialogInitializer},
    {.name = "SelectFolderDialog",
     .base = "FolderItemDialog",
     .construct = SelectFolderDialogInitializer},
};

}  // namespace
}  // namespace standin
