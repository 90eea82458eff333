# Libraries of the system loaded on first use rather than at start: each of their
# functions is bound the first time it is called, so a program that never calls one
# never loads the library, nor runs its start-up code. Wine spends tens of
# milliseconds starting comctl32, ole32, shell32 and winmm, which only the settings
# dialog, the installer, the user's own photographs, other monitors and the effects
# need: the full-screen saver's first frame does not wait for them.
#
# quorvane_delay_load(<library>) makes the target delay_load::<library>: an import
# library, made by dlltool from every function the toolchain's own import library
# names, that binds each of them on its first call.
function(quorvane_delay_load library)
    set(target delay_load::${library})
    if(TARGET ${target})
        return()
    endif()
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=lib${library}.a
                    OUTPUT_VARIABLE import_library OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND ${CMAKE_NM} ${import_library} OUTPUT_VARIABLE symbols
                    RESULT_VARIABLE listed)
    if(NOT listed EQUAL 0 OR NOT CMAKE_DLLTOOL)
        message(FATAL_ERROR "cannot list the functions of ${import_library} for delay loading")
    endif()
    # "__imp_Name" on x86_64, "__imp__Name@bytes" on i686, whose symbols carry a
    # leading underscore; the library itself exports the plain name (--kill-at).
    string(REGEX MATCHALL " I __imp_[^\r\n]+" imports "${symbols}")
    set(definition "LIBRARY ${library}.dll\nEXPORTS\n")
    foreach(import IN LISTS imports)
        string(REGEX REPLACE "^ I __imp_" "" name "${import}")
        if(QUORVANE_I386)
            string(REGEX REPLACE "^_" "" name "${name}")
        endif()
        string(APPEND definition "${name}\n")
    endforeach()
    set(directory ${CMAKE_BINARY_DIR}/delay_load)
    file(MAKE_DIRECTORY ${directory})
    file(WRITE ${directory}/${library}.def "${definition}")
    set(output ${directory}/lib${library}_delay.a)
    execute_process(COMMAND ${CMAKE_DLLTOOL} --input-def ${directory}/${library}.def
                            --output-delaylib ${output} --dllname ${library}.dll --kill-at
                    RESULT_VARIABLE made)
    if(NOT made EQUAL 0)
        message(FATAL_ERROR "dlltool could not make the delay-load library of ${library}")
    endif()
    add_library(${target} STATIC IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${output})
endfunction()
