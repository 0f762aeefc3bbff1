#include "base/sanitizers.h"
#include "graphics/picture/picture_pixbuf.h"
#include "ui/desktop/tray_item.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/gtk_text.h"

#if VELL_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif

namespace vell {
namespace {

constexpr Pixels kIconSide{16.0};

// A new status icon reads three colours of its tray icon as copies that GTK never frees. The leak
// checker sees them wherever GLib's slices come from malloc, as in the test that reads the heap.
GtkStatusIcon* NewStatusIcon() {
#if VELL_ADDRESS_SANITIZER
  const __lsan::ScopedDisabler gtkLosesColours;
#endif
  return gtk_status_icon_new();
}

class TrayItemImpGTK final : public TrayItemImp {
 public:
  ~TrayItemImpGTK() override { Remove(); }

  bool Install() override;
  void Remove() override;
  void* Handle() const override { return mStatusIcon.Get(); }

 private:
  void UpdateIcon() override;
  void UpdateHelpTag() override;

  // GTK holds the icon while it emits these, however the application's handler removes it.
  static void OnActivate(GtkStatusIcon*, TrayItemImpGTK* self) {
    ReportTrayClick(*self, TrayClick::kPrimary);
  }
  static void OnPopupMenu(GtkStatusIcon*, guint, guint, TrayItemImpGTK* self) {
    ReportTrayClick(*self, TrayClick::kSecondary);
  }

  GObjectRef<GtkStatusIcon> mStatusIcon;
};

bool TrayItemImpGTK::Install() {
  if (mStatusIcon) return true;
  mStatusIcon = GObjectRef<GtkStatusIcon>::Adopt(NewStatusIcon());
  if (!mStatusIcon) return false;
  if (GetIcon()) UpdateIcon();
  if (!GetHelpTag().IsEmpty()) UpdateHelpTag();
  g_signal_connect(mStatusIcon.Get(), "activate", G_CALLBACK(OnActivate), this);
  g_signal_connect(mStatusIcon.Get(), "popup-menu", G_CALLBACK(OnPopupMenu), this);
  return true;
}

void TrayItemImpGTK::Remove() {
  if (!mStatusIcon) return;
  g_signal_handlers_disconnect_by_data(mStatusIcon.Get(), this);
  mStatusIcon.Reset();
}

void TrayItemImpGTK::UpdateIcon() {
  if (!mStatusIcon) return;
  const GObjectRef<GdkPixbuf> pixbuf = GetIconPixbuf(GetIcon().Get(), kIconSide);
  gtk_status_icon_set_from_pixbuf(mStatusIcon.Get(), pixbuf.Get());
}

void TrayItemImpGTK::UpdateHelpTag() {
  if (!mStatusIcon) return;
  const std::string text = ToGtkText(GetHelpTag());
  if (text.empty()) {
    gtk_status_icon_set_has_tooltip(mStatusIcon.Get(), false);
  } else {
    gtk_status_icon_set_tooltip_text(mStatusIcon.Get(), text.c_str());
  }
}

}  // namespace

std::unique_ptr<TrayItemImp> TrayItemImp::Create() { return std::make_unique<TrayItemImpGTK>(); }

}  // namespace vell
