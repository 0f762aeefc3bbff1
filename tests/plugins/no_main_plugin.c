// A library in the plug-in folder that is no plug-in: it lacks QUIMPluginMain.

__attribute__((visibility("default"))) int NotAPlugin(void) { return 0; }
