# Runs the app's scripted visual check and holds it to what a pass means: exit
# code 0, exactly one pass line, and every picture and the report left behind.
#   cmake -DDORVAK=<app> -DQA_FOLDER=<source>/qa -P check_visual_qa.cmake
if(NOT DORVAK OR NOT QA_FOLDER)
  message(FATAL_ERROR "DORVAK and QA_FOLDER must be given")
endif()

execute_process(
  COMMAND ${DORVAK} --qa
  RESULT_VARIABLE code
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 240)
message("${out}")

set(problems)
if(NOT code STREQUAL "0")
  list(APPEND problems "exit code ${code}")
endif()

# The report holds semicolons, which would split a CMake list.
string(REPLACE ";" "," lines "${out}")
string(REGEX MATCHALL "(^|\n)VISUAL_QA_PASS [^\n]*" passes "${lines}")
list(LENGTH passes pass_count)
if(NOT pass_count EQUAL 1)
  list(APPEND problems "${pass_count} pass lines")
endif()

foreach(name 01-native-board 02-select-piece 03-victory 04-help 05-persian-theme 06-royal-theme 07-small-window)
  if(NOT EXISTS ${QA_FOLDER}/${name}.png)
    list(APPEND problems "no ${name}.png")
  endif()
endforeach()
if(NOT EXISTS ${QA_FOLDER}/result.json)
  list(APPEND problems "no result.json")
endif()

if(problems)
  string(REPLACE ";" ", " problems "${problems}")
  message(FATAL_ERROR "visual QA failed: ${problems}\n${err}")
endif()
