# Builds the sample data folder twice from the same sources, into two fresh folders, as the build
# does (the title source laid out with the art program's pictures and the spoken sounds, then
# made by quintaral-make), and fails unless both, and the folder the build made, hold the same
# bytes.
#   -DMAKE_ART= -DQUINTARAL_MAKE= -DSOURCES= -DOUTLINES= -DESPEAK= -DSOUNDS=a;b -DBUILT= -DWORK=
foreach(run first second)
    set(source ${WORK}/${run}-fonte)
    set(out ${WORK}/${run})
    file(REMOVE_RECURSE ${out} ${source})
    execute_process(COMMAND ${MAKE_ART} pictures ${OUTLINES} ${source}
        RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "make_art failed: ${failed}")
    endif()
    file(MAKE_DIRECTORY ${source}/sons)
    foreach(sound IN LISTS SOUNDS)
        execute_process(COMMAND ${ESPEAK} -v pt-br -s 150 -b 1 -f ${SOURCES}/sounds/${sound}.txt
                                -w ${source}/sons/${sound}.wav
            RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "espeak-ng failed on ${sound}: ${failed}")
        endif()
    endforeach()
    file(COPY ${SOURCES}/titulo.toml ${SOURCES}/textos DESTINATION ${source})
    execute_process(COMMAND ${QUINTARAL_MAKE} ${source} ${out}
        RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "quintaral-make failed: ${failed}")
    endif()
endforeach()

file(GLOB_RECURSE first LIST_DIRECTORIES false RELATIVE ${WORK}/first ${WORK}/first/*)
file(GLOB_RECURSE second LIST_DIRECTORIES false RELATIVE ${WORK}/second ${WORK}/second/*)
list(SORT first)
list(SORT second)
if(NOT first STREQUAL second)
    message(FATAL_ERROR "the two runs made different files:\n${first}\n---\n${second}")
endif()
list(LENGTH first count)
foreach(file IN LISTS first)
    foreach(other ${WORK}/second ${BUILT})
        execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/first/${file}
                                ${other}/${file}
            RESULT_VARIABLE differs)
        if(differs)
            message(FATAL_ERROR "${file} differs between ${WORK}/first and ${other}")
        endif()
    endforeach()
endforeach()
message(STATUS "${count} files, the same bytes in every run")
file(REMOVE_RECURSE ${WORK})
