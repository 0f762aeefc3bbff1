#include "standin/properties.h"
#include "vell/message_dialog.h"

namespace standin {
namespace {

const BuiltInClasses kMessageDialog = {
    {.name = "MessageDialog",
     .properties = {{"Title", "s", kWithParameter<MessageDialogTitleGetter>,
                     kWithParameter<MessageDialogTitleSetter>},
                    {"Message", "s", kWithParameter<MessageDialogMessageGetter>,
                     kWithParameter<MessageDialogMessageSetter>},
                    {"Explanation", "s", kWithParameter<MessageDialogExplanationGetter>,
                     kWithParameter<MessageDialogExplanationSetter>},
                    {"Icon", "i8", kWithParameter<MessageDialogIconGetter>, MDIconSetter}}},
    {.name = "MessageDialogButton",
     .properties = {{"Caption", "s", kWithParameter<MDBCaptionGetter>, MDBCaptionSetter},
                    {"Visible", "b", MDBBooleanGetter, MDBBooleanSetter, kVellButtonIsVisible},
                    {"Default", "b", MDBBooleanGetter, MDBBooleanSetter, kVellButtonIsDefault},
                    {"Cancel", "b", MDBBooleanGetter, MDBBooleanSetter, kVellButtonIsCancel}}},
    {.name = "_ActionButton", .base = "MessageDialogButton"},
    {.name = "_CancelButton", .base = "MessageDialogButton"},
    {.name = "_AlternateActionButton", .base = "MessageDialogButton"},
};

}  // namespace
}  // namespace standin
