# One static library per layer folder of src/, in the layers' order, lowest first. Sources are
# found by glob so that a new file needs no edit here. DEPS names the folders this one includes;
# each must stand below it in QARN_LAYERS, or configuring fails.
#
# Each library compiles against an include root of its own, build/include/<library>/, that holds
# links to its own folder and to those of its dependencies (and theirs) only, never to all of
# src/: an include of a folder above it, or of one it does not depend on, does not compile. The
# root is the library's public include folder too, so whatever links it sees what it sees.
set(QARN_LAYERS engine platform state core services board/rules board/view meta events shop map tutorial devtools game)

function(qarn_module folder)
    cmake_parse_arguments(M "" "" "DEPS;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
    string(REPLACE "/" "_" name "${folder}")
    list(FIND QARN_LAYERS "${folder}" rank)
    if(rank LESS 0)
        message(FATAL_ERROR "qarn_module: '${folder}' is no layer of QARN_LAYERS")
    endif()
    # Only the module's own folder: src/<folder>/**.cpp.
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
    if(NOT sources)
        set(sources "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
    endif()
    add_library(qarn_${name} STATIC ${sources})
    set(folders "${folder}")
    foreach(dep IN LISTS M_DEPS)
        list(FIND QARN_LAYERS "${dep}" depRank)
        if(depRank LESS 0 OR NOT depRank LESS rank)
            message(FATAL_ERROR "qarn_module: ${folder} may depend only on the layers below it, not on ${dep}")
        endif()
        string(REPLACE "/" "_" depName "${dep}")
        get_property(depFolders GLOBAL PROPERTY QARN_FOLDERS_${depName})
        list(APPEND folders ${depFolders})
        target_link_libraries(qarn_${name} PUBLIC qarn_${depName})
    endforeach()
    list(REMOVE_DUPLICATES folders)
    set_property(GLOBAL PROPERTY QARN_FOLDERS_${name} "${folders}")
    # Made anew at each configure (the links go, never what they point at).
    set(root "${PROJECT_BINARY_DIR}/include/${name}")
    file(REMOVE_RECURSE "${root}")
    foreach(f IN LISTS folders)
        get_filename_component(parent "${root}/${f}" DIRECTORY)
        file(MAKE_DIRECTORY "${parent}")
        file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}/${f}" "${root}/${f}" SYMBOLIC)
    endforeach()
    target_include_directories(qarn_${name} PUBLIC "${root}")
    target_link_libraries(qarn_${name} PUBLIC ${M_PUBLIC_LIBS} PRIVATE ${M_PRIVATE_LIBS})
endfunction()

# One test program per folder of tests/, discovered by CTest.
function(qarn_tests name)
    cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    if(NOT sources)
        return()
    endif()
    add_executable(qarn_${name}_tests ${sources})
    target_include_directories(qarn_${name}_tests PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    foreach(dep IN LISTS T_DEPS)
        target_link_libraries(qarn_${name}_tests PRIVATE qarn_${dep})
    endforeach()
    target_link_libraries(qarn_${name}_tests PRIVATE qarn_testsupport GTest::gtest GTest::gmock)
    # The environment list below reaches CTest only up to its first ';', so tests also learn the
    # source folder at build time and the test main sets the headless drivers itself.
    target_compile_definitions(qarn_${name}_tests PRIVATE QARN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    gtest_discover_tests(qarn_${name}_tests DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;QARN_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
