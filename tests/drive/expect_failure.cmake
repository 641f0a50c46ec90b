# Runs a script that must fail: a non-zero status and EXPECT in what the harness printed.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
    COMMAND "${DRIVE}" --data-dir "${WORK}/data" --content-dir "${CONTENT}" "${SCRIPT}"
    WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(status EQUAL 0)
    message(FATAL_ERROR "the script passed, but it should have failed")
endif()
string(FIND "${out}${err}" "${EXPECT}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "the failure did not say: ${EXPECT}")
endif()
string(FIND "${out}${err}" "never reached" later)
if(NOT later EQUAL -1)
    message(FATAL_ERROR "commands after the failure ran")
endif()
