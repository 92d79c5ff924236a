// Mesa's software GL leaks inside its JIT code, where no stack frame can be
// matched by a suppression, so this runner's sanitizer builds skip the leak check.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
