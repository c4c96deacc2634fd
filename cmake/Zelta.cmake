# Helpers shared by every folder's CMakeLists.

# zelta_sources(<var> <dir>): the .cpp/.h files of one folder (not recursive).
# New files are picked up at build time, so parallel work on a folder needs no
# edit of its CMakeLists.
function(zelta_sources out dir)
  file(GLOB files CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# zelta_test(<name> DIR <dir> LIBS <targets...> [SANITIZED_TIMEOUT <s>]): one
# GoogleTest binary per folder, linked with the shared test main; each test
# case is its own CTest test so `ctest -j` spreads them over all cores.
# SANITIZED_TIMEOUT gives a sanitized build's cases a longer limit than the
# command line's: a suite that starts the host hundreds of times pays the
# sanitizers' start-up on each.
function(zelta_test name)
  cmake_parse_arguments(T "" "DIR;SANITIZED_TIMEOUT" "LIBS" ${ARGN})
  if(NOT T_DIR)
    set(T_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  zelta_sources(srcs ${T_DIR})
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE zelta_testmain ${T_LIBS})
  set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(ZELTA_SANITIZE AND T_SANITIZED_TIMEOUT)
    list(APPEND properties TIMEOUT ${T_SANITIZED_TIMEOUT})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ${properties}
    DISCOVERY_TIMEOUT 60)
endfunction()

# zelta_uses(<target> <libraries...>): the folder libraries <target> may use
# (scripts/lint.sh holds its includes to them and to what they use in turn).
# Programs and tests link them with the target; a plug-in library
# (zelta_plugin_library) takes each of its subsystems whole and lists them all
# itself, so there they add no second, plain copy.
# zelta_folder_services(<target>): the folder defines its start-up part,
# zelta::pastas::<target> (frame/ServicosPastas.h), which every library that
# carries the folder lists in its generated table.
function(zelta_folder_services target)
  set_target_properties(${target} PROPERTIES ZELTA_SERVICOS ON)
endfunction()

function(zelta_uses target)
  foreach(lib IN LISTS ARGN)
    target_link_libraries(${target} PUBLIC "$<$<NOT:$<BOOL:$<TARGET_PROPERTY:ZELTA_PLUGIN_LIBRARY>>>:${lib}>")
  endforeach()
endfunction()
