# Writes the manual page (section 6, games) from the program's own --help, so the two never
# disagree. Run as: cmake -DPROGRAM=<spellward> -DVERSION=<x.y.z> -DOUT=<file> -P ManPage.cmake
#
# The help is read as: a "usage: NAME ARGS" line; paragraphs of description; one block of
# options, each starting "  -" with its text from a fixed column and indented continuation
# lines; then paragraphs of notes, of which one starting "Exit status:" has its own section;
# a note's lines indented by two spaces each keep a line of their own.
# Anything else stops the build with what was not understood.
cmake_minimum_required(VERSION 3.25)

foreach(var PROGRAM VERSION OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ManPage.cmake: -D${var}=... is needed")
  endif()
endforeach()

execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help ERROR_VARIABLE err
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ManPage.cmake: '${PROGRAM} --help' failed (${rc}): ${err}")
endif()

# CMake lists split on ';' and treat brackets specially: stand-ins keep the text whole until it
# is written. A backslash is roff's escape character and is written as \e.
string(REPLACE "\\" "\\e" help "${help}")
string(REPLACE ";" "@SEMICOLON@" help "${help}")
string(REPLACE "[" "@OPEN@" help "${help}")
string(REPLACE "]" "@CLOSE@" help "${help}")
string(REGEX REPLACE "\n+$" "" help "${help}")
string(REPLACE "\n" ";" lines "${help}")

# Running text in roff: option names with roff's minus signs and never split at a line's end,
# no line starting as a request.
function(roff_text text out)
  set(done "")
  while(text MATCHES "^(|.*[ (,/])(--?[a-z][-a-z0-9]*)(.*)\$")
    string(REPLACE "-" "\\-" flag "${CMAKE_MATCH_2}")
    set(done "\\%${flag}${CMAKE_MATCH_3}${done}")
    set(text "${CMAKE_MATCH_1}")
  endwhile()
  set(text "${text}${done}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# "--windowed WxH" -> the name in bold, its argument in italics; "--help, -h" -> both names.
function(roff_option option_words out)
  string(REPLACE ", " ";" names "${option_words}")
  set(parts "")
  foreach(name IN LISTS names)
    if(NOT name MATCHES "^(-[-a-z0-9]+)( (.+))?$")
      message(FATAL_ERROR "ManPage.cmake: an option of --help not understood: '${option_words}'")
    endif()
    string(REPLACE "-" "\\-" flag "${CMAKE_MATCH_1}")
    set(part "\\fB${flag}\\fR")
    if(NOT "${CMAKE_MATCH_3}" STREQUAL "")
      string(APPEND part " \\fI${CMAKE_MATCH_3}\\fR")
    endif()
    list(APPEND parts "${part}")
  endforeach()
  list(JOIN parts ", " joined)
  set(${out} "${joined}" PARENT_SCOPE)
endfunction()

list(POP_FRONT lines usage)
if(NOT usage MATCHES "^usage: ([^ ]+) (.+)$")
  message(FATAL_ERROR "ManPage.cmake: --help does not start with 'usage: NAME ARGS': '${usage}'")
endif()
set(name "${CMAKE_MATCH_1}")
set(synopsis "${CMAKE_MATCH_2}")

set(description "")   # paragraphs before the options
set(options "")       # .TP entries
set(notes "")         # paragraphs after the options
set(exit_status "")
set(stage description)
set(paragraph "")
set(column 0)
set(entry "")

# A finished paragraph goes to the part of the page it belongs to.
macro(end_paragraph)
  if(NOT paragraph STREQUAL "")
    roff_text("${paragraph}" paragraph_roff)
    if(stage STREQUAL "description")
      string(APPEND description ".PP\n${paragraph_roff}\n")
    elseif(paragraph_roff MATCHES "^Exit status: (.*)$")
      string(APPEND exit_status "${CMAKE_MATCH_1}\n")
    else()
      string(APPEND notes ".PP\n${paragraph_roff}\n")
    endif()
  endif()
  set(paragraph "")
endmacro()

macro(end_entry)
  if(NOT entry STREQUAL "")
    roff_text("${entry_text}" entry_roff)
    string(APPEND options ".TP\n${entry}\n${entry_roff}\n")
  endif()
  set(entry "")
endmacro()

foreach(line IN LISTS lines)
  if(stage STREQUAL "options")
    if(line STREQUAL "")
      end_entry()
      set(stage notes)
      continue()
    endif()
    string(LENGTH "${line}" length)
    if(length LESS_EQUAL column)
      message(FATAL_ERROR "ManPage.cmake: an option line of --help without text: '${line}'")
    endif()
    string(SUBSTRING "${line}" 0 ${column} head)
    string(SUBSTRING "${line}" ${column} -1 body)
    string(STRIP "${head}" option_words)
    if(line MATCHES "^  -")
      if(option_words MATCHES "  " OR NOT head MATCHES " $")
        message(FATAL_ERROR "ManPage.cmake: an option of --help not in its column: '${line}'")
      endif()
      end_entry()
      roff_option("${option_words}" entry)
      set(entry_text "${body}")
    elseif(option_words STREQUAL "" AND NOT entry STREQUAL "")
      string(APPEND entry_text " ${body}")
    else()
      message(FATAL_ERROR "ManPage.cmake: a line of --help's options not understood: '${line}'")
    endif()
  elseif(line MATCHES "^(  -[^ ]*( [^ ]+)*  +)[^ ]")
    if(NOT stage STREQUAL "description")
      message(FATAL_ERROR "ManPage.cmake: --help has a second block of options at '${line}'")
    endif()
    end_paragraph()
    string(LENGTH "${CMAKE_MATCH_1}" column)
    set(stage options)
    # the first option again, now that its column is known
    string(SUBSTRING "${line}" 0 ${column} head)
    string(SUBSTRING "${line}" ${column} -1 entry_text)
    string(STRIP "${head}" option_words)
    roff_option("${option_words}" entry)
  elseif(line STREQUAL "")
    end_paragraph()
  else()
    # In the notes, an indented line of a paragraph keeps a line of its own (a list such as
    # the keys); other lines run on.
    set(own_line FALSE)
    if(stage STREQUAL "notes" AND line MATCHES "^  [^ ]")
      set(own_line TRUE)
    endif()
    string(STRIP "${line}" line)
    if(paragraph STREQUAL "")
      set(paragraph "${line}")
    elseif(own_line)
      string(APPEND paragraph "@BREAK@${line}")
    else()
      string(APPEND paragraph " ${line}")
    endif()
  endif()
endforeach()
end_entry()
end_paragraph()

if(options STREQUAL "")
  message(FATAL_ERROR "ManPage.cmake: --help lists no options")
endif()
# The name line: the first description's sentence after "Name:", without its full stop.
if(NOT description MATCHES "^\\.PP\n[^:\n]+: ([^\n]+)\n")
  message(FATAL_ERROR "ManPage.cmake: --help has no 'Name: what it is' line to name the page")
endif()
string(REGEX REPLACE "\\.$" "" summary "${CMAKE_MATCH_1}")
string(TOUPPER "${name}" title)
roff_text("${synopsis}" synopsis)

set(page ".TH ${title} 6 \"\" \"${name} ${VERSION}\" \"Games\"
.SH NAME
${name} \\- ${summary}
.SH SYNOPSIS
.B ${name}
${synopsis}
.SH DESCRIPTION
${description}.SH OPTIONS
${options}")
if(NOT exit_status STREQUAL "")
  string(APPEND page ".SH \"EXIT STATUS\"\n${exit_status}")
endif()
string(APPEND page ".SH FILES
.TP
.I ../share/${name}/assets
from the program's folder: the game's data (scenes, monsters, animations, the font), used
unless \\fB\\-\\-assets\\fR names another folder
.TP
.I ../share/${name}/gen
from the program's folder: the sprite sheets and sounds made when the game was built
")
if(NOT notes STREQUAL "")
  string(APPEND page ".SH NOTES\n${notes}")
endif()

string(REPLACE "@BREAK@" "\n.br\n" page "${page}")
string(REPLACE "@SEMICOLON@" ";" page "${page}")
string(REPLACE "@OPEN@" "[" page "${page}")
string(REPLACE "@CLOSE@" "]" page "${page}")
file(WRITE "${OUT}" "${page}")
