#pragma once

#include "ui/control/control_pane.h"
#include "ui/control/runtime_control.h"
#include "ui/databound/data_aware_class.h"

namespace vell {

// How the record begins of a control that can show a column of a data control.
struct DataAwareControl : RuntimeControl {
  // Binds the pane, if there is one, to the data control that mDataSource names, anew.
  void Bind();

  string mDataSource;
  string mDataField;
};

// The pane of a DataAwareControl. Its binding ends when it closes.
class DataAwarePane : public ControlPane, public DataAwareClass {
 public:
  void Close() override;

 protected:
  DataAwarePane(const PanePlace& place, PaneDelegate* delegate, DataAwareControl& control,
                BoundControlKind kind, MouseRules rules = {})
      : ControlPane(place, delegate, rules), DataAwareClass(control, kind) {}
};

}  // namespace vell

// Defines the two entry points of a record's mDataSource or mDataField.
#define VELL_BINDING_PROPERTY(field, Getter, Setter)                \
  stringStorage* Getter(RuntimeObject* self, uint32_t) {            \
    return GetField<&DataAwareControl::field>(self);                \
  }                                                                 \
  void Setter(RuntimeObject* self, uint32_t, stringStorage* name) { \
    if (auto* control = RecordOrRaise<DataAwareControl>(self)) {    \
      control->field = string(name);                                \
      control->Bind();                                              \
    }                                                               \
  }
