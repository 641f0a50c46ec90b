# Plays one scenario in a fresh data folder: cmake -DDRIVE= -DSCRIPT= -DWORK= -DCONTENT= -P run_scenario.cmake
# A script with a "# devices: a b ..." line is played as several devices of one player: its parts
# begin with "# device NAME" lines, each is run in the data folder NAME, in the order listed, and
# all share one services folder; these runs are developer runs.
# A script with a "# tutorial: off" line starts its new save with the tutorial switched off.
file(REMOVE_RECURSE "${WORK}")
set(extra "")
file(STRINGS "${SCRIPT}" tutorial_line REGEX "^# tutorial: off$")
if(tutorial_line)
    set(extra "--no-tutorial")
endif()
file(MAKE_DIRECTORY "${WORK}")
if(NOT RUNS)
    set(RUNS 1)
endif()
file(STRINGS "${SCRIPT}" devices_line REGEX "^# devices: ")
if(devices_line)
    string(REPLACE "# devices: " "" devices "${devices_line}")
    separate_arguments(devices)
    file(STRINGS "${SCRIPT}" lines)
    set(part "")
    set(index 0)
    foreach(line IN LISTS lines)
        if(line MATCHES "^# device ([A-Za-z0-9_]+)$")
            math(EXPR index "${index} + 1")
            set(part "${WORK}/part${index}.drive")
            file(WRITE "${part}" "")
        elseif(part)
            file(APPEND "${part}" "${line}\n")
        endif()
    endforeach()
    set(index 0)
    foreach(device IN LISTS devices)
        math(EXPR index "${index} + 1")
        execute_process(
            COMMAND "${DRIVE}" ${extra} --dev --data-dir "${WORK}/${device}" --services-dir "${WORK}/services"
                    --content-dir "${CONTENT}" "${WORK}/part${index}.drive"
            WORKING_DIRECTORY "${WORK}"
            RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "scenario ${SCRIPT} failed in part ${index} on device ${device} (${status})")
        endif()
    endforeach()
    return()
endif()
# A script with a "# developer run" line is played with the developer panel.
file(STRINGS "${SCRIPT}" developer_line REGEX "^# developer run$")
set(dev_option "")
if(developer_line)
    set(dev_option "--dev")
endif()
# A script with a "# sizes: WxH ..." line is played once at each screen size, each in a fresh folder.
file(STRINGS "${SCRIPT}" sizes_line REGEX "^# sizes: ")
if(sizes_line)
    string(REPLACE "# sizes: " "" sizes "${sizes_line}")
    separate_arguments(sizes)
    foreach(size IN LISTS sizes)
        execute_process(
            COMMAND "${DRIVE}" ${extra} ${dev_option} --size ${size} --data-dir "${WORK}/data-${size}"
                    --content-dir "${CONTENT}" "${SCRIPT}"
            WORKING_DIRECTORY "${WORK}"
            RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "scenario ${SCRIPT} failed at ${size} (${status})")
        endif()
    endforeach()
    return()
endif()
foreach(run RANGE 1 ${RUNS})
    execute_process(
        COMMAND "${DRIVE}" ${extra} ${dev_option} --data-dir "${WORK}/data" --content-dir "${CONTENT}" "${SCRIPT}"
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
        COMMAND "${DRIVE}" ${extra} --data-dir "${WORK}/data" --content-dir "${CONTENT}" "${restart}"
        WORKING_DIRECTORY "${WORK}"
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "scenario ${restart} failed (${status})")
    endif()
endif()
