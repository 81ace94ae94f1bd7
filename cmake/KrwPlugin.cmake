# add_report_plugin(<deliverable> SOURCES <files...> [TESTS <files...>] [DEFINITION <json>]
#                   [ALSO_AS <definition names...>])
#
# Builds one deliverable as a shared library named after it (no "lib" prefix, so
# the host loads "<deliverable>.so"), linked against the platform library, with
# the registration frame compiled in. TESTS builds a GoogleTest executable that
# runs the plug-in through the same path the host uses. DEFINITION (default
# definition.json beside the sources) is copied next to the plug-in; ALSO_AS
# installs it under other names too, for reports that run it by its
# definition's own name (its "plugin" member makes this deliverable run it).
function(add_report_plugin name)
  cmake_parse_arguments(ARG "" "DEFINITION" "SOURCES;TESTS;ALSO_AS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES} ${KRW_SOURCE_DIR}/frame/krwBaseDllReg.cpp)
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${KRW_PLUGIN_DIR}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${KRW_SOURCE_DIR}/frame)
  target_link_libraries(${name} PRIVATE krwplatform)
  target_link_options(${name} PRIVATE -Wl,--no-undefined)

  if(NOT ARG_DEFINITION AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/definition.json)
    set(ARG_DEFINITION ${CMAKE_CURRENT_SOURCE_DIR}/definition.json)
  endif()
  if(ARG_DEFINITION)
    # Copied whenever the definition changes, not only when the library relinks.
    add_custom_command(OUTPUT ${KRW_PLUGIN_DIR}/${name}.json
      COMMAND ${CMAKE_COMMAND} -E make_directory ${KRW_PLUGIN_DIR}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ARG_DEFINITION} ${KRW_PLUGIN_DIR}/${name}.json
      DEPENDS ${ARG_DEFINITION}
      COMMENT "Installing the definition of ${name}")
    add_custom_target(${name}_definition ALL DEPENDS ${KRW_PLUGIN_DIR}/${name}.json)
    add_dependencies(${name} ${name}_definition)
    foreach(alias IN LISTS ARG_ALSO_AS)
      add_custom_command(OUTPUT ${KRW_PLUGIN_DIR}/${alias}.json
        COMMAND ${CMAKE_COMMAND} -E make_directory ${KRW_PLUGIN_DIR}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ARG_DEFINITION} ${KRW_PLUGIN_DIR}/${alias}.json
        DEPENDS ${ARG_DEFINITION}
        COMMENT "Installing the definition of ${alias}")
      add_custom_target(${alias}_definition ALL DEPENDS ${KRW_PLUGIN_DIR}/${alias}.json)
      add_dependencies(${name} ${alias}_definition)
    endforeach()
  endif()

  if(ARG_TESTS AND KRW_BUILD_TESTS)
    add_executable(${name}_test ${ARG_TESTS})
    target_include_directories(${name}_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name}_test PRIVATE krwtestsupport GTest::gtest_main)
    add_dependencies(${name}_test ${name})
    gtest_discover_tests(${name}_test DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "KRW_PLUGIN_DIR=${KRW_PLUGIN_DIR}")
  endif()
endfunction()

# krw_add_test(<name> SOURCES <files...> LIBS <libs...>): a platform unit test.
function(krw_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT KRW_BUILD_TESTS)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "KRW_PLUGIN_DIR=${KRW_PLUGIN_DIR};KRW_SOURCE_DIR=${KRW_SOURCE_DIR}")
endfunction()
