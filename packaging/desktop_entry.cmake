# Installs the menu entry. Under /usr (the Debian package) it starts the
# program by name. Under any other prefix it names the installed program by
# its absolute path: a desktop hides an entry whose program is not on PATH,
# and ~/.local/bin is on a new user's PATH only from the login after the
# folder came into being, /usr/local/bin not on every desktop's.
# Runs at install time, after GAZ_DESKTOP_SOURCE, GAZ_BINDIR, GAZ_DATADIR and
# GAZ_STAGING have been set, with the prefix the install is made under.
if(IS_ABSOLUTE "${GAZ_BINDIR}")
    set(program "${GAZ_BINDIR}/gazoraschet")
else()
    set(program "${CMAKE_INSTALL_PREFIX}/${GAZ_BINDIR}/gazoraschet")
endif()
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(exec gazoraschet)
elseif(program MATCHES "^[A-Za-z0-9/._+-]+$")
    set(exec "${program}")
else()
    # Quoted as the desktop entry format wants it: \ " ` $ escaped inside the
    # quotes, and the string's own backslash escape applied over that; a
    # percent sign doubled.
    set(quoted "${program}")
    string(REPLACE "\\" "\\\\\\\\" quoted "${quoted}")
    string(REPLACE "\"" "\\\\\"" quoted "${quoted}")
    string(REPLACE "`" "\\\\`" quoted "${quoted}")
    string(REPLACE "$" "\\\\$" quoted "${quoted}")
    string(REPLACE "%" "%%" quoted "${quoted}")
    set(exec "\"${quoted}\"")
endif()
file(READ "${GAZ_DESKTOP_SOURCE}" entry)
string(REPLACE "\nExec=gazoraschet\n" "\nExec=${exec}\n" entry "${entry}")
get_filename_component(name "${GAZ_DESKTOP_SOURCE}" NAME)
file(WRITE "${GAZ_STAGING}/${name}" "${entry}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${GAZ_DATADIR}/applications" TYPE FILE
    FILES "${GAZ_STAGING}/${name}")
