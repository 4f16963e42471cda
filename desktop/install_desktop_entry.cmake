# Installs the menu entry with the installed game's full path in Exec, so the
# menu starts it even where <prefix>/bin is not on the desktop session's PATH
# (~/.local/bin is only added at the next log-in, and only once it exists).
#
# Runs at install time, when CMAKE_INSTALL_PREFIX is the prefix being
# installed to. Set by the caller: NUUKAN_DESKTOP_ENTRY_IN (the template),
# NUUKAN_STAGING_FOLDER (where the filled-in entry is written first),
# NUUKAN_BINDIR and NUUKAN_DATADIR (GNUInstallDirs' relative or absolute
# folders).

function(under_prefix folder result)
  if(IS_ABSOLUTE "${folder}")
    set(${result} "${folder}" PARENT_SCOPE)
  else()
    set(${result} "${CMAKE_INSTALL_PREFIX}/${folder}" PARENT_SCOPE)
  endif()
endfunction()

under_prefix("${NUUKAN_BINDIR}" bindir)
under_prefix("${NUUKAN_DATADIR}" datadir)
set(game "${bindir}/nuukan_game")

# Values of a desktop entry escape a backslash as \\. In Exec a path with
# anything but plain characters is also quoted, with " ` $ and \ escaped
# inside the quotes first, and % doubled as it starts a field code.
string(REPLACE "\\" "\\\\" NUUKAN_TRY_EXEC "${game}")
if(game MATCHES "^[A-Za-z0-9/._+-]+$")
  set(NUUKAN_EXEC "${game}")
else()
  set(quoted "${game}")
  string(REPLACE "\\" "\\\\" quoted "${quoted}")
  foreach(special IN ITEMS "\"" "`" "$")
    string(REPLACE "${special}" "\\${special}" quoted "${quoted}")
  endforeach()
  string(REPLACE "\\" "\\\\" quoted "${quoted}")
  string(REPLACE "%" "%%" quoted "${quoted}")
  set(NUUKAN_EXEC "\"${quoted}\"")
endif()

configure_file("${NUUKAN_DESKTOP_ENTRY_IN}" "${NUUKAN_STAGING_FOLDER}/nuukan-game.desktop" @ONLY)
file(INSTALL DESTINATION "${datadir}/applications" TYPE FILE
     FILES "${NUUKAN_STAGING_FOLDER}/nuukan-game.desktop")
