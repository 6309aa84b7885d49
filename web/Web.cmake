# The browser build's setup, read before the targets are made (CMakeLists.txt includes it
# when the compiler is emscripten). The libraries come from scripts/web-deps's prefix, built
# static from Debian's sources; nlohmann-json is header-only and is used from a copy of the
# system's headers, since its installed config would put /usr/include on the include path.

# The data is packed into the page at fixed paths, so the program looks there.
set(SPELLWARD_ASSETS_AT /assets)
set(SPELLWARD_GEN_AT /gen)

set(json_copy ${CMAKE_BINARY_DIR}/nlohmann-json)
if(NOT EXISTS ${json_copy}/include/nlohmann/json.hpp)
  if(NOT EXISTS /usr/include/nlohmann/json.hpp)
    message(FATAL_ERROR "the browser build needs nlohmann-json's headers (Debian package nlohmann-json3-dev)")
  endif()
  file(COPY /usr/include/nlohmann DESTINATION ${json_copy}/include)
endif()
file(WRITE ${json_copy}/nlohmann_jsonConfig.cmake [=[
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_CURRENT_LIST_DIR}/include")
endif()
]=])
# Its version check as Debian ships it.
file(COPY /usr/share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake DESTINATION ${json_copy})
set(nlohmann_json_DIR ${json_copy} CACHE PATH "nlohmann-json's config for the browser build" FORCE)

# The code throws and catches; no build machine paths in the program (file names in messages).
add_compile_options(-fexceptions "-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=")
add_link_options(-fexceptions)

# scripts/web-deps builds the libraries anew into another folder when their recipe changes; a
# build folder made before would go on finding the old ones where it found them first.
list(GET CMAKE_PREFIX_PATH 0 web_deps)
foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer box2d)
  if(DEFINED CACHE{${lib}_DIR})
    string(FIND "${${lib}_DIR}" "${web_deps}/" at)
    if(NOT at EQUAL 0)
      unset(${lib}_DIR CACHE)
    endif()
  endif()
endforeach()

# Static installs name their targets NAME::NAME-static; the game links the plain names.
foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  find_package(${lib} REQUIRED)
  if(TARGET ${lib}::${lib}-static AND NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()
