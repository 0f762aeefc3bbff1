#pragma once

#include "ui/control/control_pane.h"
#include "ui/control/runtime_control.h"
#include "ui/databound/data_aware_class.h"

namespace vell {

// How the record begins of a control that can show a column of a data control.
struct DataAwareControl : RuntimeControl {
  // Each binds the pane, if there is one, anew.
  void SetDataSource(stringStorage* name);
  void SetDataField(stringStorage* name);

  // Binds the pane, if there is one, to the data control that mDataSource names.
  void Bind();

  string mDataSource;
  string mDataField;
};

// The pane of a DataAwareControl. Its binding ends when it closes.
class DataAwarePane : public ControlPane, public DataAwareClass {
 public:
  void Close() override;

 protected:
  DataAwarePane(const PanePlace& place, ControlDelegate* delegate, DataAwareControl& control,
                BoundControlKind kind, MouseRules rules = {})
      : ControlPane(place, delegate, rules), DataAwareClass(control, kind) {}
};

}  // namespace vell
