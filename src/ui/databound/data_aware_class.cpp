#include "ui/databound/data_aware_class.h"

#include "ui/window/runtime_view.h"

namespace vell {
namespace {

constinit const ClassDefinition kDataControlClass("DataControl");

RuntimeObject* FindDataControl(const RuntimeView& view, const string& name) {
  for (const auto& member : view.mMembers.List(ViewMembers::Listing::kControls)) {
    if (RecordOrRaise<RuntimeControl>(member.object)->mName == name &&
        kDataControlClass.IsInstance(member.object)) {
      return member.object;
    }
  }
  return nullptr;
}

}  // namespace

void DataAwareClass::SetDataSource(const string& name) {
  mDataSource = name;
  BindToDataControl();
}

void DataAwareClass::BindToDataControl() {
  UnbindFromDataControl();
  if (mDataSource.IsEmpty() || !mBoundControl.mWindow) return;
  const ObjectHandle dataControl(FindDataControl(*mBoundControl.mWindow, mDataSource));
  if (!dataControl) return;

  mDataControl.Reset(dataControl.Get());
  gAddBoundControl(dataControl.Get(), &mBoundControl, mKind);
  gRepopulateData(dataControl.Get());
}

void DataAwareClass::UnbindFromDataControl() {
  const ObjectHandle dataControl = mDataControl.Resolve();
  mDataControl.Reset();
  if (dataControl) gRemoveBoundControl(dataControl.Get(), &mBoundControl, mKind);
}

}  // namespace vell
