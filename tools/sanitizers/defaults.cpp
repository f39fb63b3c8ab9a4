// The sanitizers' options and suppressions. Every program of a sanitized build carries them, so it behaves alike under
// ctest, as a test's child and by hand; ASAN_OPTIONS and its kin still override them. Only reports about other
// people's libraries are silenced here.

extern "C" {

/// The run-time library guesses the bounds of a loaded library's thread-local block from its address. Now and then it
/// guesses wrong, and the leak check crashes on them. The blocks are on the heap, and are scanned without the guess.
const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}

const char* __lsan_default_options() {
    return "print_suppressions=0";
}

/// Fontconfig refers to its patterns by offsets, which the leak check cannot follow. The desktop's message bus,
/// which only the toolkit calls, is left with a block or two at exit.
const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}

/// The software renderer frees its fences under reference counts that ThreadSanitizer cannot see. Only that is
/// silenced, so a race on memory that we hand to the driver is still found.
///
/// The toolkit's own threads (its display reader, its message bus connection and the pool that paints large pictures
/// in bands) hand data to the main thread under the toolkit's locks and shared counts, which are built without
/// ThreadSanitizer and so are invisible to it. Our code calls the toolkit from the main thread, and from elsewhere
/// only through its queued calls, so what the toolkit's libraries share among their threads is left to them. The same
/// holds for the message bus library under the toolkit's bus thread: its connection locks and its reads of the
/// connection's state are its own, so its races and lock orders are silenced, and only inside that library.
const char* __tsan_default_suppressions() {
    return "race:pthread_mutex_destroy\n"
           "race:pthread_cond_destroy\n"
           "race:libQt6Core.so\n"
           "race:libQt6Gui.so\n"
           "race:libQt6XcbQpa.so\n"
           "race:libdbus-1.so\n"
           "deadlock:libdbus-1.so\n";
}

/// Keeps every library loaded to the end. What an unloaded one still held in its globals would count as leaked, and
/// by code that no longer has a name.
int dlclose(void*) {
    return 0;
}

}  // extern "C"
