# Plays a save some way into the story, then starts the game on damaged copies of it, one
# seeded kind of damage each: the game must open the copy and play on, leaving a whole save, or
# refuse it with its popup; a crash or a failed command fails the run. Copies made hostile (code
# in the schema, an index at odds with its table, state no game writes) must all be refused, and
# damaged preferences must bring back the same device and account.
#   cmake -DDRIVE= -DDAMAGE= -DCONTENT= -DWORK= -DSAVES= -DHOSTILE= -DPREFERENCES= -DSEED= -P damaged_saves.cmake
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
    # A refusal offers ways out of the game: random gestures over it would take one.
    drive("${data}" "boot-or-refusal\nwait 1\n" save${i})
    file(STRINGS "${data}/qarn.log" refusal REGEX "refuses the save")
    if(refusal)
        message(STATUS "save ${i}: ${what} -> refused")
    else()
        # A save the game opened and played on is whole afterwards: no damage was let through.
        drive("${data}" "boot\nmonkey 40 ${seed} unchecked\ncheck-save\n" save${i}_play)
        message(STATUS "save ${i}: ${what} -> opened")
    endif()
    file(REMOVE_RECURSE "${data}")
endforeach()

if(NOT DEFINED HOSTILE)
    set(HOSTILE 0)
endif()
foreach(i RANGE 1 ${HOSTILE})
    set(data "${WORK}/hostile${i}")
    file(COPY "${WORK}/played/" DESTINATION "${data}")
    file(REMOVE "${data}/qarn.lock")
    math(EXPR kind "${SEED} + ${i}")
    execute_process(COMMAND "${DAMAGE}" "${data}/gsDB" hostile ${kind} OUTPUT_VARIABLE what
                    OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "making save ${i} hostile failed (${status})")
    endif()
    file(SHA256 "${data}/gsDB" before)
    drive("${data}" "boot-or-refusal\nwait 2\n" hostile${i})
    file(STRINGS "${data}/qarn.log" refusal REGEX "refuses the save")
    file(SHA256 "${data}/gsDB" after)
    if(NOT refusal)
        message(FATAL_ERROR "hostile save ${i} (${what}) was opened")
    endif()
    if(NOT before STREQUAL after)
        message(FATAL_ERROR "hostile save ${i} (${what}) was changed though refused")
    endif()
    message(STATUS "hostile save ${i}: ${what} -> refused, unchanged")
    file(REMOVE_RECURSE "${data}")
endforeach()

# Damaged preferences: the next start plays the same save under the same device and account.
if(NOT DEFINED PREFERENCES)
    set(PREFERENCES 0)
endif()
file(READ "${WORK}/played/preferences.json" prefs)
string(JSON id GET "${prefs}" UniqueID)
foreach(i RANGE 1 ${PREFERENCES})
    set(data "${WORK}/prefs${i}")
    file(COPY "${WORK}/played/" DESTINATION "${data}")
    file(REMOVE "${data}/qarn.lock")
    math(EXPR seed "${SEED} * 1000 + ${i}")
    string(RANDOM LENGTH 3 ALPHABET 0123456789 RANDOM_SEED ${seed} draw)
    string(LENGTH "${prefs}" length)
    math(EXPR cut "1${draw} % ${length}")
    string(SUBSTRING "${prefs}" 0 ${cut} damaged)
    file(WRITE "${data}/preferences.json" "${damaged}")
    drive("${data}" "boot\nwait 2\ncheck-save\n" prefs${i})
    file(READ "${data}/preferences.json" now)
    string(JSON now_id ERROR_VARIABLE none GET "${now}" UniqueID)
    file(READ "${data}/services/backend/accounts.json" accounts)
    string(JSON count LENGTH "${accounts}" accounts)
    if(NOT now_id STREQUAL id OR NOT count EQUAL 1)
        message(FATAL_ERROR "preferences cut at ${cut}: the device is '${now_id}' (was '${id}'), ${count} accounts")
    endif()
    message(STATUS "preferences cut at ${cut} of ${length}: same device, one account")
    file(REMOVE_RECURSE "${data}")
endforeach()
