// Sanitizer builds only: the shared libraries that the display and GL drivers load stay mapped
// until the program ends. Once a driver is unmapped, the blocks its globals still point at read
// as leaked to the leak checker, and it ends the run with a failure on every test that drew.
#if defined(__SANITIZE_ADDRESS__)
extern "C" int dlclose(void*) { return 0; }
#endif
