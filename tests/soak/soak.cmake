# A long play, headless: RUNS runs back to back (100 by default), taking turns at a win with the
# five-fold reward, a loss continued and then won, a run paused, resumed and restarted before
# its win, a Story chapter lost, replayed and lost again, and a visit to every screen that leaves
# a run from the pause menu. The script is written here, run by the game, and the snapshot after
# run 10 is compared with the one after the last: the objects, sprites, trigger areas, waiting
# work and pools must be the same, and the heap may not have grown by more than HEAP_SLACK bytes
# a run (what the driver's own records of the runs hold, some 1.5 kB a run: the log, the effects
# played, the events).
# Under the address sanitizer the leak checker runs as the game exits: a leak fails the run.
if(NOT RUNS)
  set(RUNS 100)
endif()
if(NOT HEAP_SLACK)
  set(HEAP_SLACK 4096)
endif()
set(COMPARED 10)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

set(menu [=[{"until": {"screens.-1": "MainScreen", "popups": []}, "timeout": 10}, {"wait": 0.3}]=])
set(play_first [=[{"press": "MainScreen/btnFreePlay"}, {"wait": 0.3}, {"press": "FreePlayScreen/row0/btnPlay"}, {"until": {"context.isPlaying": true}, "timeout": 10}]=])
set(win [=[{"autoplay": true}, {"until": {"screens.-1": "WinScreen"}, "timeout": 120}, {"autoplay": false}, {"wait": 3.1}]=])
set(lose [=[{"autoplay": false}, {"touch": "down", "x": 2.5}, {"until": {"screens.-1": "LoseScreen"}, "timeout": 120}, {"touch": "up"}, {"wait": 0.3}]=])
set(kinds
  # a win, its reward taken five-fold
  "${play_first}, ${win}, {\"press\": \"WinScreen/btnAds\"}"
  # a loss, continued, then won
  "${play_first}, ${lose}, {\"press\": \"LoseScreen/ButtonContinue\"}, ${win}, {\"press\": \"WinScreen/btnClose\"}"
  # paused, resumed, paused, restarted, won
  "${play_first}, {\"press\": \"PlayScreen/ButtonPause\"}, {\"wait\": 0.3}, {\"press\": \"PopupPause/ButtonResume\"}, {\"wait\": 1}, {\"press\": \"PlayScreen/ButtonPause\"}, {\"wait\": 0.3}, {\"press\": \"PopupPause/ButtonRestart\"}, {\"until\": {\"context.isPlaying\": true}, \"timeout\": 10}, ${win}, {\"press\": \"WinScreen/btnClose\"}"
  # a Story chapter lost, replayed, lost again, left for the menu
  "{\"press\": \"MainScreen/btnStoryMode\"}, {\"wait\": 0.3}, {\"press\": \"StoryModeScreen/btnStart\"}, {\"until\": {\"context.isPlaying\": true}, \"timeout\": 10}, ${lose}, {\"press\": \"LoseScreen/ButtonReplay\"}, {\"until\": {\"context.isPlaying\": true}, \"timeout\": 10}, ${lose}, {\"wait\": 3}, {\"press\": \"LoseScreen/btnClose\"}"
  # every screen: Free play and back, Story's chapters and back, then a run left from the pause menu
  "{\"press\": \"MainScreen/btnFreePlay\"}, {\"wait\": 0.5}, {\"press\": \"FreePlayScreen/row0/btnDiffRight\"}, {\"press\": \"FreePlayScreen/ButtonBack\"}, ${menu}, {\"press\": \"MainScreen/btnStoryMode\"}, {\"wait\": 0.5}, {\"press\": \"StoryModeScreen/ButtonRightSong\"}, {\"press\": \"StoryModeScreen/ButtonLeftSong\"}, {\"press\": \"StoryModeScreen/ButtonBack\"}, ${menu}, ${play_first}, {\"wait\": 2}, {\"press\": \"PlayScreen/ButtonPause\"}, {\"wait\": 0.3}, {\"press\": \"PopupPause/ButtonMainMenu\"}")
list(LENGTH kinds kind_count)

set(script "[${menu}")
foreach(run RANGE 1 ${RUNS})
  math(EXPR kind "(${run} - 1) % ${kind_count}")
  list(GET kinds ${kind} steps)
  string(APPEND script ",\n ${steps}, ${menu}")
  if(run EQUAL COMPARED OR run EQUAL RUNS)
    string(APPEND script ", {\"dump\": true}")
  endif()
endforeach()
string(APPEND script "\n]\n")
file(WRITE "${WORK}/soak.json" "${script}")

execute_process(
  COMMAND "${LANEFALL}" --headless --data-dir "${WORK}/data" --seed 1 --script "${WORK}/soak.json"
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the long play (${WORK}/soak.json) failed with status ${rc}\n--- stderr\n${err}")
endif()
string(REGEX MATCHALL "[^\n]+" dumps "${out}")
list(LENGTH dumps dump_count)
if(NOT dump_count EQUAL 2)
  message(FATAL_ERROR "expected 2 snapshots (after runs ${COMPARED} and ${RUNS}), got ${dump_count}")
endif()
list(GET dumps 0 early)
list(GET dumps 1 late)

set(problems "")
foreach(key objects sprites colliders tasks delayedCalls tweens)
  string(JSON a GET "${early}" counts ${key})
  string(JSON b GET "${late}" counts ${key})
  if(NOT a EQUAL b)
    string(APPEND problems "\n  counts.${key}: expected ${a} as after run ${COMPARED}, got ${b} after run ${RUNS}")
  endif()
endforeach()
string(JSON a_pools GET "${early}" pools)
string(JSON b_pools GET "${late}" pools)
if(NOT a_pools STREQUAL b_pools)
  string(APPEND problems "\n  pools: expected ${a_pools} as after run ${COMPARED}, got ${b_pools} after run ${RUNS}")
endif()
string(JSON a_heap GET "${early}" counts heapBytes)
string(JSON b_heap GET "${late}" counts heapBytes)
math(EXPR growth "${b_heap} - ${a_heap}")
math(EXPR allowed "${HEAP_SLACK} * (${RUNS} - ${COMPARED})")
if(growth GREATER allowed)
  string(APPEND problems "\n  counts.heapBytes: expected at most ${allowed} bytes more than after run ${COMPARED} (${a_heap}), got ${growth} more (${b_heap})")
endif()
if(NOT problems STREQUAL "")
  message(FATAL_ERROR "the long play grew between run ${COMPARED} and run ${RUNS}:${problems}")
endif()
message(STATUS "runs ${COMPARED} and ${RUNS}: objects, sprites, areas, work and pools the same; heap ${a_heap} then ${b_heap} bytes (${growth} more)")
