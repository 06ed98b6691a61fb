# The build's rules for the generated sounds and charts, as a function so that a test can lay
# them out with stand-in tools:
#   lanefall_song_rules(OUTPUTS SONG_GEN cmd... SONG_GEN_DEPENDS ... CHART_IMPORT cmd...
#                       CHART_IMPORT_DEPENDS ... GENERATED dir DESCRIPTIONS song.json...)
# For each description NAME.json: song_gen writes audio/songs/NAME_inst.ogg, NAME_voice.ogg and
# NAME_{easy,normal,hard}.src.json, and chart_import turns each source chart into
# charts/NAME_{easy,normal,hard}.json; song_gen also writes audio/menu_music.ogg and the
# effects audio/sfx/*.ogg. Each command depends on what makes it alone: its description (or
# source chart) and its tool. OUTPUTS receives the files a target should depend on.
set(LANEFALL_EFFECT_SOUNDS confirm touch game_over win three two one go)

function(lanefall_song_rules outputs)
  cmake_parse_arguments(ARG "" "GENERATED"
    "SONG_GEN;SONG_GEN_DEPENDS;CHART_IMPORT;CHART_IMPORT_DEPENDS;DESCRIPTIONS" ${ARGN})
  set(songs ${ARG_GENERATED}/audio/songs)
  set(charts ${ARG_GENERATED}/charts)
  set(made_all)
  foreach(description ${ARG_DESCRIPTIONS})
    get_filename_component(name ${description} NAME_WE)
    set(made ${songs}/${name}_inst.ogg ${songs}/${name}_voice.ogg)
    foreach(diff easy normal hard)
      list(APPEND made ${songs}/${name}_${diff}.src.json)
    endforeach()
    add_custom_command(OUTPUT ${made}
      COMMAND ${ARG_SONG_GEN} ${description} ${songs}
      DEPENDS ${ARG_SONG_GEN_DEPENDS} ${description}
      COMMENT "Making the song ${name}" VERBATIM)
    list(APPEND made_all ${songs}/${name}_inst.ogg ${songs}/${name}_voice.ogg)
    foreach(diff easy normal hard)
      string(TOUPPER ${diff} level)
      add_custom_command(OUTPUT ${charts}/${name}_${diff}.json
        COMMAND ${CMAKE_COMMAND} -E make_directory ${charts}
        COMMAND ${ARG_CHART_IMPORT} --diff ${level} ${songs}/${name}_${diff}.src.json ${charts}/${name}_${diff}.json
        DEPENDS ${ARG_CHART_IMPORT_DEPENDS} ${songs}/${name}_${diff}.src.json
        COMMENT "Importing the chart ${name}_${diff}" VERBATIM)
      list(APPEND made_all ${charts}/${name}_${diff}.json)
    endforeach()
  endforeach()

  add_custom_command(OUTPUT ${ARG_GENERATED}/audio/menu_music.ogg
    COMMAND ${ARG_SONG_GEN} --menu ${ARG_GENERATED}/audio
    DEPENDS ${ARG_SONG_GEN_DEPENDS}
    COMMENT "Making the menu music" VERBATIM)
  set(effects)
  foreach(effect ${LANEFALL_EFFECT_SOUNDS})
    list(APPEND effects ${ARG_GENERATED}/audio/sfx/${effect}.ogg)
  endforeach()
  add_custom_command(OUTPUT ${effects}
    COMMAND ${ARG_SONG_GEN} --effects ${ARG_GENERATED}/audio/sfx
    DEPENDS ${ARG_SONG_GEN_DEPENDS}
    COMMENT "Making the sound effects" VERBATIM)
  list(APPEND made_all ${ARG_GENERATED}/audio/menu_music.ogg ${effects})
  set(${outputs} ${made_all} PARENT_SCOPE)
endfunction()
