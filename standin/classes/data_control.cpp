/*
 * Describes the DataControl, which steps through database records, and the action object that goes
 * with it. The control derives from RectControl and adds its own events for moving, validating and
 * editing. Its properties all go to library accessors, and its Database property refers to a class
 * from another table.
 */
#include "standin/properties.h"
#include "vell/data_control.h"

namespace standin {
namespace {

// Accessors are paired by their place in the row, and their names do not always follow the
// property: TextAlign is set by DataControlAlignSetter and SQLQuery by DataControlQuerySetter.
// DataControlAction fills the single slot of ActionNotificationReceiver, PerformAction, so it has
// exactly one function.
const BuiltInClasses kDataControls = {
    {.name = "DataControl",
     .base = "RectControl",
     .construct = DataControlConstructor,
     .destructor = DataControlDestructor,
     .events = {"MoveNext", "MovePrevious", "MoveFirst", "MoveLast", "Reposition", "Validate",
                "Insert", "Update", "Delete"},
     .handlers = {{"CreatePane", DataControlCreatePane}},
     .properties = {{"Caption", "s", DataControlCaptionGetter, DataControlCaptionSetter},
                    {"TableName", "s", DataControlTableNameGetter, DataControlTableNameSetter},
                    {"SQLQuery", "s", DataControlSQLQueryGetter, DataControlQuerySetter},
                    {"Database", "o<Database>", DataControlDBGetter, DataControlDBSetter},
                    {"ReadOnly", "b", DataControlReadOnlyGetter, DataControlReadOnlySetter},
                    {"Commit", "b", DataControlCommitGetter, DataControlCommitSetter},
                    {"TextAlign", "i8", DataControlTextAlignGetter, DataControlAlignSetter},
                    {"TextColor", "c", DataControlTextColorGetter, DataControlColorSetter},
                    {"TextFont", "s", DataControlTextFontGetter, DataControlFontSetter},
                    {"TextSize", "f8", DataControlTextSizeGetter, DataControlSizeSetter},
                    {"TextUnit", "u1", DataControlTextUnitGetter, DataControlTextUnitSetter},
                    {"Bold", "b", DataControlBoldGetter, DataControlBoldSetter},
                    {"Italic", "b", DataControlItalicGetter, DataControlItalicSetter},
                    {"Underline", "b", DataControlUnderlineGetter, DataControlUnderlineSetter}}},
    {.name = "DataControlAction",
     .destructor = DataControlActionDestructor,
     .interfaces = {{"ActionNotificationReceiver", {DataControlActionPerformAction}}}},
};

}  // namespace
}  // namespace standin
