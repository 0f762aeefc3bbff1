// A gspell that lacks gspell_text_view_set_inline_spell_checking, as an older one would.

extern "C" {

[[gnu::visibility("default")]] void* gspell_text_view_get_from_gtk_text_view(void* view) {
  return view;
}

[[gnu::visibility("default")]] void gspell_text_view_basic_setup(void*) {}

}  // extern "C"
