// Stands for GTK 2, which a process of GTK 3 must never load.

extern "C" {

[[gnu::visibility("default")]] int gtk_major_version = 2;

}  // extern "C"
