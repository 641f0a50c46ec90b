# Kills the game with SIGKILL at seeded moments inside the three acts that touch the most at once:
# a gem pack bought with money (the store has been paid, the gems not yet granted), the upgrade of
# a save an earlier version wrote, and taking the cloud save in place of the local one. Each kill
# starts from a copy of one prepared save; the next start must pass the save's checks, hold the
# balances and chips it should (granted exactly once, kept through the upgrade, the one save or the
# other whole), and play on.
# Kills during a cloud swap in play check that the next start plays the save it finds under the
# account that save belongs to.
#   cmake -DDRIVE= -DDAMAGE= -DCONTENT= -DWORK= -DPURCHASES= -DUPGRADES= -DSWAPS= -DSWAPS_IN_PLAY= -DSEED=
#         -P kills_during.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
include("${CMAKE_CURRENT_LIST_DIR}/fail_with_log.cmake")

# What the save holds: coins, gems, and the chips on the board, in the pocket and in the storehouse,
# counted and summed by type so that a chip lost, doubled or changed shows.
set(chips "SELECT propID FROM FieldCell WHERE propID > 0 UNION ALL SELECT propID FROM ChipInPocket UNION ALL SELECT propID FROM ChipInInventory")
set(tally_sql
    "sql SELECT 'tally', coins, gems, (SELECT COUNT(*) || '|' || TOTAL(p.propTypeID) FROM (${chips}) c JOIN Prop p ON p.ID = c.propID) FROM PlayerProfile")
set(receipts_sql
    "sql SELECT 'receipts', COUNT(*) FROM Prop p JOIN KnownPropType k ON k.ID = p.propTypeID WHERE k.textID LIKE 'receipt %'")

# Runs a script on the data folder `data` (with `services` as the stand-ins' folder when given);
# a kill is an answer only where one is expected. Sets `out` to what the script printed.
function(play data services name script expect_kill)
    file(WRITE "${WORK}/${name}.drive" "${script}")
    set(extra "")
    if(services)
        set(extra --dev --services-dir "${services}")
    endif()
    execute_process(
        COMMAND "${DRIVE}" ${first_run} ${extra} --data-dir "${data}" --content-dir "${CONTENT}" "${WORK}/${name}.drive"
        WORKING_DIRECTORY "${WORK}"
        OUTPUT_FILE "${WORK}/${name}.out" ERROR_FILE "${WORK}/${name}.err"
        RESULT_VARIABLE status)
    file(READ "${WORK}/${name}.out" printed)
    set(out "${printed}" PARENT_SCOPE)
    set(last_status "${status}" PARENT_SCOPE)
    if(status EQUAL 0 OR (expect_kill AND status MATCHES "killed"))
        return()
    endif()
    fail_with_log("${name}" "${status}")
endfunction()

# The last line the script printed that begins with `mark|`, without the mark.
function(printed mark text result)
    string(REGEX MATCHALL "${mark}\\|[^\n]*" lines "${text}")
    if(NOT lines)
        message(FATAL_ERROR "no ${mark} was printed:\n${text}")
    endif()
    list(GET lines -1 line)
    string(REPLACE "${mark}|" "" line "${line}")
    set(${result} "${line}" PARENT_SCOPE)
endfunction()

function(fresh_copy from to)
    file(REMOVE_RECURSE "${to}")
    file(COPY "${from}/" DESTINATION "${to}")
    file(REMOVE "${to}/qarn.lock")
endfunction()

# The seeded moment of kill `i`: before a commit, right after one, or at a frame, in turn; given a
# count of file steps (flushes and renames) as well, every fourth kill falls before one of them.
function(moment i commits frames result)
    math(EXPR seed "${SEED} * 1000 + ${i}")
    string(RANDOM LENGTH 3 ALPHABET 0123456789 RANDOM_SEED ${seed} draw)
    set(kinds 3)
    if(ARGC GREATER 4)
        set(kinds 4)
    endif()
    math(EXPR kind "${i} % ${kinds}")
    if(kind EQUAL 3)
        math(EXPR at "1${draw} % ${ARGV4}")
        set(${result} "file-step ${at}" PARENT_SCOPE)
    elseif(kind EQUAL 0)
        math(EXPR at "1${draw} % ${commits}")
        set(${result} "commit ${at}" PARENT_SCOPE)
    elseif(kind EQUAL 1)
        math(EXPR at "1${draw} % ${commits}")
        set(${result} "after-commit ${at}" PARENT_SCOPE)
    else()
        math(EXPR at "1${draw} % ${frames}")
        set(${result} "frame ${at}" PARENT_SCOPE)
    endif()
endfunction()

set(check_then_play "check-save\n${tally_sql}\n${receipts_sql}\nmonkey 30 ${SEED}\ncheck-save\n")

# A save without the tutorial, its first story task done, which opens the shop, and back on the board.
set(first_run --no-tutorial)
play("${WORK}/base" "" base
     "boot\nwait-for ChapterStartedPopup\nwait 1\ntap OkButton\nwait-for DialogPopup\nplay tasks 1\nwait 3\ntap PlayButton\nwait 3\n${tally_sql}\n"
     FALSE)
set(first_run "")
printed(tally "${out}" base_tally)

# A money purchase ------------------------------------------------------------------------------
set(buy "boot\nwait 3\ntap GemsWidget\nwait 2\ntap ShopBlock_GEMS/Offers/Offer0/Buy\nwait 1\n")
fresh_copy("${WORK}/base" "${WORK}/bought")
play("${WORK}/bought" "" bought "${buy}tap Accept\nwait 3\n${tally_sql}\n" FALSE)
printed(tally "${out}" bought_tally)
string(REPLACE "|" ";" base_fields "${base_tally}")
string(REPLACE "|" ";" bought_fields "${bought_tally}")
list(GET base_fields 1 base_gems)
list(GET bought_fields 1 bought_gems)
if(NOT bought_gems GREATER base_gems)
    message(FATAL_ERROR "the purchase granted nothing: gems ${base_gems} -> ${bought_gems}")
endif()
foreach(i RANGE 1 ${PURCHASES})
    moment(${i} 3 120 at)
    set(data "${WORK}/purchase${i}")
    fresh_copy("${WORK}/base" "${data}")
    play("${data}" "" purchase${i} "${buy}die-at ${at}\ntap Accept\nwait 3\n" TRUE)
    set(kill_status "${last_status}")
    set(paid 0)
    if(EXISTS "${data}/services/store.json")
        file(READ "${data}/services/store.json" store)
        string(JSON receipts ERROR_VARIABLE none GET "${store}" receipts)
        if(NOT none)
            string(JSON paid LENGTH "${receipts}")
        endif()
    endif()
    play("${data}" "" purchase${i}_check "boot\nwait 5\n${check_then_play}" FALSE)
    printed(tally "${out}" tally)
    printed(receipts "${out}" granted)
    # Once granted, the game confirms the purchase, so the store stops reporting it.
    if(paid GREATER 0)
        file(READ "${data}/services/store.json" store)
        string(JSON receipts GET "${store}" receipts)
        math(EXPR last "${paid} - 1")
        foreach(r RANGE ${last})
            string(JSON id MEMBER "${receipts}" ${r})
            string(JSON confirmed GET "${receipts}" ${id} confirmed)
            if(NOT confirmed)
                message(FATAL_ERROR "purchase kill ${i} at ${at}: the purchase ${id} is granted but never confirmed")
            endif()
        endforeach()
    endif()
    string(REPLACE "|" ";" fields "${tally}")
    list(GET fields 1 gems)
    if(paid EQUAL 0)
        set(want "${base_gems}")
    else()
        set(want "${bought_gems}")
    endif()
    if(NOT gems EQUAL want OR NOT granted EQUAL paid)
        message(FATAL_ERROR "purchase kill ${i} at ${at}: the store was paid ${paid} times, the game granted "
                            "${granted} receipts and holds ${gems} gems where ${want} were due")
    endif()
    message(STATUS "purchase kill ${i}: at ${at} -> ${kill_status}; paid ${paid}, ${gems} gems")
    file(REMOVE_RECURSE "${data}")
endforeach()

# An upgrade of an older save ------------------------------------------------------------------
# The base save made back into one of an earlier version, whose last steps the next start runs.
fresh_copy("${WORK}/base" "${WORK}/older")
execute_process(COMMAND "${DAMAGE}" "${WORK}/older/gsDB" older 14 RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the older save could not be made (${status})")
endif()
# The upgrade retires a few kinds of chips on purpose: what a whole upgrade leaves is the measure.
fresh_copy("${WORK}/older" "${WORK}/upgraded")
play("${WORK}/upgraded" "" upgraded "boot\nwait 3\n${tally_sql}\n" FALSE)
printed(tally "${out}" upgraded_tally)
string(REPLACE "|" ";" upgraded_fields "${upgraded_tally}")
foreach(i RANGE 1 ${UPGRADES})
    moment(${i} 12 60 at)
    set(data "${WORK}/upgrade${i}")
    fresh_copy("${WORK}/older" "${data}")
    play("${data}" "" upgrade${i} "die-at ${at}\nboot\nwait 3\n" TRUE)
    set(kill_status "${last_status}")
    play("${data}" "" upgrade${i}_check
         "boot\nexpect 18 SELECT max(version) FROM GSDBVersion\n${check_then_play}" FALSE)
    printed(tally "${out}" tally)
    string(REPLACE "|" ";" fields "${tally}")
    if(NOT fields STREQUAL upgraded_fields)
        message(FATAL_ERROR "upgrade kill ${i} at ${at}: coins, gems and chips are ${fields} where a whole "
                            "upgrade leaves ${upgraded_fields}")
    endif()
    message(STATUS "upgrade kill ${i}: at ${at} -> ${kill_status}")
    file(REMOVE_RECURSE "${data}")
endforeach()

# A cloud swap -------------------------------------------------------------------------------
# Device a, the save that has been bought into, links the social account and uploads. Copies of
# the base save, the same player on another device with the cloud as a's left it, are offered the
# newer cloud save at their start and take it.
set(link "tap LinkSocialButton\nwait-for Accept\ntap Accept\n")
fresh_copy("${WORK}/bought" "${WORK}/a")
file(REMOVE_RECURSE "${WORK}/a/services")
play("${WORK}/a" "${WORK}/cloud" device_a "boot\nwait-log App was started.\nwait 2\n${link}wait-log Linked SocialNetwork\nwait-log File upload success\n" FALSE)
string(REPLACE "|" ";" a_fields "${bought_tally}")
foreach(i RANGE 1 ${SWAPS})
    moment(${i} 5 180 at 12)
    set(data "${WORK}/swap${i}")
    fresh_copy("${WORK}/base" "${data}")
    file(REMOVE_RECURSE "${WORK}/cloud${i}")
    file(COPY "${WORK}/cloud/" DESTINATION "${WORK}/cloud${i}")
    play("${data}" "${WORK}/cloud${i}" swap${i}
         "wait-for SaveSyncPopup\nwait 1\ndie-at ${at}\ntap RemoteSave/Button\nwait-log App was started.\nwait 3\n" TRUE)
    set(kill_status "${last_status}")
    # Whichever save the next start holds, it holds it whole. A kill before the exchange leaves
    # the choice open: the player takes the cloud save again.
    play("${data}" "${WORK}/cloud${i}" swap${i}_check
         "answer SaveSyncPopup RemoteSave/Button\nboot\nwait 3\n${check_then_play}" FALSE)
    printed(tally "${out}" tally)
    string(REPLACE "|" ";" fields "${tally}")
    if(NOT fields STREQUAL base_fields AND NOT fields STREQUAL a_fields)
        message(FATAL_ERROR "swap kill ${i} at ${at}: coins, gems and chips ${fields} are neither the local "
                            "save's ${base_fields} nor the cloud save's ${a_fields}")
    endif()
    message(STATUS "swap kill ${i}: at ${at} -> ${kill_status}; holds ${fields}")
    file(REMOVE_RECURSE "${data}" "${WORK}/cloud${i}")
endforeach()

# A cloud swap in play ----------------------------------------------------------------------
# Device b, another player with an account of its own, links in play the social account that a's
# account holds and takes a's cloud save. Killed at a seeded moment, the next start must play the
# save it finds under the account that save belongs to: b's save under b's account, or a's under a's.
if(NOT DEFINED SWAPS_IN_PLAY)
    set(SWAPS_IN_PLAY 0)
endif()

# The account the last start in `data` signed in to.
function(signed_in data result)
    file(STRINGS "${data}/qarn.log" logins REGEX "Login Success! Id = ")
    if(NOT logins)
        message(FATAL_ERROR "no sign-in in ${data}")
    endif()
    list(GET logins -1 login)
    string(REGEX MATCH "Id = ([A-Za-z0-9]+)" login "${login}")
    set(${result} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

if(SWAPS_IN_PLAY GREATER 0)
    signed_in("${WORK}/a" a_account)
    file(REMOVE_RECURSE "${WORK}/cloudb" "${WORK}/b")
    file(COPY "${WORK}/cloud/" DESTINATION "${WORK}/cloudb")
    set(first_run --no-tutorial)
    play("${WORK}/b" "${WORK}/cloudb" device_b "boot\nwait-log App was started.\nwait 3\n${tally_sql}\n" FALSE)
    set(first_run "")
    printed(tally "${out}" b_tally)
    string(REPLACE "|" ";" b_fields "${b_tally}")
    signed_in("${WORK}/b" b_account)
    if(b_account STREQUAL a_account)
        message(FATAL_ERROR "device b signed in to a's account ${a_account}")
    endif()
endif()
foreach(i RANGE 1 ${SWAPS_IN_PLAY})
    moment(${i} 5 180 at 12)
    set(data "${WORK}/inplay${i}")
    fresh_copy("${WORK}/b" "${data}")
    file(REMOVE_RECURSE "${WORK}/cloudb${i}")
    file(COPY "${WORK}/cloudb/" DESTINATION "${WORK}/cloudb${i}")
    play("${data}" "${WORK}/cloudb${i}" inplay${i}
         "boot\nwait-log App was started.\nwait 2\n${link}wait-for SaveSyncPopup\nwait 1\ndie-at ${at}\ntap RemoteSave/Button\nwait 5\n"
         TRUE)
    set(kill_status "${last_status}")
    play("${data}" "${WORK}/cloudb${i}" inplay${i}_check
         "answer SaveSyncPopup CurrentSave/Button\nboot\nwait 3\n${check_then_play}" FALSE)
    printed(tally "${out}" tally)
    string(REPLACE "|" ";" fields "${tally}")
    signed_in("${data}" account)
    if(NOT (fields STREQUAL b_fields AND account STREQUAL b_account)
       AND NOT (fields STREQUAL a_fields AND account STREQUAL a_account))
        message(FATAL_ERROR "swap in play kill ${i} at ${at}: the save holds ${fields} under account ${account}; "
                            "b's save is ${b_fields} under ${b_account}, a's ${a_fields} under ${a_account}")
    endif()
    message(STATUS "swap in play kill ${i}: at ${at} -> ${kill_status}; holds ${fields} under ${account}")
    file(REMOVE_RECURSE "${data}" "${WORK}/cloudb${i}")
endforeach()
