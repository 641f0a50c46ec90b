# Plays one scenario in a fresh data folder: cmake -DDRIVE= -DSCRIPT= -DWORK= -DCONTENT= -P run_scenario.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
    COMMAND "${DRIVE}" --data-dir "${WORK}/data" --content-dir "${CONTENT}" "${SCRIPT}"
    WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "scenario ${SCRIPT} failed (${status})")
endif()
