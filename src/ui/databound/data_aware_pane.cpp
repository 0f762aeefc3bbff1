#include "ui/databound/data_aware_pane.h"

#include "ui/pane/event_scope.h"

namespace vell {

void DataAwareControl::SetDataSource(stringStorage* name) {
  mDataSource = string(name);
  Bind();
}

void DataAwareControl::SetDataField(stringStorage* name) {
  mDataField = string(name);
  Bind();
}

void DataAwareControl::Bind() {
  if (!mPane) return;
  const EventScope scope(*mPane);
  static_cast<DataAwarePane*>(mPane)->SetDataSource(mDataSource);
}

void DataAwarePane::Close() {
  UnbindFromDataControl();
  ControlPane::Close();
}

}  // namespace vell
