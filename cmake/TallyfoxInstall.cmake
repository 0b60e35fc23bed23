# Where an installation keeps its files, under CMAKE_INSTALL_PREFIX
# (/usr/local unless told otherwise; the package uses /usr):
#   bin/                  sheethost, regsvr, Sysglance
#   <libdir>/tallyfox/    the control (TallyfoxXL.ocx), the tablet server,
#                         the shared runtime libraries and tallyfox-register,
#                         the step that registers them
#   <datadir>/tallyfox/   the default style set
#   lib/udev/rules.d/     the tablet's udev rule (a folder udev reads under
#                         /usr and /usr/local alike)
# The installed programs and libraries find the libraries by a path relative
# to themselves, so a tree staged under DESTDIR runs where it was staged.
include(GNUInstallDirs)

set(TALLYFOX_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/tallyfox)
set(TALLYFOX_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/tallyfox)
set(TALLYFOX_INSTALL_UDEVDIR lib/udev/rules.d)

file(RELATIVE_PATH TALLYFOX_BIN_TO_LIB /${CMAKE_INSTALL_BINDIR} /${TALLYFOX_INSTALL_LIBDIR})
set(CMAKE_INSTALL_RPATH "\$ORIGIN/${TALLYFOX_BIN_TO_LIB};\$ORIGIN")

# tallyfox_install_programs(<target>...): programs to bin/.
function(tallyfox_install_programs)
  install(TARGETS ${ARGN} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# tallyfox_install_libraries(<target>...): shared libraries, the control and
# the tablet server to <libdir>/tallyfox/.
function(tallyfox_install_libraries)
  install(TARGETS ${ARGN} LIBRARY DESTINATION ${TALLYFOX_INSTALL_LIBDIR})
endfunction()
