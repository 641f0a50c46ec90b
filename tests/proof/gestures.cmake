# Random play on one save in runs of CHUNK gestures, GESTURES in all, each run a fresh start of the
# game on what the last one left: the save is checked every hundred gestures and after each run. A
# run that does not end within TIMEOUT seconds has stalled; a crash or a failed check fails.
#   cmake -DDRIVE= -DCONTENT= -DWORK= -DGESTURES= -DCHUNK= -DSEED= [-DTIMEOUT=] -P gestures.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
include("${CMAKE_CURRENT_LIST_DIR}/fail_with_log.cmake")
if(NOT TIMEOUT)
    set(TIMEOUT 3600)
endif()
set(data "${WORK}/data")
math(EXPR runs "(${GESTURES} + ${CHUNK} - 1) / ${CHUNK}")
set(played 0)
foreach(i RANGE 1 ${runs})
    math(EXPR seed "${SEED} * 10000 + ${i}")
    set(name "run${i}")
    file(WRITE "${WORK}/${name}.drive" "boot\nmonkey ${CHUNK} ${seed}\ncheck-save\n")
    # The first run starts on an empty folder, the tutorial with it.
    execute_process(
        COMMAND "${DRIVE}" --data-dir "${data}" --content-dir "${CONTENT}" "${WORK}/${name}.drive"
        WORKING_DIRECTORY "${WORK}"
        OUTPUT_QUIET ERROR_FILE "${WORK}/${name}.err"
        RESULT_VARIABLE status TIMEOUT ${TIMEOUT})
    if(NOT status EQUAL 0)
        fail_with_log("${name}" "${status}")
    endif()
    math(EXPR played "${played} + ${CHUNK}")
    message(STATUS "gestures run ${i} of ${runs}: ${CHUNK} gestures of seed ${seed} played, the save is whole (${played} in all)")
    file(REMOVE "${WORK}/${name}.err")
endforeach()
