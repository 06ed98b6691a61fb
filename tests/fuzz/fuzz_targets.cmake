# The fuzz targets of the readers (LANEFALL_FUZZ=ON, with CXX=clang++): one libFuzzer program per
# reader, tests/fuzz/NAME.cpp, over the engine and the game built with the fuzzer's coverage and
# the address and undefined-behaviour sanitizers. Each is a test, fuzz.NAME, that runs it for
# LANEFALL_FUZZ_SECONDS over its seeds and regressions (tests/fuzz/NAME/); see run_target.sh.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "LANEFALL_FUZZ needs clang and its libFuzzer: configure with CC=clang CXX=clang++")
endif()
set(LANEFALL_FUZZ_SECONDS 10 CACHE STRING "How long each fuzz target runs in its test")

set(LF_FUZZ_DIR ${CMAKE_SOURCE_DIR}/tests/fuzz)
add_library(fuzz_support STATIC ${LF_FUZZ_DIR}/fuzz_target.cpp ${LF_FUZZ_DIR}/fuzz_world.cpp)
target_compile_definitions(fuzz_support PUBLIC LANEFALL_FUZZING)
target_compile_options(fuzz_support PRIVATE ${LF_WARNINGS})
target_link_libraries(fuzz_support PUBLIC game)

file(GLOB LF_FUZZ_COMPOSER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/song_gen/compose/*.cpp)
add_library(fuzz_song_composer STATIC ${LF_FUZZ_COMPOSER_SOURCES})
target_link_libraries(fuzz_song_composer PUBLIC engine)

set(LF_FUZZ_TARGETS store record catalogue chart panel scene lists figure atlas sprite sound_library png clip
    driver_script driver_line chart_source services graph_answer app_link song_description settings results user_song)
enable_testing()
foreach(name ${LF_FUZZ_TARGETS})
  add_executable(fuzz_${name} ${LF_FUZZ_DIR}/${name}.cpp)
  target_compile_options(fuzz_${name} PRIVATE ${LF_WARNINGS})
  target_link_libraries(fuzz_${name} PRIVATE fuzz_support)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  add_test(NAME fuzz.${name}
    COMMAND bash ${LF_FUZZ_DIR}/run_target.sh $<TARGET_FILE:fuzz_${name}> ${LF_FUZZ_DIR}/${name}
            ${CMAKE_BINARY_DIR}/fuzz_runs/${name} ${LANEFALL_FUZZ_SECONDS})
endforeach()
target_link_libraries(fuzz_chart_source PRIVATE chart_importer)
target_link_libraries(fuzz_song_description PRIVATE fuzz_song_composer)
