# Shared settings for every target of the project.

add_library(plane_game_options INTERFACE)
target_compile_options(plane_game_options INTERFACE
    $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra>)
target_compile_features(plane_game_options INTERFACE cxx_std_20)

# Built-in data lives in the source tree; generated data (audio clips, ...) in the build tree.
set(PLANE_GAME_CONTENT_DIR "${CMAKE_CURRENT_SOURCE_DIR}/content" CACHE INTERNAL "")
set(PLANE_GAME_GENERATED_DIR "${CMAKE_CURRENT_BINARY_DIR}/generated" CACHE INTERNAL "")
file(MAKE_DIRECTORY "${PLANE_GAME_GENERATED_DIR}")

# plane_game_library(NAME DIR [DEPS ...]): a static library from every .cpp under DIR.
function(plane_game_library name dir)
    cmake_parse_arguments(ARG "" "" "DEPS;INCLUDES" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${dir}/*.h")
    add_library(${name} STATIC ${sources} ${headers})
    target_link_libraries(${name} PUBLIC plane_game_options ${ARG_DEPS})
    target_include_directories(${name} PUBLIC ${ARG_INCLUDES})
endfunction()
