# Runs one driver script against the headless game in a fresh data folder; the script's
# expectations decide: the game must exit 0.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
  COMMAND "${LANEFALL}" --headless --data-dir "${WORK}/data" --seed 1 --script "${SCRIPT}"
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "flow ${SCRIPT} failed with status ${rc}\n--- stdout\n${out}\n--- stderr\n${err}")
endif()
