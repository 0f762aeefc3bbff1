/*
 * Keeps a tray item's picture and help tag, stored before the update that reads them back.
 */
#include "ui/desktop/tray_item.h"

namespace vell {

void TrayItemImp::SetIcon(RuntimeObject* picture) {
  mIcon = ObjectHandle(picture);
  UpdateIcon();
}

void TrayItemImp::SetHelpTag(string helpTag) {
  mHelpTag = std::move(helpTag);
  UpdateHelpTag();
}

}  // namespace vell
