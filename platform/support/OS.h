// Kernel services: the monotonic microsecond clock and the stop for broken invariants.
#pragma once

#include <SupportDefs.h>

// Microseconds since an arbitrary fixed point (boot), monotonic, 64 bits.
bigtime_t system_time();

// Stops the program with a message: writes it to standard error, shows it through the
// installed presenter when there is one (a display), then aborts. Never returns.
[[noreturn]] void debugger(const char* message);

// The interface kit installs a presenter that shows the text in an error box while a
// display is open. It must not return control to the caller of debugger.
typedef void (*debugger_presenter)(const char* message);
void set_debugger_presenter(debugger_presenter presenter);

// Names the calling thread as a debugger, `ps -T` and `top -H` show it. The system keeps 15
// bytes; a longer name is cut there, never inside a UTF-8 character.
void name_current_thread(const char* name);
