# One folder of the source tree becomes one static library; sources are picked up by glob.
function(scopeline_module name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# The game reads its designer data and font from next to the binary, so a build folder runs as is.
# Each output folder gets one copy, shared by every binary in it so that parallel links never copy
# over each other, and made again whenever a data file changes, not only when a binary relinks.
function(scopeline_copy_runtime_files target)
  get_target_property(out ${target} RUNTIME_OUTPUT_DIRECTORY)
  if(NOT out)
    set(out ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  string(MD5 key "${out}")
  set(copy scopeline_assets_${key})
  if(NOT TARGET ${copy})
    file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${copy}.stamp)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets ${out}/assets
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${SCOPELINE_FONT} ${out}/assets/DejaVuSans.ttf
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${asset_files} ${SCOPELINE_FONT}
      VERBATIM)
    add_custom_target(${copy} DEPENDS ${stamp})
  endif()
  add_dependencies(${target} ${copy})
endfunction()
