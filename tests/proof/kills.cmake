# Kills the game with SIGKILL at seeded commits, again and again on one save, and after each kill
# starts it again: the save must pass its checks and play must go on. The first kill falls inside
# the first start, the others in random play (purchases, merges, timers and popups included).
#   cmake -DDRIVE= -DCONTENT= -DWORK= -DKILLS= -DSEED= -DGESTURES= -P kills.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
include("${CMAKE_CURRENT_LIST_DIR}/fail_with_log.cmake")
set(data "${WORK}/data")

function(play name script expect_kill)
    file(WRITE "${WORK}/${name}.drive" "${script}")
    execute_process(
        COMMAND "${DRIVE}" --data-dir "${data}" --content-dir "${CONTENT}" "${WORK}/${name}.drive"
        WORKING_DIRECTORY "${WORK}"
        OUTPUT_FILE "${WORK}/${name}.out" ERROR_FILE "${WORK}/${name}.err"
        RESULT_VARIABLE status)
    if(status EQUAL 0 OR (expect_kill AND status MATCHES "killed"))
        set(last_status "${status}" PARENT_SCOPE)
        return()
    endif()
    fail_with_log("${name}" "${status}")
endfunction()

foreach(i RANGE 1 ${KILLS})
    math(EXPR seed "${SEED} * 1000 + ${i}")
    string(RANDOM LENGTH 3 ALPHABET 0123456789 RANDOM_SEED ${seed} draw)
    # Before a commit, right after one, or at a frame between them, in turn.
    math(EXPR kind "${i} % 3")
    if(i EQUAL 1)
        # A first start commits a few dozen times.
        math(EXPR at "1${draw} % 40")
        set(moment "commit ${at}")
    elseif(kind EQUAL 0)
        math(EXPR at "1${draw} % 150")
        set(moment "commit ${at}")
    elseif(kind EQUAL 1)
        math(EXPR at "1${draw} % 150")
        set(moment "after-commit ${at}")
    else()
        math(EXPR at "1${draw} * 3 % 3000")
        set(moment "frame ${at}")
    endif()
    play(kill${i} "die-at ${moment}\nboot\nmonkey ${GESTURES} ${seed}\n" TRUE)
    message(STATUS "kill ${i}: at ${moment} -> ${last_status}")
    play(check${i} "boot\ncheck-save\n" FALSE)
endforeach()
math(EXPR seed "${SEED} * 1000")
play(after "boot\ncheck-save\nmonkey ${GESTURES} ${seed}\ncheck-save\n" FALSE)
