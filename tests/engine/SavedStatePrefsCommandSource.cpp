// The prefs command lives with main() in app/, which is no library; its tests build it here.
#include "../../app/PrefsCommand.cpp"
