#include "ui/transfer/drop_destination.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "base/c_handle.h"
#include "base/gobject_ref.h"
#include "core/exception/raise.h"
#include "services/files/folder_item.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/pane_widget.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/weak_pane.h"
#include "ui/transfer/drag_item.h"
#include "ui/transfer/uri_list.h"
#include "ui/window/window.h"

namespace vell {
namespace {

enum TargetInfo : guint { kURIList, kPlainText, kString, kUTF8Text };

constexpr auto kAllActions =
    static_cast<GdkDragAction>(GDK_ACTION_COPY | GDK_ACTION_MOVE | GDK_ACTION_LINK);

// There is one drag at a time.
struct ForeignDrag {
  // A program that goes away during its drag never says that it has left, and the next drag comes
  // with a context of its own. Held, so that the next cannot have its address.
  GObjectRef<GdkDragContext> context;
  WeakPane<> enteredPane;
  GtkWidget* enteredWidget = nullptr;  // of several that stand for one pane
  WeakPane<> dropPane;                 // the last that was entered, unless it refused
  WeakPane<> leftPane;                 // told that the drag left it, before GTK tells it
};

ForeignDrag& CurrentDrag() {
  static auto& drag = *new ForeignDrag;
  return drag;
}

// A drop whose data has been asked for and has not come. It outlasts the drag, which may be
// followed by the next before the data comes.
struct AwaitedDrop {
  GObjectRef<GdkDragContext> context;
  const GtkWidget* widget = nullptr;  // only compared
  guint time = 0;
};

AwaitedDrop& CurrentAwaitedDrop() {
  static auto& drop = *new AwaitedDrop;
  return drop;
}

bool IsDeliveringDrop() {
  const CHandle<GdkEvent, gdk_event_free> event(gtk_get_current_event());
  return event && event->type == GDK_DROP_START;
}

int64_t ActionCode(GdkDragAction action) {
  if (action & GDK_ACTION_MOVE) return kVellDragActionMove;
  if (action & GDK_ACTION_COPY) return kVellDragActionCopy;
  return action & GDK_ACTION_LINK ? kVellDragActionLink : kVellDragActionDefault;
}

// Nil if the application has no such class.
DragItemHandle NewDragItem(GdkDragContext* context) {
  const ObjectHandle object = DragItemClass.NewInstance();
  DragItemHandle item(DragItemClass.GetDataIfInstance(object.Get()));
  if (item) item->mAction = ActionCode(gdk_drag_context_get_suggested_action(context));
  return item;
}

// False when the list names no file.
bool AddFiles(DragItemObject& item, std::string_view list, gint x, gint y) {
  bool hasFile = false;
  for (const string& path : PathsInURIList(list)) {
    if (std::exchange(hasFile, true)) DragItemAddItem(&item, x, y, 0, 0);
    dragItemFolderItemSetter(&item, 0, NewFolderItemFromPath(path).Get());
  }
  return hasFile;
}

// Other programs drop only text and files: a pane that takes pictures or raw data alone takes
// neither.
bool TakesText(const SubPane& pane) {
  return std::ranges::any_of(pane.GetAcceptedDataTypes(),
                             [](const string& type) { return type == "TEXT"; });
}

// Nil when nothing that the pane takes came.
DragItemHandle DroppedItem(const SubPane& pane, GdkDragContext* context,
                           GtkSelectionData* selection, guint info, gint x, gint y) {
  gint length = 0;
  const guchar* bytes = gtk_selection_data_get_data_with_length(selection, &length);
  DragItemHandle item = length > 0 ? NewDragItem(context) : nullptr;
  if (!item) return nullptr;

  const std::string_view data(reinterpret_cast<const char*>(bytes), length);
  if (info == kURIList && IsFileURIList(data)) return AddFiles(*item, data, x, y) ? item : nullptr;
  if (!TakesText(pane)) return nullptr;
  // X programs send "STRING" in Latin-1.
  const string text =
      info == kString ? string(data, kEncodingISOLatin1).ToUTF8() : string(data, kEncodingUTF8);
  dragItemTextSetter(item.Get(), 0, text.Get());
  return item;
}

// GTK tells the pane that the drag comes from that it has left only after the next one has heard of
// the entry, and the application hears of the two the other way round.
void LeaveFor(SubPane& pane, GdkDragContext* context) {
  const ForeignDrag last =
      std::exchange(CurrentDrag(),
                    {.context = GObjectRef<GdkDragContext>::Retain(context), .enteredPane = &pane});
  SubPane* leftPane = last.enteredPane.Get();
  if (!leftPane) return;
  if (last.context.Get() != context && last.enteredWidget) {
    gtk_drag_unhighlight(last.enteredWidget);
  }
  CurrentDrag().leftPane = leftPane;
  // GTK goes on to tell its widget.
  const SignalScope scope(*leftPane);
  if (const DragItemHandle item = NewDragItem(context)) leftPane->DragExit(item.Get());
}

void Enter(SubPane& pane, GtkWidget* widget, GdkDragContext* context) {
  LeaveFor(pane, context);
  // The pane is asked with nothing pending from the one that was left.
  HandOverPendingException();
  // The drag may have moved on while a handler turned the loop.
  if (CurrentDrag().enteredPane.Get() != &pane) return;
  const DragItemHandle item = NewDragItem(context);
  if (!item || pane.DragEnter(item.Get())) return;
  if (CurrentDrag().enteredPane.Get() != &pane) return;
  CurrentDrag().dropPane = &pane;
  gtk_drag_highlight(widget);
}

gboolean OnDragMotion(GtkWidget* widget, GdkDragContext* context, gint, gint, guint time,
                      SubPane* pane) {
  const SignalScope scope(*pane);
  if (scope.Closed() || gtk_drag_dest_find_target(widget, context, nullptr) == GDK_NONE) {
    return FALSE;
  }
  const bool isNewDrag = CurrentDrag().context.Get() != context;
  if (isNewDrag || CurrentDrag().enteredPane.Get() != pane) Enter(*pane, widget, context);
  if (CurrentDrag().enteredPane.Get() == pane) CurrentDrag().enteredWidget = widget;
  const bool isWelcome = CurrentDrag().dropPane.Get() == pane;
  gdk_drag_status(
      context, isWelcome ? gdk_drag_context_get_suggested_action(context) : GdkDragAction{}, time);
  return TRUE;
}

// Comes after the entry into the next pane, and also just before a drop.
void OnDragLeave(GtkWidget* widget, GdkDragContext* context, guint time, SubPane* pane) {
  gtk_drag_unhighlight(widget);
  if (CurrentDrag().enteredPane.Get() == pane) {
    // The drag has only gone on to another widget of the same pane.
    if (CurrentDrag().enteredWidget != widget) return;
    CurrentDrag().enteredPane = nullptr;
  } else if (CurrentDrag().leftPane.Get() == pane) {
    CurrentDrag().leftPane = nullptr;
    return;
  }
  const SignalScope scope(*pane);
  if (const DragItemHandle item = NewDragItem(context)) pane->DragExit(item.Get());
  // Nobody may be left to answer the drop, and the other program would wait.
  if (scope.Closed() && IsDeliveringDrop()) gtk_drag_finish(context, FALSE, FALSE, time);
}

gboolean OnDragDrop(GtkWidget* widget, GdkDragContext* context, gint, gint, guint time,
                    SubPane* pane) {
  const GdkAtom target = gtk_drag_dest_find_target(widget, context, nullptr);
  if (target == GDK_NONE) return FALSE;
  if (CurrentDrag().dropPane.Get() == pane) {
    CurrentAwaitedDrop() = {GObjectRef<GdkDragContext>::Retain(context), widget, time};
    gtk_drag_get_data(widget, context, target, time);
  } else {
    gtk_drag_finish(context, FALSE, FALSE, time);
  }
  return TRUE;
}

// GTK tells where the drop came in the widget's pixels, and a pane hears of it in its window's
// coordinates, as of a drop that the application dragged.
Point PositionInWindow(GtkWidget* widget, const SubPane& pane, gint x, gint y) {
  const Window* window = GetPaneWindow(&pane);
  gint windowX = x;
  gint windowY = y;
  if (window)
    gtk_widget_translate_coordinates(widget, window->GetWidget(), x, y, &windowX, &windowY);
  return (window ? *window : pane).PointFromDevicePixels({windowX, windowY});
}

void OnDragDataReceived(GtkWidget* widget, GdkDragContext* context, gint x, gint y,
                        GtkSelectionData* selection, guint info, guint time, SubPane* pane) {
  if (CurrentAwaitedDrop().context.Get() == context) CurrentAwaitedDrop() = {};
  const EventScope scope(*pane);
  const bool isWelcome = std::exchange(CurrentDrag().dropPane, nullptr).Get() == pane;
  const DragItemHandle item =
      isWelcome ? DroppedItem(*pane, context, selection, info, x, y) : nullptr;
  if (item) {
    item->PresentTo({});
    const Point position = PositionInWindow(widget, *pane, x, y);
    pane->DropObject(item.Get(), position.x, position.y);
  }
  gtk_drag_finish(context, static_cast<bool>(item), FALSE, time);
}

// The data would come to nobody, and the other program would wait for the end of the drop.
void OnDestinationDestroyed(GtkWidget* widget, gpointer) {
  if (CurrentAwaitedDrop().widget != widget) return;
  const AwaitedDrop drop = std::exchange(CurrentAwaitedDrop(), {});
  gtk_drag_finish(drop.context.Get(), FALSE, FALSE, drop.time);
}

// Without GTK's default behaviour, which would accept and finish a drop that the pane refused.
void MakeDestination(GtkWidget* widget, SubPane& pane) {
  gtk_drag_dest_set(widget, GtkDestDefaults{}, nullptr, 0, kAllActions);
  g_signal_connect(widget, "drag-data-received", G_CALLBACK(OnDragDataReceived), &pane);
  g_signal_connect(widget, "drag-motion", G_CALLBACK(OnDragMotion), &pane);
  g_signal_connect(widget, "drag-leave", G_CALLBACK(OnDragLeave), &pane);
  g_signal_connect(widget, "drag-drop", G_CALLBACK(OnDragDrop), &pane);
  // Not the pane's, so that it stays connected after the pane has gone.
  g_signal_connect(widget, "destroy", G_CALLBACK(OnDestinationDestroyed), nullptr);
}

bool IsDestination(GtkWidget* widget) {
  return g_signal_handler_find(widget, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                               reinterpret_cast<gpointer>(OnDragDrop), nullptr) != 0;
}

}  // namespace

void RegisterDropDestination(SubPane& pane) { RegisterDropDestination(pane, pane.GetWidget()); }

void RegisterDropDestination(SubPane& pane, GtkWidget* widget) {
  if (!widget) return;
  if (!IsDestination(widget)) MakeDestination(widget, pane);

  const CHandle<GtkTargetList, gtk_target_list_unref> targets(gtk_target_list_new(nullptr, 0));
  const auto accept = [&targets](const char* name, TargetInfo info) {
    gtk_target_list_add(targets.get(), gdk_atom_intern_static_string(name), 0, info);
  };
  if (!pane.GetAcceptedFileTypes().empty()) accept("text/uri-list", kURIList);
  if (TakesText(pane)) {
    // Asked for plain text, a GTK program sends only ASCII, with escapes for the other characters.
    accept("UTF8_STRING", kUTF8Text);
    accept("text/plain;charset=utf-8", kUTF8Text);
    accept("text/plain", kPlainText);
    accept("STRING", kString);
  }
  gtk_drag_dest_set_target_list(widget, targets.get());
}

}  // namespace vell
