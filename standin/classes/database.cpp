/*
 * Ties the database classes to the library's destructors. Several names stand for one kind of
 * object and share a destructor: RecordSet, DatabaseCursor and RowSet all use
 * databaseCursorDestructor. Only Database has a constructor here, and only DatabaseQuery declares
 * an event.
 */
#include "standin/class_builder.h"
#include "vell/database.h"

namespace standin {
namespace {

const BuiltInClasses kDatabases = {
    {.name = "Database", .construct = DatabaseConstructor, .destructor = databaseDestructor},
    {.name = "RecordSet", .destructor = databaseCursorDestructor},
    {.name = "DatabaseCursor", .destructor = databaseCursorDestructor},
    {.name = "RowSet", .destructor = databaseCursorDestructor},
    {.name = "DatabaseField", .destructor = databaseCursorFieldDestructor},
    {.name = "DatabaseCursorField", .destructor = databaseCursorFieldDestructor},
    {.name = "DatabaseColumn", .destructor = databaseCursorFieldDestructor},
    {.name = "DatabaseRecord", .destructor = databaseRecordDestructor},
    {.name = "DatabaseRow", .destructor = databaseRecordDestructor},
    {.name = "ScrollableCursor", .destructor = scrollableCursorDestructor},
    {.name = "DatabaseQuery", .destructor = databaseQueryDestructor, .events = {"QueryComplete"}},
};

}  // namespace
}  // namespace standin
