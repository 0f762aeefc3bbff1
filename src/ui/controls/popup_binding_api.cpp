// What binds pop-up menus and combo boxes to a data control, and other objects to them.
#include "core/object/weak_reference.h"
#include "ui/controls/popup_control.h"
#include "vell/popup_menu.h"
#include "vell/variant.h"

namespace vell {
namespace {

// Offers the selected row's tag as a String. Its control holds it, as one of the data receivers.
struct RowTagProvider {
  // Weak because the control already holds the provider among its receivers; a strong handle back
  // would keep both alive.
  WeakHandle control;
  // Separate from the control's own list: these are told when popupRowTagDataChanged is called on
  // the provider.
  ReceiverList receivers;
};

ClassDecl<RowTagProvider> RowTagProviderClass("sys$popupRowTag");

// Nil once the control is gone.
ObjectHandle ControlOfProvider(RuntimeObject* self) {
  const RowTagProvider* provider = RowTagProviderClass.GetData(self);
  return provider ? provider->control.Resolve() : nullptr;
}

}  // namespace
}  // namespace vell

using namespace vell;

VELL_BINDING_PROPERTY(mDataSource, PopupDataSourceGetter, PopupDataSourceSetter)
VELL_BINDING_PROPERTY(mDataField, PopupMenuDataFieldGetter, PopupDataFieldSetter)

void popupAddDNR(RuntimeObject* self, RuntimeObject* receiver) {
  if (auto* control = RecordOrRaise<ComboBoxControl>(self)) control->mDataReceivers.Add(receiver);
}

void popupRemoveDNR(RuntimeObject* self, RuntimeObject* receiver) {
  if (auto* control = RecordOrRaise<ComboBoxControl>(self)) {
    control->mDataReceivers.Remove(receiver);
  }
}

bool popupDataAvailable(RuntimeObject* self) {
  // Only a selected row counts, not its tag, so a provider can report data here while
  // popupRowTagGetString gives null for a row without one.
  return RuntimeComboBoxSelectionGetter(self) != kNoRow;
}

RuntimeObject* popupGetBoundPart(RuntimeObject* self, stringStorage* part) {
  if (string(part) != "RowTagProvider") return nullptr;
  ObjectHandle provider = RowTagProviderClass.NewInstance();
  if (!provider) return nullptr;
  // Set before the provider joins the receivers, so that it can find its control as soon as it is
  // told of a change.
  RowTagProviderClass.GetData(provider)->control.Reset(self);
  popupAddDNR(self, provider.Get());
  // Gives the caller the reference that the handle would otherwise drop on return.
  return provider.Release();
}

stringStorage* popupRowTagGetString(RuntimeObject* self) {
  // The handle keeps the control alive until the tag has been read. A control that is gone, a
  // missing pane and a row without a tag all end in null.
  const ObjectHandle control = ControlOfProvider(self);
  const PopupMenu* pane = control ? RecordOrRaise<ComboBoxControl>(control.Get())->Pane() : nullptr;
  const ObjectHandle tag = pane ? pane->GetRowTag(pane->GetSelection()) : nullptr;
  return tag ? VariantToString(tag.Get()) : nullptr;
}

bool popupRowTagDataAvailable(RuntimeObject* self) {
  const ObjectHandle control = ControlOfProvider(self);
  return control && popupDataAvailable(control.Get());
}

void popupRowTagAddDNR(RuntimeObject* self, RuntimeObject* receiver) {
  if (auto* provider = RowTagProviderClass.GetData(self)) provider->receivers.Add(receiver);
}

void popupRowTagRemoveDNR(RuntimeObject* self, RuntimeObject* receiver) {
  if (auto* provider = RowTagProviderClass.GetData(self)) provider->receivers.Remove(receiver);
}

// The provider is itself a receiver of the control, and hands the news on to its own list here.
void popupRowTagDataChanged(RuntimeObject* self) {
  if (auto* provider = RowTagProviderClass.GetData(self)) NotifyDataReceivers(provider->receivers);
}

void popupRowTagDestructor(RuntimeObject* self) {
  if (auto* provider = RowTagProviderClass.GetData(self)) provider->receivers.Clear();
}
