#pragma once

#include <cstdint>
#include <memory>

#include "core/object/handle.h"
#include "core/string/string.h"

namespace vell {

// What the user did to a tray item's icon, as its event reports it.
enum class TrayClick : int64_t {
  kPrimary = 100,    // activated it
  kSecondary = 101,  // asked for its menu, with the other button or the menu key
};

// The icon of one tray item in the desktop's notification area, and its picture and help tag,
// which it keeps while it is not shown. Main thread only.
class TrayItemImp {
 public:
  static std::unique_ptr<TrayItemImp> Create();

  TrayItemImp(const TrayItemImp&) = delete;
  TrayItemImp& operator=(const TrayItemImp&) = delete;
  virtual ~TrayItemImp() = default;

  const ObjectHandle& GetIcon() const { return mIcon; }
  const string& GetHelpTag() const { return mHelpTag; }

  // A Picture without an image, a vector picture included, or Nil shows none.
  void SetIcon(RuntimeObject* picture);
  void SetHelpTag(string helpTag);

  // Shows the icon; false when GTK makes none. The desktop need have no notification area.
  virtual bool Install() = 0;
  virtual void Remove() = 0;

  // The GtkStatusIcon, or null while the icon is not shown.
  virtual void* Handle() const = 0;

 protected:
  TrayItemImp() = default;

  virtual void UpdateIcon() = 0;
  virtual void UpdateHelpTag() = 0;

 private:
  ObjectHandle mIcon;
  string mHelpTag;
};

// The icon of `imp` was clicked: fires the event of the tray item that has it, if one is added.
// The item may be removed, and its icon with it, on return.
void ReportTrayClick(const TrayItemImp& imp, TrayClick click);

// Removes every tray item that the application has added, the last added first.
void RemoveAllTrayItems();

}  // namespace vell
