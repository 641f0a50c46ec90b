# Kills the game with SIGKILL at seeded commits, again and again on one save, and after each kill
# starts it again: the save must pass its checks, hold exactly what its last commit held (balances
# and chips, none lost or doubled), and play must go on. The first kills fall inside a first start,
# the others in random play (purchases, merges, timers and popups included).
#   cmake -DDRIVE= -DCONTENT= -DWORK= -DKILLS= -DFIRST_STARTS= -DSEED= -DGESTURES= -P kills.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
include("${CMAKE_CURRENT_LIST_DIR}/fail_with_log.cmake")
set(data "${WORK}/data")
if(NOT FIRST_STARTS)
    set(FIRST_STARTS 1)
endif()

# The balances and the chips on the board, in the pocket and in the storehouse, counted and summed
# by type, as one line.
set(chips "SELECT propID FROM FieldCell WHERE propID > 0 UNION ALL SELECT propID FROM ChipInPocket UNION ALL SELECT propID FROM ChipInInventory")
set(tally "SELECT 'tally', coins, gems, energy, artifacts, (SELECT COUNT(*) || '|' || TOTAL(p.propTypeID) FROM (${chips}) c JOIN Prop p ON p.ID = c.propID) FROM PlayerProfile")

# The last tally line in `file`, or empty.
function(last_tally file result)
    file(STRINGS "${file}" lines REGEX "^tally\\|")
    set(line "")
    if(lines)
        list(GET lines -1 line)
    endif()
    set(${result} "${line}" PARENT_SCOPE)
endfunction()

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

set(landed 0)
foreach(i RANGE 1 ${KILLS})
    math(EXPR seed "${SEED} * 1000 + ${i}")
    string(RANDOM LENGTH 3 ALPHABET 0123456789 RANDOM_SEED ${seed} draw)
    # The first FIRST_STARTS kills each fall inside a first start on an empty folder, which commits a
    # few dozen times; the others in random play, which commits a few dozen times in a few hundred
    # gestures. Before a commit, right after one, or at a frame between them, in turn.
    if(i LESS_EQUAL FIRST_STARTS)
        file(REMOVE_RECURSE "${data}")
        set(commits 40)
        set(frames 400)
    else()
        set(commits 60)
        set(frames 3000)
    endif()
    math(EXPR kind "${i} % 3")
    if(kind EQUAL 0)
        math(EXPR at "1${draw} % ${commits}")
        set(moment "commit ${at}")
    elseif(kind EQUAL 1)
        math(EXPR at "1${draw} % ${commits}")
        set(moment "after-commit ${at}")
    else()
        math(EXPR at "1${draw} * 3 % ${frames}")
        set(moment "frame ${at}")
    endif()
    # The tally before the kill's run and after each of its commits: its last line is what the file
    # must hold at the next start.
    set(before "")
    if(EXISTS "${data}/gsDB")
        set(before "sql ${tally}\n")
    endif()
    play(kill${i} "${before}log-commits ${tally}\ndie-at ${moment}\nboot\nmonkey ${GESTURES} ${seed}\n" TRUE)
    last_tally("${WORK}/kill${i}.out" committed)
    message(STATUS "kill ${i}: at ${moment} -> ${last_status}")
    if(last_status MATCHES "killed")
        math(EXPR landed "${landed} + 1")
    endif()
    if(committed)
        play(check${i} "sql ${tally}\nboot\ncheck-save\n" FALSE)
        file(STRINGS "${WORK}/check${i}.out" found REGEX "^tally\\|" LIMIT_COUNT 1)
        if(NOT found STREQUAL committed)
            message(FATAL_ERROR "kill ${i} at ${moment}: the save holds ${found} where its last commit held ${committed}")
        endif()
    else()
        # Killed before the first start's first commit: there is nothing to hold yet.
        play(check${i} "boot\ncheck-save\n" FALSE)
    endif()
endforeach()
math(EXPR seed "${SEED} * 1000")
play(after "boot\ncheck-save\nmonkey ${GESTURES} ${seed}\ncheck-save\n" FALSE)
message(STATUS "${landed} of ${KILLS} runs were killed (${FIRST_STARTS} of them in a first start); the others played to their end")
