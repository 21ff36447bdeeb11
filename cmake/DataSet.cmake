# glenrow_reads_data(<target> <parts>...): the target reads these parts of the generated run
# folder (game_scripts, game_models, art_data, sound_data), so they are built before it.
# Without GLENROW_DATA there is no run folder data; the checks that read it then skip.
function(glenrow_reads_data target)
  if(GLENROW_DATA)
    add_dependencies(${target} ${ARGN})
  endif()
endfunction()
