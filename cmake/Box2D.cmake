# Box2D for the native build: compiled here from Debian's own source of the packaged version
# (unpacked by scripts/bootstrap through scripts/debian-source, never downloaded by the build),
# with box2d.patch beside this file applied:
#  - the step profiler's timer compiled out (it read the clock about 28 times a step);
#  - a new pair's "is there a contact already" check is one hash lookup, not a walk over
#    one body's contact list (the ground's holds every monster standing on it);
#  - layers in the broad phase (B2_LAYER_MASKS): each tree node knows the layers beneath it,
#    so a world given the layer matrix pairs no two fixtures the matrix keeps apart (a crowd
#    of monsters is not paired with itself), and a box query over some layers skips the
#    rest of the tree.
# None of them changes what the world computes: the same contacts are made in the same
# order, and games play out the same to the bit.
#
# SPELLWARD_BOX2D_SOURCE names the unpacked source; without one, the system's libbox2d is
# used as it is (same games, without those savings).
set(_b2_default "$ENV{HOME}/.cache/spellward-src/box2d")
if(DEFINED ENV{SPELLWARD_SRC_CACHE})
  set(_b2_default "$ENV{SPELLWARD_SRC_CACHE}/box2d")
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(_b2_default "$ENV{XDG_CACHE_HOME}/spellward-src/box2d")
endif()
set(SPELLWARD_BOX2D_SOURCE "${_b2_default}" CACHE PATH
    "Box2D's unpacked Debian source (scripts/debian-source box2d); empty: the system's library")

set(_b2_src "${SPELLWARD_BOX2D_SOURCE}")
if(_b2_src AND EXISTS "${_b2_src}/src/dynamics/b2_world.cpp")
  file(REAL_PATH "${_b2_src}" _b2_src)
  file(STRINGS "${_b2_src}/CMakeLists.txt" _b2_project REGEX "^project\\(box2d VERSION")
  if(NOT _b2_project MATCHES "VERSION 2\\.4\\.1\\)")
    message(FATAL_ERROR "Box2D source at ${_b2_src} is not version 2.4.1 (${_b2_project}); "
                        "cmake/box2d.patch is made for 2.4.1")
  endif()
  set(_b2_patch "${CMAKE_CURRENT_LIST_DIR}/box2d.patch")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_b2_patch}")
  file(SHA256 "${_b2_patch}" _b2_patch_hash)
  set(_b2_copy "${CMAKE_BINARY_DIR}/box2d")
  set(_b2_stamp "${_b2_src} ${_b2_patch_hash}")
  set(_b2_seen "")
  if(EXISTS "${_b2_copy}/.stamp")
    file(READ "${_b2_copy}/.stamp" _b2_seen)
  endif()
  if(NOT _b2_seen STREQUAL _b2_stamp)
    file(REMOVE_RECURSE "${_b2_copy}")
    file(COPY "${_b2_src}/include" "${_b2_src}/src" DESTINATION "${_b2_copy}")
    execute_process(COMMAND patch -p1 --batch --forward --silent -i "${_b2_patch}"
                    WORKING_DIRECTORY "${_b2_copy}" RESULT_VARIABLE _b2_patched
                    OUTPUT_VARIABLE _b2_out ERROR_VARIABLE _b2_out)
    if(NOT _b2_patched EQUAL 0)
      message(FATAL_ERROR "cmake/box2d.patch does not apply to ${_b2_src}:\n${_b2_out}")
    endif()
    file(WRITE "${_b2_copy}/.stamp" "${_b2_stamp}")
  endif()
  file(GLOB_RECURSE _b2_sources "${_b2_copy}/src/*.cpp")
  add_library(spellward_box2d STATIC ${_b2_sources})
  # A system folder for our code, as the packaged headers were: their warnings are not ours.
  target_include_directories(spellward_box2d SYSTEM PUBLIC "${_b2_copy}/include"
                             PRIVATE "${_b2_copy}/src")
  target_compile_definitions(spellward_box2d PUBLIC B2_NO_PROFILE_TIMER B2_LAYER_MASKS)
  # Its own code, its own warnings: none of ours apply.
  target_compile_options(spellward_box2d PRIVATE -w)
  set_target_properties(spellward_box2d PROPERTIES POSITION_INDEPENDENT_CODE ON)
  add_library(box2d::box2d ALIAS spellward_box2d)
  message(STATUS "Box2D: built from ${_b2_src} with cmake/box2d.patch")
else()
  find_package(box2d 2.4 REQUIRED)
  message(WARNING "Box2D: no source at '${SPELLWARD_BOX2D_SOURCE}' (scripts/bootstrap unpacks "
                  "it); using the system's library, which reads the clock every step")
endif()
