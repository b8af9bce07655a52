# Turns one UTF-8 source text into a file in the legacy code page (GBK) with CR LF line ends.
#   IN, OUT          source and result
#   TRADITIONAL      ON: convert to traditional Chinese with OpenCC, then apply OVERRIDES
#   DROP_ENGLISH     ON: drop the English sections (headers starting with "$") of a sectioned file
#   ONLY_ENTRIES     ON: keep only lines starting with "#" (drops the comment lines of the text table)
#   OPENCC, ICONV    the programs
# Characters that GBK cannot hold stop the build: iconv refuses them and so do we.
cmake_minimum_required(VERSION 3.25)

file(READ "${IN}" content)
string(REPLACE "\r\n" "\n" content "${content}")

get_filename_component(name "${OUT}" NAME)
set(work "${OUT}.work")

if(DROP_ENGLISH)
  string(REPLACE ";" "\\;" escaped "${content}")
  string(REPLACE "\n" ";" lines "${escaped}")
  set(kept "")
  set(english OFF)
  foreach(line IN LISTS lines)
    string(SUBSTRING "${line}" 0 1 first)
    if(first STREQUAL "$")
      set(english ON)
    elseif(first STREQUAL "#")
      set(english OFF)
    endif()
    if(NOT english)
      string(APPEND kept "${line}\n")
    endif()
  endforeach()
  set(content "${kept}")
endif()

if(TRADITIONAL)
  file(WRITE "${work}.in" "${content}")
  execute_process(COMMAND "${OPENCC}" -c s2t.json -i "${work}.in" -o "${work}.t"
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "opencc failed on ${IN}: ${err}")
  endif()
  file(READ "${work}.t" content)
  file(REMOVE "${work}.in" "${work}.t")
  # Manual corrections where the converter picks the wrong form for the trade's words.
  if(OVERRIDES)
    file(STRINGS "${OVERRIDES}" pairs ENCODING UTF-8)
    foreach(pair IN LISTS pairs)
      if(pair MATCHES "^([^\t]+)\t([^\t]+)$")
        string(REPLACE "${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}" content "${content}")
      endif()
    endforeach()
  endif()
endif()

if(ONLY_ENTRIES)
  string(REGEX REPLACE "(^|\n)[^#\n][^\n]*" "" content "${content}")
  string(REGEX REPLACE "^\n+" "" content "${content}")
  string(REGEX REPLACE "\n\n+" "\n" content "${content}")
endif()

string(REGEX REPLACE "\n+$" "" content "${content}")
string(APPEND content "\n")
string(REPLACE "\n" "\r\n" content "${content}")
file(WRITE "${work}" "${content}")
execute_process(COMMAND "${ICONV}" -f UTF-8 -t GBK "${work}" OUTPUT_FILE "${OUT}.tmp"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  file(REMOVE "${OUT}.tmp")
  message(FATAL_ERROR "${IN}: a character cannot be written in GBK (${name}): ${err}")
endif()
file(REMOVE "${work}")
file(RENAME "${OUT}.tmp" "${OUT}")
