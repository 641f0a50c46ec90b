# Plays one scenario in a fresh data folder: cmake -DDRIVE= -DSCRIPT= -DWORK= -DCONTENT= -P run_scenario.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
if(NOT RUNS)
    set(RUNS 1)
endif()
foreach(run RANGE 1 ${RUNS})
    execute_process(
        COMMAND "${DRIVE}" --data-dir "${WORK}/data" --content-dir "${CONTENT}" "${SCRIPT}"
        WORKING_DIRECTORY "${WORK}"
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "scenario ${SCRIPT} failed in run ${run} of ${RUNS} (${status})")
    endif()
endforeach()
# A NAME.restart beside the script is the next run of the game on the same save.
string(REGEX REPLACE "\\.drive$" ".restart" restart "${SCRIPT}")
if(EXISTS "${restart}")
    execute_process(
        COMMAND "${DRIVE}" --data-dir "${WORK}/data" --content-dir "${CONTENT}" "${restart}"
        WORKING_DIRECTORY "${WORK}"
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "scenario ${restart} failed (${status})")
    endif()
endif()
