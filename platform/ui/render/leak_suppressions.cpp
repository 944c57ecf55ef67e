// Compiled into every program that links the renderer. The font configuration library keeps its
// caches until the process ends and cannot give them back safely at exit, so the leak checker of
// sanitizer builds is told to ignore what it allocated; every other leak is still reported.
#if defined(__SANITIZE_ADDRESS__)
#define WK_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WK_LEAK_CHECKER 1
#endif
#endif

#ifdef WK_LEAK_CHECKER
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
#endif
