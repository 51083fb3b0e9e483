// The sanitizer build's window tests: the address sanitizer's defaults,
// without the leak check at exit (see tests/CMakeLists.txt).
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
