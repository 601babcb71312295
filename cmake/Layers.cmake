# The folders of src/ a layer may include from: its own and every one below it. Each layer
# gets an include tree of its own in the build folder (a link per visible folder), so an
# include that points up or sideways does not compile. New files under a folder join its
# layer's library at the next configure (the globs re-run when the folder changes).
function(ad_layer_include_tree name out)
  set(root ${CMAKE_BINARY_DIR}/layers/${name})
  file(MAKE_DIRECTORY ${root})
  foreach(f IN LISTS ARGN)
    if(NOT EXISTS ${root}/${f} AND NOT IS_SYMLINK ${root}/${f})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${f} ${root}/${f} SYMBOLIC)
    endif()
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# One static library per game layer, built from every source under its folders.
# SEES: the src/ folders its sources may include (its own among them).
# A layer with no sources yet is an interface library, so the chain still links.
function(ad_add_layer name)
  cmake_parse_arguments(L "" "" "DIRS;DEPS;SEES" ${ARGN})
  set(srcs "")
  foreach(d IN LISTS L_DIRS)
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.cpp ${CMAKE_SOURCE_DIR}/${d}/*.c)
    list(APPEND srcs ${s})
  endforeach()
  ad_layer_include_tree(${name} tree ${L_SEES})
  if(srcs)
    add_library(ad_${name} STATIC ${srcs})
    target_include_directories(ad_${name} PUBLIC ${tree})
    target_link_libraries(ad_${name} PUBLIC ${L_DEPS})
    if(AD_FUZZ)
      target_compile_options(ad_${name} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
  else()
    add_library(ad_${name} INTERFACE)
    target_include_directories(ad_${name} INTERFACE ${tree})
    target_link_libraries(ad_${name} INTERFACE ${L_DEPS})
  endif()
endfunction()

# One GoogleTest executable per test folder; ctest lists every test case.
function(ad_add_tests name)
  cmake_parse_arguments(T "" "" "DIRS;LIBS" ${ARGN})
  set(srcs "")
  foreach(d IN LISTS T_DIRS)
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(tests_${name} ${srcs})
  target_include_directories(tests_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(tests_${name} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
  target_compile_definitions(tests_${name} PRIVATE AD_TEST_BIN_DIR="${CMAKE_BINARY_DIR}"
                             AD_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(tests_${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

# Every tests/play/*.play script runs the real game headless from a fresh data folder (and its
# NAME.again companion, when it has one, as a second start over that save).
function(ad_add_play_tests)
  file(GLOB scripts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/play/*.play)
  # The game's log file goes under the build folder, not the home of whoever runs the tests.
  set(env ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
          XDG_STATE_HOME=${CMAKE_BINARY_DIR}/play-out/state)
  # The screenshot scripts, written per language from each screen's template.
  include(${CMAKE_SOURCE_DIR}/tests/play/shots/Scripts.cmake)
  file(GLOB shot_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/play/shots/*)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${shot_sources})
  ad_write_shot_scripts(${CMAKE_BINARY_DIR}/shots)
  file(GLOB shots ${CMAKE_BINARY_DIR}/shots/shots-*.play)
  list(APPEND scripts ${shots})
  foreach(s IN LISTS scripts)
    get_filename_component(n ${s} NAME_WE)
    add_test(NAME play.${n}
             COMMAND ${env} ${CMAKE_SOURCE_DIR}/tests/play/run-play.sh $<TARGET_FILE:autodelve> ${s}
                     ${CMAKE_BINARY_DIR}/play-out/${n})
  endforeach()
  # With the network cut the time check fails at once and the shop stays closed (skipped
  # where unshare -n is not permitted).
  add_test(NAME play.offline
           COMMAND ${env} ${CMAKE_SOURCE_DIR}/tests/play/run-offline.sh $<TARGET_FILE:autodelve>
                   ${CMAKE_SOURCE_DIR}/tests/play/offline/shop-closed.play ${CMAKE_BINARY_DIR}/play-out/offline)
  set_tests_properties(play.offline PROPERTIES SKIP_RETURN_CODE 77)
  # The supply gift and a stone pack with the network cut: no internet socket is opened.
  add_test(NAME play.no-sockets
           COMMAND ${env} ${CMAKE_SOURCE_DIR}/tests/play/run-no-sockets.sh $<TARGET_FILE:autodelve>
                   ${CMAKE_BINARY_DIR}/play-out/no-sockets ${CMAKE_SOURCE_DIR}/tests/play/supply-gift.play
                   ${CMAKE_SOURCE_DIR}/tests/play/store-buy.play)
  set_tests_properties(play.no-sockets PROPERTIES SKIP_RETURN_CODE 77)
  # A new game won and started again, played twice with one seed: the same saves and log.
  add_test(NAME play.same-seed-twice
           COMMAND ${env} ${CMAKE_SOURCE_DIR}/tests/play/run-twice.sh $<TARGET_FILE:autodelve>
                   ${CMAKE_SOURCE_DIR}/tests/play/second-start.play ${CMAKE_BINARY_DIR}/play-out/same-seed-twice 7)
  # Damaged and unreachable saves, command lines the game must refuse, and a start without a
  # display.
  foreach(t IN ITEMS bad-saves bad-command-line no-display)
    add_test(NAME play.${t} COMMAND ${env} ${CMAKE_SOURCE_DIR}/tests/play/${t}.sh $<TARGET_FILE:autodelve>
                                    ${CMAKE_BINARY_DIR}/play-out/${t})
    set_tests_properties(play.${t} PROPERTIES SKIP_RETURN_CODE 77)
  endforeach()
endfunction()
