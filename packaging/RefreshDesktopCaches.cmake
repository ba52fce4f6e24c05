# Run by `cmake --install` after the files are in place. A package is staged
# under DESTDIR and its caches are the package system's triggers' work; an
# install straight onto the system (/usr/local by default) builds them itself:
# without the mime database the two file types stay unknown, and without the
# applications' mime cache GLib's desktops never offer the program for them.
# The icons' cache is refreshed only where one exists: the icons are found
# without it, and one made here and never refreshed would hide later icons.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()

set(share "${CMAKE_INSTALL_PREFIX}/${VOKIRA_DATADIR}")

function(vokira_refresh tool)
  list(JOIN ARGN " " arguments)
  find_program(program ${tool} NO_CACHE)
  if(NOT program)
    message(STATUS "Not run, not installed: ${tool} ${arguments}")
    return()
  endif()
  message(STATUS "Running: ${tool} ${arguments}")
  execute_process(COMMAND ${program} ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(WARNING "${tool} ${arguments}: exit ${status}")
  endif()
endfunction()

vokira_refresh(update-mime-database "${share}/mime")
vokira_refresh(update-desktop-database -q "${share}/applications")
if(EXISTS "${share}/icons/hicolor/icon-theme.cache")
  vokira_refresh(gtk-update-icon-cache -q -t -f "${share}/icons/hicolor")
endif()
