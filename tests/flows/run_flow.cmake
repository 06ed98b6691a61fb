# Runs one driver script against the headless game in a fresh data folder; the script's
# expectations decide: the game must exit 0.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
# A flow may start from a prepared saved game: NAME.store.json beside NAME.json is copied in as
# the data folder's store.
string(REGEX REPLACE "\\.json$" ".store.json" STORE "${SCRIPT}")
if(EXISTS "${STORE}")
  file(MAKE_DIRECTORY "${WORK}/data")
  configure_file("${STORE}" "${WORK}/data/prefs.json" COPYONLY)
endif()
# A flow may give the player songs of their own: NAME.songs beside NAME.json lists folders of
# tests/flows/songs/, one a line, copied into the data folder's songs/ folder.
string(REGEX REPLACE "\\.json$" ".songs" SONGS_FILE "${SCRIPT}")
if(EXISTS "${SONGS_FILE}")
  get_filename_component(FLOWS_DIR "${SCRIPT}" DIRECTORY)
  file(STRINGS "${SONGS_FILE}" SONG_FOLDERS)
  file(MAKE_DIRECTORY "${WORK}/data/songs")
  foreach(folder ${SONG_FOLDERS})
    if(NOT IS_DIRECTORY "${FLOWS_DIR}/songs/${folder}")
      message(FATAL_ERROR "${SONGS_FILE}: no folder songs/${folder} beside it")
    endif()
    file(COPY "${FLOWS_DIR}/songs/${folder}" DESTINATION "${WORK}/data/songs")
  endforeach()
endif()
# A flow that starts from the command line (--play) has its arguments beside it, NAME.args.
set(ARGS "")
# A flow whose outside services answer otherwise than offline has their script beside it,
# NAME.services.json, given as --services.
string(REGEX REPLACE "\\.json$" ".services.json" SERVICES "${SCRIPT}")
if(EXISTS "${SERVICES}")
  list(APPEND ARGS --services "${SERVICES}")
endif()
string(REGEX REPLACE "\\.json$" ".args" ARGS_FILE "${SCRIPT}")
if(EXISTS "${ARGS_FILE}")
  file(READ "${ARGS_FILE}" ARGS_TEXT)
  separate_arguments(ARGS_FROM_FILE UNIX_COMMAND "${ARGS_TEXT}")
  list(APPEND ARGS ${ARGS_FROM_FILE})
endif()
execute_process(
  COMMAND "${LANEFALL}" --headless --data-dir "${WORK}/data" --seed 1 ${ARGS} --script "${SCRIPT}"
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "flow ${SCRIPT} failed with status ${rc}\n--- stdout\n${out}\n--- stderr\n${err}")
endif()
# A flow that goes on in a second launch on the same data folder (what a restart keeps) has that
# launch's script beside it, NAME.next.json, run with the same arguments.
string(REGEX REPLACE "\\.json$" ".next.json" NEXT "${SCRIPT}")
if(EXISTS "${NEXT}")
  execute_process(
    COMMAND "${LANEFALL}" --headless --data-dir "${WORK}/data" --seed 1 ${ARGS} --script "${NEXT}"
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "flow ${NEXT} (the second launch) failed with status ${rc}\n--- stdout\n${out}\n--- stderr\n${err}")
  endif()
endif()
