# Libraries of the system loaded on first use rather than at start: each of their
# functions is bound the first time it is called, so a program that never calls one
# never loads the library, nor runs its start-up code. Wine spends tens of
# milliseconds starting comctl32, ole32, shell32 and winmm, which only the settings
# dialog, the installer, the user's own photographs, other monitors and the effects
# need: the full-screen saver's first frame does not wait for them.
#
# quorvane_delay_load(<library> <function>...) makes the target delay_load::<library>,
# which stands in for the library's import library for the functions named. A call to
# a function of the library that is not named fails to link (an undefined __imp_
# symbol): name it here.
#
# The tables are written by us in assembly, one object per library, in the layout the
# C runtime's __delayLoadHelper2 reads (a descriptor, the library's name, its module
# handle, a table of names and the slots the calls jump through). Each slot starts at
# a small piece of code that asks the helper to load the library, bind the function
# into the slot and go on into it. The slots lie in .data, never in the .idata$5
# sections of the ordinary import table: the GNU linker for i686 left the slots of
# dlltool's delay-import libraries there at 0, so the first call jumped to address 0.
# check_imports.py, run on every program we link, fails the build if that comes back.

# Writes the assembly of <library>'s tables for <functions> to <output>. <slots> is
# "bind" for the working tables; the build's own check also makes deliberately broken
# ones, with every slot "zero" or at an address "outside" the program.
function(quorvane_delay_load_source output library slots)
    set(functions ${ARGN})
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=lib${library}.a
                    OUTPUT_VARIABLE import_library OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND ${CMAKE_NM} ${import_library} OUTPUT_VARIABLE symbols
                    RESULT_VARIABLE listed)
    if(NOT listed EQUAL 0)
        message(FATAL_ERROR "cannot list the functions of ${import_library} for delay loading")
    endif()
    # The id keeps the object's own labels apart from every other library's.
    string(MAKE_C_IDENTIFIER "${library}_${slots}" id)
    if(QUORVANE_I386)
        set(pointer .long)
        set(helper "___delayLoadHelper2@8")
    else()
        set(pointer .quad)
        set(helper "__delayLoadHelper2")
    endif()

    set(names "")
    set(slot_table "")
    set(code "")
    set(index 0)
    foreach(function IN LISTS functions)
        # The toolchain's import library gives the function's decorated name: on i686
        # "_Name@bytes" for the functions of the system's calling convention.
        if(QUORVANE_I386)
            string(REGEX MATCH " I __imp__${function}(@[0-9]+)?[\r\n]" found "${symbols}")
            set(symbol "_${function}${CMAKE_MATCH_1}")
        else()
            string(REGEX MATCH " I __imp_${function}[\r\n]" found "${symbols}")
            set(symbol "${function}")
        endif()
        if(NOT found)
            message(FATAL_ERROR "${library} has no function ${function} in ${import_library}")
        endif()
        string(APPEND names "    .balign 2\n.Lname_${index}:\n    .short 0\n    .asciz \"${function}\"\n")
        if(slots STREQUAL "zero")
            set(start 0)
        elseif(slots STREQUAL "outside")
            set(start "0x7ffe0000")
        else()
            set(start ".Lbind_${index}")
        endif()
        string(APPEND slot_table "    .globl \"__imp_${symbol}\"\n\"__imp_${symbol}\":\n    ${pointer} ${start}\n")
        if(QUORVANE_I386)
            string(APPEND code "    .globl \"${symbol}\"\n\"${symbol}\":\n    jmp *\"__imp_${symbol}\"\n"
                               ".Lbind_${index}:\n    movl $\"__imp_${symbol}\", %eax\n    jmp bind_${id}\n")
        else()
            string(APPEND code "    .globl \"${symbol}\"\n\"${symbol}\":\n    jmp *\"__imp_${symbol}\"(%rip)\n"
                               ".Lbind_${index}:\n    leaq \"__imp_${symbol}\"(%rip), %rax\n    jmp bind_${id}\n")
        endif()
        math(EXPR index "${index} + 1")
    endforeach()

    # The names' table: one entry per slot, in the same order, the RVA of a hint and name.
    set(name_table "")
    math(EXPR last "${index} - 1")
    foreach(i RANGE ${last})
        if(QUORVANE_I386)
            string(APPEND name_table "    .rva .Lname_${i}\n")
        else()
            string(APPEND name_table "    .rva .Lname_${i}\n    .long 0\n")
        endif()
    endforeach()

    # Loading and binding: the slot's address comes in eax (rax); the arguments of the
    # call in progress are kept across the helper, which returns the bound function.
    if(QUORVANE_I386)
        set(bind "bind_${id}:
    pushl %ecx
    pushl %edx
    pushl %eax
    pushl $.Ldescriptor
    call \"${helper}\"
    popl %edx
    popl %ecx
    jmp *%eax
")
    else()
        # rcx, rdx, r8, r9 and xmm0-xmm3 carry the arguments; 32 bytes of home space
        # for the helper, and the stack aligned to 16 bytes at its call.
        set(bind "    .seh_proc bind_${id}
bind_${id}:
    pushq %rcx
    .seh_pushreg %rcx
    pushq %rdx
    .seh_pushreg %rdx
    pushq %r8
    .seh_pushreg %r8
    pushq %r9
    .seh_pushreg %r9
    subq $0x68, %rsp
    .seh_stackalloc 0x68
    movdqa %xmm0, 0x20(%rsp)
    .seh_savexmm %xmm0, 0x20
    movdqa %xmm1, 0x30(%rsp)
    .seh_savexmm %xmm1, 0x30
    movdqa %xmm2, 0x40(%rsp)
    .seh_savexmm %xmm2, 0x40
    movdqa %xmm3, 0x50(%rsp)
    .seh_savexmm %xmm3, 0x50
    .seh_endprologue
    movq %rax, %rdx
    leaq .Ldescriptor(%rip), %rcx
    call ${helper}
    movdqa 0x20(%rsp), %xmm0
    movdqa 0x30(%rsp), %xmm1
    movdqa 0x40(%rsp), %xmm2
    movdqa 0x50(%rsp), %xmm3
    addq $0x68, %rsp
    popq %r9
    popq %r8
    popq %rdx
    popq %rcx
    jmp *%rax
    .seh_endproc
")
    endif()

    file(WRITE ${output}.new "\
# Made by cmake/delay_load.cmake: ${library}.dll, loaded on first use.
    .section .rdata,\"dr\"
    .balign 8
.Ldescriptor:
    .long 1                      # the fields below are RVAs
    .rva .Ldll_name
    .rva .Lmodule
    .rva .Lslots
    .rva .Lnames
    .long 0, 0, 0                # no bound or unload tables, no time stamp
.Lnames:
${name_table}    ${pointer} 0
.Ldll_name:
    .asciz \"${library}.dll\"
${names}
    .data
    .balign 8
.Lmodule:
    ${pointer} 0
.Lslots:
${slot_table}    ${pointer} 0

    .text
${code}
${bind}")
    # Rewritten only when it changes, so that a new configuration builds nothing again.
    file(COPY_FILE ${output}.new ${output} ONLY_IF_DIFFERENT)
    file(REMOVE ${output}.new)
endfunction()

function(quorvane_delay_load library)
    set(target delay_load::${library})
    if(TARGET ${target})
        return()
    endif()
    set(source ${CMAKE_BINARY_DIR}/delay_load/${library}.s)
    quorvane_delay_load_source(${source} ${library} bind ${ARGN})
    add_library(delay_load_${library} STATIC ${source})
    add_library(${target} ALIAS delay_load_${library})
endfunction()

# quorvane_check_imports(<target> [<library>...]) checks every import slot of the
# program <target> once it is linked (cmake/check_imports.py): the link fails if one is
# 0 or points outside the program, or if a library named is not loaded on first use
# only.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
function(quorvane_check_imports target)
    list(TRANSFORM ARGN APPEND .dll OUTPUT_VARIABLE libraries)
    list(JOIN libraries , delayed)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/check_imports.py
                $<TARGET_FILE:${target}> --delayed=${delayed}
        VERBATIM)
endfunction()
