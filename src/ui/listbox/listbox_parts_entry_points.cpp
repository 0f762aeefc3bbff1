// The small objects that a list box hands out: column objects, and the parts that a data control
// binds to.

#include <array>
#include <cstdlib>

#include "base/saturate.h"

#include "core/exception/raise.h"
#include "core/object/action_receivers.h"
#include "ui/listbox/runtime_listbox_internal.h"
#include "ui/pane/event_scope.h"
#include "vell/listbox.h"

namespace vell {
namespace {

// A snapshot of one column of a list, or of all for -1, that writes through while the list lives.
struct ListColumnObject : RuntimeObject {
  ObjectHandle owner;
  int64_t column = -1;
  bool userResizable = false;
  std::array<string, 3> expressions;  // width, minimum, maximum
  std::array<Points, 3> actual{};
};

struct ColumnValueProviderObject : RuntimeObject {
  ObjectHandle owner;
  int32_t column = 0;
  ReceiverList receivers;
};

struct SelectionProviderObject : RuntimeObject {
  ObjectHandle owner;
  ReceiverList receivers;
};

struct ListboxActionObject : RuntimeObject {
  ObjectHandle owner;
  int32_t kind = 0;  // 1 got focus, 0 lost focus
};

ClassDecl<ListColumnObject> ListColumnClass("ListColumn");
ClassDecl<ListColumnObject> DesktopListColumnClass("VozedadArozEzuColumn");
ClassDecl<ColumnValueProviderObject> ColumnValueProviderClass("listColumnValueProvider");
ClassDecl<SelectionProviderObject> SelectionProviderClass("listSelectionProvider");
ClassDecl<ListboxActionObject> ListboxActionClass("Sys$ListboxAction");

enum Which : uint32_t { kWidth = 0, kMinimum = 1, kMaximum = 2 };

// Rows added since the loop last ran may bring the vertical scroll bar, which narrows the columns.
RuntimeListbox* LaidOut(RuntimeListbox* list) {
  if (list) list->UpdateScrollbarForInsertedRows();
  return list;
}

RuntimeListbox* LiveOwner(const ObjectHandle& owner) {
  auto* control = owner ? RecordOrRaise<ListboxControl>(owner.Get()) : nullptr;
  return control ? LaidOut(control->Pane()) : nullptr;
}

bool IsColumnOf(RuntimeListbox& list, int64_t column, int64_t lowest) {
  if (column >= lowest && column <= list.ColumnCount() && column < kMaxListColumns) return true;
  RaiseFrameworkException(OutOfBoundsExceptionClass);
  return false;
}

// Each column that a snapshot stands for.
template <typename Apply>
bool ForEachColumn(RuntimeListbox& list, int64_t column, Apply apply) {
  if (!IsColumnOf(list, column, -1)) return false;
  if (column >= 0) return apply(column);
  for (int64_t each = 0; each < list.ColumnCount(); ++each) {
    if (!apply(each)) return false;
  }
  return true;
}

string Expression(RuntimeListbox& list, int64_t column, uint32_t which) {
  switch (which) {
    case kWidth: return list.GetWidthExpression(column);
    case kMinimum: return list.GetMinWidthExpression(column);
    default: return list.GetMaxWidthExpression(column);
  }
}

bool SetExpression(RuntimeListbox& list, int64_t column, uint32_t which, const string& text) {
  switch (which) {
    case kWidth: return list.SetWidthExpression(column, text);
    case kMinimum: return list.SetMinWidthExpression(column, text);
    default: return list.SetMaxWidthExpression(column, text);
  }
}

Points Actual(RuntimeListbox& list, int64_t column, uint32_t which) {
  switch (which) {
    case kWidth: return list.GetColumnWidthActual(column);
    case kMinimum: return list.GetColumnMinWidthActual(column);
    default: return list.GetColumnMaxWidthActual(column);
  }
}

void SetActual(RuntimeListbox& list, int64_t column, uint32_t which, Points width) {
  switch (which) {
    case kWidth: return list.SetColumnWidthActual(column, width, true);
    case kMinimum: return list.SetColumnMinWidthActual(column, width);
    default: return list.SetColumnMaxWidthActual(column, width);
  }
}

void WidthsChanged(RuntimeListbox& list) {
  list.ComputeColumnEdges();
  if (list.HasHeading()) list.UpdateHeader();
  list.Invalidate(true);
}

ObjectHandle NewProvider(RuntimeObject* control, RuntimeListbox* list, int64_t column) {
  ObjectHandle made = ColumnValueProviderClass.NewInstance();
  ColumnValueProviderObject* provider = ColumnValueProviderClass.GetData(made.Get());
  if (!provider) return {};
  provider->owner = ObjectHandle(control);
  provider->column = static_cast<int32_t>(column);
  if (list) list->AddSelectionReceiver(made.Get());
  return made;
}

}  // namespace
}  // namespace vell

using namespace vell;

// Column objects.

void RuntimeListColumnConstructor(RuntimeObject* self) {
  if (auto* object = RecordOrRaise<ListColumnObject>(self)) object->owner = {};
}

void RuntimeListColumnDestructor(RuntimeObject* self) {
  auto* object = RecordOrRaise<ListColumnObject>(self);
  if (!object) return;
  object->expressions = {};
  const ObjectHandle owner = std::move(object->owner);
}

RuntimeObject* listColumnGetter(RuntimeObject* self, int64_t column, bool newer) {
  const auto* control = RecordOrRaise<ListboxControl>(self);
  RuntimeListbox* list = control ? LaidOut(control->Pane()) : nullptr;
  if (!list || !IsColumnOf(*list, column, -1)) return nullptr;
  ObjectHandle made = (newer ? DesktopListColumnClass : ListColumnClass).NewInstance();
  auto* object = made ? RecordOrRaise<ListColumnObject>(made.Get()) : nullptr;
  if (!object) return nullptr;
  object->owner = ObjectHandle(self);
  object->column = column;
  if (column == -1) {
    object->expressions = {string("0", kEncodingASCII), string("0", kEncodingASCII),
                           string("-1", kEncodingASCII)};
    object->actual = {Points(0), Points(0), Points(-1)};
    return made.Release();
  }
  object->userResizable = list->IsColumnResizable(column);
  for (uint32_t which = kWidth; which <= kMaximum; ++which) {
    object->expressions[which] = Expression(*list, column, which);
    object->actual[which] = Actual(*list, column, which);
  }
  return made.Release();
}

void listColumnSetter(RuntimeObject* self, int64_t column, RuntimeObject* settings) {
  const auto* control = RecordOrRaise<ListboxControl>(self);
  RuntimeListbox* list = control ? LaidOut(control->Pane()) : nullptr;
  if (!list) return;
  const auto* object = RecordOrRaise<ListColumnObject>(settings);
  if (!object) return;
  ForEachColumn(*list, column, [&](int64_t each) {
    list->SetColumnResizable(each, object->userResizable);
    for (uint32_t which = kWidth; which <= kMaximum; ++which) {
      if (!SetExpression(*list, each, which, object->expressions[which])) return false;
    }
    for (uint32_t which = kWidth; which <= kMaximum; ++which) {
      SetActual(*list, each, which, object->actual[which]);
    }
    return true;
  });
  WidthsChanged(*list);
}

bool listColUserResizableGetter(RuntimeObject* self, uint32_t) {
  const auto* object = RecordOrRaise<ListColumnObject>(self);
  if (!object) return false;
  RuntimeListbox* list = LiveOwner(object->owner);
  if (!list || !IsColumnOf(*list, object->column, 0)) return object->userResizable;
  return list->IsColumnResizable(object->column);
}

void listColUserResizableSetter(RuntimeObject* self, uint32_t, bool resizable) {
  auto* object = RecordOrRaise<ListColumnObject>(self);
  if (!object) return;
  if (RuntimeListbox* list = LiveOwner(object->owner)) {
    ForEachColumn(*list, object->column, [&](int64_t each) {
      list->SetColumnResizable(each, resizable);
      return true;
    });
  }
  object->userResizable = resizable;
}

stringStorage* listColWidthExpressionGetter(RuntimeObject* self, uint32_t which) {
  const auto* object = RecordOrRaise<ListColumnObject>(self);
  if (!object || which > kMaximum) return nullptr;
  RuntimeListbox* list = LiveOwner(object->owner);
  if (!list || object->column < 0 || !IsColumnOf(*list, object->column, 0)) {
    return object->expressions[which].Retain();
  }
  return Expression(*list, object->column, which).Release();
}

void listColWidthExpressionSetter(RuntimeObject* self, uint32_t which, stringStorage* expression) {
  auto* object = RecordOrRaise<ListColumnObject>(self);
  if (!object || which > kMaximum) return;
  const string text(expression);
  if (RuntimeListbox* list = LiveOwner(object->owner)) {
    const bool accepted = ForEachColumn(*list, object->column, [&](int64_t each) {
      return SetExpression(*list, each, which, text);
    });
    if (!accepted) return;
    WidthsChanged(*list);
  }
  object->expressions[which] = text;
}

int64_t listColWidthActualGetter(RuntimeObject* self, uint32_t which) {
  const auto* object = RecordOrRaise<ListColumnObject>(self);
  if (!object || which > kMaximum) return 0;
  RuntimeListbox* list = LiveOwner(object->owner);
  if (!list || object->column < 0 || !IsColumnOf(*list, object->column, 0)) {
    return Saturate<int64_t>(object->actual[which].value);
  }
  return Saturate<int64_t>(Actual(*list, object->column, which).value);
}

void listColWidthActualSetter(RuntimeObject* self, uint32_t which, int64_t width) {
  auto* object = RecordOrRaise<ListColumnObject>(self);
  if (!object || which > kMaximum) return;
  const Points points = static_cast<double>(Saturate<int32_t>(width));
  if (RuntimeListbox* list = LiveOwner(object->owner)) {
    ForEachColumn(*list, object->column, [&](int64_t each) {
      SetActual(*list, each, which, points);
      return true;
    });
    WidthsChanged(*list);
  }
  object->actual[which] = points;
}

// Parts for a data control.

RuntimeObject* listGetBoundPart(RuntimeObject* self, stringStorage* name) {
  auto* control = RecordOrRaise<ListboxControl>(self);
  if (!control) return nullptr;
  const std::string part = string(name).ToStdString();
  if (part == "gotFocusAction" || part == "lostFocusAction") {
    ObjectHandle made = ListboxActionClass.NewInstance();
    ListboxActionObject* action = ListboxActionClass.GetData(made.Get());
    if (!action) return nullptr;
    action->owner = ObjectHandle(self);
    action->kind = part == "gotFocusAction" ? 1 : 0;
    return made.Release();
  }
  if (part == "getSelectionProvider") {
    ObjectHandle made = SelectionProviderClass.NewInstance();
    SelectionProviderObject* provider = SelectionProviderClass.GetData(made.Get());
    if (!provider) return nullptr;
    provider->owner = ObjectHandle(self);
    if (RuntimeListbox* list = control->Pane()) list->AddSelectionReceiver(made.Get());
    return made.Release();
  }
  constexpr std::string_view kPrefix = "columnValueProvider_";
  if (part.starts_with(kPrefix)) {
    const int64_t column = std::strtoll(part.c_str() + kPrefix.size(), nullptr, 10);
    return NewProvider(self, control->Pane(), column).Release();
  }
  return nullptr;
}

void listAddLSNR(RuntimeObject* self, RuntimeObject* receiver) {
  auto* control = RecordOrRaise<ListboxControl>(self);
  if (RuntimeListbox* list = control ? control->Pane() : nullptr) {
    list->AddSelectionReceiver(receiver);
  }
}

void listRemoveLSNR(RuntimeObject* self, RuntimeObject* receiver) {
  auto* control = RecordOrRaise<ListboxControl>(self);
  if (RuntimeListbox* list = control ? control->Pane() : nullptr) {
    list->RemoveSelectionReceiver(receiver);
  }
}

void listSelectionAddDataNotificationReceiver(RuntimeObject* self, RuntimeObject* receiver) {
  if (auto* provider = RecordOrRaise<SelectionProviderObject>(self)) {
    provider->receivers.Add(receiver);
  }
}

void listSelectionRemoveDataNotificationReceiver(RuntimeObject* self, RuntimeObject* receiver) {
  if (auto* provider = RecordOrRaise<SelectionProviderObject>(self)) {
    provider->receivers.Remove(receiver);
  }
}

bool listSelectionGetBoolean(RuntimeObject* self) {
  const auto* provider = RecordOrRaise<SelectionProviderObject>(self);
  return provider && provider->owner && listSelectionGetter(provider->owner.Get(), 0) >= 0;
}

void listSelectionSetBoolean(RuntimeObject* self, bool) {
  RecordOrRaise<SelectionProviderObject>(self);
}

void listSelectionChanging(RuntimeObject* self) { RecordOrRaise<SelectionProviderObject>(self); }

void listSelectionChanged(RuntimeObject* self) {
  if (const auto* provider = RecordOrRaise<SelectionProviderObject>(self)) {
    NotifyDataReceivers(provider->receivers);
  }
}

void listSelectionProviderDestructor(RuntimeObject* self) {
  auto* provider = RecordOrRaise<SelectionProviderObject>(self);
  if (!provider) return;
  if (provider->owner) listRemoveLSNR(provider->owner.Get(), self);
  provider->receivers.Clear();
  const ObjectHandle owner = std::move(provider->owner);
}

namespace {

// The first selected row of a provider's list, or -1.
int64_t SelectedRowOf(const ColumnValueProviderObject& provider) {
  RuntimeListbox* list = LiveOwner(provider.owner);
  return list ? list->FirstSelectedRow() : -1;
}

}  // namespace

stringStorage* lcvpGetString(RuntimeObject* self) {
  const auto* provider = RecordOrRaise<ColumnValueProviderObject>(self);
  const int64_t row = provider ? SelectedRowOf(*provider) : -1;
  return row >= 0 ? listGetCell(provider->owner.Get(), row, provider->column) : nullptr;
}

void lcvpSetString(RuntimeObject* self, stringStorage* text) {
  const auto* provider = RecordOrRaise<ColumnValueProviderObject>(self);
  const int64_t row = provider ? SelectedRowOf(*provider) : -1;
  if (row >= 0) listSetCell(provider->owner.Get(), row, provider->column, text);
}

bool lcvpDataAvailable(RuntimeObject* self) {
  const auto* provider = RecordOrRaise<ColumnValueProviderObject>(self);
  return provider && SelectedRowOf(*provider) >= 0;
}

void lcvpAddDataNotificationReceiver(RuntimeObject* self, RuntimeObject* receiver) {
  if (auto* provider = RecordOrRaise<ColumnValueProviderObject>(self)) {
    provider->receivers.Add(receiver);
  }
}

void lcvpRemoveDataNotificationReceiver(RuntimeObject* self, RuntimeObject* receiver) {
  if (auto* provider = RecordOrRaise<ColumnValueProviderObject>(self)) {
    provider->receivers.Remove(receiver);
  }
}

void lcvpSelectionChanging(RuntimeObject* self) { RecordOrRaise<ColumnValueProviderObject>(self); }

void lcvpSelectionChanged(RuntimeObject* self) {
  if (const auto* provider = RecordOrRaise<ColumnValueProviderObject>(self)) {
    NotifyDataReceivers(provider->receivers);
  }
}

void listColumnValueProviderDestructor(RuntimeObject* self) {
  auto* provider = RecordOrRaise<ColumnValueProviderObject>(self);
  if (!provider) return;
  if (provider->owner) listRemoveLSNR(provider->owner.Get(), self);
  provider->receivers.Clear();
  const ObjectHandle owner = std::move(provider->owner);
}

namespace {

ReceiverList* ActionReceiversOf(RuntimeObject* self) {
  const auto* action = RecordOrRaise<ListboxActionObject>(self);
  auto* control =
      action && action->owner ? RecordOrRaise<ListboxControl>(action->owner.Get()) : nullptr;
  if (!control) return nullptr;
  return action->kind == 1 ? &control->mGotFocusReceivers : &control->mLostFocusReceivers;
}

}  // namespace

void lbaAddActionNotificationReceiver(RuntimeObject* self, RuntimeObject* receiver) {
  if (ReceiverList* receivers = ActionReceiversOf(self)) receivers->Add(receiver);
}

void lbaRemoveActionNotificationReceiver(RuntimeObject* self, RuntimeObject* receiver) {
  if (ReceiverList* receivers = ActionReceiversOf(self)) receivers->Remove(receiver);
}

void listboxActionDestructor(RuntimeObject* self) {
  if (auto* action = RecordOrRaise<ListboxActionObject>(self)) {
    const ObjectHandle owner = std::move(action->owner);
  }
}
