// An OLE container can be placed in a window, but no OLE object can be made here: its pane has no
// widget and stays empty.

#include "base/inert_functions.h"
#include "ui/control/control_router.h"
#include "ui/control/pane_creation.h"
#include "vell/exception.h"
#include "vell/other_platforms.h"

namespace vell {
namespace {

// The pane that would show the object.
class OLEContainerPane final : public ControlPane {
 public:
  OLEContainerPane(const PanePlace& place, PaneDelegate* delegate) : ControlPane(place, delegate) {}

  const ObjectHandle& GetContent() const { return mContent; }

  void ClearContent() { mContent = nullptr; }

  // It would take the focus once it showed an object.
  bool AcceptFocus() override { return false; }

 private:
  ObjectHandle mContent;  // always Nil here
};

struct OLEContainerControl : RuntimeControl {
  OLEContainerPane* Pane() const { return static_cast<OLEContainerPane*>(mPane); }

  string mProgramID;
  string mLicenseKey;
  bool mDesignMode = false;
};

// The router looks for the classic focus events by name; no other event can fire here.
ClassDecl<OLEContainerControl> OLEContainerClass("OLEContainer", &RectControlClass,
                                                 {"GotFocus", "LostFocus"});
ClassDecl<OLEContainerControl> DesktopOLEContainerClass("DesktopOLEContainer",
                                                        &DesktopUIControlClass);

OLEContainerControl* ContainerOrRaise(RuntimeObject* self) {
  if (!self) RaiseNilObjectException();
  return static_cast<OLEContainerControl*>(self);
}

}  // namespace
}  // namespace vell

using namespace vell;

void OLEContainerCreatePane(RuntimeObject* self) {
  OLEContainerControl* container = ContainerOrRaise(self);
  if (!container) return;
  auto* pane = new OLEContainerPane(PlaceOfControl(*container),
                                    &RouterOf<ControlRouter<>>(*container, OLEContainerClass));
  AdoptPane(*container, *pane);
  OLEContainerCreateObject(self, true);
}

void OLEContainerDestructor(RuntimeObject* self) {
  if (OLEContainerControl* container = ContainerOrRaise(self)) {
    container->mProgramID = {};
    container->mLicenseKey = {};
  }
}

stringStorage* OLEContainerProgramIDGetter(RuntimeObject* self, uint32_t) {
  const OLEContainerControl* container = ContainerOrRaise(self);
  return container ? container->mProgramID.Retain() : nullptr;
}

void OLEContainerProgramIDSetter(RuntimeObject* self, uint32_t, stringStorage* programID) {
  if (OLEContainerControl* container = ContainerOrRaise(self)) {
    container->mProgramID = string(programID);
  }
}

stringStorage* OLEContainerLicenseKeyGetter(RuntimeObject* self, uint32_t) {
  const OLEContainerControl* container = ContainerOrRaise(self);
  return container ? container->mLicenseKey.Retain() : nullptr;
}

void OLEContainerLicenseKeySetter(RuntimeObject* self, uint32_t, stringStorage* licenseKey) {
  if (OLEContainerControl* container = ContainerOrRaise(self)) {
    container->mLicenseKey = string(licenseKey);
  }
}

bool OLEContainerDesignModeGetter(RuntimeObject* self, uint32_t) {
  const OLEContainerControl* container = ContainerOrRaise(self);
  return container && container->mDesignMode;
}

void OLEContainerDesignModeSetter(RuntimeObject* self, uint32_t, bool designMode) {
  if (OLEContainerControl* container = ContainerOrRaise(self)) {
    container->mDesignMode = designMode;
  }
}

bool OLEContainerCreateObject(RuntimeObject* self, bool) {
  const OLEContainerControl* container = ContainerOrRaise(self);
  OLEContainerPane* pane = container ? container->Pane() : nullptr;
  if (pane && !container->mProgramID.IsEmpty()) pane->ClearContent();
  return false;
}

void OLEContainerDestroyObject(RuntimeObject* self) {
  const OLEContainerControl* container = ContainerOrRaise(self);
  if (OLEContainerPane* pane = container ? container->Pane() : nullptr) pane->ClearContent();
}

RuntimeObject* OLEContainerContentGetter(RuntimeObject* self, uint32_t) {
  const OLEContainerControl* container = ContainerOrRaise(self);
  const OLEContainerPane* pane = container ? container->Pane() : nullptr;
  return pane ? pane->GetContent().Retain() : nullptr;
}

VELL_DOES_NOTHING(OLEContainerShow, RuntimeObject*)
VELL_DOES_NOTHING(OLEContainerShowPropertyPages, RuntimeObject*)
VELL_ANSWERS_ZERO(int64_t, OLEContainerSubscribe, RuntimeObject*, stringStorage*)
VELL_DOES_NOTHING(OLEContainerUnsubscribe, RuntimeObject*, int64_t)
