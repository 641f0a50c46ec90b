# Plays a save some way into the story, then starts the game on damaged copies of it, one
# seeded kind of damage each: the game must open the copy and play on, or refuse it with its
# popup; a crash or a failed command fails the run.
#   cmake -DDRIVE= -DDAMAGE= -DCONTENT= -DWORK= -DSAVES= -DSEED= -P damaged_saves.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
include("${CMAKE_CURRENT_LIST_DIR}/fail_with_log.cmake")

function(drive data script name)
    file(WRITE "${WORK}/${name}.drive" "${script}")
    execute_process(
        COMMAND "${DRIVE}" ${first_run} --data-dir "${data}" --content-dir "${CONTENT}" "${WORK}/${name}.drive"
        WORKING_DIRECTORY "${WORK}"
        OUTPUT_QUIET ERROR_FILE "${WORK}/${name}.err"
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        fail_with_log("${name}" "${status}")
    endif()
endfunction()

# The played save starts without the tutorial, as the story bot plays without it.
set(first_run --no-tutorial)
drive("${WORK}/played" "boot\nplay tasks 3\n" played)
set(first_run "")
foreach(i RANGE 1 ${SAVES})
    math(EXPR seed "${SEED} * 100000 + ${i}")
    set(data "${WORK}/save${i}")
    file(COPY "${WORK}/played/" DESTINATION "${data}")
    file(REMOVE "${data}/qarn.lock")
    execute_process(COMMAND "${DAMAGE}" "${data}/gsDB" ${seed} OUTPUT_VARIABLE what OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "damaging save ${i} failed (${status})")
    endif()
    drive("${data}" "boot-or-refusal\nmonkey 40 ${seed} unchecked\n" save${i})
    file(STRINGS "${data}/qarn.log" refusal REGEX "refuses the save")
    if(refusal)
        message(STATUS "save ${i}: ${what} -> refused")
    else()
        message(STATUS "save ${i}: ${what} -> opened")
    endif()
    file(REMOVE_RECURSE "${data}")
endforeach()
