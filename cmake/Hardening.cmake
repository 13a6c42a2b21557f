# The hardening Debian's dpkg-buildflags gives every package, for the optimised builds:
# checked libc calls, stack protection, and relocations made read-only before main runs.
# Not in the sanitizer and fuzz builds (the checked calls would hide the real ones from the
# sanitizers), nor in Debug (the checked calls need the optimiser).
option(QUADREL_HARDENING "Build Release and RelWithDebInfo with Debian's hardening flags" ON)
if(QUADREL_HARDENING AND QUADREL_SANITIZE STREQUAL "" AND NOT QUADREL_FUZZ)
    set(quadrel_optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
    add_compile_options(
        $<${quadrel_optimised}:-D_FORTIFY_SOURCE=2>
        $<${quadrel_optimised}:-fstack-protector-strong>
        $<${quadrel_optimised}:-fstack-clash-protection>
        $<${quadrel_optimised}:-Wformat>
        $<${quadrel_optimised}:-Werror=format-security>)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|i.86")
        add_compile_options($<${quadrel_optimised}:-fcf-protection>)
    endif()
    add_link_options($<${quadrel_optimised}:LINKER:-z,relro> $<${quadrel_optimised}:LINKER:-z,now>)
endif()
