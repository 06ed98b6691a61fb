# The song rules, checked with stand-in tools: a first build makes every song, chart, the menu
# music and the effects; a second build makes nothing; a changed description remakes that song
# and its charts only; a changed song_gen remakes everything it makes.
# cmake -DSOURCE=<source tree> -DWORK=<scratch folder> -DGENERATOR=<generator> -P check.cmake
set(project ${SOURCE}/tests/tools/song_rules)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/songs ${WORK}/tools)
file(WRITE ${WORK}/songs/first.json "{}")
file(WRITE ${WORK}/songs/second.json "{}")
file(COPY ${project}/song_gen.cmake ${project}/chart_import.cmake DESTINATION ${WORK}/tools)
set(log ${WORK}/made.log)

execute_process(COMMAND ${CMAKE_COMMAND} -S ${project} -B ${WORK}/build -G "${GENERATOR}"
                  -DRULES=${SOURCE}/tools/song_gen/song_rules.cmake -DSONGS=${WORK}/songs -DTOOLS=${WORK}/tools -DLOG=${log}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "configuring the check failed:\n${output}")
endif()

# Builds and compares what was made (sorted) with `expected`.
function(build_expecting step expected)
  file(REMOVE ${log})
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/build RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${step}: the build failed:\n${output}")
  endif()
  set(made)
  if(EXISTS ${log})
    file(STRINGS ${log} made)
  endif()
  list(SORT made)
  list(SORT expected)
  if(NOT "${made}" STREQUAL "${expected}")
    message(FATAL_ERROR "${step}: expected to make [${expected}], made [${made}]")
  endif()
endfunction()

set(first_song "song first;chart first_easy;chart first_normal;chart first_hard")
set(second_song "song second;chart second_easy;chart second_normal;chart second_hard")
build_expecting("the first build" "${first_song};${second_song};menu;effects")
build_expecting("a second build" "")
# File times must move on for the build to see a change.
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
file(TOUCH ${WORK}/songs/second.json)
build_expecting("after a changed description" "${second_song}")
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
file(TOUCH ${WORK}/tools/song_gen.cmake)
build_expecting("after a changed song_gen" "${first_song};${second_song};menu;effects")
message(STATUS "the song rules make each file once, and again only when what makes it changes")
