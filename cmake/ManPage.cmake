# Writes the manual page peloton.6 from the built binary's own --help and prefs --help, so
# the page lists exactly the flags the parser reads. Run as
#   cmake -DPELOTON=<binary> -DOUT=<file> -DDATE=<YYYY-MM-DD> -P ManPage.cmake

execute_process(COMMAND ${PELOTON} --version OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PELOTON} --version failed")
endif()
string(REGEX REPLACE "^peloton " "" version "${version}")
execute_process(COMMAND ${PELOTON} --help OUTPUT_VARIABLE help)
execute_process(COMMAND ${PELOTON} prefs --help OUTPUT_VARIABLE prefs_help)

# roff: a backslash, a leading dot or quote and a minus sign need escaping.
function(roff_escape text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The lines of a help text: the synopsis (after "usage:", up to the first blank line), then
# "  NAME  help" entries.
function(help_sections text synopsis_out entries_out)
  string(REPLACE ";" "\\;" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(synopsis "")
  set(entries "")
  set(in_usage FALSE)
  foreach(line IN LISTS lines)
    if(line STREQUAL "usage:")
      set(in_usage TRUE)
    elseif(in_usage AND line STREQUAL "")
      set(in_usage FALSE)
    elseif(in_usage)
      string(STRIP "${line}" line)
      roff_escape("${line}" line)
      if(line MATCHES "^peloton ")
        string(APPEND synopsis ".br\n")
      endif()
      string(APPEND synopsis "${line}\n")
    elseif(line MATCHES "^  ([^ ]+) ([^ ]+) +  ([^ ].*)$")
      # "--frames N   what it does", or "prefs dump   what it does"
      roff_escape("${CMAKE_MATCH_1}" name)
      roff_escape("${CMAKE_MATCH_2}" value)
      roff_escape("${CMAKE_MATCH_3}" what)
      if(name MATCHES "^\\\\-")
        string(APPEND entries ".TP\n\\fB${name}\\fR \\fI${value}\\fR\n${what}\n")
      else()
        string(APPEND entries ".TP\n.B ${name} ${value}\n${what}\n")
      endif()
    elseif(line MATCHES "^  ([^ ]+) +  ([^ ].*)$")
      roff_escape("${CMAKE_MATCH_1}" name)
      roff_escape("${CMAKE_MATCH_2}" what)
      string(APPEND entries ".TP\n.B ${name}\n${what}\n")
    endif()
  endforeach()
  set(${synopsis_out} "${synopsis}" PARENT_SCOPE)
  set(${entries_out} "${entries}" PARENT_SCOPE)
endfunction()

help_sections("${help}" synopsis options)
help_sections("${prefs_help}" prefs_synopsis prefs_entries)
execute_process(COMMAND ${PELOTON} levels --help OUTPUT_VARIABLE levels_help)
help_sections("${levels_help}" levels_synopsis levels_entries)
string(REGEX REPLACE "^\\.br\n" "" synopsis "${synopsis}")

file(WRITE ${OUT} ".TH PELOTON 6 \"${DATE}\" \"Peloton ${version}\" \"Games\"
.SH NAME
peloton \\- steer a peloton of cars to the finish
.SH SYNOPSIS
.nf
${synopsis}.fi
.SH DESCRIPTION
Peloton is an arcade racing game in 3D. The player steers a group of physically simulated
cars by dragging sideways (or with the arrow keys or A and D); gates multiply the cars that
pass them, obstacles and falls destroy them, and the first car at the finish wins the level.
.PP
Without options the game opens its window. Without a display it says so and the autopilot
plays three levels headless.
.SH OPTIONS
${options}.SH LEVEL TOOLS
${levels_entries}.SH PREFERENCE STORE
${prefs_entries}.SH FILES
.TP
.I $XDG_DATA_HOME/peloton
The data folder (default \\fI~/.local/share/peloton\\fR): the progress store and the
analytics outbox (rotated past 1 MiB).
.TP
.I $XDG_CONFIG_HOME/peloton/settings.json
The settings (default \\fI~/.config/peloton\\fR). With \\fB\\-\\-data\\-dir\\fR they live in
that folder instead.
.TP
.I /usr/share/peloton/content
The game's content, found beside the binary; \\fB\\-\\-content\\fR names another.
.SH EXIT STATUS
0 when done, 1 on an error (named on standard error), 2 for a command line that cannot be
understood.
")
