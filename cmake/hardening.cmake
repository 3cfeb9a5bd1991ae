# A Release build made the way the README says carries the hardening that a
# distribution gives its packages: stack protector, fortified glibc calls,
# stack clash protection, control-flow protection where the compiler has it,
# read-only relocations bound at start, and a position-independent program.
# A caller who passes compiler or linker flags of their own (a distribution's
# packaging, the sanitizer and fuzz builds) gets exactly those instead.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

# These are ELF and glibc hardenings; a Windows program has its own defaults.
if(NOT WIN32 AND NOT CMAKE_CXX_FLAGS AND NOT CMAKE_EXE_LINKER_FLAGS)
    set(gaz_hardening_compile -fstack-protector-strong -fstack-clash-protection)
    check_cxx_compiler_flag(-fcf-protection GAZ_HAVE_CF_PROTECTION)
    if(GAZ_HAVE_CF_PROTECTION)
        list(APPEND gaz_hardening_compile -fcf-protection)
    endif()
    # A compiler may define its own level; this one is then the one that counts.
    list(APPEND gaz_hardening_compile -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
    add_compile_options("$<$<CONFIG:Release>:${gaz_hardening_compile}>")
    add_link_options("$<$<CONFIG:Release>:LINKER:-z,relro,-z,now>")
    check_pie_supported(LANGUAGES CXX)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
