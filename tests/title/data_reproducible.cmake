# Builds the sample data folder twice from the same sources, into two fresh folders, and fails
# unless both, and the folder the build made, hold the same bytes.
#   -DMAKE_ART= -DSOURCES= -DOUTLINES= -DESPEAK= -DSOUNDS=a;b -DBUILT= -DWORK=
foreach(run first second)
    set(out ${WORK}/${run})
    file(REMOVE_RECURSE ${out})
    execute_process(COMMAND ${MAKE_ART} data ${SOURCES} ${OUTLINES} ${out}
        RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "make_art failed: ${failed}")
    endif()
    foreach(sound IN LISTS SOUNDS)
        execute_process(COMMAND ${ESPEAK} -v pt-br -s 150 -b 1 -f ${SOURCES}/sounds/${sound}.txt
                                -w ${out}/sons/${sound}.wav
            RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "espeak-ng failed on ${sound}: ${failed}")
        endif()
    endforeach()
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
