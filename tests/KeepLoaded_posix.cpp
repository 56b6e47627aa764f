// Preloaded into the programs the end-to-end tests start in the sanitizer build. A system library may load a shared
// object and unload it again before the process ends: Qt's Wayland EGL integration has Mesa load its DRI driver, and
// EGL unloads it at exit. The driver's static data goes with it, so the leak check, which runs after, no longer sees
// the pointers that data held and reports the blocks they kept as leaks "from <unknown module>", which no suppression
// can name. Kept loaded until the process ends, such a library is scanned like any other, and a leak of the program's
// own code is reported as before. POSIX lets dlclose keep a library loaded, so no caller may count on the unload.
extern "C" int dlclose(void *)
{
    return 0;
}
