// The start-up rows' peer in wxWidgets, on the same GTK: the same window with the same buttons,
// which reports its first frame as the GTK programs do.

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/wx.h>

#include <cstdlib>

#include "bench/programs/first_paint.h"

using namespace bench;

namespace {

class Application final : public wxApp {
 public:
  bool OnInit() override {
    const int buttons = argc > 1 ? std::atoi(argv[1].utf8_str()) : 1;
    const gint64 start = g_get_monotonic_time();
    auto* frame =
        new wxFrame(nullptr, wxID_ANY, "", wxDefaultPosition, wxSize(kWindowWidth, kWindowHeight));
    // A frame would stretch a sole button over all of itself: the panel holds them, as a GtkFixed.
    auto* panel = new wxPanel(frame);
    for (int index = 0; index < buttons; ++index) {
      const ButtonPlace place = PlaceOfButton(index);
      new wxButton(panel, wxID_ANY, "B", wxPoint(place.x, place.y),
                   wxSize(place.width, place.height));
    }
    ReportFirstPaint(GTK_WIDGET(frame->GetHandle()), start);
    frame->Show();
    return true;
  }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(Application);

int main(int argc, char** argv) { return wxEntry(argc, argv); }
