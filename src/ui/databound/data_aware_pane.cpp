#include "ui/databound/data_aware_pane.h"

#include "ui/pane/event_scope.h"

namespace vell {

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
