#pragma once
// A diagnostic for the soak test: how much heap the program holds, reported
// at quiet moments, so that a test can tell a leak from what the allocator,
// the X server and a busy machine do to the resident size.
//
// It is off unless the environment variable ORVANTA_HEAP_REPORT names a file
// when the program starts; then every SIGUSR1 asks for one report. The
// signal handler only writes a byte into a pipe; the event loop reads it and
// waits for a quiet moment: back in the main event loop (no dialog's loop
// running), no modal window, no popup and no window but the main one
// visible. Then it gives freed memory back (malloc_trim), reads glibc's
// mallinfo2() and appends one line to the file:
//
//   <request number> <heap in use: uordblks + hblkhd> <uordblks> <hblkhd>
//
// in bytes. Nothing is shown to the user and nothing runs when the variable
// is not set (SIGUSR1 then keeps its default action). Without glibc the
// heap figures are 0.

class QWidget;

namespace orv {

// Installs the report when the environment asks for it; main is the window
// whose being alone on the screen makes a moment quiet. Call once, with the
// application object made.
void StartHeapReportIfAsked(QWidget* main);

} // namespace orv
