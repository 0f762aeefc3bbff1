#include "ui/control/caption_label.h"
#include "ui/controls/group_box.h"
#include "ui/gtk/contents_fixed.h"
#include "ui/gtk/gtk.h"

namespace vell {
namespace {

class GroupBoxGTK final : public GroupBox {
 public:
  GroupBoxGTK(const PanePlace& place, PaneDelegate* delegate, GtkWidget* frame,
              const FontStyle& font, const string& caption)
      : GroupBox(place, delegate),
        mLabel(gtk_frame_get_label_widget(GTK_FRAME(frame)), font, caption) {
    gtk_container_add(GTK_CONTAINER(frame), mContents);
    InstallWidget(frame);
  }

  void SetCaption(const string& caption) override { mLabel.SetCaption(caption); }
  void SetFont(const FontStyle& font) override { mLabel.SetFont(font); }
  ChildContainer GetChildContainer(SubPane*) override { return {mContents}; }

  void DrawContentInto(const GraphicsRef& graphics) override {
    DrawWidgetWithoutContents(*this, *graphics);
    DrawChildrenInto(graphics);
  }

 private:
  CaptionLabel mLabel;
  GtkWidget* const mContents = NewContentsFixed();
};

}  // namespace

GroupBox* NewGroupBoxPane(const PanePlace& place, PaneDelegate* delegate, const FontStyle& font,
                          const string& caption) {
  return new GroupBoxGTK(place, delegate, gtk_frame_new(""), font, caption);
}

}  // namespace vell
