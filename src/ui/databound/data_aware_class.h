#pragma once

#include <cstdint>

#include "base/hook.h"
#include "core/object/weak_reference.h"
#include "core/string/string.h"

namespace vell {

struct RuntimeControl;

enum class BoundControlKind : int32_t {
  kEditControl = 0,
  kLabel = 1,
  kListBox = 2,
  kPopupMenu = 3,
  kCheckBox = 4,
};

// What a bound control asks of its "DataControl", from the code that implements that class.
VELL_HOOK(gAddBoundControl,
          void(RuntimeObject* dataControl, RuntimeObject* control, BoundControlKind kind));
VELL_HOOK(gRemoveBoundControl,
          void(RuntimeObject* dataControl, RuntimeObject* control, BoundControlKind kind));
VELL_HOOK(gRepopulateData, void(RuntimeObject* dataControl));

// Mixed into the pane of a control that can show a column of a data control's current record.
// Binding fills the control, and so can run its handlers.
class DataAwareClass {
 public:
  // Names the data control, in the control's window, and binds to it. An empty name unbinds.
  void SetDataSource(const string& name);
  const string& DataSource() const { return mDataSource; }

  // Ends the present binding first. Does nothing more when no data control has the name.
  void BindToDataControl();
  void UnbindFromDataControl();

  ObjectHandle BoundDataControl() const { return mDataControl.Resolve(); }

 protected:
  // Only the control's own entry points, and its data control, may use the binding.
  DataAwareClass(RuntimeControl& control, BoundControlKind kind)
      : mBoundControl(control), mKind(kind) {}
  ~DataAwareClass() = default;

 private:
  RuntimeControl& mBoundControl;
  const BoundControlKind mKind;
  string mDataSource;
  WeakHandle mDataControl;
};

}  // namespace vell
