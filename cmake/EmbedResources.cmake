# Compiles every file under a resources folder into a static library, so the
# program carries its default data and texts without depending on an install
# location. Files are looked up at run time by their path relative to the folder
# (see src/common/EmbeddedResources.h). SOURCES.md files are documentation only.
function(lumora_embed_resources target dir)
  add_executable(lumora_embed ${CMAKE_SOURCE_DIR}/cmake/embed_resources.cpp)
  set_target_properties(lumora_embed PROPERTIES AUTOMOC OFF)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS LIST_DIRECTORIES false ${dir}/*)
  list(FILTER files EXCLUDE REGEX "/SOURCES\\.md$")
  list(SORT files)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated)
  set(out ${CMAKE_BINARY_DIR}/generated/EmbeddedResourceData.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND lumora_embed ${out} ${dir} ${files}
    DEPENDS lumora_embed ${files}
    COMMENT "Embedding resources"
    VERBATIM)
  add_library(${target} STATIC ${out})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
endfunction()
