# The Windows build's tests run under Wine: CMake puts tests/windows/wine_run.sh
# (configured with the Wine prefix and the DLL folders) before each test
# program. scripts/windows.sh makes the prefix and runs ctest on an X server
# of its own with openbox (wine_desktop.sh).
set(GAZ_WINEPREFIX ${CMAKE_BINARY_DIR}/wine-prefix CACHE PATH "Wine prefix the tests run in")
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
    OUTPUT_VARIABLE gaz_libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
    OUTPUT_VARIABLE gaz_winpthread OUTPUT_STRIP_TRAILING_WHITESPACE)
set(gaz_wine_dirs ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
foreach(file ${gaz_libstdcxx} ${gaz_winpthread})
    get_filename_component(dir ${file} DIRECTORY)
    get_filename_component(dir ${dir} REALPATH)
    list(APPEND gaz_wine_dirs ${dir})
endforeach()
# Wine reaches the Linux files through drive Z:.
set(GAZ_WINEPATH "")
foreach(dir ${gaz_wine_dirs})
    string(REPLACE "/" "\\\\" dir "Z:${dir}")
    string(APPEND GAZ_WINEPATH "${dir};")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine_run.sh.in ${CMAKE_BINARY_DIR}/wine_run.sh @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                     WORLD_READ WORLD_EXECUTE)
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine_run.sh)
endif()

# GoogleTest for Windows, built from Debian's source of it (libgtest-dev).
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
